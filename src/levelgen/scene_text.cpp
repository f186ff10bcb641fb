/*
 * Writes a scene tree as indented JSON text, one space for each level of nesting. sceneText starts
 * write on an empty string, and write calls itself for nested values, appending to that same
 * string. Strings go through quote and floating-point values through numberText, which picks the
 * shortest digits that read back as the same double.
 */
#include "src/levelgen/scene_text.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace popshot::levelgen {

namespace {

void quote(const std::string& s, std::string& out) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20 || c >= 0x7f) {
                    // Room for the backslash, the u, four hex digits and the closing zero; a byte
                    // never needs more than four digits.
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// Starts where the text stands and adds nothing after the value, so a member's value follows its
// key and the caller sets commas. `depth` indents the closing bracket; the contents go one deeper.
void write(const Scene& v, int depth, std::string& out) {
    auto newline = [&](int d) {
        out += '\n';
        out.append(static_cast<size_t>(d), ' ');
    };
    switch (v.type()) {
        case Scene::value_t::object: {
            if (v.empty()) {
                out += "{}";
                return;
            }
            out += '{';
            bool first = true;
            for (const auto& [key, item] : v.items()) {
                if (!first) out += ',';
                first = false;
                newline(depth + 1);
                quote(key, out);
                out += ": ";
                write(item, depth + 1, out);
            }
            newline(depth);
            out += '}';
            return;
        }
        case Scene::value_t::array: {
            if (v.empty()) {
                out += "[]";
                return;
            }
            out += '[';
            bool first = true;
            for (const auto& item : v) {
                if (!first) out += ',';
                first = false;
                newline(depth + 1);
                write(item, depth + 1, out);
            }
            newline(depth);
            out += ']';
            return;
        }
        case Scene::value_t::string: quote(v.get_ref<const std::string&>(), out); return;
        case Scene::value_t::boolean: out += v.get<bool>() ? "true" : "false"; return;
        // Integers stay without a point, so 3 and 3.0 remain distinct in the text.
        case Scene::value_t::number_integer: out += std::to_string(v.get<int64_t>()); return;
        case Scene::value_t::number_unsigned: out += std::to_string(v.get<uint64_t>()); return;
        case Scene::value_t::number_float: out += numberText(v.get<double>()); return;
        default: out += "null"; return;
    }
}

}  // namespace

std::string numberText(double v) {
    // The search below cannot handle these: NaN never equals itself, and infinity prints without
    // an exponent.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    // The fewest significant digits that read back as `v`; printf rounds
    // correctly, so of those it gives the nearest to `v`.
    char buf[64];
    // 17 significant digits (precision 16) identify any double, so a match is found by the last
    // round. 0.1 already matches as "1e-01".
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    std::string sci(buf);
    std::string sign;
    // Taking the sign from the text keeps that of negative zero, "-0.0".
    if (sci[0] == '-') {
        sign = "-";
        sci.erase(0, 1);
    }
    size_t e = sci.find('e');
    std::string digits = sci.substr(0, e);
    if (digits.size() > 1) digits.erase(1, 1);  // the point after the first digit
    int exponent = std::atoi(sci.c_str() + e + 1);
    int point = exponent + 1;  // digits before the decimal point
    int n = static_cast<int>(digits.size());
    // Plain notation covers 0.0001 (point -3) up to 1e15 (point 16); 0.00001 becomes "1e-05".
    if (point > -4 && point <= 16) {
        // 0.05 has digits "5" and point -1, giving "0.05"; 1200 has "12" and 4, giving "1200.0";
        // 12.5 has "125" and 2.
        if (point <= 0) return sign + "0." + std::string(static_cast<size_t>(-point), '0') + digits;
        if (point >= n) return sign + digits + std::string(static_cast<size_t>(point - n), '0') + ".0";
        return sign + digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
    }
    std::string mantissa = digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "");
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return sign + mantissa + exp;
}

std::string sceneText(const Scene& value) {
    std::string out;
    write(value, 0, out);
    out += '\n';
    return out;
}

}  // namespace popshot::levelgen
