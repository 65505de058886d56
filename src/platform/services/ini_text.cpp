/*
 * Cuts INI text into lines, notes where each name and value lies, and joins the lines again, so
 * changing one value leaves the rest of the text as it was. The constructor classifies the lines,
 * then assign_blocks() ties each to the section header above it. Lookups depend on those ties, so
 * insert() renews them. value() and set() share one search, so both work on the first match.
 */
#include "platform/services/ini_text.hpp"

namespace sky {
namespace {

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Only ASCII letters are folded, whatever the locale; other bytes must match exactly.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool ini_same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

ini_text::ini_text(std::string_view text) {
    if (text.starts_with(utf8_bom)) {
        // Set aside so that it does not become part of the first line's name or hide a '[' there;
        // text() puts it back in front.
        bom_ = utf8_bom;
        text.remove_prefix(utf8_bom.size());
    }
    while (!text.empty()) {
        // A last line without a newline takes the whole rest and gets an empty end. Text that does
        // end in a newline gives no extra empty line after it.
        const auto nl = text.find('\n');
        std::string_view piece = text.substr(0, nl);
        // A view of a literal, not a string assigned twice: GCC 12 at -O3 warns
        // falsely (maybe-uninitialized) about the short-string buffer otherwise.
        std::string_view end;
        if (nl == std::string_view::npos) {
            text = {};
        } else {
            text.remove_prefix(nl + 1);
            end = "\n";
            if (piece.ends_with('\r')) {
                piece.remove_suffix(1);
                end = "\r\n";
            }
        }
        lines_.push_back(classify(std::string(piece), std::string(end)));
    }
    for (const line& l : lines_) {
        if (!l.end.empty()) {
            new_line_end_ = l.end; // new lines follow the file's own habit
            break;
        }
    }
    assign_blocks();
}

ini_text::line ini_text::classify(std::string body, std::string end) {
    line l;
    l.body = std::move(body);
    l.end = std::move(end);
    const std::string_view b = l.body;
    const std::string_view t = trimmed(b);
    if (t.empty()) {
        l.type = kind::blank;
    } else if (t.front() == ';' || t.front() == '#') {
        l.type = kind::comment;
    } else if (t.front() == '[') {
        const auto close = t.find(']');
        if (close == std::string_view::npos) {
            // Still ends the section above it, but block_is() matches it to no name, so keys below
            // it are not found until a proper header follows.
            l.type = kind::broken_section;
        } else {
            l.type = kind::section;
            l.name = trimmed(t.substr(1, close - 1));
        }
    } else if (const auto eq = b.find('=');
               eq != std::string_view::npos && !trimmed(b.substr(0, eq)).empty()) {
        l.type = kind::key;
        l.name = trimmed(b.substr(0, eq));
        // The offsets count from the start of the untrimmed body, so set() can replace the range
        // in place. In "best = 12 ; note", from moves from 6 to 7, the ';' puts to at 10, and
        // trimming brings it back to 9, leaving "12".
        std::size_t from = eq + 1;
        std::size_t to = b.size();
        while (to > from && blank(b[to - 1]))
            --to;
        while (from < to && blank(b[from]))
            ++from;
        if (from < to && b[from] == '"') {
            // Only a closed quote counts; an open one leaves the value as it
            // is, quote and all, which then holds no number.
            if (const auto q = b.find('"', from + 1); q != std::string_view::npos && q < to) {
                // The range lies inside the quotes: set() leaves them standing, and whatever
                // follows the closing one is not part of the value.
                to = q;
                ++from;
            }
        } else {
            if (const auto c = b.substr(from, to - from).find_first_of(";#");
                c != std::string_view::npos) {
                to = from + c;
                while (to > from && blank(b[to - 1]))
                    --to;
            }
        }
        l.value_from = from;
        l.value_to = to;
    } else {
        // No '=' or nothing before it, as in "=5": kept word for word, and set() counts it as an
        // entry when it looks for the end of a block.
        l.type = kind::other;
    }
    return l;
}

void ini_text::assign_blocks() {
    std::size_t current = no_block;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].type == kind::section || lines_[i].type == kind::broken_section) current = i;
        // A header belongs to its own block, which gives set() a place right below it even when
        // the section has no keys.
        lines_[i].block = current;
    }
}

bool ini_text::block_is(std::size_t block, std::string_view section) const {
    if (block == no_block) return section.empty(); // keys above every section
    return lines_[block].type == kind::section && ini_same_name(lines_[block].name, section);
}

// Blocks are compared by name, not by index, so a key under a second header of the same name is
// found too.
std::size_t ini_text::find_key(std::string_view section, std::string_view key) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const line& l = lines_[i];
        if (l.type == kind::key && ini_same_name(l.name, key) && block_is(l.block, section))
            return i;
    }
    return no_block;
}

// The view points into the stored line, so use or copy it before the next set().
std::optional<std::string_view> ini_text::value(std::string_view section,
                                                std::string_view key) const {
    const std::size_t i = find_key(section, key);
    if (i == no_block) return std::nullopt;
    const line& l = lines_[i];
    return std::string_view(l.body).substr(l.value_from, l.value_to - l.value_from);
}

void ini_text::set(std::string_view section, std::string_view key, std::string_view value) {
    if (const std::size_t i = find_key(section, key); i != no_block) {
        line& l = lines_[i];
        l.body.replace(l.value_from, l.value_to - l.value_from, value);
        // The end moves with the new length: writing "340" over "12" at 7 takes it from 9 to 10.
        // With the old end, the next read or set() would cut the value short.
        l.value_to = l.value_from + value.size();
        return;
    }
    std::string key_line = std::string(key) + "=" + std::string(value);

    // The section's first block: the lines above every section for "",
    // else the first block whose header names it.
    std::size_t block = no_block;
    bool found = section.empty();
    for (std::size_t i = 0; !found && i < lines_.size(); ++i) {
        if (lines_[i].type == kind::section && ini_same_name(lines_[i].name, section)) {
            block = i;
            found = true;
        }
    }
    if (found) {
        // After the block's last entry: blank lines and comments that follow it
        // usually introduce the next section, so the new key goes above them.
        std::size_t at = 0;
        // For the lines "[a]", "x=1", a blank, "; next" and "[b]", a new key in a gets at = 2,
        // just below "x=1". For "" with no entries above the first header, at stays 0 and the key
        // becomes the first line.
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const line& l = lines_[i];
            if (l.block == block && l.type != kind::blank && l.type != kind::comment) at = i + 1;
        }
        insert(at, std::move(key_line));
        return;
    }
    // An empty line sets the new section apart, unless the text is empty or already ends with a
    // blank one.
    if (!lines_.empty() && lines_.back().type != kind::blank) insert(lines_.size(), "");
    // Appended piece by piece: GCC 12 at -O3 warns falsely (restrict) on "[" + s.
    std::string header = "[";
    header.append(section).append("]");
    insert(lines_.size(), std::move(header));
    insert(lines_.size(), std::move(key_line));
}

void ini_text::insert(std::size_t at, std::string body) {
    // A last line without an end would otherwise run together with the new one.
    if (at > 0 && lines_[at - 1].end.empty()) lines_[at - 1].end = new_line_end_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  classify(std::move(body), new_line_end_));
    // Blocks are line indices, so those of headers below the new line have shifted by one.
    assign_blocks();
}

std::string ini_text::text() const {
    std::string out = bom_;
    for (const line& l : lines_) {
        out += l.body;
        out += l.end;
    }
    return out;
}

} // namespace sky
