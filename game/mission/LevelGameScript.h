#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace game::mission {

/// Writes the stored level's briefing and caption into every matching label of the mission
/// interface, hidden panels included, as soon as the scene is created, so the texts are in
/// place before anything reads them in its first update.
class LevelGameScript : public engine::Component {
public:
    static void describe(engine::TypeBuilder<LevelGameScript>& type);

    /// Root of the interface tree searched for labels.
    engine::Ref<engine::Transform> canvas;
    /// Every briefing label ("Text_levelDesc") found.
    std::vector<engine::Ref<engine::SceneObject>> levelDesc;
    /// Every level caption ("Text_game_level") found.
    std::vector<engine::Ref<engine::SceneObject>> levelName;
    /// The stored level's briefing text (UTF-8).
    std::string Desc;

    void onCreate() override;

private:
    void fill(engine::SceneObject& leaf);

    int level = 0;
};

} // namespace game::mission
