/*
 * Opens an OpenAL device with its context, mixes loopback sound on request and closes both again.
 * A default output that fails at either the device or the context step falls through to the
 * loopback device, and a failure there gives null. The record of the current context is shared by
 * all devices, so makeCurrent and the destructor have to keep it in step with OpenAL.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace engine {

namespace {
// Only one context is current per process; remember which, so switching is rare.
void* g_current = nullptr;

ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* ctx(void* p) { return static_cast<ALCcontext*>(p); }
} // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(AudioDeviceChoice choice, int loopbackRate) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    if (choice == AudioDeviceChoice::Default) {
        if (ALCdevice* device = alcOpenDevice(nullptr)) {
            if (ALCcontext* context = alcCreateContext(device, nullptr)) {
                d->m_device = device;
                d->m_context = context;
                ALCint rate = 0;
                alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
                // The rate is the one the device reports, with 44100 if it reports none;
                // loopbackRate plays no part on this path.
                d->m_rate = rate > 0 ? rate : 44100;
                const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
                d->m_name = name ? name : "default";
                log::info(cat("audio: playing on \"", d->m_name, "\" at ", d->m_rate, " Hz"));
                d->makeCurrent();
                return d;
            }
            alcCloseDevice(device);
        }
        log::info("audio: no sound device could be opened; sound is mixed into the loopback device and not heard");
    }
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        log::error("audio: the OpenAL library has no loopback device; the game runs without sound");
        return nullptr;
    }
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) {
        log::error("audio: the loopback device did not open; the game runs without sound");
        return nullptr;
    }
    if (!alcIsRenderFormatSupportedSOFT(device, loopbackRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        log::error(cat("audio: the loopback device cannot mix stereo floats at ", loopbackRate, " Hz; no sound"));
        alcCloseDevice(device);
        return nullptr;
    }
    // Name and value pairs ended by a 0. Stereo floats are the layout render sizes its buffer for.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, loopbackRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        log::error("audio: no context on the loopback device; the game runs without sound");
        alcCloseDevice(device);
        return nullptr;
    }
    // The handles are stored only now, which is why the failure paths above close the device
    // themselves.
    d->m_device = device;
    d->m_context = context;
    d->m_loopback = true;
    d->m_rate = loopbackRate;
    d->m_name = "loopback";
    d->makeCurrent();
    return d;
}

AudioDevice::~AudioDevice() {
    // The context must stop being current before it is destroyed, and it must go before its
    // device, since OpenAL refuses to close a device that still has contexts. Clearing the record
    // keeps a later context at the same address from being mistaken for the current one.
    if (g_current == m_context) {
        alcMakeContextCurrent(nullptr);
        g_current = nullptr;
    }
    if (m_context) alcDestroyContext(ctx(m_context));
    if (m_device) alcCloseDevice(dev(m_device));
}

void AudioDevice::makeCurrent() {
    if (g_current == m_context) return;
    alcMakeContextCurrent(ctx(m_context));
    g_current = m_context;
}

void AudioDevice::render(int frames, std::vector<float>& out) {
    if (!m_loopback || frames <= 0) return;
    const std::size_t at = out.size();
    // Two floats per frame: 512 frames add 1024 values after whatever the buffer already holds.
    // The mixing call counts frames, not values.
    out.resize(at + static_cast<std::size_t>(frames) * 2);
    alcRenderSamplesSOFT(dev(m_device), out.data() + at, frames);
}

} // namespace engine
