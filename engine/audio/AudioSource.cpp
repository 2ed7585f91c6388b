/*
 * Turns a source's fields and calls into voices of the audio system: one main voice for play and a
 * list of one-shots, with id 0 meaning no voice. Starting a sound needs the system pointer that
 * onEnable sets. While voices exist, sync sends them changed settings and reap releases those that
 * have ended. Disabling or destroying the source releases its voices before detaching, whereas
 * systemGone only forgets their ids.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace engine {

void AudioSource::describe(TypeBuilder<AudioSource>& type) {
    type.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatial", &AudioSource::spatial)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .operation("play", &AudioSource::playOperation)
        .operation("pause", &AudioSource::pause)
        .operation("unPause", &AudioSource::unPause)
        .operation("stop", &AudioSource::stop);
}

AudioSource::~AudioSource() {
    if (m_system) {
        releaseAll();
        m_system->detach(*this);
    }
}

void AudioSource::onEnable() {
    m_system = runtime().system<AudioSystem>();
    // Comes before the start on awake, because play refuses to work without a system.
    if (m_system) m_system->attach(*this);
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    if (!m_system) return;
    releaseAll();
    m_system->detach(*this);
    m_system = nullptr;
}

void AudioSource::systemGone() {
    m_system = nullptr;
    m_main = 0;
    m_oneShots.clear();
}

// Callers must have checked m_system, which is used here without a test.
void AudioSource::releaseAll() {
    m_system->releaseVoice(m_main);
    m_main = 0;
    m_mainClip.reset();
    for (const OneShot& o : m_oneShots) m_system->releaseVoice(o.voice);
    m_oneShots.clear();
}

// Copies the public fields into clamped values that the voices use, leaving the fields themselves
// alone. A value that is not finite keeps the last good one: volume 1.5 gives 1, and a NaN after
// it still gives 1. The flags stop a bad field from logging again at every sync.
void AudioSource::checkFields() {
    if (std::isfinite(pitch)) {
        m_goodPitch = clamp(pitch, kMinPitch, kMaxPitch);
    } else if (!m_loggedPitch) {
        log::warning(cat("audio source on \"", object().name(), "\": pitch ", pitch, " is not a number; kept ", m_goodPitch));
        m_loggedPitch = true;
    }
    if (std::isfinite(volume)) {
        m_goodVolume = clamp01(volume);
    } else if (!m_loggedVolume) {
        log::warning(cat("audio source on \"", object().name(), "\": volume ", volume, " is not a number; kept ", m_goodVolume));
        m_loggedVolume = true;
    }
}

VoiceParams AudioSource::params(float scale) const {
    VoiceParams p;
    p.gain = clamp01(m_goodVolume * scale);
    p.pitch = m_goodPitch;
    // A source that is not spatial sits at the origin relative to the listener, so moving either
    // object does not change how it sounds.
    p.relative = !spatial;
    p.position = spatial ? transform().position() : Vec3{};
    // Keeps minDistance above 0 and maxDistance no smaller than it: 5 and 3 become 5 and 5, while
    // -2 and 0.5 become 1 and 1.
    p.minDistance = std::isfinite(minDistance) && minDistance > 0.0f ? minDistance : 1.0f;
    p.maxDistance = std::isfinite(maxDistance) && maxDistance >= p.minDistance ? maxDistance : p.minDistance;
    return p;
}

bool AudioSource::play() {
    if (!m_system || !isActiveAndEnabled()) return false;
    // The old voice goes before the clip is tested, so play() with no clip also silences the
    // source.
    m_system->releaseVoice(m_main);
    m_main = 0;
    m_mainClip.reset();
    m_selfPaused = false;
    if (!clip) return false;
    checkFields();
    VoiceParams p = params(1.0f);
    p.loop = loop;
    // While the whole system is paused the voice starts held, and play still reports success.
    m_main = m_system->startVoice(clip, p, m_system->paused());
    if (m_main == 0) return false;
    m_mainClip = clip;
    m_everPlayed = true;
    // Remembered so that sync can tell whether anything has changed since the start.
    m_pushed = p;
    m_pushedPose = transform().poseVersion();
    return true;
}

// Acts on the main voice only; one-shots carry on.
void AudioSource::pause() {
    if (!m_system || m_main == 0) return;
    m_selfPaused = true;
    m_system->setVoicePaused(m_main, true);
}

void AudioSource::unPause() {
    // Only a pause made by pause() is undone here.
    if (!m_system || m_main == 0 || !m_selfPaused) return;
    m_selfPaused = false;
    m_system->setVoicePaused(m_main, false);
}

// Ends the one-shots as well as the main voice.
void AudioSource::stop() {
    if (m_system) releaseAll();
}

bool AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
    // Unlike play, a one-shot asked for while the system is paused is dropped, not held.
    if (!m_system || !isActiveAndEnabled() || !oneShot || m_system->paused()) return false;
    if (!std::isfinite(volumeScale)) {
        log::warning(cat("audio source on \"", object().name(), "\": one-shot volume ", volumeScale,
                         " is not a number; played at 1"));
        volumeScale = 1.0f;
    }
    checkFields();
    const float scale = clamp01(volumeScale);
    const AudioSystem::VoiceId v = m_system->startVoice(oneShot, params(scale), false);
    if (v == 0) return false;
    m_oneShots.push_back(OneShot{v, scale});
    m_everPlayed = true;
    return true;
}

bool AudioSource::isPlaying() const {
    if (!m_system || m_main == 0 || m_selfPaused) return false;
    return m_system->voiceActive(m_main);
}

AudioSource* AudioSource::playClipAtPoint(Scene& scene, const AudioClipRef& sound, Vec3 position, float volume) {
    if (!sound) return nullptr;
    SceneObject& holder = scene.createObject("One shot audio");
    holder.transform().setPosition(position);
    AudioSource* source = holder.addComponent<AudioSource>();
    // Lets reap report this source as finished once its sound has ended.
    source->m_temporary = true;
    source->clip = sound;
    source->volume = volume;
    // A held start would sound long after the moment it belonged to.
    const bool heldByPause = source->m_system && source->m_system->paused();
    if (heldByPause || !source->play()) scene.destroy(holder);
    return source;
}

void AudioSource::sync(AudioSystem& system) {
    if (m_main != 0 && m_mainClip != clip) {
        // A new clip replaces the old one; it starts on the next play().
        system.releaseVoice(m_main);
        m_main = 0;
        m_mainClip.reset();
    }
    if (m_main == 0 && m_oneShots.empty()) return;
    checkFields();
    const std::uint64_t pose = transform().poseVersion();
    VoiceParams p = params(1.0f);
    p.loop = loop;
    // Movement counts only for a spatial source, so carrying a non-spatial one around sends no
    // updates.
    const bool changed = p.gain != m_pushed.gain || p.pitch != m_pushed.pitch || p.loop != m_pushed.loop ||
                         p.relative != m_pushed.relative || p.minDistance != m_pushed.minDistance ||
                         p.maxDistance != m_pushed.maxDistance || (spatial && pose != m_pushedPose);
    if (!changed) return;
    m_pushed = p;
    m_pushedPose = pose;
    if (m_main != 0) system.updateVoice(m_main, p);
    for (const OneShot& o : m_oneShots) {
        // One-shots share the source's pitch and placement but never loop, and each keeps its own
        // scale: volume 0.5 with scale 0.4 gives a gain of 0.2.
        VoiceParams q = p;
        q.loop = false;
        q.gain = clamp01(m_goodVolume * o.scale);
        system.updateVoice(o.voice, q);
    }
}

bool AudioSource::reap(AudioSystem& system) {
    std::erase_if(m_oneShots, [&](const OneShot& o) {
        if (system.voiceActive(o.voice)) return false;
        system.releaseVoice(o.voice);
        return true;
    });
    // A voice held by pause() is kept whatever voiceActive says, so that unPause still has
    // something to resume.
    if (m_main != 0 && !m_selfPaused && !system.voiceActive(m_main)) {
        system.releaseVoice(m_main);
        m_main = 0;
        m_mainClip.reset();
    }
    // True only for a temporary source with nothing left to play; m_everPlayed keeps one that has
    // not started yet from counting as finished.
    return m_temporary && m_everPlayed && m_main == 0 && m_oneShots.empty();
}

} // namespace engine
