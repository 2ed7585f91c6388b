/*
 * Keeps the state of the toasts, dialog, banner, cards, video and icon, and turns presses and keys
 * into changes of that state and replies to the game. Input goes through buttonAt or key to
 * activate, the one place where a button takes effect. beginFrame runs the timers and holds or
 * releases game time, present refreshes the screen size and draws, and endFrame frees the cursor
 * and asks for the quit. The layout is rebuilt from m_screen whenever needed, so hit tests and
 * drawing share one size.
 */
#include "app/host/HostScreen.h"

#include "app/host/HostChoice.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace app {

namespace {
// A toast is a line or two; a megabyte of host text must not be laid out every frame.
constexpr std::size_t kToastBytes = 300;

std::string shortened(std::string_view text) {
    if (text.size() <= kToastBytes) return std::string(text);
    // Steps back while the first byte to be cut off is a UTF-8 continuation byte. If a three-byte
    // character starts at byte 299, byte 300 is inside it, so the cut moves to 299 and the whole
    // character goes.
    std::size_t end = kToastBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end; // not inside a character
    return std::string(text.substr(0, end)) + "…";
}
} // namespace

HostScreen::HostScreen(int languageCode, engine::Vec2 screen)
    : m_texts(HostTexts::forLanguage(languageCode)), m_screen(screen), m_languageCode(languageCode) {}

HostScreen::~HostScreen() = default;

void HostScreen::toast(std::string_view text) {
    // The queue includes the toast on screen, so the limit is one showing plus three waiting; a
    // fifth is dropped. The warning is logged once until a toast leaves the queue.
    if (m_toasts.size() > kToastsWaiting) {
        if (!m_toastsDropped) engine::log::warning("desktop host: too many toasts waiting; new ones are dropped");
        m_toastsDropped = true;
        return;
    }
    if (m_toasts.empty()) m_toastShown = 0;
    m_toasts.push_back(shortened(text));
}

void HostScreen::showExitDialog() {
    // Asking again while the dialog is up leaves the focus where the player moved it.
    if (!m_exitDialog) m_focus = Button::Cancel; // Enter on a dialog that just opened must not quit
    m_exitDialog = true;
}

void HostScreen::showBanner() { m_banner = true; }
void HostScreen::hideBanner() { m_banner = false; }
void HostScreen::showCard(Card card) { m_card = card; }

bool HostScreen::startRewardedVideo() {
    // Checked before anything changes, so a second request neither restarts the countdown nor
    // sends another reply.
    if (m_video) return false;
    m_video = true;
    m_videoLeft = kVideoSeconds;
    reply("onVideoShow");
    return true;
}

void HostScreen::showNativeIcon(int x, int y, int size) { m_icon = Icon{x, y, size}; }
void HostScreen::hideNativeIcon() { m_icon.reset(); }

// The pointer refers to the queue's own string and is valid only until beginFrame removes that
// toast.
const std::string* HostScreen::toastText() const { return m_toasts.empty() ? nullptr : &m_toasts.front(); }

// A video hides m_card without clearing it, so an interstitial underneath shows again when the
// video ends.
std::optional<HostScreen::Card> HostScreen::frontCard() const {
    if (m_video) return Card::RewardedVideo;
    return m_card;
}

// Tells only whether the button's own part is up, not whether something covers it; buttonAt
// settles which part is in front.
std::optional<HostRect> HostScreen::area(Button button) const {
    const HostLayout l = layout();
    switch (button) {
        case Button::Quit:
            if (m_exitDialog) return l.dialogQuit();
            break;
        case Button::Cancel:
            if (m_exitDialog) return l.dialogCancel();
            break;
        case Button::BannerClose:
            if (m_banner) return l.bannerClose();
            break;
        case Button::CardClose:
            if (frontCard()) return l.cardClose();
            break;
        case Button::NativeIcon:
            if (m_icon) return l.nativeIcon(m_icon->x, m_icon->y, m_icon->size);
            break;
        case Button::None:
            break;
    }
    return std::nullopt;
}

