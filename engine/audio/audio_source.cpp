/*
 * Playing is a flag plus a start time on the unscaled clock; isPlaying() compares them with the
 * clip when asked.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/enabled_components.h"
#include "engine/core/time.h"

namespace engine {

void AudioSource::play() {
    playing_ = true;
    startTime_ = Time::unscaledTime();
    ++playCount_;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (loop) return true;
    // Without a clip the length is 0, so a one-shot counts as over at once.
    float length = clip ? clip->length : 0.0f;
    return Time::unscaledTime() - startTime_ < length;
}

void AudioSource::onEnable() { EnabledComponents<AudioSource>::add(this); }

void AudioSource::onDisable() {
    EnabledComponents<AudioSource>::remove(this);
    AudioSystem::sourceDisabled(*this);
}

}  // namespace engine
