// WAV files to sound clips: PCM 8 or 16 bit, or IMA ADPCM (4 bits a sample,
// what the game's own sounds are stored as), mono or stereo, mixed down to
// mono 16-bit samples.
#pragma once
#include <string>
#include "engine/audio/audio_source.h"

namespace engine::serial {

// The decoded clip, or null with `problem` set.
SoundClipPtr decodeWav(const std::string& bytes, const std::string& name, std::string& problem);

}  // namespace engine::serial
