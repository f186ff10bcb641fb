// Makes AudioSources heard: each new play (a change of playCount()) goes to
// the back end once, placed relative to the listener. A source disabled in
// the frame it played is still heard. AudioSettings::soundEnabled off
// silences everything, and plays made meanwhile are skipped, not saved up.
// isPlaying() stays time-based, so headless and windowed runs agree.
#pragma once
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

    // Called by AudioSource::onDisable.
    static void sourceDisabled(AudioSource& source);

private:
    void pass(AudioSource& source);

    Scene& scene_;
    AudioBackend& backend_;
    Ref<Transform> listener_;
    bool wasEnabled_ = true;
};

}  // namespace engine
