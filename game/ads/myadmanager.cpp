/*
 * Counts down one repeating and two single-shot advert timers frame by frame, and shows short
 * notices on one shared panel. text() starts the repeating timer 2.5 s after the first update, and
 * showinertad arms insertdelay1 from outside through _instance. The notices hide again through the
 * ad manager's timed callbacks, or through the engine's scheduler when there is no manager.
 */
#include "game/ads/myadmanager.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/ads/ADManager.h"
#include "game/core/ShownText.h"

namespace game::ads {

engine::Ref<myadmanager> myadmanager::_instance;

void myadmanager::describe(engine::TypeBuilder<myadmanager>& type) {
    type.field("icontime", &myadmanager::icontime)
        .field("icontimecd", &myadmanager::icontimecd)
        .field("x", &myadmanager::x)
        .field("y", &myadmanager::y)
        .field("s", &myadmanager::s)
        .field("insertdelay", &myadmanager::insertdelay)
        .field("insertdelay1", &myadmanager::insertdelay1)
        .field("tishi", &myadmanager::tishi)
        .field("isads", &myadmanager::isads)
        .field("qianruicon", &myadmanager::qianruicon)
        .operation("text", &myadmanager::text)
        .operation("text1", &myadmanager::text1)
        .operation("text2", &myadmanager::text2);
}

void myadmanager::onCreate() {
    if (!_instance) _instance = this;
}

// The call is made by name, so the string has to match the operation registered in describe().
void myadmanager::onFirstUpdate() { invoke("text", kIconStartDelay); }

void myadmanager::text() {
    ADManager* ads = ADManager::_instance.get();
    if (!ads || !ads->hasMore) return;
    // The period is loaded before the first advert; with icontimecd at 0 the advert shows once and
    // onFrame never repeats it.
    icontime = icontimecd;
    ads->showNative(x, y, s);
}

void myadmanager::onFrame() {
    ADManager* ads = ADManager::_instance.get();
    if (icontime > 0.0f) {
        icontime -= time().unscaledDelta();
        if (icontime <= 0.0f) {
            if (ads) ads->showNative(x, y, s);
            // The wait restarts from the full period, so any overshoot is dropped: at 0.01 s left
            // and a 0.03 s frame, the next wait is still icontimecd.
            icontime = icontimecd;
        }
    }
    // Game time: the menu's delayed advert waits while the game is paused.
    if (insertdelay > 0.0f) {
        insertdelay -= time().delta();
        // Having passed 0, the timer fails the outer test from the next frame on, which is what
        // makes it fire once.
        if (insertdelay <= 0.0f) {
            if (ads) {
                ads->showInsert();
                engine::log::info("===================");
            }
        }
    }
    if (insertdelay1 > 0.0f) {
        insertdelay1 -= time().unscaledDelta();
        if (insertdelay1 <= 0.0f) {
            if (ads) {
                ads->showInsert();
                engine::log::info("===================");
            }
        }
    }
}

void myadmanager::text1() { notice("积分不足", "hide notice 积分不足", m_hide1Pending); }

void myadmanager::text2() { notice("关卡未解锁", "hide notice 关卡未解锁", m_hide2Pending); }

void myadmanager::notice(const char* text, const char* hideName, bool& pendingWithoutManager) {
    engine::SceneObject* panel = tishi.get();
    if (!panel) return;
    panel->setActive(true);
    if (auto* label = panel->getComponentInChildren<engine::ui::Label>(true)) label->text = core::shownText(text);
    // Each notice has its own hide, so a second press of the same one does not restart its
    // 1.5 s, while the other notice's press sets a hide of its own.
    if (ADManager* ads = ADManager::_instance.get()) {
        ads->setTimeOut(AdAction::of(*this, hideName, &myadmanager::hideNotice), kNoticeSeconds);
        return;
    }
    // No ad manager (a scene started on its own in a tool): the notice still goes away.
    if (pendingWithoutManager) return;
    // The flag is taken by reference because the lambda clears it 1.5 s later, so it must be a
    // member; a local would be gone by then.
    pendingWithoutManager = true;
    runtime().scheduler().after(
        kNoticeSeconds, engine::Ref<engine::Component>(this),
        [this, &pendingWithoutManager] {
            pendingWithoutManager = false;
            hideNotice();
        },
        true);
}

void myadmanager::hideNotice() {
    if (engine::SceneObject* panel = tishi.get()) panel->setActive(false);
}

} // namespace game::ads
