/*
 * Reads and writes the text form of a recorded run. parse_input_file looks at the first word: a
 * plain script goes straight to parse_input_script, while a replay first passes through
 * split_replay, which takes out the header and end lines and leaves the input lines to that same
 * parser. Writing goes through a replay_writer, which expects open, then begin, then frame as the
 * run goes, then finish. stored_records gathers the starting records in the form replay_start
 * holds, and replay_store turns such a list back into a store in memory.
 */
#include "app/replay_file.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "app/frame_limit.hpp"
#include "core/record_file.hpp"
#include "platform/runtime/decimal.hpp"
#include "platform/services/ini_store.hpp"
#include "platform/services/ini_text.hpp"

namespace sky {

namespace {

constexpr std::string_view magic = "skyzupo replay";

// A line's words, the comment left out.
std::vector<std::string> words_of(std::string_view line) {
    // A line with nothing but a comment gives no words, just like a blank one, so the callers need
    // no separate test for it.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::istringstream in{std::string(line)};
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// True only when the entire word is a number that fits T: an empty word, "+5" or, for the unsigned
// seed, "-1" does not parse. "12x" also gives false but has already stored 12 in out, so out means
// nothing until the result is checked.
template <class T> bool whole(const std::string& s, T& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

const record_entry* record_named(std::string_view key) {
    for (const record_entry& e : record_keys)
        if (e.key == key) return &e;
    return nullptr;
}

// The parts of a replay around its events. Header and end lines are blanked
// in `body`, so the script's errors name the file's own lines.
struct replay_parts {
    replay_header header;
    std::string body;
    std::optional<script_error> error;
};

// One pass over the lines, the flags remembering what has been met. The order of the branches
// matters: the test for text after the end line comes first, so it refuses input lines too, and
// the header branches come after the test on events, so a header line among the input is an error.
replay_parts split_replay(std::string_view text) {
    replay_parts r;
    r.body.reserve(text.size());
    bool seed = false, screen = false, events = false;
    std::optional<std::int64_t> end;
    int line_no = 0;
    const auto fail = [&](std::string message) { r.error = script_error{line_no, message}; };
    // With <=, text that ends in a line break gets one last empty line: "a\n" is read at pos 0,
    // then at pos 2, and the loop stops at 3. An error stops it after the current line, so the
    // first bad line is the one reported.
    for (std::size_t pos = 0; pos <= text.size() && !r.error;) {
        const std::size_t stop = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, stop - pos);
        pos = stop + 1;
        ++line_no;
        const std::vector<std::string> w = words_of(line);
        // Extraction with >> yields no empty words, so w[0][0] exists once w is not empty.
        const bool event = !w.empty() && w[0][0] >= '0' && w[0][0] <= '9';
        if (!w.empty() && end) {
            fail("a line after the end line");
        } else if (line_no == 1) {
            // Versions are compared as text, so "01" is refused where "1" is taken.
            std::string version = w.size() == 3 ? w[2] : "";
            if (w.size() != 3 || w[0] + " " + w[1] != magic)
                fail("not a replay: the first line is not \"skyzupo replay " +
                     std::to_string(replay_version) + "\"");
            else if (version != std::to_string(replay_version))
                fail("a replay of version " + shown_word(version) +
                     ", this skyzupo plays version " + std::to_string(replay_version));
        } else if (event) {
            if (!seed || !screen) fail("the input starts before the seed and screen lines");
            events = true;
            r.body.append(line);
        } else if (w.empty()) {
        } else if (w[0] == "end" && w.size() == 2) {
            const std::optional<std::int64_t> n = frame_number(w[1]);
            if (!n) {
                fail("bad frame count \"" + shown_word(w[1]) + "\"");
            } else {
                end = n;
                r.header.frames = *n;
            }
        } else if (events) {
            fail("\"" + shown_word(w[0]) + "\" among the input lines");
        } else if (w[0] == "seed" && w.size() == 2 && !seed) {
            // The flag is set only by a seed that parsed, and a second seed line then fails this
            // branch's condition and ends up as a repeated line.
            seed = whole(w[1], r.header.start.seed);
            if (!seed) fail("bad seed \"" + shown_word(w[1]) + "\"");
        } else if (w[0] == "screen" && w.size() == 3 && !screen) {
            int& width = r.header.start.width;
            int& height = r.header.start.height;
            screen = whole(w[1], width) && whole(w[2], height) && width >= 120 && height >= 200 &&
                     width <= 16384 && height <= 16384;
            if (!screen)
                fail("bad screen size \"" + shown_word(w[1]) + " " + shown_word(w[2]) + "\"");
        } else if (w[0] == "record" && w.size() == 3) {
            const record_entry* key = record_named(w[1]);
            const std::optional<double> value = parse_decimal(w[2]);
            auto& records = r.header.start.records;
            bool again = false;
            for (const auto& [k, v] : records)
                again |= k == w[1];
            // The key is checked before the value, so a line wrong in both is reported for its
            // key.
            if (!key || again)
                fail("unknown or repeated record key \"" + shown_word(w[1]) + "\"");
            else if (!value)
                fail("bad record value \"" + shown_word(w[2]) + "\"");
            else
                records.emplace_back(w[1], *value);
        } else {
            fail("unknown or repeated replay line \"" + shown_word(w[0]) + "\"");
        }
        r.body += '\n';
    }
    if (!r.error && !end) {
        r.error = script_error{line_no, "the replay is cut short: it has no end line"};
    }
    return r;
}

} // namespace

input_file parse_input_file(std::string_view text) {
    input_file out;
    // Without a line break find gives npos, and substr then takes the whole text as the first
    // line.
    const std::vector<std::string> first = words_of(text.substr(0, text.find('\n')));
    if (first.empty() || first[0] != "skyzupo") {
        parsed_script script = parse_input_script(text);
        out.events = std::move(script.events);
        out.error = std::move(script.error);
        return out;
    }
    replay_parts parts = split_replay(text);
    if (parts.error) {
        out.error = parts.error;
        return out;
    }
    parsed_script script = parse_input_script(parts.body);
    if (script.error) {
        out.error = script.error;
        return out;
    }
    // Frames count from 0: after "end 1800" the last frame that can hold input is 1799. Looking
    // only at the last event relies on the events being in frame order.
    if (!script.events.empty() && script.events.back().frame >= parts.header.frames) {
        // The end line's number is the last line's.
        out.error = script_error{static_cast<int>(std::count(text.begin(), text.end(), '\n')),
                                 "input at frame " + std::to_string(script.events.back().frame) +
                                     ", after the last frame the replay played"};
        return out;
    }
    out.events = std::move(script.events);
    // Set only once every check has passed, so a file with an error leaves both events and replay
    // empty.
    out.replay = parts.header;
    return out;
}

std::vector<std::pair<std::string, double>> stored_records(storage& store) {
    // No number reads as NaN: it says the key is not there.
    constexpr double absent = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::pair<std::string, double>> out;
    for (const record_entry& e : record_keys) {
        const double v = store.read(record_section, e.key, absent);
        if (!std::isnan(v)) out.emplace_back(std::string(e.key), v);
    }
    return out;
}

namespace {

class held_records final : public storage {
  public:
    // store_ is already constructed when this body runs, so slot_ gets its text only after that.
    explicit held_records(std::string text) { slot_.text = std::move(text); }
    double read(std::string_view section, std::string_view key, double fallback) override {
        return store_.read(section, key, fallback);
    }
    void write(std::string_view section, std::string_view key, double value,
               merge_rule rule) override {
        store_.write(section, key, value, rule);
    }
    double refresh(std::string_view section, std::string_view key, merge_rule rule,
                   double ours) override {
        return store_.refresh(section, key, rule, ours);
    }

