#pragma once
// The text of an INI file, held line by line exactly as it was read, so that
// setting one value changes one line and every other byte comes back as it was:
// foreign sections and keys, comments, blank lines, odd spacing, CRLF line ends,
// a byte-order mark, even lines of garbage.
//
// Reading is forgiving and never fails; whatever cannot be understood is kept
// as text and otherwise ignored:
// - "[name]" opens a section; text after the ']' is ignored. A '[' line with no
//   ']' opens a block that belongs to no section, so the keys under it never
//   leak into the section above.
// - "key = value" is a key line; blanks around names and values do not count.
//   A line with no '=' or with nothing before it is no key.
// - Lines starting with ';' or '#' are comments. In a bare value, ';' or '#'
//   ends the value ("score=12 ; best" holds "12").
// - A value in double quotes is what lies between them ("\"12\"" holds "12").
// - Section and key names match without regard to ASCII case; the file's own
//   spelling is kept on every write. A section may come in several blocks; they
//   count as one.
// - Duplicate keys: the first one in the file wins. Setting the key rewrites
//   that first line only; later duplicates stay as they were (we never read
//   them, and a write touches one line only).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

class ini_text {
  public:
    explicit ini_text(std::string_view text = {});

    // The value of the first `key` of `section`, or nothing if no key line has it.
    std::optional<std::string_view> value(std::string_view section, std::string_view key) const;

    // Replaces the value of the first `key` of `section`; failing that, adds a
    // key line after the last entry of the section's first block; failing that,
    // adds the section at the end of the file. New lines take the file's line end.
    void set(std::string_view section, std::string_view key, std::string_view value);

    // The whole file as it now reads.
    std::string text() const;

  private:
    enum class kind { blank, comment, section, broken_section, key, other };
    struct line {
        std::string body; // the line without its line end
        std::string end;  // "\n", "\r\n", or "" for a last line without one
        kind type = kind::other;
        std::string name;           // section or key name, as spelt in the file
        std::size_t value_from = 0; // where the value lies in `body` (key lines)
        std::size_t value_to = 0;
        std::size_t block = 0; // index of this line's section line, or `no_block`
    };
    static constexpr std::size_t no_block = static_cast<std::size_t>(-1);

    static line classify(std::string body, std::string end);
    void assign_blocks();
    bool block_is(std::size_t block, std::string_view section) const;
    std::size_t find_key(std::string_view section, std::string_view key) const;
    void insert(std::size_t at, std::string body);

    std::string bom_; // a UTF-8 byte-order mark, kept as found
    std::vector<line> lines_;
    std::string new_line_end_ = "\n";
};

// Whether two section or key names are the same: ASCII letters match in either
// case; other bytes, whatever the file's encoding, only themselves.
bool ini_same_name(std::string_view a, std::string_view b);

// The number a value holds, or nothing: the whole value, blanks aside, must be
// one finite decimal number ("12", "-0.5", "+3", "1e3"). "1e999", "nan", "inf", "12abc"
// and "" hold no number.
std::optional<double> ini_number(std::string_view value);

// The text for a finite number that reads back exactly: whole numbers without
// decimals ("12", "-99", "0" for minus zero too), anything else in the shortest
// form that round-trips ("0.1", "1e-07").
std::string ini_number_text(double value);

} // namespace sky
