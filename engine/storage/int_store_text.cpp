/*
 * Turns a map of integers into text and back. formatIntStore writes a header and one line per
 * entry, escaping keys through appendKey; parseIntStore cuts the text into lines, checks the first
 * non-blank one against the header and passes the rest to parseLine, which undoes the escapes with
 * decodeKey. Problems travel up as strings, empty meaning success, and parseIntStore adds the line
 * number and empties the map, so a caller gets all the values or none.
 */
#include "engine/storage/int_store_text.h"
#include <charconv>

namespace engine {

namespace {

constexpr char HEX[] = "0123456789ABCDEF";

std::string header(std::string_view program) { return std::string(program) + "-int-store 1"; }

// '%' and '=' are excluded because the reader takes them as an escape and as the end of the key.
// Blanks lie below '!', so trimming cannot eat part of a written key.
bool writtenAsIs(unsigned char c) { return c >= '!' && c <= '~' && c != '%' && c != '='; }

void appendKey(std::string& out, const std::string& key) {
    // Unsigned, so bytes above 0x7F stay positive and c >> 4 stays within HEX. A space, 0x20,
    // becomes %20.
    for (unsigned char c : key) {
        if (writtenAsIs(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
}

// Lower-case digits give -1 too, so %2F is read but %2f is refused.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Empty on success.
std::string decodeKey(std::string_view text, std::string& key) {
    key.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '%') {
            if (!writtenAsIs(static_cast<unsigned char>(c))) return "key holds a character that must be escaped";
            key += c;
            continue;
        }
        // Both digits must lie inside the text: in "a%2", i is 1 and i + 2 equals the size 3, so
        // the escape is refused.
        int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) return "key holds a bad %XX escape";
        // For %3D this is 3 * 16 + 13 = 61, the character '='.
        key += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return {};
}

// The file as an editor on any system may leave it: line ends of "\r\n",
// blanks around a line, blank lines. None of these bytes is ever part of a
// key or a value as written (a key's own blanks are escaped).
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string parseLine(std::string_view line, IntValues& values) {
    // The first '=' splits the line; one inside a key is written %3D.
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) return "expected key=value";
    std::string key;
    std::string problem = decodeKey(trimmed(line.substr(0, equals)), key);
    if (!problem.empty()) return problem;
    std::string_view digits = trimmed(line.substr(equals + 1));
    int32_t value = 0;
    // Out-of-range values such as 2147483648 set `error`; trailing text, as in 12x, leaves `end`
    // short of the last character.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return "value is not a 32-bit integer";
    // Keys are compared decoded, so %41=1 after A=1 is a repeat and makes the whole text damaged.
    if (!values.emplace(std::move(key), value).second) return "key appears twice";
    return {};
}

}  // namespace

std::string formatIntStore(std::string_view program, const IntValues& values) {
    std::string out = header(program);
    out += '\n';
    for (const auto& [key, value] : values) {
        appendKey(out, key);
        out += '=';
        out += std::to_string(value);
        out += '\n';
    }
    return out;
}

std::string parseIntStore(std::string_view program, std::string_view text, IntValues& values) {
    values.clear();
    const std::string expected = header(program);
    int lineNumber = 0;
    bool headerSeen = false;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        // Skipped after counting, so reported line numbers match what an editor shows.
        if (line.empty()) continue;
        std::string problem =
            headerSeen ? parseLine(line, values) : (line == expected ? std::string() : "not an int store file");
        headerSeen = true;
        if (!problem.empty()) {
            values.clear();
            return "line " + std::to_string(lineNumber) + ": " + problem;
        }
    }
    // Text made only of blank lines also counts as empty.
    return headerSeen ? "" : "empty file";
}

}  // namespace engine
