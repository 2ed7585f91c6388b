#pragma once

#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"
#include "game/core/ActionCameraChoice.h"
#include "game/core/MissionPanels.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game::mission {

/// Runs one mission in the mission scene, on the object named "Game": switches on the stored
/// level's root, puts the player at its start point and sets the objective; then every frame
/// keeps the points, countdown, pause and objective read-outs and decides success, failure and
/// time-out. The end flags are set once and stay until a scene loads. Its operations are bound
/// to the mission scene's buttons.
class GameScript : public engine::Component {
public:
    static void describe(engine::TypeBuilder<GameScript>& type);

    /// The time scale of the end-of-mission freeze: the world all but stands still.
    static constexpr float kEndFreeze = 0.001f;

    /// Level being played, 1..36.
    int level = 0;
    /// Objective counter; the mission succeeds once it is below 1. In distance missions it holds
    /// the metres to beat and a long enough hit sets it to -1.
    int killTotalEnemy = 0;
    bool sound = true;
    bool isPause = false;
    bool isOutOfTime = false;
    bool isGameFailed = false;
    bool isGameFinish = false;
    /// Seconds left on the countdown.
    float gameTime = 120.0f;
    /// The player's health as last reported by a hit.
    float playerHP = 100.0f;
    /// Health at the start: the health bar's maximum.
    float playerStartHp = 100.0f;
    engine::Ref<core::ActionCameraChoice> asc;
    engine::Ref<engine::SceneObject> soundImage;
    engine::Ref<engine::ui::Label> gameTimeText;
    /// Points as last read from the store.
    int gamePoint = 0;
    engine::Ref<engine::ui::Label> gamePointText;
    /// Parent whose direct children are the level roots, in level order.
    engine::Ref<engine::Transform> levelTransform;
    /// The level roots (filled at set-up).
    std::vector<engine::Ref<engine::SceneObject>> levels;
    /// Unlock flags; index i unlocks level i + 1.
    std::vector<bool> levelList;
    /// The objective button: its first child holds the objective label, its third the leader
    /// picture.
    engine::Ref<engine::SceneObject> missionButton;

    /// The countdown read-out, "mm:ss".
    std::string FormatTime() const;
    void gameSound();
    void unPause();
    void gameNextButton();
    void retryButton();
    void menuButton();

    /// A screen over the pause panel (the settings) takes the back key up to and including
    /// frame `frame`: the controller neither pauses nor resumes on it meanwhile.
    void holdBackKey(std::uint64_t frame) { m_backHeldUntil = frame; }

    void onCreate() override;
    void onFirstUpdate() override;
    void onFrame() override;

private:
    void showPanels();
    void writeObjectiveLabel();
    void storeUnlocks();
    void setAudioPaused(bool paused);

    int min = 0;
    int sec = 0;
    float pauseActive = 1.0f;
    bool isBackClick = false;
    std::uint64_t m_backHeldUntil = 0;
    engine::Ref<engine::SceneObject> img;
    engine::Ref<engine::ui::Label> _txt_mission;
};

} // namespace game::mission
