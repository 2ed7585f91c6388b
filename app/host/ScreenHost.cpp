#include "app/host/ScreenHost.h"

#include "app/host/HostScreen.h"
#include "app/host/NativeAdvertFile.h"
#include "engine/core/Log.h"

namespace app {

using engine::platform::HostCall;

namespace {
int intArg(const HostCall& call, std::size_t i) { return std::get<int>(call.args.at(i)); }
} // namespace

ScreenHost::ScreenHost(engine::platform::DesktopHostOptions answers, ScreenHostOptions options, HostScreen& screen,
                       std::function<bool(std::string_view)> openUrl)
    : DesktopHost(std::move(answers)), m_options(std::move(options)), m_screen(screen), m_openUrl(std::move(openUrl)) {}

void ScreenHost::open(std::string_view page, const std::string& url) {
    // The opener refuses, with its own line, anything but an http or https address.
    if (!m_openUrl(url)) engine::log::warning(engine::cat("desktop host: the ", page, " page was not opened"));
}

void ScreenHost::act(const HostCall& call) {
    engine::log::info(engine::cat("desktop host: ", describe(call)));
    const std::string_view method = call.method;
    // The bridge checked the argument kinds against the method's before the call came here.
    if (method == "androidToast") return m_screen.toast(std::get<std::string>(call.args.at(0)));
    if (method == "yszc") return open("privacy policy", m_options.privacyUrl);
    if (method == "more") return open("more games", m_options.moreUrl);
    if (method == "haoping") return open("rating", m_options.rateUrl);
    if (method == "exitGame") return m_screen.showExitDialog();
    if (m_options.demoAdverts && actAsDemo(call)) return;
    // No advert network here: no video, and the native panel that asked stays hidden.
    if (method == "showVideo") return post({std::string(kReceiver), "onVideoFailed", ""});
    if (method == "showNativeImage_self" || method == "showNativeImage_selfId")
        return post({std::string(kReceiver), "onRetrurnBtnStr", ""});
}

bool ScreenHost::actAsDemo(const HostCall& call) {
    const std::string_view method = call.method;
    if (method == "showBanner") {
        m_screen.showBanner();
    } else if (method == "hideBanner") {
        m_screen.hideBanner();
    } else if (method == "showInsert" || method == "showInsertIdIndex" || method == "showInsertId" ||
               method == "showInsertSzie") {
        m_screen.showCard(HostScreen::Card::Interstitial);
    } else if (method == "FullScreenVideo") {
        m_screen.showCard(HostScreen::Card::FullScreenVideo);
    } else if (method == "showVideo") {
        // One answer per video: a request while one plays is not answered again.
        if (!m_screen.startRewardedVideo()) engine::log::warning("desktop host: a video is already playing");
    } else if (method == "showNative") {
        m_screen.showNativeIcon(intArg(call, 0), intArg(call, 1), intArg(call, 2));
    } else if (method == "hideNative") {
        m_screen.hideNativeIcon();
    } else if (method == "showNativeImage_self" || method == "showNativeImage_selfId") {
        // Read at every request, so the file can be edited while the game runs.
        post({std::string(kReceiver), "onRetrurnBtnStr", readNativeAdvertData(m_options.nativeData)});
    } else {
        return false;
    }
    return true;
}

} // namespace app
