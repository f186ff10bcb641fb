/*
 * Checks how play and stop requests on AudioSources in a scene reach an audio backend. Most tests
 * step a scene with an AudioSystem whose backend just records what it is told, then read those
 * records; a request is normally handed over in the next step, so the order of play, switch and
 * step matters. The mix of gain and pan is also tested by itself, and the last test drives the
 * real SDL mixer.
 */
#include "engine/audio/audio_system.h"
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include "engine/audio/audio_settings.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/audio/spatial_mix.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_audio.h"

namespace engine {
namespace {

using RecordingBackend = test_support::RecordingAudioBackend;

// Each call returns a new clip, and voices are counted per clip, so two beeps do not compete for
// voices. The samples are a sawtooth that climbs from -10000 to 9600 and repeats after 50 samples.
SoundClipPtr beep(float seconds = 0.5f) {
    auto clip = std::make_shared<SoundClip>();
    clip->name = "beep";
    clip->length = seconds;
    clip->samples.resize(static_cast<size_t>(seconds * clip->sampleRate));
    for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
    return clip;
}

class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        scene.addSystem(audio);
    }
    // The switch is static and outlives the fixture, so a test that leaves it off would silence
    // the tests after it.
    void TearDown() override { AudioSettings::soundEnabled = true; }
    AudioSource& source(Vec3 position) {
        auto& go = scene.createGameObject("speaker");
        go.transform().setPosition(position);
        auto& s = go.addComponent<AudioSource>();
        s.clip = beep();
        return s;
    }
    Scene scene;
    RecordingBackend backend;
    AudioSystem audio{scene, backend};
};

TEST_F(AudioSystemTest, EachPlayIsPassedOnOnce) {
    auto& s = source({0, 0, 0});
    scene.step(0.016f);
    EXPECT_TRUE(backend.plays.empty());
    s.play();
    scene.step(0.016f);
    scene.step(0.016f);
    ASSERT_EQ(backend.plays.size(), 1u);
    EXPECT_EQ(backend.plays[0].clip, s.clip);
    s.play();
    scene.step(0.016f);
    EXPECT_EQ(backend.plays.size(), 2u);
}

TEST_F(AudioSystemTest, PlayOnAwakeAndPlaysJustBeforeBeingHiddenAreHeard) {
    auto& go = scene.createGameObject("pop");
    // The object stays inactive until playOnAwake is set, so that activating it is what starts the
    // sound.
    go.setActive(false);
    auto& s = go.addComponent<AudioSource>();
    s.clip = beep();
    s.playOnAwake = true;
    go.setActive(true);
    scene.step(0.016f);
    EXPECT_EQ(backend.plays.size(), 1u);

    s.play();
    go.setActive(false);  // a pooled ball put away in the frame it popped
    // No step has run since play(), so hiding the object must itself hand over the waiting
    // request.
    EXPECT_EQ(backend.plays.size(), 2u);
    go.setActive(true);
    scene.step(0.016f);
    EXPECT_EQ(backend.plays.size(), 2u);
}

TEST_F(AudioSystemTest, SoundOffStopsEverythingAndSkipsPlays) {
    auto& s = source({0, 0, 0});
    AudioSettings::soundEnabled = false;
    s.play();
    scene.step(0.016f);
    EXPECT_TRUE(backend.plays.empty());
    EXPECT_EQ(backend.stops, 1);
    EXPECT_TRUE(s.isPlaying());  // time-based, with or without sound
    AudioSettings::soundEnabled = true;
    scene.step(0.016f);
    // The play asked for while sound was off was dropped, not saved up for later.
    EXPECT_TRUE(backend.plays.empty());
}

