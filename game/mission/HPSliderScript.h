#pragma once

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Slider.h"

#include <cstdint>

namespace game::mission {

class GameScript;

/// The health bar, on the object named "Game" beside the mission controller. It shows the
/// controller's copy of the player's health in three bands, green from half the maximum up,
/// yellow above a quarter, red at a quarter and below, and keeps the warning sound object
/// active only while the bar is red.
class HPSliderScript : public engine::Component {
public:
    static void describe(engine::TypeBuilder<HPSliderScript>& type);

    static constexpr engine::Color kHealthy{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color kWounded{1.0f, 0.92f, 0.016f, 1.0f};
    static constexpr engine::Color kCritical{1.0f, 0.0f, 0.0f, 1.0f};
    /// The same bands for the player who asked for colour-blind-safe colours: blue, orange and
    /// purple, told apart with any of the common colour-vision deficiencies.
    static constexpr engine::Color kHealthySafe{0.0f, 0.447f, 0.698f, 1.0f};
    static constexpr engine::Color kWoundedSafe{0.902f, 0.624f, 0.0f, 1.0f};
    static constexpr engine::Color kCriticalSafe{0.8f, 0.475f, 0.655f, 1.0f};

    /// Warning sound, active only in the red band.
    engine::Ref<engine::SceneObject> criticalAudio;
    /// The bar; the Image on its fill rectangle's object takes the band colour.
    engine::Ref<engine::ui::Slider> _sliderHP;

    void onFirstUpdate() override;
    void onFrame() override;

private:
    GameScript* controller();
    bool colourBlindSafe();

    // The controller found in the scene when none sits beside the bar, kept while it stays.
    engine::Ref<GameScript> m_found;
    bool m_safeColours = false;
    std::uint64_t m_comfortRevision = ~std::uint64_t{0};
};

} // namespace game::mission
