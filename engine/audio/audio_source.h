// A sound placed in the world. play() starts its clip; isPlaying() is true
// until the clip's length has passed. A looping source (background music)
// plays until stop() and is heard centred at its own volume wherever it
// stands. The audio back end makes it heard.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/component.h"
#include "engine/core/enabled_components.h"

namespace engine {

struct SoundClip {
    std::string name;
    float length = 0;              // seconds
    std::vector<int16_t> samples;  // mono, at `sampleRate`
    int sampleRate = 22050;
    void* backendHandle = nullptr;  // owned by the audio back end
};
using SoundClipPtr = std::shared_ptr<SoundClip>;

class AudioSource : public Component, public EnabledListed<AudioSource> {
    ENGINE_COMPONENT(AudioSource)
public:
    SoundClipPtr clip;
    float volume = 1;
    bool playOnAwake = false;
    bool loop = false;
    template <class V>
    void fields(V& v) {
        v("clip", clip);
        v("volume", volume);
        v("playOnAwake", playOnAwake);
        v("loop", loop);
    }
    void awake() override {
        if (playOnAwake) play();
    }
    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const;
    float startTime() const { return startTime_; }
    // Counts plays, so the back end can tell a new play from an old one.
    unsigned playCount() const { return playCount_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    bool playing_ = false;
    float startTime_ = 0;
    unsigned playCount_ = 0;
    unsigned heardCount_ = 0;  // the plays an AudioSystem has passed on
};

}  // namespace engine
