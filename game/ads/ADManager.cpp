/*
 * Passes the game's advert and store requests to the platform host by method name and hands the
 * host's answers to whoever asked. A request that expects an answer stores its callback and then
 * goes through callHost; the host answers through the operations registered in describe, which run
 * what was stored. One manager, kept across scene loads, holds all of this, so a newer request
 * takes the place of an older callback of the same kind. With ggtype 0, requests to show adverts
 * stop short of the host, and a rewarded video counts as watched at once. onFrame drives the
 * timers.
 */
#include "game/ads/ADManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneNames.h"

#include <array>

namespace game::ads {

using engine::cat;
using engine::platform::HostArg;
using engine::platform::HostBridge;
namespace log = engine::log;

// Set by the first manager created. While the handle gives null, the next one created takes the
// place.
engine::Ref<ADManager> ADManager::_instance;

namespace {

constexpr const char* kCanvasAd = "Canvas_AD";
constexpr const char* kLogoImage = "Canvas_AD/Image";
constexpr const char* kAdTest = "Canvas_AD/ADTest";
constexpr const char* kBannerTest = "Canvas_AD/ADTest/bannerTest";
// Looked up at start in this order; a missing one stops the start step there.
constexpr std::array kSceneChildren = {
    kCanvasAd,
    kLogoImage,
    kAdTest,
    "Canvas_AD/ADTest/native",
    "Canvas_AD/ADTest/nativeImg",
    "Canvas_AD/ADTest/InsertTest",
    kBannerTest,
    "Canvas_AD/ADTest/videoTest",
    "Canvas_AD/ADTest/InsertVideo",
    "Canvas_AD/ADTest/gameCenterDialog",
};

// Event names and the like are the game's own, but a log line never carries a megabyte.
constexpr std::size_t kLoggedBytes = 200;

// Shortens text for the log only; the host gets the full string. With three-byte characters, index
// 200 falls inside the character that starts at 198, so the cut moves back to 198 and leaves 66
// whole characters.
std::string_view clipped(std::string_view text) {
    if (text.size() <= kLoggedBytes) return text;
    std::size_t end = kLoggedBytes;
    // Cut before a UTF-8 continuation byte's sequence, never inside it.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

} // namespace

// These strings are the names that scenes, the host and invoke use, so renaming a C++ member must
// leave its string as it is. The cast on showBanner picks the overload without arguments, since
// the name alone is ambiguous.
void ADManager::describe(engine::TypeBuilder<ADManager>& type) {
    type.field("calssl", &ADManager::calssl)
        .field("Locale_area", &ADManager::Locale_area)
        .field("hasMore", &ADManager::hasMore)
        .field("isApplication", &ADManager::isApplication)
        .field("hasInsert_Seconds", &ADManager::hasInsert_Seconds)
        .field("startAdtime", &ADManager::startAdtime)
        .field("ggtype", &ADManager::ggtype)
        .field("isGuoNei", &ADManager::isGuoNei)
        .field("screenOrientation", &ADManager::screenOrientation)
        .field("hasInsert_Seconds_time", &ADManager::hasInsert_Seconds_time)
        .operation("logo", &ADManager::logo)
        // What the host sends back.
        .operation("onVideoShow", &ADManager::onVideoShow)
        .operation("onVideoComplete", &ADManager::onVideoComplete)
        .operation("onVideoClose", &ADManager::onVideoClose)
        .operation("onVideoFailed", &ADManager::onVideoFailed)
        .operation("onBannerClose", &ADManager::onBannerClose)
        .operation("onRetrurnBtnStr", &ADManager::onRetrurnBtnStr)
        .operation("enterVivoGameCenterSucccess", &ADManager::enterVivoGameCenterSucccess)
        .operation("vormiExitGame", &ADManager::vormiExitGame)
        // Requests a scene may bind to a button directly.
        .operation("showBanner", static_cast<void (ADManager::*)()>(&ADManager::showBanner))
        .operation("hideBanner", &ADManager::hideBanner)
        .operation("showInsert", &ADManager::showInsert)
        .operation("showInsertIdIndex", &ADManager::showInsertIdIndex)
        .operation("showInsertId", &ADManager::showInsertId)
        .operation("showInsertCloseSize", &ADManager::showInsertCloseSize)
        .operation("showFullScreenVideo", &ADManager::showFullScreenVideo)
        .operation("hideNative", &ADManager::hideNative)
        .operation("nativeImageBtnClicked", &ADManager::nativeImageBtnClicked)
        .operation("yizc", &ADManager::yizc)
        .operation("more", &ADManager::more)
        .operation("haoping", &ADManager::haoping)
        .operation("exitGame", &ADManager::exitGame)
        .operation("onEvent", &ADManager::onEvent)
        .operation("androidToast", &ADManager::androidToast);
}

// --- lifecycle ---------------------------------------------------------------------------------

void ADManager::onCreate() {
    log::info("===awake==");
    if (ADManager* registered = _instance.get(); registered && registered != this) {
        // The run's manager stays. This copy goes at the end of the frame, but it is switched
        // off now: until then host messages, which find active objects by name, must not reach
        // it, and it must not start a banner or a logo of its own.
        m_copy = true;
        object().setActive(false);
        scene().destroy(object());
        return;
    }
    // From here on this object is the run's manager, and any other one created while it lives
    // takes the branch above.
    _instance = this;
    if (object().parent()) reportOnce("", "only root objects survive scene loads; this one goes with its scene");
    object().keepAcrossLoads();
    // A market given at start overrides the value the scene loaded into the field.
    if (startMarket) Locale_area = *startMarket;
    // Must come before getGGType, which reads isGuoNei to decide whether the host's answer counts.
    isGuoNei = Locale_area != gnhw::EN;
    ggtype = getGGType();
}

void ADManager::onFirstUpdate() {
    // A copy is only destroyed at the end of the frame, so each per-frame hook checks for it as
    // well.
    if (m_copy) return;
    log::info("===Start==");
    // Sets the least number of seconds between two insert adverts: 1, 20 or 60 for types 3, 2 and
    // 1. Another type keeps the limit it had.
    if (ggtype == 3)
        insertTimeLimit = 1;
    else if (ggtype == 2)
        insertTimeLimit = 20;
    else if (ggtype == 1)
        insertTimeLimit = 60;
    // Nothing below runs without the full set of children. The timers in onFrame work regardless,
    // so banners still come.
    if (!lookUpSceneChildren()) return;
    if (engine::SceneObject* banner = banerobj.get()) {
        // The banner placeholder sits on the bottom edge of the screen.
        if (auto* rect = banner->getComponent<engine::ui::RectTransform>()) {
            engine::Vec3 p = banner->transform().position();
            // Only the height changes: a rect 100 high puts the banner at y = 50, with x and z
            // kept.
            p.y = rect->rect().height * 0.5f;
            banner->transform().setPosition(p);
        }
    }
    // The logo shows only when isApplication is false and the market is domestic; the delayed call
    // to logo then hides it after kLogoSeconds.
    if (!isApplication) {
        if (engine::SceneObject* image = logoimg.get()) {
            if (isGuoNei) {
                image->setActive(true);
                invoke("logo", kLogoSeconds);
            } else {
                image->setActive(false);
            }
        }
    }
    // The first banner goes out at once; onFrame asks again each time bannertimejg seconds have
    // passed.
    showBanner();
}

// Checks every path in kSceneChildren, though only the logo image and the banner placeholder are
// kept. The first missing one ends the search with false, and handles found before it stay set.
bool ADManager::lookUpSceneChildren() {
    for (const char* path : kSceneChildren) {
        engine::SceneObject* found = object().findChild(path);
        if (!found) {
            reportErrorOnce(
                "", cat("no child \"", path, "\"; the start stops here: no logo, and the first banner waits for the ",
                        kBannerPeriod, " s timer"));
            return false;
        }
        if (std::string_view(path) == kLogoImage) logoimg = found;
        if (std::string_view(path) == kBannerTest) banerobj = found;
    }
    return true;
}

// Runs from the delayed invoke in onFirstUpdate. The handle is read again here because the image
// may have gone in the meantime.
void ADManager::logo() {
    if (engine::SceneObject* image = logoimg.get()) image->setActive(false);
}

void ADManager::onFrame() {
    if (m_copy) return;
    // Unscaled time, so a pause or slow motion in the game does not stretch the advert intervals
    // or the setTimeOut delays.
    const float dt = time().unscaledDelta();
    // The count may end slightly below zero; passInsertGate only tests whether it is above zero.
    if (insertTimeCount > 0.0f) insertTimeCount -= dt;
    bjgcount += dt;
    if (bjgcount >= bannertimejg) {
        // Starts again from zero instead of subtracting the period, so after a long frame there is
        // one request, not several in a row.
        bjgcount = 0.0f;
        showBanner();
    }
    // Timed insert adverts run only outside the domestic market and only when the scene turned
    // them on.
    if (!isGuoNei && hasInsert_Seconds) {
        insertcount += dt;
        if (insertcount >= inserttime) {
            // The count restarts whether or not passInsertGate lets the request through, so a
            // refused one waits another full inserttime.
            insertcount = 0.0f;
            showInsert();
        }
    }
    times.tick(dt);
}

// --- the host ----------------------------------------------------------------------------------

bool ADManager::callHost(std::string_view method, std::initializer_list<HostArg> args) {
    // calssl names the host class that receives the static call, and method is the name on the
    // host's side, sent exactly as written. False is returned when there is no bridge; otherwise
    // the result is the bridge's own.
    HostBridge* bridge = runtime().system<HostBridge>();
    if (!bridge) {
        // A runtime without a host at all (a tool, a test): nothing is shown, and that is known.
        log::warning(cat("host: ", method, " failed: this runtime has no host bridge"));
        return false;
    }
    return bridge->callStatic(calssl, method, args);
}

int ADManager::getGGType() {
    HostBridge* bridge = runtime().system<HostBridge>();
    std::optional<int> answer;
    if (bridge)
        answer = bridge->activityInt("getGGtype");
    else
        log::warning("host: getGGtype failed: this runtime has no host bridge");
    // Without an answer the present value stays, whatever the market, and the overseas rule below
    // is not applied.
    if (!answer) return ggtype;
    ggtype = *answer;
    // Outside the domestic market any answer becomes 3, so a host that answers 0 there still
    // leaves adverts on.
    if (!isGuoNei) ggtype = 3;
    log::info(cat("==ggtype==", ggtype));
    return ggtype;
}

// Picks the wording by market; both texts are passed so that each message keeps its two versions
// side by side.
void ADManager::toast(const char* domestic, const char* overseas) { androidToast(isGuoNei ? domestic : overseas); }

// --- requests ----------------------------------------------------------------------------------

void ADManager::showBanner() {
    // With type 0 the request ends here. The banner timer in onFrame keeps running and meets this
    // check every time.
    if (ggtype == 0) {
        log::info("==ggtype=0=");
        return;
    }
    log::info("==showBanner==");
    callHost("showBanner");
}

void ADManager::showBanner(AdAction adc) {
    if (ggtype == 0) {
        log::info("==ggtype=0=");
        return;
    }
    // Stored only once the type check has passed, and before the host call, so onBannerClose finds
    // it. It stays in place and runs on every close until another call replaces it.
    baneradcallback = std::move(adc);
    log::info("==showBanner==");
    callHost("showBanner");
}

void ADManager::hideBanner() {
    log::info("====unit=====hideBanner");
    callHost("hideBanner");
}

// The one gate for all showInsert variants, which therefore share a single cooldown. With a limit
// of 20, a request that passes sets the count to 20, and one made 5 seconds later is refused with
// about 15 left.
bool ADManager::passInsertGate() {
    if (ggtype == 0) {
        log::info("==ggtype == 0==");
        return false;
    }
    if (insertTimeCount > 0.0f) {
        log::info(cat("==插屏间隔未到==", insertTimeCount));
        return false;
    }
    // The cooldown starts when the request passes, before the host is called, so a call that fails
    // uses it up too.
    insertTimeCount = static_cast<float>(insertTimeLimit);
    return true;
}

void ADManager::showInsert() {
    if (!passInsertGate()) return;
    log::info("==showInsert==");
    callHost("showInsert");
}

void ADManager::showInsertIdIndex(int id) {
    if (!passInsertGate()) return;
    log::info(cat("==showInsertIdIndex==", id));
    callHost("showInsertIdIndex", {id});
}

void ADManager::showInsertId(const std::string& id) {
    if (!passInsertGate()) return;
    log::info(cat("==showInsertId==", clipped(id)));
    callHost("showInsertId", {id});
}

void ADManager::showInsertCloseSize(int size) {
    if (!passInsertGate()) return;
    log::info("==showInsert==");
    callHost("showInsertSzie", {size});
}

// Checks the type but not the insert cooldown, and does not start it either.
void ADManager::showFullScreenVideo() {
    if (ggtype == 0) {
        log::info("==ggtype == 0==");
        return;
    }
    log::info("====unit=====showFullScreenVideo");
    callHost("FullScreenVideo");
}

void ADManager::showVideo(std::shared_ptr<ADCallback> adc, int index) {
    // onVideoComplete prefers action over the listener, so one left from an earlier request must
    // be cleared or it would take this listener's reward.
    action = {};
    log::info("==showVideo==");
    ADIndex = index;
    adcallback = std::move(adc);
    if (ggtype == 0) {
        log::info("==ggtype=0=");
        // The listener and index are already set, so the reward arrives before showVideo returns.
        // Callers must be ready for the callback inside their own call.
        onVideoComplete();
        return;
    }
    callHost("showVideo");
}

void ADManager::showVideo(AdAction action1, AdAction falsecbIn) {
    // action alone gets the reward for this request, even if a listener is still stored; falsecb
    // covers both an early close and no video.
    action = std::move(action1);
    falsecb = std::move(falsecbIn);
    if (ggtype == 0) {
        onVideoComplete();
        return;
    }
    log::info("==showVideo==");
    callHost("showVideo");
}

void ADManager::showNative(int x, int y, int size) {
    if (ggtype == 0) {
        log::info("==ggtype == 0==");
        return;
    }
    log::info("====unit=====showNative");
    callHost("showNative", {x, y, size});
}

void ADManager::hideNative() {
    log::info("====unit=====hideNative");
    callHost("hideNative");
}

void ADManager::showNativeImage(AdReceiver rcb) {
    // Stored before the type check because both outcomes use it: nullopt at once with type 0, or
    // the host's text through onRetrurnBtnStr.
    snircb = std::move(rcb);
    if (ggtype == 0) {
        snircb.receive(std::nullopt);
        log::info("==ggtype == 0==");
        return;
    }
    log::info("====unit=====showNativeImage");
    callHost("showNativeImage_self");
}

void ADManager::showNativeImageId(AdReceiver rcb, const std::string& id, const std::string& adstr,
                                  const std::string& btnstr, int index) {
    // Works as showNativeImage does and shares its one receiver, so whichever request came last
    // gets the host's text.
    snircb = std::move(rcb);
    if (ggtype == 0) {
        snircb.receive(std::nullopt);
        log::info("==ggtype == 0==");
        return;
    }
    log::info("====unit=====showNativeImage");
    callHost("showNativeImage_selfId", {id, adstr, btnstr, index});
}

void ADManager::nativeImageBtnClicked() {
    log::info("====unit=====nativeImageBtnClicked");
    callHost("nativeImageBtnClicked_self");
}

void ADManager::yizc() {
    log::info("==yszc==");
    callHost("yszc");
}

void ADManager::more() {
    log::info("==more==");
    callHost("more");
}

void ADManager::haoping() { callHost("haoping"); }

void ADManager::showslts(int age, const std::string& content) { callHost("slts", {age, content}); }

void ADManager::exitGame() { callHost("exitGame"); }

// Nothing is sent to the host here; the callback waits for vormiExitGame, and a second
// registration replaces the first.
void ADManager::reigstExitCb(AdAction ecb) { exitcb = std::move(ecb); }

void ADManager::enterVivoGameCenter(AdAction succcb) {
    // Stored before the host call, so an answer that comes back during the call already finds it.
    evgcsuccb = std::move(succcb);
    callHost("enterVivoGameCenter");
}

void ADManager::onEvent(const std::string& str) {
    log::info(cat("====unit=====onEvent:", clipped(str)));
    callHost("onEvent", {str});
}

void ADManager::androidToast(const std::string& str) { callHost("androidToast", {str}); }

bool ADManager::setTimeOut(AdAction acb, float time) {
    // A callback that is already pending is refused and not restarted: asking for 5 seconds while
    // 2 are left still fires after 2. This check has to come before the move below, which empties
    // acb.
    if (const std::optional<float> left = times.timeLeft(acb)) {
        log::error(cat("setTimeOut: \"", acb.name(), "\" is already pending; it keeps its ", *left, " s"));
        return false;
    }
    // Delays count down in onFrame, by real seconds. False means the time was not a usable number.
    if (!times.add(std::move(acb), time)) {
        log::error(cat("setTimeOut: ", time, " is not a number of seconds; nothing was added"));
        return false;
    }
    return true;
}

// --- messages from the host ---------------------------------------------------------------------

void ADManager::onVideoShow() {
    log::info("==onVideoShow==");
    if (adcallback) adcallback->onVideoShow(ADIndex);
    toast("观看完整视频可获得奖励", "Watch the full video for a reward");
}

void ADManager::onVideoComplete() {
    // The reward is only granted while the manager's own object is there to hear the host.
    if (!scene().findByName(core::kAdManagerObject)) {
        log::info("ADManager");
        return;
    }
    log::info("==onVideoComplete==");
    // Only one of the two is rewarded. showVideo with a listener clears action, which is what lets
    // the second branch run.
    if (action)
        action.run();
    else if (adcallback)
        adcallback->onVideoComplete(ADIndex);
    toast("成功获得奖励", "Reward for success");
}

void ADManager::onVideoClose() {
    log::info("==onVideoClose==");
    if (adcallback) adcallback->onVideoClose(ADIndex);
    // falsecb takes no reason, so its owner cannot tell an early close from a missing video; a
    // listener can, as it has a method for each.
    if (falsecb) falsecb.run();
    toast("未观看完整视频无法获得奖励", "No reward for not watching full video");
}

void ADManager::onVideoFailed() {
    log::info("==onVideoFailed==");
    if (adcallback) adcallback->onVideoFailed(ADIndex);
    if (falsecb) falsecb.run();
    toast("暂时无广告", "No advertising for the time being");
}

void ADManager::onBannerClose() {
    if (baneradcallback) baneradcallback.run();
}

void ADManager::onRetrurnBtnStr(const std::string& str) {
    // The view points into str and holds only during this call, so a receiver that keeps the text
    // must copy it.
    if (snircb) snircb.receive(std::string_view(str));
}

void ADManager::enterVivoGameCenterSucccess() {
    if (evgcsuccb) evgcsuccb.run();
}

void ADManager::vormiExitGame() {
    log::info("==vormiExitGame==");
    if (exitcb) exitcb.run();
}

ADManager::Readout ADManager::readout() const {
    // Values are matched to the members of Readout by position. The seven flags are all bool, so
    // two in the wrong order would still compile; they tell whether a callback is set, without
    // exposing it.
    return {insertTimeLimit,
            insertTimeCount,
            bjgcount,
            insertcount,
            ADIndex,
            static_cast<bool>(action),
            static_cast<bool>(falsecb),
            static_cast<bool>(adcallback),
            static_cast<bool>(baneradcallback),
            static_cast<bool>(snircb),
            static_cast<bool>(evgcsuccb),
            static_cast<bool>(exitcb),
            times.size()};
}

} // namespace game::ads