TEST_F(AudioSystemTest, AClipSoundsInAFewVoicesAtMost) {
    SoundClipPtr shared = beep(0.1f);
    std::vector<AudioSource*> guns;
    for (int i = 0; i < 5; ++i) {
        guns.push_back(&source({0, 0, 0}));
        guns.back()->clip = shared;
    }
    AudioSource& other = source({0, 0, 0});
    for (AudioSource* g : guns) g->play();
    other.play();
    scene.step(0.016f);
    // The counts below rest on this limit: of five guns sharing a clip three are heard, and the
    // other clip has voices of its own, which makes 3 + 1 = 4 plays.
    ASSERT_EQ(audio.voicesPerClip(), 3);
    EXPECT_EQ(std::count_if(backend.plays.begin(), backend.plays.end(), [&](auto& p) { return p.clip == shared; }), 3);
    EXPECT_EQ(std::count_if(backend.plays.begin(), backend.plays.end(), [&](auto& p) { return p.clip == other.clip; }),
              1);
    // Still sounding: no voice is free yet.
    guns[0]->play();
    scene.step(0.016f);
    EXPECT_EQ(backend.plays.size(), 4u);
    // Once the clip has run out, its voices are free again.
    for (int i = 0; i < 6; ++i) scene.step(0.016f);
    // Seven steps of 0.016 s have passed since the clip began, 0.112 s in all and more than its
    // 0.1 s.
    guns[0]->play();
    scene.step(0.016f);
    EXPECT_EQ(backend.plays.size(), 5u);
}

TEST_F(AudioSystemTest, SoundOffFreesTheVoices) {
    SoundClipPtr shared = beep(2);
    audio.setVoicesPerClip(1);
    auto& a = source({0, 0, 0});
    a.clip = shared;
    a.play();
    scene.step(0.016f);
    AudioSettings::soundEnabled = false;
    // The switch is a plain flag that takes effect in a step; without this one, off and on again
    // would pass unseen and the 2 s clip would keep the single voice.
    scene.step(0.016f);
    AudioSettings::soundEnabled = true;
    a.play();
    scene.step(0.016f);
    EXPECT_EQ(backend.plays.size(), 2u);
}

TEST_F(AudioSystemTest, PlaysAreMixedAroundTheListener) {
    auto& listener = scene.createGameObject("camera");
    audio.setListener(&listener.transform());
    source({-5, 0, 5}).play();
    source({0, 0, 60}).play();
    scene.step(0.016f);
    ASSERT_EQ(backend.plays.size(), 2u);
    // Sorting by pan puts the left speaker first, whichever was passed on first. It stands about 7
    // units away and keeps full gain, while the one 60 units ahead is damped.
    std::sort(backend.plays.begin(), backend.plays.end(), [](auto& a, auto& b) { return a.pan < b.pan; });
    EXPECT_LT(backend.plays[0].pan, -0.4f);
    EXPECT_FLOAT_EQ(backend.plays[0].gain, 1);
    EXPECT_FLOAT_EQ(backend.plays[1].pan, 0);
    EXPECT_NEAR(backend.plays[1].gain, AUDIO_REFERENCE_DISTANCE / 60, 1e-5f);
}

