#pragma once

#include "engine/platform/PictureDownloads.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/Native_Selfad.h"
#include "tests/game/ads/AdTestSupport.h"
#include "tests/support/LoopbackServer.h"

#include <functional>
#include <string>

namespace adtest {

/// The widgets of one native advert panel built by NativeAdRig::addPanel.
struct PanelParts {
    game::ads::Native_Selfad* panel = nullptr;
    engine::ui::Image* bg = nullptr;
    engine::ui::Image* logo = nullptr;
    engine::ui::Image* button = nullptr;
    engine::ui::Label* caption = nullptr;
};

/// An ad rig on a 1080 x 1920 portrait screen whose canvas is 540 x 960 units (two pixels a
/// unit), with picture downloads bounded for tests (1 s in all, 64 KB) from a loopback server,
/// and a packaged assets folder in the test's temporary folder.
class NativeAdRig : public AdRig {
public:
    explicit NativeAdRig(int adType = 1);

    /// A panel under the canvas "Canvas": its area `bg` with its top-left corner at `topLeft` and
    /// `size`, both in canvas units from the canvas's lower-left corner; the logo, a button with
    /// the picture `btnbgname` and the caption inside it.
    PanelParts addPanel(engine::Scene& scene, const std::string& name, engine::Vec2 topLeft, engine::Vec2 size,
                        const std::string& btnbgname = "native-button");
    /// Runs frames, sleeping 5 ms between them, until `done` holds or 5 s have passed.
    bool until(const std::function<bool()>& done);
    /// Runs frames for at least `ms` milliseconds of real time (downloads settle).
    void settle(int ms);

    test::LoopbackServer server;
    engine::ui::UiSystem* ui = nullptr;
    engine::platform::PictureDownloads* pictures = nullptr;
    engine::SceneObject* canvas = nullptr;
};

/// The bytes of tests/fixtures/`relative`.
std::string fixtureBytes(const std::string& relative);

} // namespace adtest
