/*
 * Turns a text key into a shared audio clip and connects clip fields to scene files. A key
 * starting with a brace is a JSON description that is checked and synthesized; other keys are
 * paths of WAV files. ClipLibrary::get answers from a cache and calls make only for a new key.
 * When a scene is read, prepareClip reduces the JSON value to null or a key string, readClip turns
 * that into a clip, and writeClip later recovers the value from the clip's own key.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/audio/SoundSynth.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace engine {

using nlohmann::json;

namespace {

// These lists decide which members checkObject lets through, so a new member read in make() must
// be added here too, or descriptions using it are refused.
const char* const kToneKeys[] = {"generate", "wave", "frequency", "endFrequency", "seconds", "volume",
                                 "sampleRate", "attack", "decay", "sustain", "release"};
const char* const kNoiseKeys[] = {"generate", "seconds", "volume", "seed", "sampleRate",
                                  "attack", "decay", "sustain", "release"};

template <std::size_t N>
bool known(const std::string& key, const char* const (&list)[N]) {
    for (const char* k : list)
        if (key == k) return true;
    return false;
}

// Returns the first problem found, or an empty string when the description is usable. make()
// relies on it: the typed reads there would throw on a member of the wrong type.
std::string checkObject(const json& j) {
    if (!j.is_object()) return "a generated sound must be a JSON object";
    auto g = j.find("generate");
    if (g == j.end() || !g->is_string()) return "a generated sound needs \"generate\": \"tone\" or \"noise\"";
    const std::string kind = g->get<std::string>();
    if (kind != "tone" && kind != "noise") return cat("unknown generator \"", kind, "\" (tone or noise)");
    for (auto& [k, v] : j.items()) {
        // The permitted members depend on the generator, so "frequency" passes for a tone but is
        // refused for noise.
        if (kind == "tone" ? !known(k, kToneKeys) : !known(k, kNoiseKeys))
            return cat("unknown member \"", k, "\" for a ", kind);
        if (k == "generate") continue;
        if (k == "wave") {
            const std::string w = v.is_string() ? v.get<std::string>() : "";
            if (w != "sine" && w != "square" && w != "triangle" && w != "sawtooth")
                return "\"wave\" must be \"sine\", \"square\", \"triangle\" or \"sawtooth\"";
        } else if (k == "seed" || k == "sampleRate") {
            if (!v.is_number_integer() || v.get<std::int64_t>() < 0) return cat("\"", k, "\" must be a whole number >= 0");
        } else if (!v.is_number()) {
            return cat("\"", k, "\" must be a number");
        }
    }
    return {};
}

// Members left out keep the defaults of Envelope.
Envelope envelopeOf(const json& j) {
    Envelope e;
    e.attack = j.value("attack", e.attack);
    e.decay = j.value("decay", e.decay);
    e.sustain = j.value("sustain", e.sustain);
    e.release = j.value("release", e.release);
    return e;
}

Waveform waveOf(const std::string& w) {
    if (w == "square") return Waveform::Square;
    if (w == "triangle") return Waveform::Triangle;
    if (w == "sawtooth") return Waveform::Sawtooth;
    // Sine needs no test of its own, since checkObject has already refused names other than the
    // four.
    return Waveform::Sine;
}

int rateOf(const json& j, int fallback) {
    // Read as 64 bits and capped before narrowing, so 5000000000 becomes 1000000 and does not
    // overflow the int.
    const std::int64_t r = j.value("sampleRate", static_cast<std::int64_t>(fallback));
    return r > 1000000 ? 1000000 : static_cast<int>(r);
}

} // namespace

ClipLibrary& ClipLibrary::global() {
    static ClipLibrary library;
    return library;
}

ClipLibrary::ClipLibrary() {
    if (const char* dir = std::getenv("SNIPER_ASSETS_DIR"); dir && *dir) m_folder = dir;
}

void ClipLibrary::setFolder(std::filesystem::path folder) {
    m_folder = std::move(folder);
    // The same relative key may name another file in the new folder, so cached clips are dropped.
    // Fields that already hold a clip keep it.
    m_cache.clear();
}

std::string ClipLibrary::checkDescription(std::string_view text) {
    // The last argument turns exceptions off; bad text comes back as a discarded value instead.
    const json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return "not valid JSON";
    return checkObject(j);
}

AudioClipRef ClipLibrary::get(std::string_view key) {
    if (key.empty()) return nullptr;
    if (auto it = m_cache.find(key); it != m_cache.end()) return it->second;
    AudioClipRef clip = make(std::string(key));
    // Failures are cached as null too, so a missing file is read and logged once, and is not tried
    // again until setFolder clears the cache.
    m_cache.emplace(std::string(key), clip);
    return clip;
}

AudioClipRef ClipLibrary::make(const std::string& key) {
    // The key must not be empty, which get() ensures before calling. The brace has to be the very
    // first character; with a space before it the text would be taken for a path.
    if (key.front() == '{') {
        const json j = json::parse(key, nullptr, false);
        if (j.is_discarded()) {
            log::error(cat("sound ", key, ": not valid JSON; no clip made"));
            return nullptr;
        }
        if (std::string problem = checkObject(j); !problem.empty()) {
            log::error(cat("sound ", key, ": ", problem, "; no clip made"));
            return nullptr;
        }
        const std::string name = j.value("generate", std::string("tone"));
        if (name == "noise") {
            NoiseSpec spec;
            // Each default in the spec doubles as the fallback, so a member left out keeps it.
            spec.seconds = j.value("seconds", spec.seconds);
            spec.volume = j.value("volume", spec.volume);
            spec.seed = j.value("seed", spec.seed);
            spec.sampleRate = rateOf(j, spec.sampleRate);
            spec.envelope = envelopeOf(j);
            return synthNoise(spec, name, key);
        }
        ToneSpec spec;
        spec.wave = waveOf(j.value("wave", std::string("sine")));
        spec.frequency = j.value("frequency", spec.frequency);
        spec.endFrequency = j.value("endFrequency", spec.endFrequency);
        spec.seconds = j.value("seconds", spec.seconds);
        spec.volume = j.value("volume", spec.volume);
        spec.sampleRate = rateOf(j, spec.sampleRate);
        spec.envelope = envelopeOf(j);
        return synthTone(spec, name, key);
    }
    // A key such as "fx/hit.wav" is looked up under m_folder, while the loader also receives the
    // key as written, without the folder.
    const std::filesystem::path path = std::filesystem::path(key).is_absolute() ? std::filesystem::path(key) : m_folder / key;
    WavResult result = loadWavFile(path, key);
    if (!result.clip) {
        log::error(cat("sound file ", path.string(), ": ", result.error, "; it plays as silence"));
        return nullptr;
    }
    if (!result.warning.empty()) log::warning(cat("sound file ", path.string(), ": ", result.warning));
    return result.clip;
}

// --- scene files -------------------------------------------------------------------------

namespace {

// Rewrites the value in place so that readClip meets only null or a string. Returning false
// rejects the value, while a file that cannot be played only gives a warning.
bool prepareClip(json& value, ParseContext& context) {
    if (value.is_null()) return true;
    if (value.is_string()) {
        const std::string& key = value.get_ref<const std::string&>();
        if (key.empty()) {
            value = nullptr;
            return true;
        }
        // Decoded once here, when the scene file is read; the library says why a file fails,
        // this says which object and field asked for it. The scene still loads.
        if (!ClipLibrary::global().get(key)) context.warning(cat("sound \"", key, "\" cannot be played; the field stays empty"));
        return true;
    }
    // The dump has sorted members and no spaces, so {"seconds": 1, "generate": "tone"} becomes
    // {"generate":"tone","seconds":1} whatever order it was written in. It starts with a brace, so
    // make() recognizes it as a description.
    if (value.is_object()) {
        if (std::string problem = checkObject(value); !problem.empty()) {
            context.error(problem);
            return false;
        }
        // The canonical text is the cache key, so equal descriptions share one clip.
        value = value.dump();
        return true;
    }
    context.error(cat("expected a sound file path, a generated sound object or null, found ", value.type_name()));
    return false;
}

void readClip(const json& value, void* field, BuildContext&) {
    auto& clip = *static_cast<AudioClipRef*>(field);
    // A file was already loaded by prepareClip and comes from the cache here; a generated sound is
    // synthesized on the first read of its key.
    clip = value.is_string() ? ClipLibrary::global().get(value.get<std::string>()) : nullptr;
}

void writeClip(const void* field, DumpContext&, json& out) {
    const auto& clip = *static_cast<const AudioClipRef*>(field);
    // Reverses prepareClip: a generated clip's key is parsed back into an object, so the scene
    // file holds readable JSON and not a quoted string.
    if (!clip || clip->key().empty()) out = nullptr;
    else if (clip->generated()) out = json::parse(clip->key(), nullptr, false);
    else out = clip->key();
}

void copyClip(const void* from, void* to, CopyContext&) {
    *static_cast<AudioClipRef*>(to) = *static_cast<const AudioClipRef*>(from);
}

bool equalClips(const void* a, const void* b) {
    // Compares which clip is shared, not the samples. That is enough because the cache gives equal
    // keys the same clip.
    return *static_cast<const AudioClipRef*>(a) == *static_cast<const AudioClipRef*>(b);
}

} // namespace

const FieldType& FieldCodec<AudioClipRef>::type() {
    // The functions receive untyped pointers and cast them, so this entry must only be used for
    // fields that are an AudioClipRef.
    static const FieldType t{"sound clip", &prepareClip, &readClip, &writeClip, &copyClip, &equalClips};
    return t;
}

} // namespace engine
