// An audio back end that keeps every play it is given, for tests that check
// what was heard.
#pragma once
#include <algorithm>
#include <string>
#include <vector>
#include "engine/audio/audio_backend.h"

namespace test_support {

struct RecordingAudioBackend : engine::AudioBackend {
    struct Play {
        engine::SoundClipPtr clip;
        float gain, pan;
    };
    void play(const engine::SoundClipPtr& clip, float gain, float pan) override { plays.push_back({clip, gain, pan}); }
    // A loop counts as a play too, centred; `looping` holds the loops
    // sounding now.
    void startLoop(const engine::SoundClipPtr& clip, float gain) override {
        plays.push_back({clip, gain, 0});
        looping.push_back(clip);
        ++loopStarts;
    }
    void stopLoop(const engine::SoundClipPtr& clip) override { std::erase(looping, clip); }
    void stopAll() override {
        ++stops;
        looping.clear();
    }
    // The clips' names, in the order played.
    std::vector<std::string> clipNames() const {
        std::vector<std::string> names;
        for (const Play& p : plays) names.push_back(p.clip ? p.clip->name : "");
        return names;
    }
    std::vector<Play> plays;
    std::vector<engine::SoundClipPtr> looping;
    int stops = 0;
    int loopStarts = 0;
};

}  // namespace test_support
