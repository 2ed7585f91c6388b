#pragma once

#include "engine/platform/HostBridge.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "game/ads/ADCallback.h"
#include "game/ads/AdAction.h"
#include "game/ads/AdMarket.h"
#include "game/ads/TimedCallbacks.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game::ads {

/// The one place where the game talks to the host SDK: every advert, page, toast, event and
/// game-centre request goes through here, as a static call on the host bridge class named by
/// `calssl`, and the host's answers come back as messages to the object "ADManager".
///
/// One manager lives for the whole run: the first one created keeps its object across scene
/// loads, and a copy that a later scene brings switches its object off at once and removes it.
/// It reads the ad type from the host once, on creation; decides between domestic and overseas
/// mode from `Locale_area`; asks for a banner every 15 s; spaces interstitials by an interval
/// that the ad type sets (1: 60 s, 2: 20 s, 3: 1 s); asks overseas for an interstitial every
/// 60 s; runs rewarded videos and native-advert data with their callbacks; and keeps a table of
/// timed callbacks for the other advert scripts. Its counters and that table count unscaled
/// time, so pausing or slowing the game does not stretch them.
///
/// Ad type 0 means no adverts: every show request is refused with a log line, a rewarded video
/// completes at once (the reward is granted) and a native-data request is answered with no data.
///
/// A host call that fails is logged (by the bridge, or here when the runtime has no bridge) and
/// ends the request that made it; what the request changed before it stays changed. Main
/// thread only.
class ADManager : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ADManager>& type);

    static constexpr std::string_view kDefaultHostClass = "com.sniper.host.HostBridge";
    static constexpr float kBannerPeriod = 15.0f;
    static constexpr float kOverseasInsertPeriod = 60.0f;
    static constexpr float kLogoSeconds = 2.5f;

    // --- settings (scene data) ---------------------------------------------------------------
    /// The host's class that receives every static call (dotted Java name).
    std::string calssl{kDefaultHostClass};
    gnhw Locale_area = gnhw::EN;
    /// The native icon advert and the more-games button may be shown.
    bool hasMore = false;
    /// The start logo is left alone and the more-games button hidden.
    bool isApplication = false;
    /// Overseas: an interstitial is asked for every 60 s.
    bool hasInsert_Seconds = true;
    /// Counted panel openings before panel-triggered interstitials start.
    int startAdtime = 0;
    /// The ad type; replaced by the host's answer on creation.
    int ggtype = 0;
    /// Domestic mode; decided on creation.
    bool isGuoNei = false;
    /// Carried for the build; nothing reads them.
    screenO screenOrientation = screenO::landscape;
    int hasInsert_Seconds_time = 30;

    /// The manager of the run; empty before the first one is created.
    static engine::Ref<ADManager> _instance;
    /// The market the game was started for (the desktop's --market); when set, it replaces
    /// `Locale_area` as each manager is created.
    static inline std::optional<gnhw> startMarket;
    /// Carried for the build; nothing reads it.
    static inline bool islandscape = true;

    // --- lifecycle ---------------------------------------------------------------------------
    void onCreate() override;
    void onFirstUpdate() override;
    void onFrame() override;
    /// Hides the start logo (a delayed call 2.5 s of game time after start, in domestic mode).
    void logo();

    // --- requests ----------------------------------------------------------------------------
    void showBanner();
    /// As showBanner(); once past the ad-type gate, `adc` runs when the host reports the banner
    /// closed.
    void showBanner(AdAction adc);
    void hideBanner();
    void showInsert();
    void showInsertIdIndex(int id);
    void showInsertId(const std::string& id);
    void showInsertCloseSize(int size);
    void showFullScreenVideo();
    /// A rewarded video told to `adc` with `index`; the stored reward action is cleared.
    void showVideo(std::shared_ptr<ADCallback> adc, int index);
    /// A rewarded video: `action1` is the reward, `falsecb` runs when there is none. Both
    /// replace earlier ones; the stored listener stays.
    void showVideo(AdAction action1, AdAction falsecb);
    void showNative(int x, int y, int size);
    void hideNative();
    /// Native advert data for `rcb`, which replaces any receiver still waiting.
    void showNativeImage(AdReceiver rcb);
    void showNativeImageId(AdReceiver rcb, const std::string& id, const std::string& adstr, const std::string& btnstr,
                           int index);
    void nativeImageBtnClicked();
    /// The privacy-policy page.
    void yizc();
    void more();
    void haoping();
    void showslts(int age, const std::string& content);
    void exitGame();
    void reigstExitCb(AdAction ecb);
    void enterVivoGameCenter(AdAction succcb);
    void onEvent(const std::string& str);
    void androidToast(const std::string& str);
    /// Runs `acb` once after `time` unscaled seconds. Refused, with an error, while an equal
    /// action is pending (the pending one keeps its time), or when `time` is not finite.
    bool setTimeOut(AdAction acb, float time);
    /// Asks the host for the ad type and returns it (3 overseas); when the query fails, `ggtype`
    /// stays as it was and is returned.
    int getGGType();

    // --- messages from the host --------------------------------------------------------------
    void onVideoShow();
    void onVideoComplete();
    void onVideoClose();
    void onVideoFailed();
    void onBannerClose();
    void onRetrurnBtnStr(const std::string& str);
    void enterVivoGameCenterSucccess();
    void vormiExitGame();

    // --- read-outs (tests, tools) ------------------------------------------------------------
    /// The manager's counters and what its callback slots hold, compared whole by tests.
    struct Readout {
        int insertTimeLimit;
        float insertTimeCount;
        float bjgcount;
        float insertcount;
        int ADIndex;
        bool hasAction, hasFalsecb, hasAdcallback, hasBaneradcallback, hasSnircb, hasEvgcsuccb, hasExitcb;
        std::size_t timedCallbacks;

        bool operator==(const Readout&) const = default;
    };
    Readout readout() const;
    const TimedCallbacks& timedCallbacks() const { return times; }
    /// A copy that a later scene brought: it switched its object off and removes it.
    bool isCopy() const { return m_copy; }

private:
    /// The interval gate of the four interstitial requests; true when the request may go on.
    bool passInsertGate();
    /// A static call on `calssl`; false (logged) when it failed.
    bool callHost(std::string_view method, std::initializer_list<engine::platform::HostArg> args = {});
    void toast(const char* domestic, const char* overseas);
    bool lookUpSceneChildren();

    TimedCallbacks times;
    int insertTimeLimit = 0;
    float insertTimeCount = 0.0f;
    float bannertimejg = kBannerPeriod;
    float bjgcount = 0.0f;
    float inserttime = kOverseasInsertPeriod;
    float insertcount = 0.0f;
    AdAction action;
    AdAction falsecb;
    std::shared_ptr<ADCallback> adcallback;
    int ADIndex = 0;
    AdAction baneradcallback;
    AdReceiver snircb;
    AdAction evgcsuccb;
    AdAction exitcb;
    engine::Ref<engine::SceneObject> logoimg;
    engine::Ref<engine::SceneObject> banerobj;
    bool m_copy = false;
};

} // namespace game::ads
