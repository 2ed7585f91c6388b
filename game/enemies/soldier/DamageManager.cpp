#include "game/enemies/soldier/DamageManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transform.h"
#include "game/core/MissionKind.h"
#include "game/core/PoseCopy.h"
#include "game/core/SceneNames.h"
#include "game/mission/GameScript.h"
#include "game/mission/ScoreManager.h"

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace game::enemies::soldier {

namespace {

/// How high above the soldier's feet a drop appears, in metres.
constexpr float kDropLift = 1.5f;
/// A drop stays hidden this long after the death, in seconds, while the soldier is hidden and
/// then removed.
constexpr float kDropRevealDelay = 1.0f;
constexpr float kBodyRemovalDelay = 1.0f;
/// Seconds a drop lies about before it is cleared away.
constexpr float kDropLifeMin = 10.0f;
constexpr float kDropLifeMax = 50.0f;
constexpr int kCriticalVariant = 1;
/// The variant of a death caused by the message (bullets and blasts).
constexpr int kMessageVariant = 2;
constexpr int kCriticalMultiplier = 5;
/// The message path has no distance of its own; its kills are paid as if from 10 m.
constexpr float kMessageDistance = 10.0f;

int saturate(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// The whole number a message carries, or nothing when it carries a fraction, a non-finite
/// value or one beyond the int range. Senders only ever send whole numbers; anything else is a
/// fault upstream and must not be rounded into damage.
std::optional<int> wholePoints(float damage) {
    if (!std::isfinite(damage) || std::trunc(damage) != damage) return std::nullopt;
    // -2^31 is a float; 2^31 - 1 is not, so the upper bound is the first float past it.
    if (damage < -2147483648.0f || damage >= 2147483648.0f) return std::nullopt;
    return static_cast<int>(damage);
}

} // namespace

void DamageManager::describe(engine::TypeBuilder<DamageManager>& type) {
    type.field("deadbody", &DamageManager::deadbody)
        .field("hitsound", &DamageManager::hitsound)
        .field("Objects", &DamageManager::Objects)
        .field("hp", &DamageManager::hp)
        .field("Score", &DamageManager::Score)
        .field("distancedamage", &DamageManager::distancedamage)
        .field("soundCritical", &DamageManager::soundCritical)
        .field("gs", &DamageManager::gs)
        .field("obj", &DamageManager::obj)
        .operation("ApplyDamage", static_cast<void (DamageManager::*)(float)>(&DamageManager::ApplyDamage))
        .operation("showObj", &DamageManager::showObj);
}

void DamageManager::onFirstUpdate() {
    // A controller the level data wired in by hand stays when the scene has none to find.
    if (mission::GameScript* found = scene().findComponent<mission::GameScript>()) gs = found;
}

void DamageManager::onFrame() {
    if (hp > 0) return;
    // A death that could not hide the soldier is finished here with a variant that does. With
    // no variants at all nothing can hide it, and dying again every frame would only pay the
    // kill again every frame, so then the one death it already had is enough.
    if (deadbody.empty() && m_hasDied) return;
    Dead(random().range(0, static_cast<int>(deadbody.size())));
}

void DamageManager::ApplyDamage(float damage) {
    const std::optional<int> points = wholePoints(damage);
    if (!points) {
        engine::log::warning(engine::cat(location(), ": ApplyDamage: ", engine::exactText(damage),
                                         " is not a whole number of points in the int range; ignored"));
        return;
    }
    hp = saturate(static_cast<std::int64_t>(hp) - *points);
    distancedamage = kMessageDistance;
    if (hp <= 0) Dead(kMessageVariant);
}

void DamageManager::ApplyDamage(int damage, engine::Vec3, float distance) {
    if (hp <= 0) return;
    distancedamage = distance;
    hp = saturate(static_cast<std::int64_t>(hp) - damage);
}

void DamageManager::ApplyDamage(int damage, engine::Vec3, float distance, int suffix) {
    if (hp <= 0) return;
    distancedamage = distance;
    hp = suffix == kCriticalVariant ? -1 : saturate(static_cast<std::int64_t>(hp) - damage);
    if (hp <= 0) Dead(suffix);

    // One hit beyond the mark wins a distance mission, whether or not it kills.
    if (mission::GameScript* controller = gs.get();
        controller && core::missionKind(controller->level) == core::MissionKind::Distance &&
        distance > static_cast<float>(controller->killTotalEnemy))
        controller->killTotalEnemy = -1;
}

void DamageManager::Dead(int suffix) {
    engine::Scene& here = scene();
    const bool hides = suffix >= 0 && suffix < static_cast<int>(deadbody.size());
    // A soldier dies once. A death whose variant lies past a short dead-body list could not hide
    // him; the frame check then finishes it with a listed variant, and that second call only
    // hides him: the kill was dropped for, paid and counted the first time.
    if (m_hasDied) {
        if (hides) {
            here.destroy(object(), kBodyRemovalDelay);
            object().setActive(false);
        }
        return;
    }
    m_hasDied = true;
    engine::Random& dice = random();

    if (!Objects.empty() && dice.range(0, 100) < 50) {
        const engine::SceneObject* source =
            Objects[static_cast<std::size_t>(dice.range(0, static_cast<int>(Objects.size())))].get();
        if (source) {
            engine::SceneObject& drop = here.instantiate(
                *source, transform().position() + engine::Vec3::up() * kDropLift, transform().rotation());
            obj = &drop;
            drop.setActive(false);
            // The soldier is gone before the drop shows, so the reveal must not belong to it;
            // a drop removed meanwhile (a scene reload) is simply skipped.
            runtime().scheduler().afterAlways(kDropRevealDelay, [shown = drop.ref()] {
                if (engine::SceneObject* o = shown.get()) o->setActive(true);
            });
            here.destroy(drop, dice.range(kDropLifeMin, kDropLifeMax));
        }
    }

    if (hides) {
        here.destroy(object(), kBodyRemovalDelay);
        object().setActive(false);
    }

    AfterDead(suffix);
}

void DamageManager::AfterDead(int suffix) {
    const int points =
        suffix == kCriticalVariant ? saturate(static_cast<std::int64_t>(Score) * kCriticalMultiplier) : Score;
    if (mission::ScoreManager* keeper = scene().findComponent<mission::ScoreManager>())
        keeper->AddScore(points, distancedamage);

    mission::GameScript* controller = gs.get();
    if (!controller) return;
    bool counts = false;
    switch (core::missionKind(controller->level)) {
        case core::MissionKind::Distance:
            counts = false;
            break;
        case core::MissionKind::Leader:
            counts = object().name() == core::kLeaderSoldier;
            break;
        case core::MissionKind::Squad:
        case core::MissionKind::Tanker:
            counts = true;
            break;
    }
    if (counts && controller->killTotalEnemy > std::numeric_limits<int>::min()) --controller->killTotalEnemy;
}

void DamageManager::showObj() {
    if (engine::SceneObject* drop = obj.get()) drop->setActive(true);
}

void DamageManager::CopyTransformsRecurse(const engine::Transform& src, engine::SceneObject& dst) {
    core::copyTransformsRecurse(src, dst.transform());
}

} // namespace game::enemies::soldier
