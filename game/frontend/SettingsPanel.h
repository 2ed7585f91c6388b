#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "game/core/ComfortSettings.h"

#include <cstdint>
#include <vector>

namespace engine {
class SceneObject;
namespace ui {
class Canvas;
class Label;
} // namespace ui
} // namespace engine

namespace game::frontend {

/// The settings screen, opened from the main menu and from the pause panel: one row per
/// option, each with its value between a lower and a raise button. Every change is stored at
/// once and takes effect at once (the look, the kill camera, the volume, the health bar, the
/// frame rate; the HUD's size as the screen closes); "restore defaults" puts every option back. The back key closes
/// the screen (and only that). It sits on an object that stays active, so it applies the
/// volume and the HUD's size as the scene starts, whether or not the screen is ever opened.
class SettingsPanel : public engine::Component {
public:
    static void describe(engine::TypeBuilder<SettingsPanel>& type);

    /// The rows, in the order the screen lists them and `values` holds their read-outs.
    enum Row : int {
        LookSensitivity,
        ScopeSensitivity,
        InvertLook,
        KillCamera,
        MasterVolume,
        Sound,
        HudScale,
        HealthColours,
        FrameRate,
        RowCount,
    };

    /// The screen; hidden until opened.
    engine::Ref<engine::SceneObject> screen;
    /// Each row's value read-out, by Row.
    std::vector<engine::Ref<engine::ui::Label>> values;
    /// The canvas the HUD scale applies to (the mission's); empty in the menu.
    engine::Ref<engine::ui::Canvas> hud;
    /// Hidden while the screen shows and shown again when it closes (the pause panel).
    engine::Ref<engine::SceneObject> under;

    void open();
    void close();
    bool isOpen() const;
    /// One step down or up of the row's value (choices wrap round; numbers stop at their ends).
    void lower(int row);
    void raise(int row);
    /// Every option back to its default (the design's sound switch included: on).
    void restoreDefaults();

    const core::ComfortSettings& comfort() const { return m_comfort; }

    void onFirstUpdate() override;
    void onFrame() override;

private:
    void step(int row, int direction);
    void store();
    void apply();
    void scaleHud();
    void showValues();
    bool soundOn();
    void setSound(bool on);
    void holdBackKey();

    core::ComfortSettings m_comfort;
    /// The HUD canvas's authored reference size, taken before the first scaling.
    float m_referenceWidth = 0.0f, m_referenceHeight = 0.0f;
    bool m_wasOpen = false;
    std::uint64_t m_keysRevision = 0;
};

} // namespace game::frontend
