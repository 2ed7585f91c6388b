/*
 * Swaps in a fixed text and picture once, on the first update, if the player's language is not the
 * one the screens were authored in.
 */
#include "game/localisation/ItemTransalte.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/AssetFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localisation/LanguageManager.h"

namespace game::localisation {

void ItemTransalte::describe(engine::TypeBuilder<ItemTransalte>& type) {
    type.field("transstr", &ItemTransalte::transstr).field("trancsprite", &ItemTransalte::trancsprite);
}

void ItemTransalte::onFirstUpdate() {
    const LanguageManager* manager = LanguageManager::_instance.get();
    const bool chinese = LanguageManager::getLanguageType() == LanguageManager::kChinese;
    // Without a manager the screens count as not Chinese, so only a Chinese player gets the swap.
    const bool authoredInChinese = manager && manager->isChinese;
    if (chinese == authoredInChinese) return;
    if (auto* label = object().getComponent<engine::ui::Label>()) {
        if (manager && manager->font && manager->font != label->font) label->font = manager->font;
        label->text = transstr;
    }
    if (!trancsprite) return;
    if (auto* image = object().getComponent<engine::ui::Image>()) image->sprite = trancsprite;
    // A raw image draws a texture, so it takes the sprite's.
    if (auto* raw = object().getComponent<engine::ui::RawImage>()) raw->texture = trancsprite->texture;
}

} // namespace game::localisation
