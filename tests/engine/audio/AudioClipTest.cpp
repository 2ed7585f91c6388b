/*
 * Checks how sound clips come into being: decoded from WAV bytes, synthesised from tone and noise
 * descriptions, or fetched from the clip library by file name or JSON generator description. The
 * decoder tests build their input in memory with wav() and read the outcome from the result's
 * clip, error and warning. The synth tests measure samples with frequency() and rms(), and count
 * log lines through a Capture. The tests on the ClipLibraryTest fixture use the process-wide
 * library, so the fixture points it at the test sounds and puts the old folder back afterwards.
 */
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestUtil.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using audiotest::wav;

TEST(WavDecoder, ReadsEightAndSixteenBitMonoAndStereo) {
    // 8-bit samples are unsigned around 128; 16-bit are signed little-endian.
    const auto mono8 = engine::decodeWav(wav(1, 8, 8000, {128, 255, 0, 192}), "m8");
    ASSERT_TRUE(mono8.clip) << mono8.error;
    // An 8-bit sample v becomes (v - 128) * 256: 255 gives 32512 and 0 gives -32768, so the
    // loudest positive value stops short of 32767.
    EXPECT_EQ(mono8.clip->samples(), (std::vector<std::int16_t>{0, 127 * 256, -128 * 256, 64 * 256}));
    EXPECT_EQ(mono8.clip->sampleRate(), 8000);
    EXPECT_FLOAT_EQ(mono8.clip->length(), 4.0f / 8000.0f);

    const auto stereo16 = engine::decodeWav(wav(2, 16, 22050, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F}), "s16");
    ASSERT_TRUE(stereo16.clip) << stereo16.error;
    EXPECT_EQ(stereo16.clip->channels(), 2);
    // Eight payload bytes make four 16-bit samples; two channels share them, which leaves two
    // frames. samples() stays interleaved.
    EXPECT_EQ(stereo16.clip->frames(), 2u);
    EXPECT_EQ(stereo16.clip->samples(), (std::vector<std::int16_t>{1, -1, -32768, 32767}));

    // A recorder cut off mid-file: the header claims more data than there is.
    const auto cut = engine::decodeWav(wav(1, 16, 8000, {1, 0, 2, 0}, 1, 1000), "cut");
    // The header claims 1000 data bytes but 4 follow. The decoder keeps the two frames that are
    // there and reports the shortfall as a warning, not as an error.
    ASSERT_TRUE(cut.clip);
    EXPECT_EQ(cut.clip->frames(), 2u);
    EXPECT_FALSE(cut.warning.empty());
}

TEST(WavDecoder, RefusesWhatItCannotPlay) {
    auto noFmt = wav(1, 16, 8000, {0, 0});
    noFmt[24] = 'x'; // the "fmt " tag after the 12-byte header and the 12-byte LIST chunk
    const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> cases = {
        {{}, "not a RIFF/WAVE file"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE file"},
        {wav(1, 24, 8000, {0, 0, 0}), "24-bit"},
        {wav(3, 16, 8000, {0, 0, 0, 0, 0, 0}), "3 channels"},
        {wav(1, 16, 0, {0, 0}), "sample rate 0"},
        {wav(1, 16, 8000, {0, 0}, 3), "not PCM"},
        {wav(1, 16, 8000, {}), "no samples"},
        {noFmt, "no format chunk"},
    };
    // The expected text is searched for inside the error, so each case must fail for its own
    // reason while the wording around it stays free.
    for (const auto& [bytes, message] : cases) {
        const auto r = engine::decodeWav(bytes, "bad");
        EXPECT_FALSE(r.clip) << message;
        EXPECT_NE(r.error.find(message), std::string::npos) << r.error;
    }
    auto header = wav(1, 16, 8000, {0, 0});
    // The chunk's tag and size fill bytes 24 to 31, so 40 bytes leave only 8 of the 16 format
    // bytes.
    header.resize(40); // cut inside the format chunk
    EXPECT_FALSE(engine::decodeWav(header, "short").clip);
}

TEST(SoundSynth, TonesHaveTheirFrequencyAndEnvelope) {
    engine::ToneSpec spec;
    spec.frequency = 440.0f;
    spec.seconds = 0.5f;
    spec.sampleRate = 44100;
    // Each 0.1 s ramp lasts 4410 frames, and the closing one starts at 22050 - 4410 = 17640, so
    // frames 10000 to 12000 lie clear of both.
    spec.envelope = {0.1f, 0.0f, 1.0f, 0.1f};
    const auto clip = engine::synthTone(spec, "a4");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 22050u);
    // The copy to float keeps the 16-bit scale, so the rms limits below are out of 32767; a
    // full-scale sine would measure about 23170.
    std::vector<float> f(clip->samples().begin(), clip->samples().end());
    EXPECT_NEAR(audiotest::frequency(f, 1, 44100), 440.0, 1.0);
    // Silent at both ends, full in the middle.
    EXPECT_LT(audiotest::rms(f, 1, 0, 100), 500.0);
    EXPECT_GT(audiotest::rms(f, 1, 10000, 12000), 20000.0);
    EXPECT_LT(audiotest::rms(f, 1, 21950, 22050), 500.0);

    engine::NoiseSpec noise;
    noise.seconds = 0.1f;
    noise.seed = 7;
    const auto a = engine::synthNoise(noise, "n");
    const auto b = engine::synthNoise(noise, "n");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->samples(), b->samples()); // the same seed, the same noise
}