  private:
    // Must stay declared before store_, which is built from it: members are constructed in this
    // order and destroyed in reverse.
    memory_slot slot_;
    ini_store store_{slot_};
};

} // namespace

std::unique_ptr<storage> replay_store(const replay_start& start) {
    std::string text = "[" + std::string(record_section) + "]\n";
    for (const auto& [key, value] : start.records)
        text += key + "=" + ini_number_text(value) + "\n";
    // With no records the text is wholly empty, without even the section line.
    return std::make_unique<held_records>(start.records.empty() ? std::string() : text);
}

bool replay_writer::open(const std::filesystem::path& file, std::string& error) {
    file_ = file;
    // Cleared so that an older failure's reason is not reported here; if it is still 0 after a
    // failure, the message goes without a reason.
    errno = 0;
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "cannot write the replay file " + file.string();
        if (errno != 0) error += std::string(": ") + std::strerror(errno);
        return false;
    }
    return true;
}

void replay_writer::begin(const replay_start& start) {
    // Tells finish that the file holds a start and is to be kept.
    begun_ = true;
    out_ << magic << ' ' << replay_version << '\n'
         << "# skyzupo --replay FILE plays it in a window; skyzupo --headless --input FILE\n"
         << "# runs it again (to the same trace).\n"
         << "seed " << start.seed << '\n'
         << "screen " << start.width << ' ' << start.height << '\n';
    for (const auto& [key, value] : start.records)
        out_ << "record " << key << ' ' << ini_number_text(value) << '\n';
}

void replay_writer::frame(const std::vector<input_event>& events) {
    // A frame without events writes nothing, which is why the run's length needs the end line. No
    // line break is added here, so script_line's text has to bring its own.
    for (const input_event& e : events)
        out_ << script_line(e);
}

bool replay_writer::finish(std::int64_t frames, std::string& error) {
    if (!begun_) {
        // Closed before it is removed, since some systems refuse to delete an open file. A failed
        // removal is not reported.
        out_.close();
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
        return true;
    }
    errno = 0;
    out_ << "end " << frames << '\n';
    // Closing flushes what is still buffered, so the stream is tested only afterwards. Its error
    // state lasts, so this one test also catches a write that failed back in begin or frame.
    out_.close();
    if (out_) return true;
    error = "cannot write the replay file " + file_.string();
    if (errno != 0) error += std::string(": ") + std::strerror(errno);
    return false;
}

} // namespace sky
