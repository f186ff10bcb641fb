// Feeds arbitrary bytes to the WAV reader. Whatever the bytes, it must
// answer with a clip whose length matches its samples, or with what is
// wrong, without a crash, hang or leak.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "engine/serial/wav_sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    engine::SoundClipPtr clip =
        engine::serial::decodeWav(std::string(reinterpret_cast<const char*>(data), size), "fuzz.wav", problem);
    if (!clip) {
        if (problem.empty()) std::abort();
        return 0;
    }
    if (clip->sampleRate <= 0) std::abort();
    const double seconds = static_cast<double>(clip->samples.size()) / clip->sampleRate;
    if (!std::isfinite(clip->length) || std::abs(clip->length - seconds) > 1e-3 * (1 + seconds)) std::abort();
    return 0;
}
