/*
 * Plays the game's sounds through a fixed-size pool of OpenAL sources and a cache of uploaded clip
 * buffers. A start finds or creates a voice, uploads the clip if its id is not cached yet, and
 * hands back an id that the later calls look up. Each frame has two halves: beginFrame advances a
 * loopback device and lets sources reap finished sounds, then endFrame pushes their current values
 * and places the listener. The owner's pause and the global pause are tracked separately per
 * voice, so lifting one does not undo the other.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Unused clip buffers are given back to the device this often (frames).
constexpr std::uint64_t kPurgeInterval = 600;
// Stereo frames mixed at a time when nobody keeps the result.
constexpr int kScratchFrames = 4096;

// The game's world is left-handed (Z forward); OpenAL's is right-handed.
void toAl(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Negating one axis changes handedness: (1, 2, 3) becomes (1, 2, -3). Positions and directions
    // must both pass through here, or the listener would face away from what it hears.
    out[2] = -v.z;
}
} // namespace

AudioSystem::AudioSystem(AudioOptions options) : m_options(options) {
    m_device = AudioDevice::open(options.device, options.loopbackRate);
    if (!m_device) return;
    m_device->makeCurrent();
    // Gain falls as minDistance / distance between the two limits: with a minDistance of 1 m, a
    // sound 4 m away plays at a quarter of its volume.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(0.0f);
    m_deferred = alIsExtensionPresent("AL_SOFT_deferred_updates") == AL_TRUE;
    m_voices.reserve(static_cast<std::size_t>(std::max(1, options.maxVoices)));
}

AudioSystem::~AudioSystem() {
    // Normally every source has left before the runtime drops its systems; any that has not
    // must not call back into a dead system.
    for (AudioSource* s : m_sources) s->systemGone();
    for (AudioListener* l : m_listeners) l->systemGone();
    if (!m_device) return;
    m_device->makeCurrent();
    // Voices go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source.
    for (Voice& v : m_voices) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    for (auto& [id, b] : m_buffers) alDeleteBuffers(1, &b.buffer);
}

// --- voices ------------------------------------------------------------------------------

AudioSystem::Voice* AudioSystem::voice(VoiceId id) {
    // An id is the slot's index plus one, which leaves 0 for "no voice". It names the slot, not
    // one playing: after a release the same id can be handed out again, so an owner must forget it
    // then.
    if (id == 0 || id > m_voices.size()) return nullptr;
    Voice& v = m_voices[id - 1];
    return v.inUse ? &v : nullptr;
}

unsigned AudioSystem::bufferFor(const AudioClipRef& clip) {
    auto it = m_buffers.find(clip->id());
    if (it != m_buffers.end()) return it->second.buffer;
    // OpenAL keeps an error until it is read: one left by an earlier call (a position the
    // device refused) must not be taken for this upload failing.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip->samples().data(),
                 static_cast<ALsizei>(clip->samples().size() * sizeof(std::int16_t)), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        log::error(cat("audio: clip \"", clip->name(), "\" could not be given to the device"));
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // The cache holds the clip weakly, so it does not keep the samples in memory; purgeBuffers
    // finds the entry once the clip is gone.
    m_buffers.emplace(clip->id(), Buffer{clip, buffer});
    return buffer;
}

void AudioSystem::applyParams(unsigned source, const VoiceParams& p) {
    alSourcef(source, AL_GAIN, p.gain);
    alSourcef(source, AL_PITCH, p.pitch);
    alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, p.relative ? AL_TRUE : AL_FALSE);
    // A relative source at the origin sits exactly on the listener, which is what makes a
    // non-spatial sound ignore distance.
    ALfloat pos[3] = {0, 0, 0};
    if (!p.relative) toAl(p.position, pos);
    alSourcefv(source, AL_POSITION, pos);
    alSourcef(source, AL_REFERENCE_DISTANCE, p.minDistance);
    alSourcef(source, AL_MAX_DISTANCE, p.maxDistance);
}

AudioSystem::VoiceId AudioSystem::startVoice(const AudioClipRef& clip, const VoiceParams& params, bool held) {
    if (!m_device || !clip || clip->frames() == 0) return 0;
    m_device->makeCurrent();
    std::size_t index = m_voices.size();
    for (std::size_t i = 0; i < m_voices.size(); ++i)
        if (!m_voices[i].inUse) {
            index = i;
            break;
        }
    // No free slot: the pool grows by one source, until maxVoices is reached or the device refuses
    // to make more. Both cases count as full.
    if (index == m_voices.size()) {
        ALuint source = 0;
        if (static_cast<int>(m_voices.size()) < m_options.maxVoices) {
            alGetError();
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR) source = 0;
        }
        if (source == 0) {
            if (!m_saidVoicesFull)
                log::warning(cat("audio: all ", m_voices.size(), " voices are busy; sounds are dropped until one ends"));
            m_saidVoicesFull = true;
            return 0;
        }
        Voice fresh;
        fresh.source = source;
        m_voices.push_back(std::move(fresh));
    }
    // The slot is not marked in use yet, so a failed upload leaves it free for the next start.
    const unsigned buffer = bufferFor(clip);
    if (buffer == 0) return 0;
    Voice& v = m_voices[index];
    v.inUse = true;
    v.ownerPaused = false;
    v.heldByPause = held;
    // This reference keeps the clip from expiring while the voice plays, and so keeps purgeBuffers
    // away from the attached buffer.
    v.clip = clip;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    applyParams(v.source, params);
    alSourcePlay(v.source);
    // Pausing only works on a playing source, hence play first. The voice then reads AL_PAUSED,
    // the state setPaused looks for when it resumes held voices.
    if (held) alSourcePause(v.source);
    return static_cast<VoiceId>(index + 1);
}

void AudioSystem::updateVoice(VoiceId id, const VoiceParams& params) {
    if (Voice* v = voice(id)) {
        m_device->makeCurrent();
        applyParams(v->source, params);
    }
}

void AudioSystem::setVoicePaused(VoiceId id, bool paused) {
    Voice* v = voice(id);
    if (!v || v->ownerPaused == paused) return;
    m_device->makeCurrent();
    v->ownerPaused = paused;
    if (paused) {
        // Paused by its owner now; the global pause no longer decides when it resumes.
        v->heldByPause = false;
        ALint state = 0;
        alGetSourcei(v->source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) alSourcePause(v->source);
    } else if (m_paused) {
        // The global pause is still on, so the voice stays silent and is handed over to it;
        // setPaused(false) will start it.
        v->heldByPause = true;
    } else {
        ALint state = 0;
        alGetSourcei(v->source, AL_SOURCE_STATE, &state);
        // Only a paused source is resumed: playing one that has already finished would start it
        // again from the beginning.
        if (state == AL_PAUSED) alSourcePlay(v->source);
    }
}

bool AudioSystem::voiceActive(VoiceId id) {
    Voice* v = voice(id);
    if (!v) return false;
    m_device->makeCurrent();
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

void AudioSystem::releaseVoice(VoiceId id) {
    Voice* v = voice(id);
    if (!v) return;
    m_device->makeCurrent();
    alSourceStop(v->source);
    // Detach the buffer before dropping the clip below, since that may be the last reference and
    // the purge must then be able to delete the buffer.
    alSourcei(v->source, AL_BUFFER, 0);
    v->inUse = false;
    v->ownerPaused = false;
    v->heldByPause = false;
    v->clip.reset();
}

int AudioSystem::activeVoices() const {
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.inUse; }));
}

void AudioSystem::beginBatch() {
    if (!m_device) return;
    m_device->makeCurrent();
    if (m_deferred) alDeferUpdatesSOFT();
}

void AudioSystem::endBatch() {
    if (m_device && m_deferred) alProcessUpdatesSOFT();
}

// --- pause -------------------------------------------------------------------------------

void AudioSystem::setPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    if (!m_device) return;
    m_device->makeCurrent();
    for (Voice& v : m_voices) {
        // A voice its owner paused is left alone both ways, so lifting the global pause does not
        // start it.
        if (!v.inUse || v.ownerPaused) continue;
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) {
            alSourcePause(v.source);
            v.heldByPause = true;
        } else if (!paused && v.heldByPause) {
            if (state == AL_PAUSED) alSourcePlay(v.source);
            v.heldByPause = false;
        }
    }
}

// --- sources and listeners ------------------------------------------------------------------

void AudioSystem::attach(AudioSource& source) {
    if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end()) m_sources.push_back(&source);
}
void AudioSystem::detach(AudioSource& source) {
    // Only a real removal counts; beginFrame compares this number to learn whether its copied list
    // may hold sources that have left.
    if (std::erase(m_sources, &source) > 0) ++m_sourceDetaches;
}
void AudioSystem::attach(AudioListener& listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), &listener) == m_listeners.end())
        m_listeners.push_back(&listener);
}
void AudioSystem::detach(AudioListener& listener) { std::erase(m_listeners, &listener); }

// Expects a device whose context is already current, which endFrame sees to through beginBatch.
void AudioSystem::syncListener() {
    if (m_listeners.empty()) {
        alListenerf(AL_GAIN, 0.0f);
        if (!m_saidNoListener) log::info("audio: no enabled audio listener; the game is silent until one is enabled");
        m_saidNoListener = true;
        return;
    }
    m_saidNoListener = false;
    // The list keeps attach order, so the earliest attached listener wins and the next takes over
    // when it detaches.
    const Transform& t = m_listeners.front()->transform();
    ALfloat pos[3];
    toAl(t.position(), pos);
    ALfloat forward[3], up[3];
    toAl(t.forward(), forward);
    toAl(t.up(), up);
    const ALfloat orientation[6] = {forward[0], forward[1], forward[2], up[0], up[1], up[2]};
    alListenerfv(AL_POSITION, pos);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, m_masterVolume);
}

void AudioSystem::setMasterVolume(float volume) {
    // Infinities also read 1 rather than being clamped; -0.5 gives 0 and 2 gives 1.
    m_masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

// --- frames ------------------------------------------------------------------------------

std::vector<float> AudioSystem::mix(int frames) {
    std::vector<float> out;
    if (m_device && m_device->loopback()) {
        m_device->makeCurrent();
        m_device->render(frames, out);
    }
    return out;
}

void AudioSystem::beginFrame(Runtime& runtime) {
    if (!m_device) return;
    if (m_device->loopback() && m_options.advanceLoopback) {
        const double rate = m_device->sampleRate();
        m_pendingFrames += static_cast<double>(runtime.clock().unscaledDelta()) * rate;
        // Bounded, so the count stays within an int and a long gap is not mixed in full.
        m_pendingFrames = std::min(m_pendingFrames, kMaxMixSeconds * rate);
        int frames = static_cast<int>(m_pendingFrames);
        // The fraction carries over so that rounding does not slow the sound: at 44100 Hz a frame
        // of 0.0167 s is 736.47 sample frames, of which 736 are mixed now and 0.47 waits.
        m_pendingFrames -= frames;
        if (frames > 0) m_device->makeCurrent();
        while (frames > 0) {
            // Without capture the mix is thrown away; small pieces keep that buffer small.
            const int piece = m_options.capture ? frames : std::min(frames, kScratchFrames);
            if (!m_options.capture) m_scratch.clear();
            m_device->render(piece, m_options.capture ? m_captured : m_scratch);
            frames -= piece;
        }
    }
    // A source may remove its object here; iterate over a copy, and look a source up again
    // only once some source has left during the loop (a search per source would cost
    // sources squared every frame).
    std::vector<AudioSource*> sources = m_sources;
    const std::uint64_t detachesBefore = m_sourceDetaches;
    for (AudioSource* s : sources) {
        if (m_sourceDetaches != detachesBefore && std::find(m_sources.begin(), m_sources.end(), s) == m_sources.end())
            continue;
        if (s->reap(*this)) s->scene().destroy(s->object());
    }
}

void AudioSystem::endFrame(Runtime&) {
    if (!m_device) return;
    beginBatch();
    // This walks the live list, so sync must not attach or detach a source.
    for (AudioSource* s : m_sources) s->sync(*this);
    endBatch();
    syncListener();
    if (++m_frames % kPurgeInterval == 0) purgeBuffers();
}

void AudioSystem::purgeBuffers() {
    m_device->makeCurrent();
    for (auto it = m_buffers.begin(); it != m_buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = m_buffers.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
