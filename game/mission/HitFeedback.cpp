#include "game/mission/HitFeedback.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/mission/GameScript.h"
#include "game/mission/playerDamageControl.h"

#include <algorithm>

#include <cmath>

namespace game::mission {

namespace {

/// Below this opacity an edge is switched off: a glow nobody sees still costs its pixels.
constexpr float kVisible = 0.01f;
/// The health bar's red band, as a fraction of the starting health.
constexpr float kLowHealth = 0.25f;

} // namespace

void HitFeedback::describe(engine::TypeBuilder<HitFeedback>& type) {
    type.field("edges", &HitFeedback::edges)
        .field("view", &HitFeedback::view)
        .field("hitSource", &HitFeedback::hitSource)
        .field("hitSound", &HitFeedback::hitSound)
        .field("flashSeconds", &HitFeedback::flashSeconds)
        .field("flashAlpha", &HitFeedback::flashAlpha)
        .field("pulseAlpha", &HitFeedback::pulseAlpha)
        .field("pulseRate", &HitFeedback::pulseRate);
}

void HitFeedback::onFirstUpdate() {
    for (const engine::Ref<engine::ui::Image>& ref : edges)
        if (engine::ui::Image* edge = ref.get()) edge->object().setActive(false);
}

void HitFeedback::hitFrom(engine::Vec3 shooter) {
    if (engine::AudioSource* source = hitSource.get(); source && hitSound) source->playOneShot(hitSound);
    const engine::Transform* eye = view.get();
    if (!eye) eye = &transform();
    // Only the bearing counts: a shot from a roof ahead still glows at the top edge.
    engine::Vec3 local = eye->rotation().inverse() * (shooter - eye->position());
    local.y = 0.0f;
    const float length = local.length();
    if (!std::isfinite(length) || length < 1e-4f) {
        m_strength.fill(1.0f);
    } else {
        local = local / length;
        m_strength[kLeft] = std::max(0.0f, -local.x);
        m_strength[kRight] = std::max(0.0f, local.x);
        m_strength[kFront] = std::max(0.0f, local.z);
        m_strength[kBack] = std::max(0.0f, -local.z);
    }
    m_flashLeft = flashSeconds;
}

float HitFeedback::edgeAlpha(std::size_t edge) const {
    if (edge >= edges.size()) return 0.0f;
    const engine::ui::Image* image = edges[edge].get();
    return image && image->object().activeSelf() ? image->color.a : 0.0f;
}

const GameScript* HitFeedback::controller() {
    if (const GameScript* kept = m_game.get()) return kept;
    if (const auto* health = object().getComponent<playerDamageControl>(); health && health->gscript)
        m_game = health->gscript.get();
    else
        m_game = scene().findComponent<GameScript>();
    return m_game.get();
}

bool HitFeedback::lowHealth(const GameScript& game) const {
    return game.playerStartHp > 0.0f && game.playerHP <= kLowHealth * game.playerStartHp;
}

void HitFeedback::onFrame() {
    // Real time: the glow fades at the same pace in bullet time, and never hangs behind the
    // end panel's frozen clock.
    const float dt = time().unscaledDelta();
    m_flashLeft = std::max(0.0f, m_flashLeft - dt);
    const GameScript* game = controller();
    const bool playing = game && !game->isPause && !game->isGameFinish && !game->isGameFailed && !game->isOutOfTime;
    if (!playing) m_flashLeft = 0.0f;

    float pulse = 0.0f;
    if (playing && lowHealth(*game)) {
        m_pulsePhase = std::fmod(m_pulsePhase + dt * pulseRate / 60.0f, 1.0f);
        // A quick swell and a slow ebb each beat, in time with the heartbeat the warning sound
        // loops at the same rate.
        const float beat = m_pulsePhase < 0.1f ? m_pulsePhase / 0.1f : std::exp(-(m_pulsePhase - 0.1f) * 5.0f);
        pulse = pulseAlpha * (0.3f + 0.7f * beat);
    } else {
        m_pulsePhase = 0.0f;
    }

    const float fade = flashSeconds > 0.0f ? m_flashLeft / flashSeconds : 0.0f;
    for (std::size_t i = 0; i < edges.size() && i < kEdgeCount; ++i) {
        engine::ui::Image* image = edges[i].get();
        if (!image) continue;
        const float alpha = std::min(1.0f, std::max(pulse, flashAlpha * m_strength[i] * fade * fade));
        const bool shown = alpha > kVisible;
        if (image->object().activeSelf() != shown) image->object().setActive(shown);
        image->color.a = alpha;
    }
}

} // namespace game::mission
