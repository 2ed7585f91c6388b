/*
 * Drives the ad manager from a test panel's buttons. The button operations look the manager up
 * through ads() and forward a request with fixed arguments, apart from showInsertid, which passes
 * on the id it is given, and showNativeImg, which just activates a panel. The actions handed over
 * with the video, banner and game centre requests only write log lines. Separately, two timers
 * started on the first update hide the button panel and bring it back.
 */
#include "game/ads/Demo.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/ADManager.h"

namespace game::ads {

void Demo::describe(engine::TypeBuilder<Demo>& type) {
    type.field("menu", &Demo::menu)
        .field("nativeImg", &Demo::nativeImg)
        .field("btnName", &Demo::btnName)
        .operation("hide", &Demo::hide)
        .operation("show", &Demo::show)
        .operation("showInsert", &Demo::showInsert)
        .operation("showInsertid", &Demo::showInsertid)
        .operation("showInsertSize", &Demo::showInsertSize)
        .operation("showInsertVideo", &Demo::showInsertVideo)
        .operation("showVideo", &Demo::showVideo)
        .operation("showBanner", &Demo::showBanner)
        .operation("hideBanner", &Demo::hideBanner)
        .operation("showNative", &Demo::showNative)
        .operation("hidNative", &Demo::hidNative)
        .operation("showNativeImg", &Demo::showNativeImg)
        .operation("nativeImageBtnClicked", &Demo::nativeImageBtnClicked)
        .operation("onEvent", &Demo::onEvent)
        .operation("haoping", &Demo::haoping)
        .operation("slts", &Demo::slts)
        .operation("more", &Demo::more)
        .operation("yszc", &Demo::yszc)
        .operation("exitgame", &Demo::exitgame)
        .operation("enterGameCenter", &Demo::enterGameCenter);
}

void Demo::onCreate() {
    // A runtime without a Screen system keeps the orientation it has.
    if (auto* screen = runtime().system<engine::platform::Screen>())
        screen->setOrientation(engine::platform::ScreenOrientation::AutoRotation);
}

void Demo::onFirstUpdate() {
    // Both delays count from this call, so the panel is away for 4 - 2 = 2 seconds. The strings
    // match operation names registered in describe.
    invoke("hide", kHideAt);
    invoke("show", kShowAt);
}

void Demo::hide() {
    if (engine::SceneObject* panel = menu.get()) panel->setActive(false);
}

void Demo::show() {
    if (engine::SceneObject* panel = menu.get()) panel->setActive(true);
}

namespace {
// Looked up afresh at every press, so no pointer to the manager is kept between presses; null
// makes the press send nothing.
ADManager* ads() { return ADManager::_instance.get(); }
} // namespace

void Demo::showInsert() {
    if (ADManager* m = ads()) m->showInsertIdIndex(1);
}

void Demo::showInsertid(const std::string& id) {
    if (ADManager* m = ads()) m->showInsertId(id);
}

void Demo::showInsertSize() {
    if (ADManager* m = ads()) m->showInsertCloseSize(50);
}

void Demo::showInsertVideo() {
    if (ADManager* m = ads()) m->showFullScreenVideo();
}

void Demo::reward() { engine::log::info("这里写获得奖励的方法"); }

void Demo::showVideo() {
    // A new reward action is built at each press, unlike the kept banner action; the second
    // argument is an empty action.
    if (ADManager* m = ads()) m->showVideo(AdAction::of(*this, "reward", &Demo::reward), AdAction());
}

void Demo::bannerClosed() { engine::log::info("=onclose=="); }

void Demo::showBanner() {
    // Built before the manager is looked up, so a first press without a manager still leaves the
    // action ready for later ones.
    if (!m_bannerClosed) m_bannerClosed = AdAction::of(*this, "banner closed", &Demo::bannerClosed);
    if (ADManager* m = ads()) m->showBanner(m_bannerClosed);
}

void Demo::hideBanner() {
    if (ADManager* m = ads()) m->hideBanner();
}

void Demo::showNative() {
    if (ADManager* m = ads()) m->showNative(30, 10, 40);
}

void Demo::hidNative() {
    if (ADManager* m = ads()) m->hideNative();
}

void Demo::showNativeImg() {
    // Sends no request itself: enabling a Native_Selfad on the panel runs its onEnable, which
    // schedules one.
    if (engine::SceneObject* panel = nativeImg.get()) panel->setActive(true);
}

void Demo::nativeImageBtnClicked() {
    if (ADManager* m = ads()) m->nativeImageBtnClicked();
}

void Demo::onEvent() {
    if (ADManager* m = ads()) m->onEvent("enterGame");
}

void Demo::haoping() {
    if (ADManager* m = ads()) m->haoping();
}

void Demo::slts() {
    if (ADManager* m = ads()) m->showslts(16, "");
}

void Demo::more() {
    if (ADManager* m = ads()) m->more();
}

void Demo::yszc() {
    if (ADManager* m = ads()) m->yizc();
}

void Demo::exitgame() {
    if (ADManager* m = ads()) m->exitGame();
}

void Demo::gameCentreEntered() { engine::log::info("获得奖励"); }

void Demo::enterGameCenter() {
    if (!m_gameCentre) m_gameCentre = AdAction::of(*this, "game centre entered", &Demo::gameCentreEntered);
    if (ADManager* m = ads()) m->enterVivoGameCenter(m_gameCentre);
}

} // namespace game::ads
