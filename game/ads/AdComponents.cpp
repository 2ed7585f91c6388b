#include "game/ads/AdComponents.h"

#include "engine/scene/Registry.h"
#include "game/ads/ADGGType.h"
#include "game/ads/ADManager.h"
#include "game/ads/AdmobControl.h"
#include "game/ads/Demo.h"
#include "game/ads/ImageDownloadHelper.h"
#include "game/ads/InertEnable.h"
#include "game/ads/MoreScript.h"
#include "game/ads/Native_Selfad.h"
#include "game/ads/NewBehaviourScript.h"
#include "game/ads/VivoScript.h"
#include "game/ads/YszcScripte.h"
#include "game/ads/myadmanager.h"
#include "game/ads/showinertad.h"

namespace game::ads {

void registerComponents(engine::Registry& registry) {
    // The ad manager and the front end's advert helper; the triggers on panels; the buttons
    // that follow the build's market; the network-0 control; a layout probe.
    registry.add<ADManager>("ADManager");
    registry.add<myadmanager>("myadmanager");
    registry.add<showinertad>("showinertad");
    registry.add<InertEnable>("InertEnable");
    registry.add<ADGGType>("ADGGType");
    registry.add<MoreScript>("MoreScript");
    registry.add<YszcScripte>("YszcScripte");
    registry.add<VivoScript>("VivoScript");
    registry.add<AdmobControl>("AdmobControl");
    registry.add<NewBehaviourScript>("NewBehaviourScript");
    // Native adverts drawn with the game's own widgets.
    registry.add<Native_Selfad>("Native_Selfad");
    registry.add<ImageDownloadHelper>("ImageDownloadHelper");
    // The advert test scene's button panel.
    registry.add<Demo>("Demo");
}

} // namespace game::ads
