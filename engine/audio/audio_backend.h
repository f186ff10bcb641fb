// Where sounds are made audible: the SDL2_mixer back end with a sound
// device, the null back end without one (headless runs).
#pragma once
#include "engine/audio/audio_source.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // gain 0..1; pan -1 (left) .. 1 (right).
    virtual void play(const SoundClipPtr& clip, float gain, float pan) = 0;
    // Plays the clip over and over, centred, until stopLoop or stopAll; a
    // clip already looping keeps on.
    virtual void startLoop(const SoundClipPtr& clip, float gain) = 0;
    virtual void stopLoop(const SoundClipPtr& clip) = 0;
    virtual void stopAll() = 0;
};

class NullAudioBackend final : public AudioBackend {
public:
    void play(const SoundClipPtr&, float, float) override {}
    void startLoop(const SoundClipPtr&, float) override {}
    void stopLoop(const SoundClipPtr&) override {}
    void stopAll() override {}
};

}  // namespace engine
