/*
 * Builds the mission scene in code and drives it for the panel control's tests. The constructor
 * registers scene builders with the headless runtime, start() loads the mission, and the accessors
 * then look up the live components in whatever scene is loaded. Retrying or moving to the next
 * level runs the mission builder again, so anything fetched before a reload has to be fetched
 * anew. The advert choice is process-wide state, held in a separate object whose lifetime should
 * enclose the scene's.
 */
#include "tests/game/frontend/PanelScene.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace paneltest {

using engine::SceneObject;

// The headless runtime's fixed frame time.
constexpr float kFrameTime = test::HeadlessOptions{}.frameTime;

int RecordingPlugin::shown() const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), "showInterstitial"));
}

// The previous network is saved in the initialiser list, before the body overwrites the
// process-wide value.
AdNetworkChoice::AdNetworkChoice(game::ads::AdNetwork network) : m_previous(game::ads::AdNetworkControl::DefaultAdNetwork) {
    game::ads::AdNetworkControl::DefaultAdNetwork = network;
    game::ads::setAdPlugin(&plugin);
}

// The body runs before the members are destroyed, so the plug-in is uninstalled while it still
// exists.
AdNetworkChoice::~AdNetworkChoice() {
    game::ads::setAdPlugin(nullptr);
    game::ads::AdNetworkControl::DefaultAdNetwork = m_previous;
}

PanelScene::PanelScene() {
    input = &h.runtime().addSystem(std::make_unique<engine::Input>());
    h.runtime().setSceneBuilder(0, "menu", [](engine::Scene& s) { s.createObject("Menu"); });
    // Runs on each load of scene 1, retries included, and `builds` counts them. It captures
    // `this`, so the PanelScene must stay at its address while the runtime can load scenes.
    h.runtime().setSceneBuilder(1, "mission", [this](engine::Scene& s) {
        ++builds;
        s.createObject("Player").setTag("Player");
        SceneObject& levels = s.createObject("Levels");
        for (const char* name : {"Level01", "Level02"}) {
            SceneObject& level = s.createObject(name, &levels);
            level.setActive(false);
            s.createObject("StartPoint", &level);
        }
        s.createObject("M24_Gun").addComponent<game::core::RifleFields>();

        SceneObject& canvas = s.createObject("Canvas");
        auto panel = [&](const char* name, bool shown) -> SceneObject& {
            SceneObject& p = s.createObject(name, &canvas);
            p.setActive(shown);
            return p;
        };
        SceneObject& always = panel("GamePanel", true);
        SceneObject& unscoped = panel("UnscopedPanel", true);
        SceneObject& scoped = panel("ScopedPanel", false);
        SceneObject& briefing = panel("LevelDescPanel", true);
        SceneObject& pause = panel("PausePanel", false);
        SceneObject& complete = panel("CompletePanel", false);
        SceneObject& failed = panel("FailedPanel", false);

        SceneObject& gameObject = s.createObject("Game");
        auto* gs = gameObject.addComponent<game::mission::GameScript>();
        // The controller gets the parent of the level roots, not a single level.
        gs->levelTransform = &levels.transform();
        auto* pc = gameObject.addComponent<game::frontend::PanelControl>();
        pc->levelFailedPanel = &failed;
        pc->levelCompletePanel = &complete;
        pc->levelPausePanel = &pause;
        pc->levelDescPanel = &briefing;
        // Same order as the control expects: always shown, scope down, scope raised.
        pc->oyunPanelleri = {&always, &unscoped, &scoped};
    });
}

bool PanelScene::start() { return h.runtime().loadSceneNow(1); }

// Searches the current scene on each call, because a reload replaces the component. Do not keep
// the reference across one.
game::mission::GameScript& PanelScene::game() {
    auto* gs = h.scene().findComponent<game::mission::GameScript>();
    EXPECT_NE(gs, nullptr);
    return *gs;
}

game::frontend::PanelControl& PanelScene::panels() {
    auto* pc = h.scene().findComponent<game::frontend::PanelControl>();
    EXPECT_NE(pc, nullptr);
    return *pc;
}

game::core::RifleFields& PanelScene::rifle() {
    auto* r = h.scene().findComponent<game::core::RifleFields>();
    EXPECT_NE(r, nullptr);
    return *r;
}

// If two objects share a name, the last one listed is returned.
SceneObject& PanelScene::find(std::string_view name) {
    SceneObject* found = nullptr;
    for (SceneObject* o : h.scene().allObjects(true))
        if (o->name() == name) found = o;
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// A blank goes in front of each name but the first, giving for example "GamePanel ScopedPanel".
// With no panel active the result is empty.
std::string PanelScene::panelsShown() {
    std::string out;
    for (const std::string& name : kPanelNames)
        if (find(name).activeSelf()) out += (out.empty() ? "" : " ") + name;
    return out;
}

// Rounds to the nearest frame, since a quotient such as 3.9 / 0.02 may fall just under 195 and
// would lose a frame if cut off.
void PanelScene::seconds(float seconds) { h.frames(static_cast<int>(std::lround(seconds / kFrameTime))); }

// The key is released after its frame, so a later call counts as a new press.
void PanelScene::pressBack() {
    input->keyDown(engine::Key::Escape);
    h.frames(1);
    input->keyUp(engine::Key::Escape);
}

} // namespace paneltest
