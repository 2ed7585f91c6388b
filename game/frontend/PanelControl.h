#pragma once

#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "game/core/MissionPanels.h"

#include <cstddef>
#include <vector>

namespace game::core {
class RifleFields;
}

namespace game::mission {
class GameScript;
}

namespace game::frontend {

/// Shows the mission scene's panels that fit the controller's flags beside it on "Game": the
/// complete panel, else the failed panel (failed or out of time), else the in-game panels while
/// playing (panel 0 always, panel 1 with the scope down or 2 with it raised), else the pause
/// panel. It also asks for interstitials: one 0.7 s (game time) after a mission ends, once per
/// scene load, and one 4 s after start on every 7th start of the mission scene, counted in the
/// settings store. While an end panel shows it holds the clock at the end-of-mission freeze,
/// and the bullet-time camera leaves the clock alone; the end advert's delay is therefore counted
/// in real time.
class PanelControl : public core::MissionPanels {
public:
    static void describe(engine::TypeBuilder<PanelControl>& type);

    /// In-game panel slots: shown while playing, with the scope down, with the scope raised.
    static constexpr std::size_t kAlwaysPanel = 0;
    static constexpr std::size_t kUnscopedPanel = 1;
    static constexpr std::size_t kScopedPanel = 2;
    /// Every this many mission-scene starts, one start brings an advert.
    static constexpr int kStartsPerAdvert = 7;
    /// Seconds from the start to that advert (game time), and from a mission's end to its own
    /// (real time: game time all but stops behind the end panel).
    static constexpr float kStartAdvertDelay = 4.0f;
    static constexpr float kEndAdvertDelay = 0.7f;

    engine::Ref<engine::SceneObject> levelFailedPanel;
    engine::Ref<engine::SceneObject> levelCompletePanel;
    engine::Ref<engine::SceneObject> levelPausePanel;
    /// The briefing; carried for the scene, never switched here.
    engine::Ref<engine::SceneObject> levelDescPanel;
    /// The three in-game panels, by the slots above.
    std::vector<engine::Ref<engine::SceneObject>> oyunPanelleri;
    /// This start's number among all mission-scene starts.
    int reklamBasilacakMi = 0;

    void checkGamePanelControl() override;
    /// Hides every in-game panel.
    void closeGamePanel();
    /// Asks the chosen advert network for an interstitial now.
    void reklamBas();

    void onFirstUpdate() override;

private:
    void showInGamePanel(std::size_t slot);
    void setPanel(const engine::Ref<engine::SceneObject>& panel, bool shown);
    void requestEndAdvert();
    void holdEndFreeze(const mission::GameScript& game);
    const core::RifleFields* rifle();

    bool reklamBasildimi = false;
    engine::Ref<core::RifleFields> m_rifle;
};

} // namespace game::frontend
