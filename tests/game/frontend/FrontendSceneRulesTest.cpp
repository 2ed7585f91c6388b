// The scene checker's rules for the panel control name each missing piece of its scene data.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/frontend/FrontendSceneRules.h"
#include "game/frontend/PanelControl.h"
#include "game/mission/GameScript.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using game::frontend::PanelControl;

// Builds a complete scene, hands it to `spoil`, and returns the checker's findings. `spoil` runs
// last in the build callback, so it can undo any field set before it, and the check sees the scene
// only after loading is done.
std::vector<std::string> problemsOf(const std::function<void(engine::Scene&, PanelControl&)>& spoil) {
    test::Headless h;
    h.load([&](engine::Scene& s) {
        engine::SceneObject& canvas = s.createObject("Canvas");
        auto panel = [&](const char* name) { return &s.createObject(name, &canvas); };
        engine::SceneObject& game = s.createObject("Game");
        game.addComponent<game::mission::GameScript>();
        auto* control = game.addComponent<PanelControl>();
        control->levelFailedPanel = panel("FailedPanel");
        control->levelCompletePanel = panel("CompletePanel");
        control->levelPausePanel = panel("PausePanel");
        // The order matters: the checker's own message names the three entries as always shown,
        // scope down and scope raised.
        control->oyunPanelleri = {panel("GamePanel"), panel("UnscopedPanel"), panel("ScopedPanel")};
        spoil(s, *control);
    });
    std::vector<std::string> problems;
    game::frontend::checkFrontendScene(h.scene(), problems);
    return problems;
}

// The whole list is compared per case, so an extra problem fails just like an absent one. The
// "complete" case expects an empty list and thereby proves that the base scene adds no problem to
// the others.
TEST(FrontendSceneRules, NameEachMissingPiece) {
    const std::string at = "object Game: component PanelControl: ";
    const struct {
        const char* name;
        std::function<void(engine::Scene&, PanelControl&)> spoil;
        std::vector<std::string> problems;
    } cases[] = {
        {"complete", [](engine::Scene&, PanelControl&) {}, {}},
        {"no failed panel", [](engine::Scene&, PanelControl& c) { c.levelFailedPanel = nullptr; },
         {at + "field levelFailedPanel: not set; nothing is shown when a mission fails"}},
        {"no complete or pause panel",
         [](engine::Scene&, PanelControl& c) {
             // Two fields are cleared at once to show that the checker goes on after its first
             // finding and reports the complete panel before the pause panel.
             c.levelCompletePanel = nullptr;
             c.levelPausePanel = nullptr;
         },
         {at + "field levelCompletePanel: not set; nothing is shown when a mission is complete",
          at + "field levelPausePanel: not set; nothing is shown while paused"}},
        {"two in-game panels", [](engine::Scene&, PanelControl& c) { c.oyunPanelleri.pop_back(); },
         {at + "field oyunPanelleri: 2 entries, 3 expected (always shown, scope down, scope raised)"}},
        {"an unset in-game panel", [](engine::Scene&, PanelControl& c) { c.oyunPanelleri[1] = nullptr; },
         {at + "field oyunPanelleri: entry 1 is not set"}},
        {"away from the controller",
         [](engine::Scene& s, PanelControl& c) {
             // This control sits on an object without a GameScript. All its panels are copied from
             // the control on "Game", so the controller is the one thing it lacks, and the control
             // left on "Game" is still complete and adds nothing.
             auto* moved = s.createObject("Panels").addComponent<PanelControl>();
             moved->levelFailedPanel = c.levelFailedPanel;
             moved->levelCompletePanel = c.levelCompletePanel;
             moved->levelPausePanel = c.levelPausePanel;
             moved->oyunPanelleri = c.oyunPanelleri;
         },
         {"object Panels: component PanelControl: no GameScript on the same object; nothing asks this panel "
          "control to switch panels"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Vector equality also fixes the order in which the problems are reported.
        EXPECT_EQ(problemsOf(c.spoil), c.problems);
    }
}

} // namespace
