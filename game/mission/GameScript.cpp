/*
 * Runs one mission from start to end. Creation picks the level, switches on its root, places the
 * player and sets the objective; the first update links the objective widgets and applies the
 * sound setting. Each frame then updates points, back key, objective and countdown until failure,
 * success or time-out raises its flag. From the next frame on only the end branch runs, which
 * shows the panels and keeps the game paused. The buttons leave by storing what is needed and
 * loading a scene.
 */
#include "game/mission/GameScript.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/MissionKind.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/core/ShownText.h"
#include "game/core/StoredValues.h"
#include "game/mission/StoredLevel.h"
#include "game/mission/gameDesc.h"

namespace game::mission {

using core::MissionKind;

void GameScript::describe(engine::TypeBuilder<GameScript>& type) {
    type.field("level", &GameScript::level)
        .field("killTotalEnemy", &GameScript::killTotalEnemy)
        .field("sound", &GameScript::sound)
        .field("isPause", &GameScript::isPause)
        .field("isOutOfTime", &GameScript::isOutOfTime)
        .field("isGameFailed", &GameScript::isGameFailed)
        .field("isGameFinish", &GameScript::isGameFinish)
        .field("gameTime", &GameScript::gameTime)
        .field("playerHP", &GameScript::playerHP)
        .field("playerStartHp", &GameScript::playerStartHp)
        .field("asc", &GameScript::asc)
        .field("soundImage", &GameScript::soundImage)
        .field("gameTimeText", &GameScript::gameTimeText)
        .field("gamePoint", &GameScript::gamePoint)
        .field("gamePointText", &GameScript::gamePointText)
        .field("levelTransform", &GameScript::levelTransform)
        .field("missionButton", &GameScript::missionButton)
        .operation("gameSound", &GameScript::gameSound)
        .operation("unPause", &GameScript::unPause)
        .operation("gameNextButton", &GameScript::gameNextButton)
        .operation("retryButton", &GameScript::retryButton)
        .operation("menuButton", &GameScript::menuButton);
}

void GameScript::onCreate() {
    if (auto* screen = runtime().system<engine::platform::Screen>())
        screen->setSleepTimeout(engine::platform::Screen::kNeverSleep);

    level = playableLevel(*this);

    levels.clear();
    if (engine::Transform* parent = levelTransform.get())
        for (engine::Transform* child : parent->children()) levels.emplace_back(&child->object());

    // Roots are counted from 1: level 3 uses levels[2]. The cast relies on playableLevel giving at
    // least 1, while a level beyond the last root yields null and is reported below.
    engine::SceneObject* root = level <= static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(level - 1)].get()
                                                                          : nullptr;
    if (!root) {
        reportErrorOnce("levelTransform",
                        engine::cat("no level root for level ", level, " (", levels.size(), " roots)"));
    } else {
        root->setActive(true);
        engine::Transform* start = nullptr;
        // The loop does not stop at a match, so the last child with the start point's name wins.
        for (engine::Transform* child : root->transform().children())
            if (child->object().name() == core::kStartPoint) start = child;
        engine::SceneObject* player = scene().findWithTag(core::kTagPlayer);
        if (start && player) player->transform().setPositionAndRotation(start->position(), start->rotation());
    }

    levelList = core::getBoolArray(settings(), core::kLevelControl, core::kLevelControlDefault, core::kLevelCount);
    if (levelList.empty()) {
        // A stored value that could not be read (already logged): play on with every level
        // locked, so that completing this one stores a sound array again.
        levelList.assign(core::kLevelCount, false);
    }

    killTotalEnemy = gameDesc::objectiveFor(level);

    if (core::ActionCameraChoice* camera = asc.get()) {
        // Squad missions use the fixed preset 1; the other kinds get index -1 together with the
        // random choice.
        const bool squad = core::missionKind(level) == MissionKind::Squad;
        camera->PresetIndex = squad ? 1 : -1;
        camera->RandomIndex = !squad;
    }
}

void GameScript::onFirstUpdate() {
    // Taken before the first frame is handled, so it keeps the health the mission began with.
    playerStartHp = playerHP;
    if (engine::SceneObject* button = missionButton.get()) {
        // The button's children are found by position: the first carries the objective label, the
        // third is the picture shown for Leader missions. Reordering them breaks this link.
        engine::Transform* first = button->transform().child(0);
        engine::Transform* third = button->transform().child(2);
        _txt_mission = first ? first->object().getComponent<engine::ui::Label>() : nullptr;
        img = third ? &third->object() : nullptr;
    }
    sound = core::getBool(settings(), core::kGameSound, core::kGameSoundDefault);
    setAudioPaused(!sound);
}

