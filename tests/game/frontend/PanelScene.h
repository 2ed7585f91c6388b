#pragma once

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/AdNetworkControl.h"
#include "game/ads/AdPlugin.h"
#include "game/core/RifleFields.h"
#include "game/frontend/PanelControl.h"
#include "game/mission/GameScript.h"
#include "tests/support/Headless.h"

#include <string>
#include <vector>

namespace paneltest {

/// Stands in for the plug-in network's library and records each call by name.
class RecordingPlugin final : public game::ads::AdPlugin {
public:
    void initialise() override { calls.emplace_back("initialise"); }
    void loadInterstitial() override { calls.emplace_back("loadInterstitial"); }
    void showInterstitial() override { calls.emplace_back("showInterstitial"); }
    void showSplash() override { calls.emplace_back("showSplash"); }
    int shown() const;

    std::vector<std::string> calls;
};

/// Chooses `network` and installs a recording plug-in for the lifetime of the object, then puts
/// the process-wide choice and plug-in back as they were.
class AdNetworkChoice {
public:
    explicit AdNetworkChoice(game::ads::AdNetwork network);
    ~AdNetworkChoice();
    AdNetworkChoice(const AdNetworkChoice&) = delete;
    AdNetworkChoice& operator=(const AdNetworkChoice&) = delete;

    RecordingPlugin plugin;

private:
    game::ads::AdNetwork m_previous;
};

/// The panel names, in the order panelsShown() reports them.
inline const std::vector<std::string> kPanelNames = {"GamePanel",   "UnscopedPanel", "ScopedPanel",
                                                     "PausePanel",  "CompletePanel", "FailedPanel"};

/// A mission scene built in code with what the panel control meets in the game: "Game" with the
/// real mission controller and the panel control, two level roots, the player, a rifle's fields,
/// and a canvas with the three in-game panels, the briefing and the pause, complete and failed
/// panels (those three start hidden). Scene 1 is this scene, scene 0 a one-object menu.
class PanelScene {
public:
    PanelScene();

    /// Loads scene 1 now.
    bool start();
    game::mission::GameScript& game();
    game::frontend::PanelControl& panels();
    game::core::RifleFields& rifle();
    /// Any object of the scene by name, inactive ones included.
    engine::SceneObject& find(std::string_view name);
    /// The names from kPanelNames whose objects are active, joined by blanks.
    std::string panelsShown();
    /// Runs frames for `seconds` of the fixed frame time.
    void seconds(float seconds);
    /// Presses the back key for one frame.
    void pressBack();

    test::Headless h;
    engine::Input* input = nullptr;
    int builds = 0;
};

} // namespace paneltest
