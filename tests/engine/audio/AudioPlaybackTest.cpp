#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/engine/audio/AudioTestUtil.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using engine::AudioSource;

constexpr int kRate = 44100;

engine::AudioClipRef tone(float hz, float seconds) {
    engine::ToneSpec spec;
    spec.frequency = hz;
    spec.seconds = seconds;
    spec.volume = 0.5f;
    return engine::synthTone(spec, "tone");
}

// A headless runtime with sound mixed into the loopback device, 20 ms frames, and a listener at
// the origin looking along +Z. Everything mixed is kept in captured().
class AudioPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioOptions options;
        options.device = engine::AudioDeviceChoice::Loopback;
        options.capture = true;
        audio = &h.runtime().addSystem(std::make_unique<engine::AudioSystem>(options));
        ASSERT_TRUE(audio->hasDevice());
        h.load([&](engine::Scene& s) {
            listener = s.createObject("Camera").addComponent<engine::AudioListener>();
            source = s.createObject("Rifle").addComponent<AudioSource>();
        });
    }

    /// Runs frames and returns what was mixed during them.
    std::vector<float> run(int frames) {
        audio->clearCaptured();
        h.frames(frames);
        return audio->captured();
    }

    test::Headless h;
    engine::AudioSystem* audio = nullptr;
    engine::AudioListener* listener = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioPlayback, PlaysAtTheSourcePitchAndFollowsPitchChangesFrameByFrame) {
    source->clip = tone(440.0f, 2.0f);
    source->loop = true;
    ASSERT_TRUE(source->play());
    EXPECT_NEAR(audiotest::frequency(run(25), 2, kRate, 2000), 440.0, 4.0);
    source->pitch = 0.5f; // as the rifle writes it under bullet time
    h.frames(1);
    EXPECT_NEAR(audiotest::frequency(run(25), 2, kRate, 2000), 220.0, 3.0);
    source->pitch = 1.5f;
    h.frames(1);
    EXPECT_NEAR(audiotest::frequency(run(25), 2, kRate, 2000), 660.0, 6.0);
}

TEST_F(AudioPlayback, ClipEndsAtItsLengthOverPitchAndLoopsKeepGoing) {
    source->clip = tone(440.0f, 0.2f);
    source->pitch = 0.5f;
    ASSERT_TRUE(source->play());
    h.frames(15); // 0.3 s: still sounding at half speed
    EXPECT_TRUE(source->isPlaying());
    h.frames(12);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(audiotest::rms(run(5), 2, 0, 4000), 1e-4);

    source->loop = true;
    source->play();
    h.frames(60);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlayback, PauseHoldsTheMainClipAndOneShotsOverlapAndFinish) {
    source->clip = tone(440.0f, 1.0f);
    source->play();
    h.frames(5);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(audiotest::rms(run(5), 2, 0, 4000), 1e-4);
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(audiotest::rms(run(5), 2, 0, 4000), 0.05);

    source->stop();
    const auto shot = tone(880.0f, 0.1f);
    ASSERT_TRUE(source->playOneShot(shot));
    ASSERT_TRUE(source->playOneShot(shot, 0.5f));
    EXPECT_EQ(source->oneShotCount(), 2);
    EXPECT_FALSE(source->isPlaying()); // one-shots are not the main clip
    EXPECT_NEAR(audiotest::frequency(run(4), 2, kRate, 500), 880.0, 10.0);
    h.frames(4);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_EQ(audio->activeVoices(), 0);
}

TEST_F(AudioPlayback, GlobalPauseSilencesEverythingAndResumesWithoutStaleEffects) {
    source->clip = tone(440.0f, 1.0f);
    source->loop = true;
    source->play();
    source->playOneShot(tone(660.0f, 0.5f));
    h.frames(2);
    audio->setPaused(true);
    EXPECT_LT(audiotest::rms(run(10), 2, 0, 8000), 1e-4);
    EXPECT_TRUE(source->isPlaying()); // held, not stopped
    EXPECT_EQ(source->oneShotCount(), 1);

    EXPECT_FALSE(source->playOneShot(tone(990.0f, 0.2f)));
    ASSERT_NE(AudioSource::playClipAtPoint(h.scene(), tone(990.0f, 0.2f), {0, 0, 2}), nullptr);
    h.frames(1); // dropped: its object is gone at the end of the frame
    EXPECT_EQ(h.scene().findByName("One shot audio"), nullptr);

    audio->setPaused(false);
    const auto after = run(10);
    EXPECT_GT(audiotest::rms(after, 2, 0, 8000), 0.05);
    EXPECT_EQ(source->oneShotCount(), 1); // the paused one-shot carries on

    // Started during the pause: heard once the pause lifts.
    source->stop();
    audio->setPaused(true);
    source->play();
    EXPECT_LT(audiotest::rms(run(5), 2, 0, 4000), 1e-4);
    audio->setPaused(false);
    EXPECT_NEAR(audiotest::frequency(run(10), 2, kRate, 500), 440.0, 5.0);
}