TEST(SoundSynth, OutOfRangeDescriptionsMakeNoClipAndOneLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        engine::ToneSpec spec;
        const char* field;
    };
    // Changes one field of a default spec, so that field alone can cause the refusal. This relies
    // on the defaults being valid.
    auto with = [](auto change) {
        engine::ToneSpec s;
        change(s);
        return s;
    };
    const std::vector<Case> cases = {
        {with([](auto& s) { s.seconds = 0.0f; }), "seconds"},
        {with([&](auto& s) { s.seconds = nan; }), "seconds"},
        {with([](auto& s) { s.frequency = 30000.0f; }), "frequency"},
        {with([&](auto& s) { s.frequency = nan; }), "frequency"},
        {with([](auto& s) { s.volume = 2.0f; }), "volume"},
        {with([](auto& s) { s.sampleRate = 100; }), "sampleRate"},
        {with([](auto& s) { s.envelope.attack = -1.0f; }), "attack"},
        {with([](auto& s) { s.envelope.sustain = 1.5f; }), "sustain"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps earlier errors out of the count.
        engine::log::Capture log;
        EXPECT_FALSE(engine::synthTone(c.spec, "bad")) << c.field;
        EXPECT_EQ(log.count(engine::log::Level::Error), 1) << c.field;
        EXPECT_TRUE(log.contains(c.field)) << c.field;
    }
}

class ClipLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read the old folder before setFolder replaces it, or TearDown has nothing to restore.
        previous = engine::ClipLibrary::global().folder();
        engine::ClipLibrary::global().setFolder(std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/audio");
    }
    void TearDown() override { engine::ClipLibrary::global().setFolder(previous); }
    std::filesystem::path previous;
};

TEST_F(ClipLibraryTest, LoadsFilesAndGeneratorsOnceAndLogsBrokenOnesOnce) {
    auto& library = engine::ClipLibrary::global();
    const auto beep = library.get("beep8.wav");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->sampleRate(), 8000);
    EXPECT_EQ(library.get("beep8.wav"), beep); // cached
    EXPECT_FALSE(beep->generated());

    const auto tone = library.get(R"({"frequency":220,"generate":"tone","seconds":0.25})");
    ASSERT_TRUE(tone);
    EXPECT_TRUE(tone->generated());
    EXPECT_FLOAT_EQ(tone->length(), 0.25f);

    // Three rounds of the same bad requests may log one line each, so the library has to remember
    // failures as well as clips; trying again on every get() would log three.
    engine::log::Capture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(library.get("missing.wav"));
        EXPECT_FALSE(library.get("truncated-header.wav"));
        EXPECT_FALSE(library.get(R"({"generate":"tone","frequency":-5})"));
    }
    EXPECT_EQ(log.count("missing.wav: cannot be opened"), 1);
    EXPECT_EQ(log.count("truncated-header.wav"), 1);
    EXPECT_EQ(log.count("frequency"), 1);
}

TEST(ClipLibraryShape, ChecksGeneratorDescriptions) {
    EXPECT_EQ(engine::ClipLibrary::checkDescription(R"({"generate":"noise","seed":3})"), "");
    EXPECT_NE(engine::ClipLibrary::checkDescription(R"({"generate":"chirp"})"), "");
    EXPECT_NE(engine::ClipLibrary::checkDescription(R"({"generate":"tone","wave":"pulse"})"), "");
    // Members are checked per generator: frequency belongs to a tone, so noise refuses it.
    EXPECT_NE(engine::ClipLibrary::checkDescription(R"({"generate":"noise","frequency":3})"), "");
    EXPECT_NE(engine::ClipLibrary::checkDescription(R"({"generate":"tone","seconds":"long"})"), "");
    EXPECT_NE(engine::ClipLibrary::checkDescription("[1,2"), "");
}

} // namespace
