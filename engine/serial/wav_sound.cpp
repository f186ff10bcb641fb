/*
 * Turns the bytes of a WAV file into a mono clip. decodeWav() walks the chunks and notes the
 * format, the data range and the fact count, so these may come in any order. formatProblem() must
 * then accept the format before a decoder runs, because the decoders divide by its fields and
 * index by them without checking again. Both decoders give interleaved 16-bit frames, which
 * decodeWav() averages down to one channel.
 */
#include "engine/serial/wav_sound.h"
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::serial {

namespace {

constexpr uint32_t FORMAT_PCM = 1;
constexpr uint32_t FORMAT_IMA_ADPCM = 0x11;

// Reads `size` bytes, at most 4, as a little-endian number by starting from the last: 34 12 gives
// 0x1234. The cast to uint8_t keeps bytes from 0x80 up from being sign-extended. The caller makes
// sure the range lies inside `b`.
uint32_t le(const std::string& b, size_t at, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

struct Format {
    uint32_t tag = 0, channels = 0, rate = 0, bits = 0, blockAlign = 0;
    std::optional<uint32_t> samplesPerBlock;  // from the ADPCM extension, where present
};

// Where the samples lie in the file's bytes. `size` is already limited to what the file holds, so
// decoders can read all of it even when `cut` is set.
struct Data {
    size_t at = 0, size = 0;
    bool cut = false;  // the chunk claims more bytes than the file holds
};

// Interleaved frames as signed 16-bit values, `channels` to a frame.
using Frames = std::vector<int16_t>;

// Bytes after the last whole frame are dropped by the integer division. 16-bit samples are signed
// already; 8-bit ones are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes
// 32512.
Frames decodePcm(const std::string& b, const Format& format, const Data& data) {
    size_t bytesPerSample = format.bits / 8;
    size_t frames = data.size / (bytesPerSample * format.channels);
    Frames out(frames * format.channels);
    for (size_t i = 0; i < out.size(); ++i) {
        size_t at = data.at + i * bytesPerSample;
        out[i] = format.bits == 16 ? static_cast<int16_t>(le(b, at, 2))
                                   : static_cast<int16_t>((static_cast<int>(le(b, at, 1)) - 128) * 256);
    }
    return out;
}

// IMA ADPCM: each block starts, per channel, with the first sample and the
// step index in the clear; after that every 4-bit code moves the sample by
// a step that grows and shrinks with the codes. Channels take turns by
// 4-byte groups (8 codes), low nibble first.
constexpr std::array<int, 89> IMA_STEPS = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr std::array<int, 8> IMA_INDEX_MOVES = {-1, -1, -1, -1, 2, 4, 6, 8};

// Decoder state of one channel, carried from code to code and set afresh by each block header.
// `index` must be within 0..88 before next() is called, which then keeps it there.
struct ImaChannel {
    int sample = 0, index = 0;
    int16_t next(unsigned code) {
        int step = IMA_STEPS[static_cast<size_t>(index)];
        // Bits 4, 2 and 1 add a whole, a half and a quarter step to a base of an eighth; bit 8
        // makes the move negative. From sample 0 and index 0, code 7 has step 7 and moves by 0 + 7
        // + 3 + 1 = 11, and the index goes to 8, where the step is 16.
        int diff = step >> 3;
        if (code & 4) diff += step;
        if (code & 2) diff += step >> 1;
        if (code & 1) diff += step >> 2;
        sample = std::clamp(code & 8 ? sample - diff : sample + diff, -32768, 32767);
        index = std::clamp(index + IMA_INDEX_MOVES[code & 7], 0, 88);
        return static_cast<int16_t>(sample);
    }
};

std::optional<Frames> decodeImaAdpcm(const std::string& b, const Format& format, const Data& data,
                                     std::optional<uint32_t> factFrames, std::string& problem) {
    const size_t channels = format.channels, block = format.blockAlign, header = 4 * channels;
    // Each data byte holds two codes, and the header adds one frame: a mono block of 256 bytes
    // gives 252 * 2 + 1 = 505 frames, as does a stereo block of 512.
    const size_t perBlock = (block - header) * 2 / channels + 1;
    Frames out;
    out.reserve((data.size / block + 1) * perBlock * channels);
    std::vector<ImaChannel> state(channels);
    size_t index = 0;
    for (size_t start = 0; start < data.size; start += block, ++index) {
        const size_t at = data.at + start, size = std::min(block, data.size - start);
        auto where = [&] {
            return "IMA ADPCM block " + std::to_string(index) + " (at byte " + std::to_string(at) + ")";
        };
        // Only the last block can be shorter than the others. Without a full header there is no
        // starting sample or index, so the whole sound is refused.
        if (size < header) {
            problem = where() + " is cut short: " + std::to_string(size) + " bytes, its header alone takes " +
                      std::to_string(header);
            return std::nullopt;
        }
        for (size_t c = 0; c < channels; ++c) {
            state[c].sample = static_cast<int16_t>(le(b, at + 4 * c, 2));
            state[c].index = static_cast<int>(le(b, at + 4 * c + 2, 1));
            // The index comes straight from the file and would read past the end of IMA_STEPS if
            // it were larger.
            if (state[c].index > 88) {
                problem = where() + ": step index " + std::to_string(state[c].index) + " of channel " +
                          std::to_string(c) + " is out of range 0..88";
                return std::nullopt;
            }
        }
        // The header samples are themselves the block's first frame, not just a starting point for
        // the codes.
        for (size_t c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(state[c].sample));
        // Only whole groups of every channel make frames; a shorter last
        // block (allowed) ends at its last whole group.
        const size_t group = 4 * channels;
        const size_t groups = (size - header) / group;
        for (size_t g = 0; g < groups; ++g) {
            size_t first = out.size();
            out.resize(first + 8 * channels);
            for (size_t c = 0; c < channels; ++c)
                for (size_t k = 0; k < 8; ++k) {
                    // `k / 2` picks the byte within the channel's 4 and `k % 2` the nibble. In
                    // stereo, code 3 of channel 1 is the high nibble of the group's byte 5 and
                    // lands at first + 7.
                    unsigned byte = static_cast<uint8_t>(b[at + header + g * group + 4 * c + k / 2]);
                    out[first + k * channels + c] = state[c].next(k % 2 ? byte >> 4 : byte & 15);
                }
        }
    }
    const size_t frames = out.size() / channels;
    // The fact count is per channel, like `frames`. Refusing a larger count here also means that
    // the resize at the end can only shorten the sound, never pad it with silence.
    if (factFrames && *factFrames > frames) {
        problem = "the IMA ADPCM data is cut short: the fact chunk promises " + std::to_string(*factFrames) +
                  " samples, the blocks hold " + std::to_string(frames);
        return std::nullopt;
    }
    // A cut that falls between two blocks decodes without trouble, so without a fact chunk this
    // flag is the only sign of it.
    if (data.cut) {
        problem = "the IMA ADPCM data is cut short: the data chunk runs past the end of the file";
        return std::nullopt;
    }
    // The last block is padded to its full size; the fact chunk says where the sound ends.
    if (factFrames) out.resize(*factFrames * channels);
    return out;
}

// Empty when the decoders can take the format. The channel count is checked before the ADPCM sizes
// are worked out, since those divide by it.
std::string formatProblem(const Format& f) {
    if (f.tag != FORMAT_PCM && f.tag != FORMAT_IMA_ADPCM)
        return "unsupported WAV encoding " + std::to_string(f.tag) + ": want PCM (1) or IMA ADPCM (17)";
    if (f.channels < 1 || f.channels > 2 || f.rate == 0 || f.rate > 192000)
        return "unsupported WAV format: want 1 or 2 channels at 1 to 192000 samples a second";
    if (f.tag == FORMAT_PCM) return f.bits == 8 || f.bits == 16 ? "" : "unsupported WAV format: want PCM 8 or 16 bit";
    if (f.bits != 4) return "unsupported IMA ADPCM format: " + std::to_string(f.bits) + " bits a sample, want 4";
    const uint32_t header = 4 * f.channels;
    // The first test keeps the unsigned subtraction from wrapping. A group is as long as the
    // header, so in stereo 512 bytes fit (504 is 63 groups of 8) while 256 + 4 do not.
    if (f.blockAlign <= header || (f.blockAlign - header) % header != 0)
        return "IMA ADPCM block size " + std::to_string(f.blockAlign) + " does not hold a header and whole groups of " +
               std::to_string(header) + " bytes";
    const uint32_t perBlock = (f.blockAlign - header) * 2 / f.channels + 1;
    if (f.samplesPerBlock && *f.samplesPerBlock != perBlock)
        return "IMA ADPCM fmt chunk says " + std::to_string(*f.samplesPerBlock) + " samples a block, but a block of " +
               std::to_string(f.blockAlign) + " bytes holds " + std::to_string(perBlock);
    return "";
}

}  // namespace

SoundClipPtr decodeWav(const std::string& b, const std::string& name, std::string& problem) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        problem = "not a WAV file (no RIFF/WAVE header)";
        return nullptr;
    }
    std::optional<Format> format;
    std::optional<Data> data;
    std::optional<uint32_t> factFrames;
    // Needing 8 bytes for the chunk header keeps `b.size() - body` from going below zero. If a
    // chunk id occurs twice, the later one wins.
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        size_t declared = le(b, at + 4, 4);
        size_t body = at + 8;
        size_t size = std::min(declared, b.size() - body);
        // A fmt chunk under 16 bytes is passed over, and so ends up reported as missing.
        if (id == "fmt " && size >= 16) {
            // Format lists `bits` before `blockAlign`, the reverse of the file, hence offset 14
            // ahead of 12.
            format = Format{le(b, body, 2),      le(b, body + 2, 2),  le(b, body + 4, 4),
                            le(b, body + 14, 2), le(b, body + 12, 2), std::nullopt};
            if (format->tag == FORMAT_IMA_ADPCM && size >= 20 && le(b, body + 16, 2) >= 2)
                format->samplesPerBlock = le(b, body + 18, 2);
        } else if (id == "fact" && size >= 4) {
            factFrames = le(b, body, 4);
        } else if (id == "data") {
            data = Data{body, size, size < declared};
        }
        // Chunks are padded to an even length that their size does not count: after 5 bytes of
        // body the next chunk starts 6 further on.
        at = body + size + (size & 1);
    }
    if (!format) {
        problem = "the WAV file has no fmt chunk";
        return nullptr;
    }
    // Also clears whatever the caller had in `problem` when the format is fine.
    problem = formatProblem(*format);
    if (!problem.empty()) return nullptr;
    if (!data) {
        problem = "the WAV file has no data chunk";
        return nullptr;
    }
    Frames frames;
    if (format->tag == FORMAT_PCM) {
        frames = decodePcm(b, *format, *data);
    } else {
        auto decoded = decodeImaAdpcm(b, *format, *data, factFrames, problem);
        if (!decoded) return nullptr;
        frames = std::move(*decoded);
    }
    const size_t channels = format->channels, count = frames.size() / channels;
    auto clip = std::make_shared<SoundClip>();
    clip->name = name;
    clip->sampleRate = static_cast<int>(format->rate);
    clip->samples.resize(count);
    for (size_t f = 0; f < count; ++f) {
        int sum = 0;
        for (size_t c = 0; c < channels; ++c) sum += frames[f * channels + c];
        // The divisor is cast to int because dividing by a size_t would turn a negative sum into a
        // huge unsigned one. The average rounds toward zero: -3 / 2 is -1.
        clip->samples[f] = static_cast<int16_t>(sum / static_cast<int>(channels));
    }
    clip->length = static_cast<float>(count) / static_cast<float>(format->rate);
    return clip;
}

}  // namespace engine::serial
