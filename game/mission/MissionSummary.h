#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"

#include <string>
#include <vector>

namespace game::mission {

class GameScript;
class ScoreManager;

/// The story of the mission on an end panel: the points its kills earned, its longest killing
/// shot and whether that beat the best distance, the time left, and on the failed panel why it
/// failed (killed, out of time). While the panel shows it also keeps the play-time overlays it
/// lists (the bullet-time caption, the briefing) put away. Any label left unset is skipped.
class MissionSummary : public engine::Component {
public:
    static void describe(engine::TypeBuilder<MissionSummary>& type);

    engine::Ref<GameScript> game;
    engine::Ref<ScoreManager> scoreKeeper;
    engine::Ref<engine::ui::Label> pointsText;
    engine::Ref<engine::ui::Label> shotText;
    /// Shown only when a kill of this mission set a new best distance.
    engine::Ref<engine::SceneObject> newBest;
    engine::Ref<engine::ui::Label> timeText;
    engine::Ref<engine::ui::Label> reasonText;
    /// Hidden every frame this panel shows.
    std::vector<engine::Ref<engine::SceneObject>> putAway;

    /// The countdown's "mm:ss" for `seconds` left (none below 0).
    static std::string clockText(float seconds);

    void onEnable() override;
    void onFrame() override;

private:
    void refresh();
};

} // namespace game::mission
