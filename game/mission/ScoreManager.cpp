/*
 * Turns each reported kill into points, keeps the balance and best distance in the settings store,
 * and tallies the current mission separately. AddScore does the arithmetic and storing at once,
 * while the points pop-up waits behind a flag for the next GUI pass. Stored values are loaded on
 * first need, by whichever comes first, an award or the first update.
 */
#include "game/mission/ScoreManager.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Settings.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SettingsKeys.h"

#include <cstdint>

namespace game::mission {

namespace {

/// Products of two ints fit 64 bits and convert to double exactly wherever the int range ends,
/// so the game's saturating cast clamps them.
int saturate(std::int64_t v) { return engine::truncToInt(static_cast<double>(v)); }

} // namespace

void ScoreManager::describe(engine::TypeBuilder<ScoreManager>& type) {
    type.field("Score", &ScoreManager::Score)
        .field("BestDistance", &ScoreManager::BestDistance)
        .field("lastestDistance", &ScoreManager::lastestDistance)
        .field("showdistance", &ScoreManager::showdistance)
        .field("scorePlus", &ScoreManager::scorePlus)
        .field("bestDistanceTextObj", &ScoreManager::bestDistanceTextObj)
        .field("showDistanceObj", &ScoreManager::showDistanceObj)
        .field("bestDistanceTextPrefab", &ScoreManager::bestDistanceTextPrefab)
        .field("bestText", &ScoreManager::bestText)
        .field("missionPoints", &ScoreManager::missionPoints)
        .field("missionLongestShot", &ScoreManager::missionLongestShot)
        .field("missionNewBest", &ScoreManager::missionNewBest);
}

int ScoreManager::gainFor(int score, float distance) {
    const int multiplier = distance > 1500.0f ? 10 : distance > 1000.0f ? 5 : distance > 500.0f ? 2 : 1;
    // Saturating steps: a far shot at a huge enemy score must not wrap into a loss.
    const std::int64_t steps = static_cast<std::int64_t>(engine::truncToInt(static_cast<double>(distance) * 0.1)) + 1;
    // Clamped before the multiplier too: steps times score can reach about 2^62, and ten times
    // that would overflow 64 bits.
    const std::int64_t partial = saturate(steps * score);
    return saturate(partial * multiplier);
}

void ScoreManager::load() {
    Score = settings().getInt(core::kPoints, core::kPointsDefault);
    BestDistance = settings().getFloat(core::kBestDistance, core::kBestDistanceDefault);
    m_loaded = true;
}

void ScoreManager::onFirstUpdate() {
    if (!m_loaded) load();
}

void ScoreManager::AddScore(int score, float distance) {
    // A kill may arrive before the first update. Without this load, the award would be added to 0
    // and written over the stored balance.
    if (!m_loaded) load();
    const int gain = gainFor(score, distance);
    scorePlus = gain;
    // Widened before adding, so the sum can pass the int range and be clamped.
    Score = saturate(static_cast<std::int64_t>(Score) + gain);
    settings().setInt(core::kPoints, Score);
    missionPoints = saturate(static_cast<std::int64_t>(missionPoints) + gain);
    lastestDistance = distance;
    if (distance > missionLongestShot) missionLongestShot = distance;
    // A shot that only equals the best is no new best. The member is raised before the pop-up
    // because its text is built from it.
    if (distance > BestDistance) {
        missionNewBest = true;
        BestDistance = distance;
        if (const engine::SceneObject* prefab = bestDistanceTextPrefab.get())
            popUp(*prefab,
                  "New best Distance\nbest distance : " + std::to_string(engine::floorToInt(BestDistance)) + " M.");
        settings().setFloat(core::kBestDistance, BestDistance);
    }
    showdistance = true;
}

void ScoreManager::onFrame() {
    if (engine::ui::Label* label = bestText.get())
        label->text = std::to_string(engine::floorToInt(BestDistance)) + " M.";
}

// Lowering the flag after the pop-up keeps one award from spawning a copy at every GUI pass. With
// no template set, the flag stays up.
void ScoreManager::onGui() {
    if (!showdistance) return;
    const engine::SceneObject* source = showDistanceObj.get();
    if (!source) return;
    popUp(*source,
          "+ " + std::to_string(scorePlus) + "\n" + std::to_string(engine::floorToInt(lastestDistance)) + " M.");
    showdistance = false;
}

// The copy starts at this object's position and rotation, then moves under the anchor's parent;
// without an anchor it is not reparented. The source itself is left unchanged.
engine::SceneObject* ScoreManager::popUp(const engine::SceneObject& source, const std::string& text) {
    engine::SceneObject& copy = scene().instantiate(source, transform().position(), transform().rotation());
    if (auto* label = copy.getComponentInChildren<engine::ui::Label>(true)) label->text = text;
    if (const engine::SceneObject* anchor = bestDistanceTextObj.get())
        copy.transform().setParent(anchor->transform().parent());
    return &copy;
}

} // namespace game::mission
