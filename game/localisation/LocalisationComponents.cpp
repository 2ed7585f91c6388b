/*
 * Binds the localisation component classes to the names the engine's registry holds them under, in
 * one call that needs the registry and nothing else.
 */
#include "game/localisation/LocalisationComponents.h"

#include "engine/scene/Registry.h"
#include "game/localisation/Chinese_show.h"
#include "game/localisation/FileManager.h"
#include "game/localisation/ItemTransalte.h"
#include "game/localisation/LanguageManager.h"
#include "game/localisation/TranslateObject.h"
#include "game/localisation/TranslateObject_enable.h"
#include "game/localisation/guoneishow.h"

namespace game::localisation {

void registerComponents(engine::Registry& registry) {
    // The strings repeat the class names letter for letter, odd spellings such as "ItemTransalte"
    // included.
    registry.add<LanguageManager>("LanguageManager");
    registry.add<TranslateObject>("TranslateObject");
    registry.add<TranslateObject_enable>("TranslateObject_enable");
    registry.add<Chinese_show>("Chinese_show");
    registry.add<guoneishow>("guoneishow");
    registry.add<ItemTransalte>("ItemTransalte");
    registry.add<FileManager>("FileManager");
}

} // namespace game::localisation