TEST_F(AudioPlayback, PointSoundIsLouderNearAndRemovesItselfWhenDone) {
    const auto bang = tone(440.0f, 0.3f);
    AudioSource* nearSound = AudioSource::playClipAtPoint(h.scene(), bang, {0, 0, 1}, 1.0f);
    ASSERT_NE(nearSound, nullptr);
    const double nearLevel = audiotest::rms(run(5), 2, 0, 4000);
    h.frames(15);
    EXPECT_EQ(h.scene().findByName("One shot audio"), nullptr);

    AudioSource::playClipAtPoint(h.scene(), bang, {0, 0, 20}, 1.0f);
    const double farLevel = audiotest::rms(run(5), 2, 0, 4000);
    EXPECT_LT(farLevel, nearLevel * 0.2);
    h.frames(15);

    AudioSource::playClipAtPoint(h.scene(), bang, {0, 0, 1}, 0.25f);
    const double quiet = audiotest::rms(run(5), 2, 0, 4000);
    EXPECT_NEAR(quiet / nearLevel, 0.25, 0.03);
}

// Sound runs on real time: the end-of-mission freeze (0.001) and bullet time slow the game,
// not its sounds. Only a pitch the game writes itself (the rifle's) changes how they play.
TEST_F(AudioPlayback, TheTimeScaleNeitherBendsNorStretchesSound) {
    for (float scale : {0.001f, 0.015f, 0.1f}) {
        SCOPED_TRACE(scale);
        ASSERT_TRUE(h.runtime().clock().setTimeScale(scale));
        source->clip = tone(440.0f, 2.0f);
        source->loop = true;
        source->pitch = 1.0f;
        ASSERT_TRUE(source->play());
        EXPECT_NEAR(audiotest::frequency(run(10), 2, kRate, 2000), 440.0, 4.0);
        source->stop();

        // A 0.1 s point sound is gone after about 0.1 s of real time, frozen game or not.
        ASSERT_NE(AudioSource::playClipAtPoint(h.scene(), tone(880.0f, 0.1f), {0, 0, 1}), nullptr);
        h.frames(3);
        EXPECT_NE(h.scene().findByName("One shot audio"), nullptr);
        h.frames(5);
        EXPECT_EQ(h.scene().findByName("One shot audio"), nullptr);
    }
    h.runtime().clock().setTimeScale(1.0f);
}

TEST_F(AudioPlayback, SoundFollowsTheEnabledListener) {
    source->clip = tone(440.0f, 1.0f);
    source->loop = true;
    source->transform().setPosition({10.0f, 0.0f, 0.0f}); // to the listener's right
    source->play();
    h.frames(1);
    const auto both = run(5);
    // Stereo: interleaved left, right.
    double left = 0, right = 0;
    for (std::size_t i = 0; i + 1 < both.size(); i += 2) {
        left += both[i] * both[i];
        right += both[i + 1] * both[i + 1];
    }
    EXPECT_GT(right, left * 2.0);

    // rms() reads the left channel; the source is on the right, so listen from the other side.
    listener->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    h.frames(1);
    EXPECT_GT(audiotest::rms(run(5), 2, 0, 4000), 0.01);
    listener->setEnabled(false);
    h.frames(1);
    // The device ramps gain changes over one mix; judge what follows.
    EXPECT_LT(audiotest::rms(run(5), 2, 1000, 4000), 1e-4);
    EXPECT_TRUE(h.log().contains("no enabled audio listener"));
    listener->setEnabled(true);
    h.frames(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio->activeVoices(), 1);
    EXPECT_GT(audiotest::rms(run(5), 2, 0, 4000), 0.01);
}

