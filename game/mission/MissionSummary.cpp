/*
 * Fills an end panel by pulling the current figures from the score keeper and the mission
 * controller, each time it is enabled and on every frame. Nothing is cached here, so a value that
 * changes while the panel is up appears at the next refresh. Either source may be unset; the lines
 * fed by the other are still written.
 */
#include "game/mission/MissionSummary.h"

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ShownText.h"
#include "game/mission/GameScript.h"
#include "game/mission/ScoreManager.h"

namespace game::mission {

namespace {

// Takes the text by value so that it can be moved into the label; an unset label is skipped.
void write(const engine::Ref<engine::ui::Label>& ref, std::string text) {
    // The layout is redone only when the text changes; the panel refreshes every frame.
    if (engine::ui::Label* label = ref.get(); label && label->text != text) label->text = std::move(text);
}

} // namespace

void MissionSummary::describe(engine::TypeBuilder<MissionSummary>& type) {
    type.field("game", &MissionSummary::game)
        .field("scoreKeeper", &MissionSummary::scoreKeeper)
        .field("pointsText", &MissionSummary::pointsText)
        .field("shotText", &MissionSummary::shotText)
        .field("newBest", &MissionSummary::newBest)
        .field("timeText", &MissionSummary::timeText)
        .field("reasonText", &MissionSummary::reasonText)
        .field("putAway", &MissionSummary::putAway);
}

// Drops the fraction, then splits into minutes and seconds: 125.9 becomes 125, then 2 and 5,
// giving "02:05". Zero and negative input give "00:00". Minutes aren't capped, so 6000 seconds
// read "100:00".
std::string MissionSummary::clockText(float seconds) {
    const int whole = seconds > 0.0f ? engine::truncToInt(static_cast<double>(seconds)) : 0;
    const int min = whole / 60, sec = whole % 60;
    return (min < 10 ? "0" : "") + std::to_string(min) + (sec < 10 ? ":0" : ":") + std::to_string(sec);
}

// Refreshing on enable as well puts current values in place without waiting for the next frame
// update.
void MissionSummary::onEnable() { refresh(); }

void MissionSummary::onFrame() { refresh(); }

void MissionSummary::refresh() {
    // The last kill is usually in bullet time, whose caption would stay over the panel, and a
    // mission won in its first seconds would end on the briefing still typing.
    for (const engine::Ref<engine::SceneObject>& ref : putAway)
        if (engine::SceneObject* overlay = ref.get(); overlay && overlay->activeSelf()) overlay->setActive(false);

    if (const ScoreManager* keeper = scoreKeeper.get()) {
        write(pointsText, core::shownText("本关积分 +{}", std::to_string(keeper->missionPoints)));
        // The tally starts at 0 and rises only with a longer shot, so 0 selects the no-kill text.
        write(shotText,
              keeper->missionLongestShot > 0.0f
                  ? core::shownText("最远一枪 {} 米", std::to_string(engine::floorToInt(keeper->missionLongestShot)))
                  : core::shownText("本关没有击杀"));
        // Works in both directions, also hiding a badge left on in the scene, and touches the
        // object only when its state differs.
        if (engine::SceneObject* best = newBest.get(); best && best->activeSelf() != keeper->missionNewBest)
            best->setActive(keeper->missionNewBest);
    }
    if (const GameScript* controller = game.get()) {
        write(timeText, core::shownText("剩余时间 {}", clockText(controller->gameTime)));
        // Being killed takes precedence when both flags are set. With neither set, the reason
        // label keeps its text.
        if (controller->isGameFailed)
            write(reasonText, core::shownText("你被击毙了"));
        else if (controller->isOutOfTime)
            write(reasonText, core::shownText("时间到了"));
    }
}

} // namespace game::mission