bool HostScreen::modal() const { return m_exitDialog || frontCard().has_value(); }

// The whole banner strip takes the press, not just its close button, so a near miss does not reach
// the game. Before the first beginFrame there are no screen settings and the cursor counts as
// free.
bool HostScreen::takesPress(engine::Vec2 p) const {
    if (modal()) return true;
    // Aiming through a locked cursor the player cannot see it: that click is a shot.
    if (m_screenSettings && m_screenSettings->cursorLocked()) return false;
    if (m_banner && contains(layout().banner(), p)) return true;
    if (const auto icon = area(Button::NativeIcon); icon && contains(*icon, p)) return true;
    return false;
}

HostScreen::Button HostScreen::buttonAt(engine::Vec2 p) const {
    const auto over = [&](Button b) {
        const auto r = area(b);
        return r && contains(*r, p);
    };
    // Only the front part answers: the dialog, else the front card, else the banner and icon.
    if (m_exitDialog) return over(Button::Quit) ? Button::Quit : over(Button::Cancel) ? Button::Cancel : Button::None;
    if (frontCard()) return over(Button::CardClose) ? Button::CardClose : Button::None;
    // The icon is asked before the banner because it is drawn over it; where they overlap, the
    // visible one must answer.
    if (over(Button::NativeIcon)) return Button::NativeIcon;
    if (over(Button::BannerClose)) return Button::BannerClose;
    return Button::None;
}

// A press that hits no button is stored as None, so its release is still matched and removed
// without effect.
void HostScreen::pressed(std::int64_t pointer, engine::Vec2 position) { m_presses[pointer] = buttonAt(position); }

// The button is looked up again at release, so sliding off it, or having another part open over
// it, cancels the click. The entry is removed first, so a press can act only once.
void HostScreen::released(std::int64_t pointer, engine::Vec2 position, bool cancelled) {
    const auto it = m_presses.find(pointer);
    if (it == m_presses.end()) return;
    const Button down = it->second;
    m_presses.erase(it);
    // A button acts when the press that went down on it comes up on it, as the game's own do.
    if (!cancelled && down != Button::None && buttonAt(position) == down) activate(down);
}

bool HostScreen::key(engine::platform::Key key) {
    using engine::platform::Key;
    if (!modal()) return demoKey(key);
    if (m_exitDialog) {
        if (key == Key::Escape) activate(Button::Cancel);
        if (key == Key::Enter || key == Key::Space) activate(m_focus);
        // With two buttons, each of these keys simply swaps the focus.
        if (key == Key::Tab || key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down)
            m_focus = m_focus == Button::Quit ? Button::Cancel : Button::Quit;
        return true;
    }
    // Other keys are swallowed too, so nothing reaches the game behind a card.
    if (key == Key::Escape) activate(Button::CardClose);
    return true;
}

// True means the key was used; false lets the caller pass it on to the game. The result of the
// host call itself is ignored.
bool HostScreen::demoKey(engine::platform::Key key) {
    using engine::platform::HostArg;
    using engine::platform::Key;
    if (!m_demoKeys) return false;
    const bool chinese = m_languageCode == kHostLanguageChinese;
    const auto call = [&](std::string_view method, std::initializer_list<HostArg> args = {}) {
        m_demoKeys->callStatic("desktop.DemoKeys", method, args);
        return true;
    };
    if (key == Key::F5)
        return call("androidToast",
                    {std::string(chinese ? "观看完整视频可获得奖励" : "Watch the full video for a reward")});
    if (key == Key::F6) return call(m_banner ? "hideBanner" : "showBanner");
    if (key == Key::F7) return call("showInsert");
    if (key == Key::F8) return call("showVideo");
    if (key == Key::F9) return call("exitGame");
    if (key == Key::F10) return call("showNativeImage_self");
    if (key == Key::F11) return m_icon ? call("hideNative") : call("showNative", {30, 10, 40});
    return false;
}

