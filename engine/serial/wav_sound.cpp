/*
 * Walks the chunks of a RIFF file held in memory, noting the format and where the sample bytes
 * lie, and decodes only after the walk. The format and data chunks may therefore come in either
 * order, and other chunks are stepped over. A failure sets the problem text and returns null
 * before a clip is made.
 */
#include "engine/serial/wav_sound.h"
#include <algorithm>
#include <cstdint>

namespace engine::serial {

namespace {

// Reads little-endian, highest byte first: bytes 01 02 give 0x0201. The caller keeps at + size
// within b.
uint32_t le(const std::string& b, size_t at, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

struct Format {
    uint32_t channels = 0, rate = 0, bits = 0;
};

}  // namespace

SoundClipPtr decodeWav(const std::string& b, const std::string& name, std::string& problem) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        problem = "not a WAV file (no RIFF/WAVE header)";
        return nullptr;
    }
    Format format;
    size_t dataAt = 0, dataSize = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        size_t size = le(b, at + 4, 4);
        size_t body = at + 8;
        // A chunk claiming more than is left is cut to the bytes present, which keeps later reads
        // inside b.
        size = std::min(size, b.size() - body);
        if (id == "fmt " && size >= 16) {
            if (le(b, body, 2) != 1) {
                problem = "only uncompressed PCM WAV files are supported";
                return nullptr;
            }
            format = {le(b, body + 2, 2), le(b, body + 4, 4), le(b, body + 14, 2)};
        } else if (id == "data") {
            dataAt = body;
            dataSize = size;
        }
        // An odd-sized chunk is followed by a pad byte: size 5 moves on by 6.
        at = body + size + (size & 1);
    }
    if (format.channels < 1 || format.channels > 2 || (format.bits != 8 && format.bits != 16) || format.rate == 0 ||
        format.rate > 192000) {
        problem = "unsupported WAV format: want PCM 8 or 16 bit, 1 or 2 channels";
        return nullptr;
    }
    // Zero can mean "not found" because a chunk body starts at byte 20 or later.
    if (dataAt == 0) {
        problem = "the WAV file has no data chunk";
        return nullptr;
    }
    size_t bytesPerSample = format.bits / 8;
    // Drops an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames.
    size_t frames = dataSize / (bytesPerSample * format.channels);
    auto clip = std::make_shared<SoundClip>();
    clip->name = name;
    clip->sampleRate = static_cast<int>(format.rate);
    clip->samples.resize(frames);
    for (size_t f = 0; f < frames; ++f) {
        int sum = 0;
        for (size_t c = 0; c < format.channels; ++c) {
            size_t at = dataAt + (f * format.channels + c) * bytesPerSample;
            // 8-bit samples are unsigned around 128, so 0 becomes -32768 and 255 becomes 32512;
            // 16-bit ones get their sign from the cast.
            sum +=
                format.bits == 16 ? static_cast<int16_t>(le(b, at, 2)) : (static_cast<int>(le(b, at, 1)) - 128) * 256;
        }
        clip->samples[f] = static_cast<int16_t>(sum / static_cast<int>(format.channels));
    }
    clip->length = static_cast<float>(frames) / static_cast<float>(format.rate);
    return clip;
}

}  // namespace engine::serial
