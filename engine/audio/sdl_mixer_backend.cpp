/*
 * Plays clips on SDL2_mixer channels. Samples are converted once to the device's format and held
 * in converted_, keyed by the clip's address, with a weak pointer to tell a living clip from a
 * reused address. Effects take a free channel beyond the reserved ones; a loop takes a reserved
 * one, remembered in loopChannels_ so it can be stopped by clip. A chunk points into its entry's
 * samples, so those must stay in place for as long as a channel plays it.
 */
#include "engine/audio/sdl_mixer_backend.h"
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <cmath>
#include <cstring>
#include "engine/core/log.h"

namespace engine {

namespace {

// Enough voices for a burst of pops; the first LOOP_CHANNELS are kept for
// loops, which the effects' free-channel search never takes.
constexpr int CHANNELS = 16;
constexpr int LOOP_CHANNELS = 2;

// Mix_AllocateChannels(-1) changes nothing and returns the channel count. Mix_GetChunk can still
// name the last chunk of a finished channel, hence the Mix_Playing test.
bool chunkSounding(const Mix_Chunk* chunk) {
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return true;
    return false;
}

void haltChunk(const Mix_Chunk* chunk) {
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_GetChunk(ch) == chunk) Mix_HaltChannel(ch);
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(std::string("No sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(CHANNELS);
    Mix_ReserveChannels(LOOP_CHANNELS);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with other values than those asked for, and chunkFor must convert
    // to the real ones.
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(frequency, format, channels));
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    for (auto& [key, c] : converted_) {
        // A clip can outlive the back end, so its handle is cleared before the chunk it points to
        // is freed.
        if (auto clip = c.clip.lock()) clip->backendHandle = nullptr;
        Mix_FreeChunk(c.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::chunkFor(const SoundClipPtr& clip) {
    auto it = converted_.find(clip.get());
    if (it != converted_.end()) {
        if (it->second.clip.lock() == clip) return it->second.chunk;
        // A dead clip's memory reused by this one: its sound must stop
        // before its samples go.
        haltChunk(it->second.chunk);
        Mix_FreeChunk(it->second.chunk);
        converted_.erase(it);
    }
    dropDeadClips();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, format_, static_cast<Uint8>(channels_), frequency_) <
        0)
        return nullptr;
    Converted c;
    c.clip = clip;
    cvt.len = static_cast<int>(clip->samples.size() * sizeof(int16_t));
    // SDL converts in place, so the buffer needs room for the largest step: 1000 samples make len
    // 2000, and a len_mult of 4 makes 8000 bytes. It is cut to the result's size afterwards.
    c.samples.resize(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(c.samples.data(), clip->samples.data(), static_cast<size_t>(cvt.len));
    cvt.buf = c.samples.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    c.samples.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    c.chunk = Mix_QuickLoad_RAW(c.samples.data(), static_cast<Uint32>(c.samples.size()));
    if (!c.chunk) return nullptr;
    clip->backendHandle = c.chunk;
    Mix_Chunk* chunk = c.chunk;
    // Moving the vector keeps its heap buffer, so the chunk's pointer into the samples stays valid
    // inside the map.
    converted_.emplace(clip.get(), std::move(c));
    return chunk;
}

void SdlMixerBackend::dropDeadClips() {
    for (auto it = converted_.begin(); it != converted_.end();) {
        // A dead clip that still sounds keeps its entry until a later conversion finds it silent.
        if (it->second.clip.expired() && !chunkSounding(it->second.chunk)) {
            Mix_FreeChunk(it->second.chunk);
            it = converted_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlMixerBackend::play(const SoundClipPtr& clip, float gain, float pan) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return;  // every voice busy: this pop goes unheard
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    auto side = [](float keep) { return static_cast<Uint8>(std::lround(255 * keep)); };
    // Only the far side is turned down: pan 0.5 gives left 128 and right 255.
    Mix_SetPanning(channel, side(pan > 0 ? 1 - pan : 1), side(pan < 0 ? 1 + pan : 1));
}

void SdlMixerBackend::startLoop(const SoundClipPtr& clip, float gain) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0 || loopChannels_.contains(clip.get())) return;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    for (int channel = 0; channel < LOOP_CHANNELS; ++channel) {
        if (Mix_Playing(channel)) continue;
        if (Mix_PlayChannel(channel, chunk, -1) < 0) return;
        Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
        loopChannels_[clip.get()] = channel;
        return;
    }
    Log::warning("No free channel for the loop " + clip->name);
}

void SdlMixerBackend::stopLoop(const SoundClipPtr& clip) {
    auto it = loopChannels_.find(clip.get());
    // A clip with no loop running, null included, has no entry and is ignored.
    if (it == loopChannels_.end()) return;
    Mix_HaltChannel(it->second);
    loopChannels_.erase(it);
}

void SdlMixerBackend::stopAll() {
    Mix_HaltChannel(-1);
    loopChannels_.clear();
}

int SdlMixerBackend::playingCount() const { return Mix_Playing(-1); }

}  // namespace engine
