/*
 * Takes the stored level when the component is created, then walks the interface tree and writes
 * that level's briefing or caption into the childless objects whose names match. The level and its
 * text are set before the walk because fill reads both.
 */
#include "game/mission/LevelGameScript.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "game/core/ShownText.h"
#include "game/mission/StoredLevel.h"
#include "game/mission/gameDesc.h"

#include <string_view>

namespace game::mission {

namespace {
constexpr std::string_view kBriefingLabel = "Text_levelDesc";
constexpr std::string_view kCaptionLabel = "Text_game_level";
} // namespace

void LevelGameScript::describe(engine::TypeBuilder<LevelGameScript>& type) {
    type.field("canvas", &LevelGameScript::canvas)
        .field("levelDesc", &LevelGameScript::levelDesc)
        .field("levelName", &LevelGameScript::levelName)
        .field("Desc", &LevelGameScript::Desc);
}

void LevelGameScript::onCreate() {
    level = playableLevel(*this);
    // Levels count from 1 and the table from 0, so level 1 reads entry 0; level 0 would wrap to a
    // huge index.
    Desc = gameDesc::levelDesc()[static_cast<std::size_t>(level - 1)];

    engine::Transform* root = canvas.get();
    if (!root) return;
    // Depth first, children in order, inactive ones too: labels on hidden panels are filled as
    // well. Only leaves are labels; a container that shares a label's name is left alone.
    std::vector<engine::Transform*> pending(root->children().rbegin(), root->children().rend());
    while (!pending.empty()) {
        engine::Transform* node = pending.back();
        pending.pop_back();
        if (node->childCount() == 0) {
            fill(node->object());
            continue;
        }
        // Reversed because the stack pops from its back: children A, B go in as B, A, so A's whole
        // subtree is handled before B.
        pending.insert(pending.end(), node->children().rbegin(), node->children().rend());
    }
}

void LevelGameScript::fill(engine::SceneObject& leaf) {
    const bool briefing = leaf.name() == kBriefingLabel;
    if (!briefing && leaf.name() != kCaptionLabel) return;
    (briefing ? levelDesc : levelName).emplace_back(&leaf);
    auto* label = leaf.getComponent<engine::ui::Label>();
    // The object is already listed by now, so one without a Label stays in the list and just gets
    // no text.
    if (!label) return;
    label->text = briefing ? core::shownText(Desc) : core::shownText("{}. 关卡", std::to_string(level));
}

} // namespace game::mission
