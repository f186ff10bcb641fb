/*
 * Turns the state of one scene's enabled sources into back end calls on each afterUpdate. One-shot
 * plays are found by comparing two counters on the source, loops by comparing the source with
 * loops_. A source being disabled has already left the enabled list, so it reaches the systems of
 * its scene through the static list of live ones instead.
 */
#include "engine/audio/audio_system.h"
#include <algorithm>
#include <vector>
#include "engine/audio/audio_settings.h"
#include "engine/audio/spatial_mix.h"
#include "engine/core/enabled_components.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

namespace {
std::vector<AudioSystem*>& liveSystems() {
    static std::vector<AudioSystem*> systems;
    return systems;
}
}  // namespace

AudioSystem::AudioSystem(Scene& scene, AudioBackend& backend) : scene_(scene), backend_(backend) {
    liveSystems().push_back(this);
}

AudioSystem::~AudioSystem() {
    std::erase(liveSystems(), this);
    scene_.removeSystem(*this);
}

void AudioSystem::pass(AudioSource& source) {
    if (source.loop) {
        followLoop(source, true);
        return;
    }
    // Plays made since the last pass merge: with heardCount_ 3 and playCount_ 5, one sound goes
    // out and both become 5.
    if (source.heardCount_ == source.playCount_) return;
    source.heardCount_ = source.playCount_;
    // isPlaying() also drops a play whose clip would be over by now.
    if (!AudioSettings::soundEnabled || !source.clip || !source.isPlaying()) return;
    if (!takeVoice(*source.clip)) return;
    SpatialMix mix = spatialize(listener_.get(), source.transform().position(), source.volume);
    backend_.play(source.clip, mix.gain, mix.pan);
}

void AudioSystem::followLoop(AudioSource& source, bool enabled) {
    // Keeps the counts level, so clearing `loop` later does not send an old play as a one-shot.
    source.heardCount_ = source.playCount_;
    bool wanted = enabled && AudioSettings::soundEnabled && source.isPlaying() && source.clip;
    auto mine = [&source](const Loop& l) { return l.source.get() == &source; };
    auto it = std::find_if(loops_.begin(), loops_.end(), mine);
    // A changed clip stops the old loop here; resetting `it` lets the new one start below in the
    // same call.
    if (it != loops_.end() && (!wanted || it->clip != source.clip)) {
        backend_.stopLoop(it->clip);
        loops_.erase(it);
        it = loops_.end();
    }
    if (wanted && it == loops_.end()) {
        backend_.startLoop(source.clip, std::clamp(source.volume, 0.0f, 1.0f));
        loops_.push_back({&source, source.clip});
    }
}

bool AudioSystem::takeVoice(const SoundClip& clip) {
    float now = Time::unscaledTime();
    std::vector<float>& ends = voiceEnds_[&clip];
    // With 3 voices and a 0.5 s clip played at 1.0, 1.1 and 1.2, a play at 1.3 is refused; at 1.5
    // the first voice has ended.
    std::erase_if(ends, [now](float end) { return end <= now; });
    if (static_cast<int>(ends.size()) >= voicesPerClip_) return false;
    ends.push_back(now + clip.length);
    return true;
}

void AudioSystem::afterUpdate(float) {
    if (wasEnabled_ && !AudioSettings::soundEnabled) {
        backend_.stopAll();
        voiceEnds_.clear();
        loops_.clear();
    }
    wasEnabled_ = AudioSettings::soundEnabled;
    // A destroyed source takes its loop with it.
    std::erase_if(loops_, [this](const Loop& l) {
        if (l.source) return false;
        backend_.stopLoop(l.clip);
        return true;
    });
    for (AudioSource* s : EnabledComponents<AudioSource>::all())
        if (&s->scene() == &scene_) pass(*s);
}

void AudioSystem::sourceDisabled(AudioSource& source) {
    for (AudioSystem* system : liveSystems()) {
        if (&system->scene_ != &source.scene()) continue;
        if (source.loop)
            system->followLoop(source, false);
        else
            system->pass(source);
    }
}

}  // namespace engine
