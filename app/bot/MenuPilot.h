#pragma once

#include "engine/scene/System.h"

#include <string>

namespace engine {
class Scene;
namespace ui {
class Button;
}
} // namespace engine

namespace game::frontend {
class MenuScript;
}

namespace app {

struct MenuPilotOptions {
    /// Visit the store on every way through the main menu and buy (or choose) the best rifle
    /// the points allow.
    bool store = false;
    /// Missions to play in a row; the pilot then asks the game to quit. 0: go on for ever.
    int missions = 1;
};

/// The autoplay bot's hands outside the mission: in the menu it opens the level selection,
/// turns to the page of the first open level it has not won and presses it (with `store`,
/// first the store, buying and choosing the best rifle it can afford); after a mission it
/// presses the end panel's "menu" button. Like the bot in the mission it has no privileges:
/// it reads what the screen shows and presses buttons through their click handlers, one
/// action every kPause seconds of real time so that a watcher can follow.
class MenuPilot : public engine::System {
public:
    explicit MenuPilot(MenuPilotOptions options) : m_options(options) {}

    /// Seconds between two presses.
    static constexpr float kPause = 0.4f;

    int missionsPlayed() const { return m_missions; }
    /// Hands the controls back (false) or takes them again; an idle pilot presses nothing.
    void setActive(bool active) { m_active = active; }
    /// Every mission played so far was won.
    bool allWon() const { return m_allWon; }

    void sceneStarted(engine::Runtime& runtime, engine::Scene& scene) override;
    void endFrame(engine::Runtime& runtime) override;

private:
    void menuStep(engine::Scene& scene, game::frontend::MenuScript& menu);
    void storeStep(engine::Scene& scene, game::frontend::MenuScript& menu);
    void levelStep(engine::Scene& scene);
    void missionStep(engine::Runtime& runtime, engine::Scene& scene);
    /// Clicks the button unless something covers it; whether it did.
    bool press(engine::ui::Button& button, const char* what);

    MenuPilotOptions m_options;
    bool m_active = true;
    float m_wait = kPause;
    bool m_inMission = false;
    bool m_missionOver = false;
    bool m_quitNext = false;
    bool m_storeDone = false;
    int m_missions = 0;
    bool m_allWon = true;
    // The store: rifles seen while flipping through, by catalogue index (-1 unseen), and the
    // one chosen.
    int m_prices[5] = {-1, -1, -1, -1, -1};
    int m_flips = 0;
    int m_choice = -1;
};

} // namespace app
