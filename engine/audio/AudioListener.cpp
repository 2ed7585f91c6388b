/*
 * Keeps a listener attached to the audio system while it is enabled; onDisable clears the pointer,
 * so the destructor detaches only if that has not happened.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Runtime.h"

namespace engine {

void AudioListener::describe(TypeBuilder<AudioListener>&) {}

AudioListener::~AudioListener() {
    if (m_system) m_system->detach(*this);
}

void AudioListener::onEnable() {
    m_system = runtime().system<AudioSystem>();
    if (m_system) m_system->attach(*this);
}

void AudioListener::onDisable() {
    if (m_system) m_system->detach(*this);
    m_system = nullptr;
}

} // namespace engine
