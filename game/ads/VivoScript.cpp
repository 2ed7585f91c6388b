/*
 * Shows or hides a daily reward button by comparing a stored day with today's. The stored day is
 * read once, at the first update. The callback that open() hands to the ad manager writes it, so a
 * later first update on the same day hides btn1.
 */
#include "game/ads/VivoScript.h"

#include "engine/core/Calendar.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/ADManager.h"
#include "game/core/SettingsKeys.h"

namespace game::ads {

void VivoScript::describe(engine::TypeBuilder<VivoScript>& type) {
    type.field("gamecenterLayer", &VivoScript::gamecenterLayer)
        .field("btn1", &VivoScript::btn1)
        .field("btn2", &VivoScript::btn2)
        .operation("clickbtn", &VivoScript::clickbtn)
        .operation("open", &VivoScript::open);
}

void VivoScript::onFirstUpdate() {
    const int stored = settings().getInt(core::kGameHubDay, core::kGameHubDayDefault);
    engine::log::info(engine::cat("=======recourdday:", stored));
    // With 14 stored, the button shows on the 15th and hides on the 14th.
    if (engine::SceneObject* button = btn1.get()) button->setActive(engine::calendar().today().day != stored);
}

void VivoScript::clickbtn() {
    if (engine::SceneObject* layer = gamecenterLayer.get()) layer->setActive(true);
}

void VivoScript::open() {
    // Without an ad manager the press does nothing and no day is stored.
    if (ADManager* ads = ADManager::_instance.get())
        ads->enterVivoGameCenter(AdAction::of(*this, "game centre entered", &VivoScript::entered));
}

void VivoScript::entered() {
    engine::log::info(" == enter==");
    if (engine::SceneObject* button = btn1.get()) button->setActive(false);
    if (engine::SceneObject* button = btn2.get()) button->setActive(false);
    if (ADManager* ads = ADManager::_instance.get()) ads->androidToast("恭喜获得奖励");
    settings().setInt(core::kGameHubDay, engine::calendar().today().day);
}

} // namespace game::ads
