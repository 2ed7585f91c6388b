#pragma once

#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"

namespace game::mission {

/// Turns kills into points and keeps the best kill distance, both in the settings store, and
/// shows a pop-up for each scored kill and for each new best distance. One per mission scene.
class ScoreManager : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ScoreManager>& type);

    /// The points balance, kept in step with the store by every award.
    int Score = 0;
    /// Metres.
    float BestDistance = 0.0f;
    float lastestDistance = 0.0f;
    /// A points pop-up is due at the next GUI pass.
    bool showdistance = false;
    int scorePlus = 0;
    /// Pop-ups are placed under this object's parent.
    engine::Ref<engine::SceneObject> bestDistanceTextObj;
    /// Templates carrying a text label: the points pop-up and the new-best pop-up.
    engine::Ref<engine::SceneObject> showDistanceObj;
    engine::Ref<engine::SceneObject> bestDistanceTextPrefab;
    /// The permanent best-distance read-out.
    engine::Ref<engine::ui::Label> bestText;
    /// This scene's own tally, which the end panels tell: the points its kills earned, its
    /// longest killing shot (metres) and whether a kill beat the best distance kept before it.
    /// Nothing is stored from them.
    int missionPoints = 0;
    float missionLongestShot = 0.0f;
    bool missionNewBest = false;

    /// Awards a kill: `score` from the dead enemy, `distance` of the killing shot in metres.
    /// The award grows with the distance; the balance saturates at the int range instead of
    /// wrapping.
    void AddScore(int score, float distance);

    /// The points one kill is worth (saturating at the int range).
    static int gainFor(int score, float distance);

    void onFirstUpdate() override;
    void onFrame() override;
    void onGui() override;

private:
    void load();
    engine::SceneObject* popUp(const engine::SceneObject& source, const std::string& text);

    bool m_loaded = false;
};

} // namespace game::mission
