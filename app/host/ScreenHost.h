#pragma once

#include "engine/platform/DesktopHost.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace app {

class HostScreen;

/// The addresses and files the desktop host opens and reads.
struct ScreenHostOptions {
    /// Pages of our own site: the privacy policy ("yszc"), more games ("more"), rating ("haoping").
    std::string privacyUrl = "https://studio.example/sniper/privacy";
    std::string moreUrl = "https://studio.example/sniper/more-games";
    std::string rateUrl = "https://studio.example/sniper/rate";
    /// Placeholder adverts are drawn (banner, interstitial, rewarded video, native icon and data).
    bool demoAdverts = false;
    /// The native advert data the demo answers with (see NativeAdvertFile.h).
    std::filesystem::path nativeData;
};

/// The desktop host as a desktop player meets it: toasts show, the privacy, more-games and
/// rating pages open in the browser, the exit dialog asks before the game quits, and a video
/// request is answered "no video" (there is no advert network on a desktop). With demo
/// adverts on, placeholder adverts show on the host screen and answer as the phone's would.
/// Everything else it only logs. Each call it takes is logged once.
class ScreenHost final : public engine::platform::DesktopHost {
public:
    /// `screen` draws what the host shows; `openUrl` opens an address in the browser (it refuses
    /// anything but http and https). Neither is owned; both outlive the host's calls.
    ScreenHost(engine::platform::DesktopHostOptions answers, ScreenHostOptions options, HostScreen& screen,
               std::function<bool(std::string_view)> openUrl);

protected:
    void act(const engine::platform::HostCall& call) override;

private:
    /// True when the demo took the call.
    bool actAsDemo(const engine::platform::HostCall& call);
    void open(std::string_view page, const std::string& url);

    ScreenHostOptions m_options;
    HostScreen& m_screen;
    std::function<bool(std::string_view)> m_openUrl;
};

} // namespace app
