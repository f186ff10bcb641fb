// Sound through SDL2_mixer. Clips are converted to the device's format on
// their first play and kept while the clip lives. Loops have channels of
// their own, so a burst of effects never cuts the music.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>
#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend final : public AudioBackend {
public:
    // Null (and a warning in the log) when no sound device can be opened;
    // the driver then uses a NullAudioBackend.
    static std::unique_ptr<SdlMixerBackend> open();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    void play(const SoundClipPtr& clip, float gain, float pan) override;
    void startLoop(const SoundClipPtr& clip, float gain) override;
    void stopLoop(const SoundClipPtr& clip) override;
    void stopAll() override;
    // Channels sounding now.
    int playingCount() const;

private:
    SdlMixerBackend(int frequency, unsigned short format, int channels)
        : frequency_(frequency), format_(format), channels_(channels) {}
    struct Converted {
        std::weak_ptr<SoundClip> clip;
        std::vector<uint8_t> samples;  // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const SoundClipPtr& clip);
    void dropDeadClips();

    int frequency_;
    unsigned short format_;
    int channels_;
    std::unordered_map<const SoundClip*, Converted> converted_;
    std::unordered_map<const SoundClip*, int> loopChannels_;
};

}  // namespace engine
