#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace game::weapon {

/// The on-screen controls' handlers: each button reports press (true) and release (false) and
/// only writes a request flag into the player's input controller; the zoom slider writes the
/// current rifle's scoped field of view.
class CNcontrol : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CNcontrol>& type);

    /// The player root; every handler works through it.
    engine::Ref<engine::SceneObject> _player_fps;
    engine::Ref<engine::SceneObject> zoomPanel;
    engine::Ref<engine::SceneObject> controlPanel;
    engine::Ref<engine::SceneObject> fps_main_panel;
    engine::Ref<engine::SceneObject> MainCameraObj;
    /// Last zoom slider value, degrees.
    float zoomCount = 10.0f;
    engine::Ref<engine::SceneObject> ssR;

    void fire_Button(bool isPress);
    void open_zoom_Button(bool isPress);
    void reload_Button(bool isPress);
    void focus_Button(bool isPress);
    void run_Button(bool isPress);
    void switch_gun_Button(bool isPress);
    void zoom_in_Button(bool isPress);
    void zoom_out_Button(bool isPress);
    /// Bound to the zoom slider's value changes.
    void zoomCountChange(float value);
    void zoomQuit(bool press);
    void active(bool test);
    void jumpButton(bool press);

    void onFirstUpdate() override;
};

} // namespace game::weapon
