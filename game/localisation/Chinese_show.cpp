/*
 * Switches its own object on or off by comparing the current language with the one the object is
 * meant for; any language other than Chinese counts as English.
 */
#include "game/localisation/Chinese_show.h"

#include "engine/scene/SceneObject.h"
#include "game/localisation/LanguageManager.h"

namespace game::localisation {

void Chinese_show::describe(engine::TypeBuilder<Chinese_show>& type) {
    type.field("chinaShow", &Chinese_show::chinaShow).operation("showorhide", &Chinese_show::showorhide);
}

void Chinese_show::onFirstUpdate() { showorhide(); }
void Chinese_show::onEnable() { showorhide(); }

void Chinese_show::showorhide() {
    const bool chinese = LanguageManager::getLanguageType() == LanguageManager::kChinese;
    // For a Chinese player, chinese_show gives active and english_show inactive.
    object().setActive(chinaShow == showType::chinese_show ? chinese : !chinese);
}

} // namespace game::localisation
