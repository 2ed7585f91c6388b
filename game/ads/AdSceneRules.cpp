/*
 * Checks a scene for the objects and components the adverts rely on and appends one line per
 * problem to the caller's list, leaving earlier lines in place. The scene overload builds an index
 * and hands over to the index overload, which gathers the managers, drops carried-over ones and
 * checks the object tree under each one left. Notice panels come next, and whether a manager is
 * left decides if the components that depend on one are reported.
 */
#include "game/ads/AdSceneRules.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/ADGGType.h"
#include "game/ads/ADManager.h"
#include "game/ads/InertEnable.h"
#include "game/ads/MoreScript.h"
#include "game/ads/VivoScript.h"
#include "game/ads/YszcScripte.h"
#include "game/ads/myadmanager.h"
#include "game/ads/showinertad.h"
#include "game/core/SceneNames.h"

#include <array>

namespace game::ads {

namespace {

// "object <path>: component <Type>: ", as the other scene rules start their lines.
std::string place(const engine::Component& component) { return component.location() + ": "; }

constexpr std::array kAdTestChildren = {"native",    "nativeImg",   "InsertTest",      "bannerTest",
                                        "videoTest", "InsertVideo", "gameCenterDialog"};

// Works from the root object down. A wrong name or a parent does not stop the check, but a missing
// Canvas_AD or ADTest does, since nothing below it can be looked up.
void checkLayout(const ADManager& manager, std::vector<std::string>& problems) {
    const std::string at = place(manager);
    const engine::SceneObject& object = manager.object();
    if (object.name() != core::kAdManagerObject)
        problems.push_back(engine::cat(at, "the object must be named \"", core::kAdManagerObject,
                                       "\": the host's messages are addressed to that name"));
    if (object.parent()) problems.push_back(at + "the object must be a root: only roots are kept across scene loads");
    const engine::SceneObject* canvas = object.findChild("Canvas_AD");
    if (!canvas) {
        problems.push_back(at + "no child \"Canvas_AD\"; the start step stops without a logo or a first banner");
        return;
    }
    for (const char* child : {"Image", "ADTest"})
        if (!canvas->findChild(child))
            problems.push_back(engine::cat(at, "no child \"Canvas_AD/", child, "\"; the start step stops there"));
    // A missing Image was reported by the loop above, so it is skipped here. Each graphic that
    // takes taps gets its own line: three of them under the logo give three lines.
    if (const engine::SceneObject* logo = canvas->findChild("Image"))
        for (const engine::ui::Graphic* picture : logo->getComponentsInChildren<engine::ui::Graphic>(true))
            if (picture->raycastTarget)
                problems.push_back(engine::cat(at, "\"Canvas_AD/Image\" takes taps (", picture->location(),
                                               ": raycastTarget); its 2.5 s count game time, so a mission that ends "
                                               "sooner leaves it over the end panel's buttons"));
    const engine::SceneObject* test = canvas->findChild("ADTest");
    if (!test) return;
    for (const char* child : kAdTestChildren)
        if (!test->findChild(child))
            problems.push_back(
                engine::cat(at, "no child \"Canvas_AD/ADTest/", child, "\"; the start step stops there"));
    // Only a bannerTest that exists without a RectTransform is reported here; a missing one
    // already has its line from the loop.
    if (const engine::SceneObject* banner = test->findChild("bannerTest");
        banner && !banner->getComponent<engine::ui::RectTransform>())
        problems.push_back(at + "\"Canvas_AD/ADTest/bannerTest\" needs a RectTransform: it is placed by its height");
}

// No parameter carries T, so callers must name it. Two components of one type in a scene without a
// manager give two lines.
template <class T>
void needManager(const engine::SceneTree& scene, bool hasManager, std::vector<std::string>& problems) {
    if (hasManager) return;
    for (const T* component : scene.components<T>())
        problems.push_back(place(*component) + "no ADManager in this scene; a game started here asks for no adverts");
}

} // namespace

void checkAdScene(const engine::Scene& scene, std::vector<std::string>& problems) {
    checkAdScene(engine::SceneIndex(scene), problems);
}

void checkAdScene(const engine::SceneIndex& index, std::vector<std::string>& problems) {
    const engine::SceneTree& scene = index.placed();
    // The run's manager, carried over from the scene before, is not this scene's: its own copy
    // stands down for it, as it should.
    std::vector<ADManager*> managers = scene.components<ADManager>();
    // Must come before the layout checks, the count and hasManager. With one carried-over and one
    // placed manager, one remains and no duplicate is reported; with only the carried-over one,
    // the list ends up empty.
    std::erase_if(managers, [](const ADManager* m) { return m->object().carriedOver(); });
    for (const ADManager* manager : managers) checkLayout(*manager, problems);
    if (managers.size() > 1)
        problems.push_back(engine::cat(managers.size(),
                                       " ADManager components in one scene; the first one created stays "
                                       "and the others remove their objects"));
    for (const myadmanager* helper : scene.components<myadmanager>()) {
        const engine::SceneObject* panel = helper->tishi.get();
        // The null test has to come first, because the label search goes through the panel.
        if (!panel)
            problems.push_back(place(*helper) + "field tishi: not set; no notice can be shown");
        else if (!panel->getComponentInChildren<engine::ui::Label>(true))
            problems.push_back(place(*helper) + "field tishi: the notice panel has no Label to show the notice in");
    }
    // Types are listed by hand, so a further component that works through the manager is covered
    // only once it has its own call here.
    const bool hasManager = !managers.empty();
    needManager<myadmanager>(scene, hasManager, problems);
    needManager<showinertad>(scene, hasManager, problems);
    needManager<InertEnable>(scene, hasManager, problems);
    needManager<ADGGType>(scene, hasManager, problems);
    needManager<MoreScript>(scene, hasManager, problems);
    needManager<YszcScripte>(scene, hasManager, problems);
    needManager<VivoScript>(scene, hasManager, problems);
}

} // namespace game::ads
