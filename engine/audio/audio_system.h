// Makes AudioSources heard: each new play (a change of playCount()) goes to
// the back end once, placed relative to the listener. A source disabled in
// the frame it played is still heard. AudioSettings::soundEnabled off
// silences everything, and plays made meanwhile are skipped, not saved up.
// isPlaying() stays time-based, so headless and windowed runs agree.
// A clip sounds in at most voicesPerClip() voices at once: further plays of
// it are dropped until one ends, so rapid fire neither clips nor takes every
// mixer channel. A looping source sounds while it is playing, enabled and
// the sound is on: switching the sound back on starts it again.
#pragma once
#include <unordered_map>
#include <vector>
#include "engine/audio/audio_backend.h"
#include "engine/core/scene.h"

namespace engine {

class AudioSystem : public System {
public:
    // Must not outlive the scene or the back end; takes itself out of the
    // scene when it goes first.
    AudioSystem(Scene& scene, AudioBackend& backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Usually the camera's transform; none: no panning or distance.
    void setListener(Transform* listener) { listener_ = listener; }
    void afterUpdate(float dt) override;
    int voicesPerClip() const { return voicesPerClip_; }
    void setVoicesPerClip(int voices) { voicesPerClip_ = voices; }

    // Called by AudioSource::onDisable.
    static void sourceDisabled(AudioSource& source);

private:
    void pass(AudioSource& source);
    // Starts or stops the source's loop as its state asks; `enabled` false
    // when the source is being disabled.
    void followLoop(AudioSource& source, bool enabled);
    // True, and the voice counted, when the clip has a free voice now.
    bool takeVoice(const SoundClip& clip);

    Scene& scene_;
    AudioBackend& backend_;
    Ref<Transform> listener_;
    bool wasEnabled_ = true;
    int voicesPerClip_ = 3;
    // Per clip, the unscaled times its sounding voices end.
    std::unordered_map<const SoundClip*, std::vector<float>> voiceEnds_;
    struct Loop {
        Ref<AudioSource> source;
        SoundClipPtr clip;
    };
    std::vector<Loop> loops_;  // the loops sounding on the back end
};

}  // namespace engine
