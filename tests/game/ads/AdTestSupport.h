#pragma once

#include "engine/platform/DesktopHost.h"
#include "engine/platform/HostBridge.h"
#include "game/ads/ADManager.h"
#include "tests/support/Headless.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace adtest {

/// What a scene gives its ad manager.
struct ManagerSetup {
    game::ads::gnhw area = game::ads::gnhw::CN;
    int ggtype = 0;
    bool hasMore = false;
    bool isApplication = false;
    bool hasInsertSeconds = true;
    int startAdtime = 0;
    std::string calssl{game::ads::ADManager::kDefaultHostClass};
};

/// The "ADManager" root with "Canvas_AD", "Image", "ADTest" and the seven children of
/// "ADTest" ("bannerTest" 300 x 80 units), its manager configured by `setup`. `leaveOut`
/// names one child path under the manager's object ("Canvas_AD/ADTest/videoTest") to skip.
game::ads::ADManager& addManager(engine::Scene& scene, const ManagerSetup& setup, const std::string& leaveOut = {});

/// A headless runtime with the host bridge and a scripted desktop host whose activity answers
/// `adType` to "getGGtype" (empty: the query fails).
class AdRig {
public:
    explicit AdRig(std::optional<int> adType = 0);

    /// Loads scene 0: the ad manager of `setup`, then whatever `more` adds.
    game::ads::ADManager& start(const ManagerSetup& setup, std::function<void(engine::Scene&)> more = {});
    /// Runs frames for about `seconds` (frames of 0.02 s, rounded to the nearest frame).
    void seconds(float seconds);
    /// Every text argument of the "androidToast" calls so far.
    std::vector<std::string> toasts() const;

    test::Headless h;
    engine::platform::DesktopHost* host = nullptr;
    engine::platform::HostBridge* bridge = nullptr;
};

} // namespace adtest