// Bad values never reach the device: the last good value stays, one line per source and field.
TEST_F(AudioPlayback, NonFiniteAndOutOfRangeFieldsAreContained) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    source->clip = tone(440.0f, 2.0f);
    source->loop = true;
    source->play();
    for (int i = 0; i < 3; ++i) {
        source->pitch = i % 2 ? inf : nan;
        source->volume = nan;
        h.frames(1);
    }
    EXPECT_EQ(h.log().count("pitch"), 1);
    EXPECT_EQ(h.log().count("volume"), 1);
    EXPECT_NEAR(audiotest::frequency(run(20), 2, kRate, 500), 440.0, 5.0);
    source->pitch = -3.0f; // clamped to the minimum, still playing
    source->volume = 7.0f;
    h.frames(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->playOneShot(nullptr));
    EXPECT_TRUE(source->playOneShot(tone(220.0f, 0.1f), nan)); // played at volume 1, logged
    EXPECT_TRUE(h.log().contains("one-shot volume"));
    source->clip = nullptr;
    EXPECT_FALSE(source->play());
    EXPECT_FALSE(source->isPlaying());
}

// An object whose position went bad (a physics blow-up) must cost only its own sound: the
// device refuses the position, and that refusal must not fail the next clip given to it.
TEST_F(AudioPlayback, ABrokenPositionDoesNotSpoilTheNextClip) {
    AudioSource* other = h.scene().createObject("Radio").addComponent<AudioSource>();
    // Two voices in the pool, both free again, so the next starts reuse them.
    for (AudioSource* s : {source, other}) {
        s->clip = tone(440.0f, 1.0f);
        s->loop = true;
        ASSERT_TRUE(s->play());
    }
    source->stop();
    other->stop();

    source->transform().setPosition({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
    source->play();
    other->clip = tone(330.0f, 1.0f);
    ASSERT_TRUE(other->play());
    EXPECT_FALSE(h.log().contains("could not be given to the device"));
    source->stop();
    h.frames(1);
    EXPECT_NEAR(audiotest::frequency(run(10), 2, kRate, 500), 330.0, 5.0);
}

// A machine without a sound card that sleeps overnight wakes to one very long frame. The
// loopback device mixes a bounded stretch of it and goes on advancing with later frames.
TEST_F(AudioPlayback, AVeryLongFrameMixesABoundedStretchAndSoundGoesOn) {
    source->clip = tone(440.0f, 2.0f);
    source->loop = true;
    ASSERT_TRUE(source->play());
    audio->clearCaptured();
    h.runtime().step(100000.0f); // some 28 hours
    EXPECT_LE(audio->captured().size(), static_cast<std::size_t>(engine::AudioSystem::kMaxMixSeconds * kRate * 2 + 2));
    EXPECT_GT(audio->captured().size(), 0u);
    ASSERT_TRUE(source->playOneShot(tone(880.0f, 0.1f)));
    h.frames(10); // 0.2 s
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_NEAR(audiotest::frequency(run(10), 2, kRate, 500), 440.0, 5.0);
}

TEST_F(AudioPlayback, PlayOnAwakeAndDisablingStopsTheSource) {
    AudioSource* music = nullptr;
    h.load([&](engine::Scene& s) {
        s.createObject("Camera").addComponent<engine::AudioListener>();
        engine::SceneObject& o = s.createObject("Music");
        o.setActive(false);
        music = o.addComponent<AudioSource>();
        music->clip = tone(330.0f, 1.0f);
        music->loop = true;
    });
    EXPECT_FALSE(music->isPlaying());
    music->object().setActive(true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(audiotest::frequency(run(10), 2, kRate, 500), 330.0, 5.0);
    music->object().setActive(false);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(audio->activeVoices(), 0);
}

TEST(AudioWithoutSystem, SourcesAreSilentAndNeverPlaying) {
    test::Headless h;
    AudioSource* source = nullptr;
    h.load([&](engine::Scene& s) { source = s.createObject("Rifle").addComponent<AudioSource>(); });
    source->clip = tone(440.0f, 0.5f);
    EXPECT_FALSE(source->play());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->playOneShot(source->clip));
    AudioSource::playClipAtPoint(h.scene(), source->clip, {1, 2, 3});
    h.frames(1);
    EXPECT_EQ(h.scene().findByName("One shot audio"), nullptr);
}

TEST(AudioDefaultDevice, FallsBackToLoopbackAndSaysSoOnce) {
    test::Headless h;
    auto& audio = h.runtime().addSystem(std::make_unique<engine::AudioSystem>());
    if (!audio.loopback()) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(h.log().count("mixed into the loopback device"), 1);
    h.frames(3);
    EXPECT_EQ(h.log().count("mixed into the loopback device"), 1);
}

} // namespace