TEST_F(AudioSystemTest, ALoopSoundsUntilStoppedAndComesBackWithTheSound) {
    auto& listener = scene.createGameObject("camera");
    audio.setListener(&listener.transform());
    AudioSource& music = source({0, 0, 80});
    music.loop = true;
    music.volume = 0.3f;
    music.play();
    scene.step(0.016f);
    ASSERT_EQ(backend.looping.size(), 1u);
    // Background: its own volume, centred, however far it stands.
    EXPECT_FLOAT_EQ(backend.plays.back().gain, 0.3f);
    EXPECT_FLOAT_EQ(backend.plays.back().pan, 0);
    // Long past the clip's length it still plays, and is not started again.
    for (int i = 0; i < 60; ++i) scene.step(0.016f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(backend.loopStarts, 1);

    AudioSettings::soundEnabled = false;
    scene.step(0.016f);
    EXPECT_TRUE(backend.looping.empty());
    AudioSettings::soundEnabled = true;
    scene.step(0.016f);
    EXPECT_EQ(backend.looping.size(), 1u);
    // The source itself was never stopped, so the system has to start the loop afresh in the
    // backend.
    EXPECT_EQ(backend.loopStarts, 2);

    music.stop();
    scene.step(0.016f);
    EXPECT_TRUE(backend.looping.empty());
}

TEST_F(AudioSystemTest, ALoopEndsWithItsSource) {
    struct Case {
        const char* name;
        void (*end)(AudioSource&);
    };
    for (Case c : {Case{"disabled", [](AudioSource& s) { s.setEnabled(false); }},
                   Case{"hidden", [](AudioSource& s) { s.gameObject().setActive(false); }},
                   Case{"destroyed", [](AudioSource& s) { s.gameObject().destroy(); }}}) {
        SCOPED_TRACE(c.name);
        AudioSource& music = source({0, 0, 0});
        music.loop = true;
        music.play();
        scene.step(0.016f);
        ASSERT_EQ(backend.looping.size(), 1u);
        c.end(music);
        scene.step(0.016f);
        scene.step(0.016f);
        EXPECT_TRUE(backend.looping.empty());
    }
}

struct MixCase {
    const char* name;
    Vec3 source;
    float volume;
    float gain, pan;
};

class SpatialMixTest : public ::testing::TestWithParam<MixCase> {};

TEST_P(SpatialMixTest, FollowsTheListenersView) {
    Scene scene;
    auto& listener = scene.createGameObject("listener");
    listener.transform().setPosition({0, 0, -10});
    listener.transform().setEulerAngles({0, 90, 0});  // looking along +x: +z is on the left
    const MixCase& c = GetParam();
    SpatialMix mix = spatialize(&listener.transform(), c.source, c.volume);
    EXPECT_NEAR(mix.gain, c.gain, 1e-4f);
    EXPECT_NEAR(mix.pan, c.pan, 1e-4f);
}

// The listener stands at z = -10, so rightFar is 30 units away and its gain is 0.5 times the
// reference distance over 30. The last case shows two limits: volume 2 is cut to a gain of 1, and
// a source at the listener's own place has no direction, so it is centred.
INSTANTIATE_TEST_SUITE_P(
    Places, SpatialMixTest,
    ::testing::Values(MixCase{"ahead", {5, 0, -10}, 1, 1, 0}, MixCase{"left", {0, 0, -5}, 1, 1, -AUDIO_MAX_PAN},
                      MixCase{"rightFar", {0, 0, -40}, 0.5f, 0.5f * AUDIO_REFERENCE_DISTANCE / 30, AUDIO_MAX_PAN},
                      MixCase{"onTheListener", {0, 0, -10}, 2, 1, 0}),
    test_support::CaseName());

TEST(SpatialMix, WithoutAListenerSoundsAreCentred) {
    SpatialMix mix = spatialize(nullptr, {100, 0, 0}, 0.3f);
    EXPECT_FLOAT_EQ(mix.gain, 0.3f);
    EXPECT_FLOAT_EQ(mix.pan, 0);
}

// The real mixer on SDL's silent device, which exists everywhere.
TEST(SdlMixerBackend, PlaysClipsOnTheDummyDevice) {
    // SDL reads the variable when audio is opened, so it is set just around open() and does not
    // leak into later tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = SdlMixerBackend::open();
    unsetenv("SDL_AUDIODRIVER");
    if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
    SoundClipPtr clip = beep(2);
    mixer->play(clip, 1, -0.5f);
    mixer->play(clip, 0.5f, 0.5f);
    EXPECT_EQ(mixer->playingCount(), 2);
    EXPECT_NE(clip->backendHandle, nullptr);
    mixer->stopAll();
    EXPECT_EQ(mixer->playingCount(), 0);
    // A null clip and an empty one are ignored without taking a channel.
    mixer->play(nullptr, 1, 0);
    mixer->play(std::make_shared<SoundClip>(), 1, 0);
    EXPECT_EQ(mixer->playingCount(), 0);
    // A loop keeps its own channel while the effects take every other one.
    SoundClipPtr music = beep(0.2f);
    mixer->startLoop(music, 0.3f);
    mixer->startLoop(music, 0.3f);
    EXPECT_EQ(mixer->playingCount(), 1);
    for (int i = 0; i < 20; ++i) mixer->play(clip, 1, 0);
    mixer->stopLoop(music);
    // The 20 plays outnumber the channels; 14 still sound, and the loop, stopped just above, is no
    // longer in the count.
    EXPECT_EQ(mixer->playingCount(), 14);
    mixer->stopAll();
    mixer.reset();
    // The clip outlives the mixer, so the mixer must clear the handle it left there, or it would
    // dangle.
    EXPECT_EQ(clip->backendHandle, nullptr);
}

}  // namespace
}  // namespace engine
