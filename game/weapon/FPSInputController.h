#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "game/core/ComfortSettings.h"
#include "game/core/KeyBindings.h"

#include <cstdint>

namespace game::weapon {

class FPSController;
class GunHanddle;

/// Every frame reads the virtual look and walk axes into the look controller and turns the
/// request flags the on-screen buttons write into calls on the weapon holder.
class FPSInputController : public engine::Component {
public:
    static void describe(engine::TypeBuilder<FPSInputController>& type);

    engine::Ref<GunHanddle> gunHanddle;
    engine::Ref<FPSController> FPSmotor;
    bool run = false;
    bool reload = false;
    bool switch_gun = false;
    bool zoom_in = false;
    bool zoom_out = false;
    /// Scope toggle requested; consumed once.
    bool open_zoom = false;
    /// Hold breath held.
    bool focus = false;
    /// Shot requested; consumed once.
    bool fire = false;

    void onCreate() override;
    void onFirstUpdate() override;
    void onFrame() override;

private:
    /// Takes the player's options (read at the start and again whenever they change).
    void applyComfort();
    /// The look input's factor this frame: the player's sensitivity for the scope's state, and
    /// the vertical sign.
    engine::Vec2 comfortScale() const;

    core::ComfortSettings m_comfort;
    core::KeyBindings m_keys = core::defaultKeyBindings();
    std::uint64_t m_comfortRevision = 0;
};

} // namespace game::weapon
