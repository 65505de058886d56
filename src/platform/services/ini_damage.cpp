/*
 * Checks record text line by line, splitting at newlines. One pass copies the undamaged lines and
 * describes the first damage; the stricter check runs that pass first, then looks at the form of
 * each line.
 */
#include "platform/services/ini_damage.hpp"

#include <cstddef>

namespace sky {
namespace {

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

// A carriage return counts only as the first half of a CRLF line end.
std::string line_damage(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, do not turn negative and pass
        // for control characters.
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == '\r' && i + 1 == line.size()) continue; // CRLF
        if (c == '\r') return "a carriage return that ends no line";
        if ((c < 0x20 && c != '\t') || c == 0x7f) {
            static constexpr char hex[] = "0123456789ABCDEF";
            std::string byte = "0x";
            // The high half of the byte comes first: 27 gives 1 and 11, so "0x1B".
            byte += hex[c >> 4];
            byte += hex[c & 15];
            return "a byte that is not text (" + byte + ")";
        }
    }
    return {};
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

ini_damage find_ini_damage(std::string_view text) {
    ini_damage out;
    out.clean.reserve(text.size());
    std::size_t line_no = 0;
    while (!text.empty()) {
        ++line_no;
        const std::size_t nl = text.find('\n');
        const std::size_t take = nl == std::string_view::npos ? text.size() : nl + 1;
        const std::string_view line = text.substr(0, take);
        text.remove_prefix(take);
        // The newline is left off for the check, as it would itself count as a control byte, and
        // so that the carriage return of a CRLF comes last.
        const std::string why =
            line_damage(line.substr(0, nl == std::string_view::npos ? take : nl));
        if (why.empty()) {
            // Copied with its own line end, so undamaged text comes out byte for byte the same.
            out.clean.append(line);
        } else if (out.why.empty()) {
            out.why = "line " + std::to_string(line_no) + " holds " + why;
        }
    }
    return out;
}

bool is_ini_file(std::string_view text) {
    if (!find_ini_damage(text).why.empty()) return false;
    // Left in place, the mark would hide a '[' or ';' that opens the first line.
    if (text.starts_with(utf8_bom)) text.remove_prefix(utf8_bom.size());
    bool section = false;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, nl));
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[' && line.find(']') != std::string_view::npos) {
            section = true;
            continue;
        }
        // A key needs a name but no value: "a=" passes, "=5" does not.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || trimmed(line.substr(0, eq)).empty()) return false;
    }
    // Blank text or comments alone hold no section, so they do not count as an INI file.
    return section;
}

} // namespace sky
