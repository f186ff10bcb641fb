// The text of an int store file of program `game`:
//
//     game-int-store 1
//     best_score=120
//     level=3
//
// A header line naming the program whose values they are (the program hands
// its name in), then one `key=value` line per key in key order, every line
// ending in '\n'. Values are decimal 32-bit signed integers. Keys are written
// as they are, except bytes outside '!'..'~' and the characters '%' and '='
// which are written as %XX (two upper-case hex digits). Reading takes what an
// editor may have made of the file as the same values: "\r\n" line ends, a
// last line without its '\n', blank lines, and blanks around a line, a key
// or a value.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

using IntValues = std::map<std::string, int32_t>;

std::string formatIntStore(std::string_view program, const IntValues& values);

// Fills `values` from `text`; on damaged text, or a file of another program,
// answers with what is wrong and where ("line 3: value is not a 32-bit
// integer") and leaves `values` empty.
std::string parseIntStore(std::string_view program, std::string_view text, IntValues& values);

}  // namespace engine
