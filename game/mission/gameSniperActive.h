#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <vector>

namespace engine::ui {
class Label;
class Slider;
} // namespace engine::ui

namespace game::mission {

/// Sits on the player's rifle object beside the rifle itself: switches on the model of the
/// rifle the player chose in the store and gives the rifle that model's handling values. Every
/// frame it shows the rifle's cartridges on the HUD and tops the rifle up once its magazine
/// counter drops to 9, so the rifle never runs dry. The arrays are indexed by the rifle's
/// catalogue index 0..4.
class gameSniperActive : public engine::Component {
public:
    static void describe(engine::TypeBuilder<gameSniperActive>& type);

    /// The rifle models, kept inactive in the scene; the chosen one is switched on.
    std::vector<engine::Ref<engine::SceneObject>> sniper;
    /// Catalogue index of the rifle in use, read from the store.
    int currentSniper = 0;
    /// Per rifle: seconds between shots.
    std::vector<float> rateList;
    /// Per rifle: unscoped look sensitivity multiplier.
    std::vector<float> sensvity;
    /// Per rifle: seconds before the rifle is ready after a shot.
    std::vector<float> cooldown;
    /// Per rifle: the lowest value of the zoom slider.
    std::vector<int> zoomint;
    engine::Ref<engine::ui::Slider> zoom;
    /// Per rifle: cartridges fired before the bolt is worked.
    std::vector<int> ammo;
    /// The two HUD read-outs of the rifle's cartridges.
    engine::Ref<engine::ui::Label> gunammo;
    engine::Ref<engine::ui::Label> gunammo2;

    void onFirstUpdate() override;
    void onFrame() override;

private:
    void applyChosenRifle();
    /// The entry for the chosen rifle, or null (reported once per field) when the scene's
    /// array stops short of it.
    template <class T>
    const T* entry(const std::vector<T>& list, const char* field);
};

} // namespace game::mission
