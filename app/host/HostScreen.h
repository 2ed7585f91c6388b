#pragma once

#include "app/host/HostLayout.h"
#include "app/host/HostTexts.h"
#include "app/host/InputLayer.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/System.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {
class Screen;
}

namespace app {

/// What the desktop host shows over the game: its toasts, its exit dialog and, when demo
/// adverts are on, the placeholder banner, full-screen cards, rewarded video and native icon.
/// It draws after the GUI pass, over everything the game draws (toasts on top of all). While a
/// dialog, card or video is up it takes every key and pointer, frees the cursor and holds game
/// time still (as the phone's game stops behind a full-screen advert), so the game underneath
/// hears nothing and nothing happens to the player; a press on the banner or the icon is theirs (only while the cursor
/// is free: a click aiming through a locked cursor always fires). Its timers count real time.
/// What the player does comes back to the game as host messages for the advert object. Add it
/// to the runtime before the host bridge, so that a message it posts on the player's click is
/// delivered in the next frame and the quit it asks for comes after. Main thread only.
class HostScreen final : public engine::System, public InputLayer {
public:
    enum class Button { None, Quit, Cancel, BannerClose, CardClose, NativeIcon };
    enum class Card { Interstitial, FullScreenVideo, RewardedVideo };

    static constexpr float kToastSeconds = 2.0f;
    static constexpr float kVideoSeconds = 5.0f;
    /// Toasts wait their turn, as on the phone; past this many waiting, new ones are dropped.
    static constexpr std::size_t kToastsWaiting = 3;

    /// `languageCode` chooses the words (the host's language code); `screen` the size in pixels
    /// until the UI reports its own.
    HostScreen(int languageCode, engine::Vec2 screen);
    ~HostScreen() override;

    /// Where the player's answers go (the bridge's queue); not owned.
    void setReplies(engine::platform::HostMessageQueue* queue) { m_replies = queue; }
    /// Function keys make host calls through `bridge` as the game would (F5 a toast, F6 the
    /// banner, F7 an interstitial, F8 a rewarded video, F9 the exit dialog, F10 native data,
    /// F11 the native icon), to see each part without the game asking. Null: off.
    void setDemoKeys(engine::platform::HostBridge* bridge) { m_demoKeys = bridge; }

    // --- what the host is asked to show --------------------------------------------------------
    void toast(std::string_view text);
    void showExitDialog();
    void showBanner();
    void hideBanner();
    /// An interstitial or a full-screen video card; no answer goes back when it closes.
    void showCard(Card card);
    /// Starts the rewarded video and answers "onVideoShow"; false (nothing changes) while one plays.
    bool startRewardedVideo();
    void showNativeIcon(int x, int y, int size);
    void hideNativeIcon();

    // --- what shows now -------------------------------------------------------------------------
    /// The toast on screen, or null.
    const std::string* toastText() const;
    bool exitDialogShown() const { return m_exitDialog; }
    bool bannerShown() const { return m_banner; }
    /// The card in front (the video before an interstitial), if any.
    std::optional<Card> frontCard() const;
    /// Real seconds the rewarded video still runs; 0 when none plays.
    float videoSecondsLeft() const { return m_video ? m_videoLeft : 0.0f; }
    bool nativeIconShown() const { return m_icon.has_value(); }
    /// Where a button is now, when it shows.
    std::optional<HostRect> area(Button button) const;
    /// The button keys move between in the exit dialog.
    Button focused() const { return m_focus; }

    // --- InputLayer ---------------------------------------------------------------------------------
    bool modal() const override;
    bool takesPress(engine::Vec2 position) const override;
    void pressed(std::int64_t pointer, engine::Vec2 position) override;
    void released(std::int64_t pointer, engine::Vec2 position, bool cancelled) override;
    void hovered(engine::Vec2 position) override { m_hover = position; }
    bool key(engine::platform::Key key) override;

    // --- System -------------------------------------------------------------------------------------
    void beginFrame(engine::Runtime& runtime) override;
    void present(engine::Runtime& runtime) override;
    void endFrame(engine::Runtime& runtime) override;

private:
    struct Icon {
        int x, y, size;
    };
    HostLayout layout() const { return HostLayout(m_screen); }
    /// The button under a point, among those the front part offers.
    Button buttonAt(engine::Vec2 position) const;
    void activate(Button button);
    void closeVideo(bool watched);
    void reply(std::string_view message);
    void draw(engine::Runtime& runtime);
    bool demoKey(engine::platform::Key key);
    void holdGameTime(engine::Runtime& runtime);

    const HostTexts& m_texts;
    engine::Vec2 m_screen;
    engine::platform::HostMessageQueue* m_replies = nullptr;
    engine::platform::HostBridge* m_demoKeys = nullptr;
    int m_languageCode;
    const engine::platform::Screen* m_screenSettings = nullptr;

    std::deque<std::string> m_toasts; // the front one shows
    float m_toastShown = 0;           // real seconds the front toast has shown
    bool m_toastsDropped = false;     // said once per run of a full queue
    bool m_exitDialog = false;
    Button m_focus = Button::Cancel;
    bool m_banner = false;
    std::optional<Card> m_card; // interstitial or full-screen video
    bool m_video = false;
    float m_videoLeft = 0;
    std::optional<Icon> m_icon;
    std::map<std::int64_t, Button> m_presses; // pointer -> the button it went down on
    engine::Vec2 m_hover{-1, -1};
    /// The time scale the game had when the host covered it, restored when it goes.
    std::optional<float> m_heldTimeScale;
    bool m_quitAsked = false; // the player confirmed; the quit follows the message
    bool m_quitThisFrame = false;
};

} // namespace app