void GameScript::onFrame() {
    // This branch repeats every frame once the mission has ended. The check on the level's entry
    // makes the unlock list go to the settings once instead of each frame.
    if (isOutOfTime || isGameFinish || isGameFailed) {
        showPanels();
        if (isGameFinish && level >= 0 && level < static_cast<int>(levelList.size()) &&
            !levelList[static_cast<std::size_t>(level)]) {
            levelList[static_cast<std::size_t>(level)] = true;
            storeUnlocks();
        }
        isPause = true;
        return;
    }

    // Tested before the objective, so a player who drops to zero health in the frame of the last
    // kill has failed: the set flag skips the success check below.
    if (playerHP <= 0.0f) isGameFailed = true;

    gamePoint = settings().getInt(core::kPoints, core::kPointsDefault);
    if (engine::ui::Label* label = gamePointText.get()) label->text = std::to_string(gamePoint);

    // After a back press, further presses are ignored until pauseActive has run down. With frames
    // of 0.25 it falls from 1.0 to 0 in four frames, the fifth clears isBackClick, and the sixth
    // can read the key again. Presses up to frame m_backHeldUntil are ignored as well.
    if (isBackClick) {
        if (pauseActive > 0.0f) {
            pauseActive -= time().delta();
        } else {
            isBackClick = false;
            pauseActive = 1.0f;
        }
    } else if (const auto* input = runtime().system<engine::Input>();
               input && input->backPressed() && time().frameCount() > m_backHeldUntil) {
        isBackClick = true;
        isPause = !isPause;
        pauseActive = 1.0f;
        showPanels();
    }

    if (!isGameFailed && !isGameFinish && !isOutOfTime) {
        if (killTotalEnemy < 1) isGameFinish = true;
        writeObjectiveLabel();
    }

    if (isPause) {
        if (isOutOfTime || isGameFailed || isGameFinish) runtime().clock().setTimeScale(kEndFreeze);
    } else {
        // The fraction is cut off: 125.7 becomes 125, so min is 2 and sec is 5.
        const int whole = static_cast<int>(gameTime);
        min = whole / 60;
        sec = whole % 60;
        if (engine::ui::Label* label = gameTimeText.get()) label->text = FormatTime();
        // The label is written before the subtraction, and the time-out is raised one frame after
        // gameTime reaches zero or less.
        if (gameTime > 0.0f)
            gameTime -= time().delta();
        else
            isOutOfTime = true;
    }

    if (engine::SceneObject* icon = soundImage.get()) icon->setActive(sound);
}

// Called each frame while the mission is undecided, so the label follows the remaining count.
// Leader is the one kind whose text carries no count.
void GameScript::writeObjectiveLabel() {
    const MissionKind kind = core::missionKind(level);
    if (engine::SceneObject* picture = img.get()) picture->setActive(kind == MissionKind::Leader);
    engine::ui::Label* label = _txt_mission.get();
    if (!label) return;
    const std::string count = std::to_string(killTotalEnemy);
    switch (kind) {
    case MissionKind::Distance: label->text = core::shownText("{} m 瞄准", count); break;
    case MissionKind::Squad: label->text = core::shownText("x {}打败", count); break;
    case MissionKind::Leader: label->text = core::shownText("  打败他"); break;
    case MissionKind::Tanker: label->text = core::shownText("x {} 摧毁油轮", count); break;
    }
}

std::string GameScript::FormatTime() const {
    // Pads to two digits without limiting them: 2 and 5 give "02:05", 100 and 5 give "100:05".
    std::string out = (min < 10 ? "0" : "") + std::to_string(min) + ":";
    out += (sec < 10 ? "0" : "") + std::to_string(sec);
    return out;
}

void GameScript::gameSound() {
    sound = !sound;
    // Stored at once, so the choice is there when onFirstUpdate reads it after a scene reload.
    core::setBool(settings(), core::kGameSound, sound);
    setAudioPaused(!sound);
}

void GameScript::unPause() {
    isPause = false;
    showPanels();
}

void GameScript::gameNextButton() {
    const int count = static_cast<int>(levelList.size());
    // The next level must still be an index into levelList: with 20 entries, level 18 moves on to
    // 19, while level 19 stays where it is.
    if (level + 1 >= count) return;
    if (level >= 0 && level < count && !levelList[static_cast<std::size_t>(level)]) {
        levelList[static_cast<std::size_t>(level)] = true;
        storeUnlocks();
    }
    // Written before the reload, because the new scene's onCreate chooses its level again.
    settings().setInt(core::kLevel, level + 1);
    runtime().reloadScene();
}

void GameScript::retryButton() { runtime().reloadScene(); }

void GameScript::menuButton() { runtime().loadScene(core::kMenuScene); }

void GameScript::showPanels() {
    // The panels component is looked up on this same object; without it the call does nothing.
    if (auto* panels = object().getComponent<core::MissionPanels>()) panels->checkGamePanelControl();
}

void GameScript::storeUnlocks() { core::setBoolArray(settings(), core::kLevelControl, levelList); }

void GameScript::setAudioPaused(bool paused) {
    if (auto* audio = runtime().system<engine::AudioSystem>()) audio->setPaused(paused);
}

} // namespace game::mission