void HostScreen::activate(Button button) {
    switch (button) {
        // The reply is posted now, but the quit waits: the next beginFrame copies m_quitAsked to
        // m_quitThisFrame, and endFrame of that frame acts on it. Quitting at once would end the
        // game before it hears the message.
        case Button::Quit:
            m_exitDialog = false;
            reply("vormiExitGame");
            m_quitAsked = true;
            engine::log::info("desktop host: the player quits the game");
            break;
        case Button::Cancel:
            m_exitDialog = false;
            break;
        case Button::BannerClose:
            m_banner = false;
            reply("onBannerClose");
            break;
        case Button::CardClose:
            // Same order as frontCard: the video closes first and a card beneath it stays.
            if (m_video)
                closeVideo(false);
            else
                m_card.reset();
            break;
        case Button::NativeIcon:
            engine::log::info("desktop host: the native icon was clicked");
            break;
        case Button::None:
            break;
    }
}

// Ends the video with exactly one answer: beginFrame reports it watched when the time runs out,
// activate reports it closed when the player leaves early.
void HostScreen::closeVideo(bool watched) {
    m_video = false;
    m_videoLeft = 0;
    reply(watched ? "onVideoComplete" : "onVideoClose");
}

void HostScreen::reply(std::string_view message) {
    if (m_replies) m_replies->post({std::string(engine::platform::DesktopHost::kReceiver), std::string(message), ""});
}

void HostScreen::beginFrame(engine::Runtime& runtime) {
    m_screenSettings = runtime.system<engine::platform::Screen>();
    // The confirm came before this frame, so the bridge delivers its message in this frame.
    m_quitThisFrame = m_quitAsked;
    // Runs before the timers, so when a video runs out below, game time stays held until the next
    // beginFrame.
    holdGameTime(runtime);
    // The unscaled delta is needed because game time stands at zero under a video, and its
    // countdown would never end.
    const float dt = runtime.clock().unscaledDelta();
    if (!m_toasts.empty()) {
        m_toastShown += dt;
        if (m_toastShown >= kToastSeconds) {
            // At most one toast leaves per frame and the next starts from zero, so a long frame
            // cannot skip toasts unseen.
            m_toasts.pop_front();
            m_toastShown = 0;
            m_toastsDropped = false;
        }
    }
    if (m_video) {
        m_videoLeft -= dt;
        if (m_videoLeft <= 0) closeVideo(true);
    }
}

void HostScreen::holdGameTime(engine::Runtime& runtime) {
    engine::Clock& clock = runtime.clock();
    // The saved scale also marks that time is held, so it is stored once per covering, not
    // overwritten with 0 on later frames. A game at 0.5 goes to 0 and returns to 0.5; a game
    // already paused at 0 stays paused.
    if (modal() && !m_heldTimeScale) {
        m_heldTimeScale = clock.timeScale();
        clock.setTimeScale(0);
    } else if (!modal() && m_heldTimeScale) {
        // Game code that set a time scale of its own meanwhile keeps it.
        if (clock.timeScale() == 0) clock.setTimeScale(*m_heldTimeScale);
        m_heldTimeScale.reset();
    }
}

void HostScreen::present(engine::Runtime& runtime) {
    // Stored before drawing, so presses after a resize are tested against the layout the player
    // sees. Without a UI the last size stays.
    if (auto* ui = engine::ui::UiSystem::find(runtime)) m_screen = ui->screenSize();
    draw(runtime);
}

void HostScreen::endFrame(engine::Runtime& runtime) {
    // The game locks the cursor while a mission plays; the player needs it for the buttons.
    if (modal())
        if (auto* screen = runtime.system<engine::platform::Screen>(); screen && screen->cursorLocked())
            screen->setCursorLocked(false);
    if (m_quitThisFrame) runtime.requestQuit();
}

} // namespace app
