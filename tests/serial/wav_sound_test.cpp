// WAV files in the two encodings the game ships: PCM and IMA ADPCM (4 bits a
// sample, in blocks that each start with a sample and a step index).
#include "engine/serial/wav_sound.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using engine::serial::decodeWav;

namespace {

std::string wavLe(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

std::string chunk(const std::string& id, const std::string& body, std::optional<uint32_t> declared = {}) {
    std::string out = id + wavLe(declared.value_or(static_cast<uint32_t>(body.size())), 4) + body;
    return body.size() % 2 ? out + '\0' : out;
}

std::string riff(const std::string& chunks) {
    return "RIFF" + wavLe(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// The fmt chunk of IMA ADPCM at 22050 samples a second; the samples a
// block are written as its extension where given.
std::string adpcmFmt(int channels = 1, int blockAlign = 8, int bits = 4, std::optional<int> samplesPerBlock = {}) {
    const int rate = 22050;
    std::string body = wavLe(0x11, 2) + wavLe(channels, 2) + wavLe(rate, 4) + wavLe(rate * blockAlign / 2, 4) +
                       wavLe(blockAlign, 2) + wavLe(bits, 2);
    if (samplesPerBlock) body += wavLe(2, 2) + wavLe(*samplesPerBlock, 2);
    return chunk("fmt ", body);
}

// One block's header for one channel: the first sample and the step index.
std::string blockHeader(int16_t sample, int index) {
    return wavLe(static_cast<uint16_t>(sample), 2) + static_cast<char>(index) + '\0';
}

// A straightforward IMA ADPCM encoder: each code found by comparing the
// difference with the step bit by bit, the step index following the codes.
const int WAV_TEST_STEPS[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

struct Encoder {
    int sample = 0, index = 0;
    unsigned code(int target) {
        int step = WAV_TEST_STEPS[index];
        int diff = target - sample;
        unsigned c = diff < 0 ? 8 : 0;
        diff = std::abs(diff);
        int moved = step >> 3;
        for (unsigned bit = 4, part = static_cast<unsigned>(step); bit; bit >>= 1, part >>= 1)
            if (diff >= static_cast<int>(part)) {
                c |= bit;
                diff -= static_cast<int>(part);
                moved += static_cast<int>(part);
            }
        sample = std::clamp(c & 8 ? sample - moved : sample + moved, -32768, 32767);
        static const int moves[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
        index = std::clamp(index + moves[c & 7], 0, 88);
        return c;
    }
};

// Mono samples as IMA ADPCM blocks of `blockAlign` bytes, the last one padded.
std::string encodeMono(const std::vector<int16_t>& samples, int blockAlign) {
    const size_t perBlock = static_cast<size_t>(blockAlign - 4) * 2 + 1;
    std::string out;
    Encoder e;
    for (size_t first = 0; first < samples.size(); first += perBlock) {
        e.sample = samples[first];
        out += blockHeader(samples[first], e.index);
        for (size_t k = 1; k < perBlock; k += 2) {
            auto at = [&](size_t i) { return i < samples.size() ? samples[i] : int16_t{0}; };
            unsigned low = e.code(at(first + k)), high = e.code(at(first + k + 1));
            out += static_cast<char>(low | (high << 4));
        }
    }
    return out;
}

TEST(WavSound, ImaAdpcmBlocksDecodeAsTheCodesSay) {
    // Worked by hand from the step table: a step index of 0 means a step of
    // 7, code 7 then adds 7 + 3 + 1 + 0 and moves the index up by 8, and so on.
    struct Case {
        const char* name;
        int channels;
        std::string block;
        std::vector<int16_t> expected;
    };
    const std::string rising = blockHeader(100, 0) + "\x07\xf8\x24\x91";
    const std::vector<Case> cases = {
        {"every code once", 1, rising, {100, 111, 113, 112, 89, 120, 141, 151, 141}},
        {"clamped at the top of the range",
         1,
         blockHeader(32760, 88) + std::string("\xf7\0\0\0", 4),
         {32760, 32767, -28669, -24574, -20850, -17465, -14388, -11590, -9047}},
        // Channels take turns by four bytes; a silent right channel halves the left.
        {"stereo mixed to mono",
         2,
         blockHeader(100, 0) + blockHeader(0, 0) + "\x07\xf8\x24\x91" + std::string(4, '\0'),
         {50, 55, 56, 56, 44, 60, 70, 75, 70}},
    };
    for (const Case& c : cases) {
        std::string problem;
        auto clip = decodeWav(riff(adpcmFmt(c.channels, 8 * c.channels) + chunk("data", c.block)), "s", problem);
        ASSERT_TRUE(clip) << c.name << ": " << problem;
        EXPECT_EQ(clip->samples, c.expected) << c.name;
        EXPECT_EQ(clip->sampleRate, 22050) << c.name;
    }
}

TEST(WavSound, ImaAdpcmFollowsASoundWithinItsError) {
    // A falling tone under a decaying envelope, over many blocks; the fact
    // chunk drops the last block's padding.
    const int rate = 22050, blockAlign = 256;
    std::vector<int16_t> sound(5000);
    double phase = 0;
    for (size_t i = 0; i < sound.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        phase += 2 * M_PI * (900 - 600 * t * 4) / rate;
        sound[i] = static_cast<int16_t>(std::lround(20000 * std::sin(phase) * std::exp(-t * 3)));
    }
    std::string problem;
    auto clip =
        decodeWav(riff(adpcmFmt(1, blockAlign, 4, 505) + chunk("fact", wavLe(static_cast<uint32_t>(sound.size()), 4)) +
                       chunk("data", encodeMono(sound, blockAlign))),
                  "tone", problem);
    ASSERT_TRUE(clip) << problem;
    ASSERT_EQ(clip->samples.size(), sound.size());
    EXPECT_FLOAT_EQ(clip->length, 5000.0f / rate);
    double error = 0, signal = 0;
    for (size_t i = 0; i < sound.size(); ++i) {
        double d = clip->samples[i] - sound[i];
        error += d * d;
        signal += double(sound[i]) * sound[i];
    }
    // 4 bits a sample keep such a tone some 25 dB above the coding noise.
    EXPECT_GT(10 * std::log10(signal / error), 25.0);
    // Each block restarts from its sample in the clear.
    for (size_t first = 0; first < sound.size(); first += 505) EXPECT_EQ(clip->samples[first], sound[first]) << first;
}

TEST(WavSound, ImaAdpcmWithoutAFactChunkKeepsEveryWholeGroupOfTheLastBlock) {
    // Blocks of 12 bytes hold 17 samples; the last one here is short: its
    // header, one group of 8 codes and half a group, which makes no samples.
    const std::string data =
        blockHeader(100, 0) + "\x07\xf8\x24\x91" + std::string(4, '\0') + blockHeader(-5, 0) + std::string(6, '\0');
    std::string problem;
    auto clip = decodeWav(riff(adpcmFmt(1, 12) + chunk("data", data)), "s", problem);
    ASSERT_TRUE(clip) << problem;
    ASSERT_EQ(clip->samples.size(), 17u + 9u);
    EXPECT_EQ(std::vector<int16_t>(clip->samples.begin() + 17, clip->samples.end()), std::vector<int16_t>(9, -5));
}

TEST(WavSound, BadWavFilesAreRefusedSayingWhatIsWrong) {
    const std::string fmt8 = adpcmFmt();
    const std::string good = blockHeader(0, 0) + std::string(4, '\0');
    struct Case {
        const char* name;
        std::string file;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"not RIFF", "RIFX" + std::string(20, '\0'), "not a WAV file (no RIFF/WAVE header)"},
        {"no fmt chunk", riff(chunk("data", good)), "the WAV file has no fmt chunk"},
        {"no data chunk", riff(fmt8), "the WAV file has no data chunk"},
        {"float samples",
         riff(chunk("fmt ", wavLe(3, 2) + wavLe(1, 2) + wavLe(8000, 4) + std::string(8, '\0')) + chunk("data", good)),
         "unsupported WAV encoding 3: want PCM (1) or IMA ADPCM (17)"},
        {"three channels", riff(adpcmFmt(3, 24) + chunk("data", good)),
         "unsupported WAV format: want 1 or 2 channels at 1 to 192000 samples a second"},
        {"3-bit ADPCM", riff(adpcmFmt(1, 8, 3) + chunk("data", good)),
         "unsupported IMA ADPCM format: 3 bits a sample, want 4"},
        {"block of a header alone", riff(adpcmFmt(1, 4) + chunk("data", good)),
         "IMA ADPCM block size 4 does not hold a header and whole groups of 4 bytes"},
        {"stereo block of half a group", riff(adpcmFmt(2, 12) + chunk("data", good)),
         "IMA ADPCM block size 12 does not hold a header and whole groups of 8 bytes"},
        {"samples a block disagree", riff(adpcmFmt(1, 8, 4, 10) + chunk("data", good)),
         "IMA ADPCM fmt chunk says 10 samples a block, but a block of 8 bytes holds 9"},
        {"step index past the table", riff(fmt8 + chunk("data", good + blockHeader(0, 89) + std::string(4, '\0'))),
         "IMA ADPCM block 1 (at byte 52): step index 89 of channel 0 is out of range 0..88"},
        {"last block shorter than its header", riff(fmt8 + chunk("data", good + good + "\x01\x02")),
         "IMA ADPCM block 2 (at byte 60) is cut short: 2 bytes, its header alone takes 4"},
        {"fewer samples than the fact chunk says",
         riff(fmt8 + chunk("fact", wavLe(20, 4)) + chunk("data", good + good)),
         "the IMA ADPCM data is cut short: the fact chunk promises 20 samples, the blocks hold 18"},
        {"data chunk past the end of the file", riff(fmt8 + chunk("data", good + good, 64)),
         "the IMA ADPCM data is cut short: the data chunk runs past the end of the file"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(decodeWav(c.file, "s", problem)) << c.name;
        EXPECT_EQ(problem, c.message) << c.name;
    }
}

}  // namespace
