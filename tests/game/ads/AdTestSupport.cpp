/*
 * Builds the scene objects and the scripted host that the advert tests share. An AdRig first puts
 * a host bridge into its headless runtime, then start() loads a scene whose first object is a
 * configured manager. From there tests run frames and read the host's recorded calls.
 */
#include "tests/game/ads/AdTestSupport.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <memory>

namespace adtest {

using engine::SceneObject;

game::ads::ADManager& addManager(engine::Scene& scene, const ManagerSetup& setup, const std::string& leaveOut) {
    SceneObject& root = scene.createObject("ADManager");
    auto* manager = root.addComponent<game::ads::ADManager>();
    manager->Locale_area = setup.area;
    manager->ggtype = setup.ggtype;
    manager->hasMore = setup.hasMore;
    manager->isApplication = setup.isApplication;
    manager->hasInsert_Seconds = setup.hasInsertSeconds;
    manager->startAdtime = setup.startAdtime;
    manager->calssl = setup.calssl;
    const auto child = [&](SceneObject& parent, const std::string& name, const std::string& path) -> SceneObject* {
        // An empty `leaveOut` equals none of the paths, so everything is built.
        if (path == leaveOut) return nullptr;
        return &scene.createObject(name, &parent);
    };
    SceneObject* canvas = child(root, "Canvas_AD", "Canvas_AD");
    // Leaving out a parent leaves out all that would hang below it.
    if (!canvas) return *manager;
    child(*canvas, "Image", "Canvas_AD/Image");
    SceneObject* test = child(*canvas, "ADTest", "Canvas_AD/ADTest");
    if (!test) return *manager;
    for (const char* name :
         {"native", "nativeImg", "InsertTest", "bannerTest", "videoTest", "InsertVideo", "gameCenterDialog"}) {
        SceneObject* made = child(*test, name, std::string("Canvas_AD/ADTest/") + name);
        if (made && std::string(name) == "bannerTest")
            made->addComponent<engine::ui::RectTransform>()->setSizeDelta({300, 80});
    }
    return *manager;
}

AdRig::AdRig(std::optional<int> adType) {
    engine::platform::DesktopHostOptions options;
    options.adType = adType;
    auto backend = std::make_unique<engine::platform::DesktopHost>(options);
    // The pointer is taken before ownership moves to the bridge, and stays usable as long as the
    // runtime keeps that bridge.
    host = backend.get();
    bridge = &h.runtime().addSystem(std::make_unique<engine::platform::HostBridge>(std::move(backend)));
}

game::ads::ADManager& AdRig::start(const ManagerSetup& setup, std::function<void(engine::Scene&)> more) {
    game::ads::ADManager* made = nullptr;
    h.load([&](engine::Scene& s) {
        made = &addManager(s, setup);
        if (more) more(s);
    });
    return *made;
}

// Rounding matters because a float quotient can fall just below a whole number, and cutting it off
// would lose a frame. For example, 0.46 s gives 23 frames.
void AdRig::seconds(float seconds) { h.frames(static_cast<int>(std::lround(seconds / 0.02f))); }

std::vector<std::string> AdRig::toasts() const {
    std::vector<std::string> out;
    for (const engine::platform::HostCall& call : host->calls())
        if (call.method == "androidToast") out.push_back(std::get<std::string>(call.args.at(0)));
    return out;
}

} // namespace adtest
