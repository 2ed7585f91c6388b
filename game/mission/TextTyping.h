#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
namespace ui {
class Label;
}
} // namespace engine

namespace game::mission {

/// Types the text of the label on its object out one 16-bit text unit at a time, with the
/// typing sound of the audio source beside it. Whatever the label holds at the first update
/// (the briefing written while the scene was set up) is the message. The `finishObj` objects
/// are hidden while typing and shown once every character is out; a mission briefing
/// (`isMissionDesc`) then closes `rootObj` 4 seconds later. Re-enabling the component types
/// the same message again from its first character.
class TextTyping : public engine::Component {
public:
    static void describe(engine::TypeBuilder<TextTyping>& type);

    /// Seconds from the end of typing to closing the briefing block.
    static constexpr float kCloseDelay = 4.0f;
    /// Seconds waited before each character; at ordinary frame rates one character every
    /// second frame.
    static constexpr float kCharacterDelay = 0.00051f;

    /// This label is a mission briefing: close `rootObj` after typing.
    bool isMissionDesc = false;
    /// The briefing block closed after typing.
    engine::Ref<engine::SceneObject> rootObj;
    /// Hidden while typing, shown (every frame) once it is done.
    std::vector<engine::Ref<engine::SceneObject>> finishObj;
    /// The whole message being typed (UTF-8).
    std::string txtTyper;

    /// Starts typing `msg` from its beginning; the label is emptied.
    void yaz(const std::string& msg);
    /// Appends the next character of the message to the label.
    void typerText();
    /// Closes the briefing block.
    void oflineMissionDesc();

    void onEnable() override;
    void onFirstUpdate() override;
    void onFrame() override;

private:
    engine::Ref<engine::ui::Label> txt;
    int typeCount = 0;
    float speed = kCharacterDelay;
    float speedTemp = kCharacterDelay;
    bool isStartOnline = false;
    bool isSend = true;
    engine::Ref<engine::AudioSource> m_typingSound;
};

} // namespace game::mission
