#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"

#include <array>
#include <vector>

namespace engine {
class AudioSource;
}

namespace game::mission {

class GameScript;

/// What the player feels of a hit, on the player root beside his health: a red glow along the
/// edge of the screen the shot came from, fading in a fraction of a second, and a hit sound;
/// while health is in the red band every edge pulses like a heartbeat. It changes nothing of
/// the hit itself, and puts the glow away once the mission is paused or over.
class HitFeedback : public engine::Component {
public:
    static void describe(engine::TypeBuilder<HitFeedback>& type);

    /// Edge slots of `edges`: where a shot from that side shows.
    enum Edge : std::size_t { kLeft = 0, kRight = 1, kFront = 2, kBack = 3, kEdgeCount = 4 };

    /// The glows along the screen's left, right, top (ahead) and bottom (behind) edges.
    std::vector<engine::Ref<engine::ui::Image>> edges;
    /// Whose facing decides the sides: the player's view.
    engine::Ref<engine::Transform> view;
    engine::Ref<engine::AudioSource> hitSource;
    engine::AudioClipRef hitSound;
    /// Real seconds a hit's glow takes to fade.
    float flashSeconds = 0.6f;
    /// Strongest opacity of a hit's glow and of the low-health pulse.
    float flashAlpha = 1.0f;
    float pulseAlpha = 0.75f;
    /// Heartbeats a minute of the low-health pulse.
    float pulseRate = 72.0f;

    /// A shot fired from `shooter` (world position) hit the player.
    void hitFrom(engine::Vec3 shooter);
    /// The glow's opacity now at edge `edge` (0 when hidden).
    float edgeAlpha(std::size_t edge) const;

    void onFirstUpdate() override;
    void onFrame() override;

private:
    const GameScript* controller();
    bool lowHealth(const GameScript& game) const;

    std::array<float, kEdgeCount> m_strength{};
    float m_flashLeft = 0.0f;
    float m_pulsePhase = 0.0f;
    engine::Ref<GameScript> m_game;
};

} // namespace game::mission
