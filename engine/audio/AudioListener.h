#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace engine {

class AudioSystem;

/// The ears of the scene, usually on the camera's object. The audio system hears from the
/// first enabled listener on an active object (in the order they became enabled); switching
/// a camera's listener off and another's on moves the ears at the end of the frame. With no
/// enabled listener the game is silent. Main thread only.
class AudioListener : public Component {
public:
    ~AudioListener() override;
    static void describe(TypeBuilder<AudioListener>& type);

    void onEnable() override;
    void onDisable() override;
    /// The audio system is being destroyed.
    void systemGone() { m_system = nullptr; }

private:
    AudioSystem* m_system = nullptr;
};

} // namespace engine
