/*
 * Turns the text of an input script into events ordered by frame, plays those events onto an input
 * state, and writes single events back as script lines. The text is read whole, split into lines
 * and words, and parsed up to the first bad line. The player then moves one index forward through
 * the finished list, so it relies on that order and on frames being applied in rising order. The
 * look-ahead for touches starts from the same index without moving it, so it belongs after apply
 * for the same frame.
 */
#include "app/input_script.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/frame_limit.hpp"
#include "platform/runtime/decimal.hpp"
#include "platform/services/ini_text.hpp"

namespace sky {

namespace {

// The words are views into the line, so they last only as long as the script's text. Counting '\r'
// as a blank lets files with CRLF line ends parse the same.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
            ++j;
        // Blanks at the end of a line leave i == j, which must not become an empty word: the
        // argument counts rest on the number of words.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The end pointer must reach the end of the word, so "3x" is refused although from_chars reads the
// 3. Empty and overflowing words fail through the error code.
bool whole(std::string_view s, std::int64_t& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

std::string shown(std::string_view word) {
    return shown_word(word);
}

bool real(std::string_view s, double& out) {
    const std::optional<double> v = parse_decimal(s);
    if (v) out = *v;
    return v.has_value();
}

// The longest input script read: hours of play with an event every frame fit
// in far less, and its events stay a small part of memory.
constexpr std::streamsize max_script_bytes = 16 << 20;

} // namespace

std::string shown_word(std::string_view word) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : word) {
        const auto c = static_cast<unsigned char>(ch);
        // The unsigned copy matters below: a negative char would shift to a negative index into
        // hex. Byte 0xEF gives indexes 14 and 15, shown as \xEF.
        if (c >= 0x20 && c < 0x7f) {
            out += ch;
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Read up to the limit as it comes: a pipe has no size to look at first.
std::string read_script_file(const std::filesystem::path& file, std::string& error) {
    auto cannot = [&] {
        error = "cannot read the input script " + file.string();
        if (errno != 0) error += std::string(": ") + std::strerror(errno);
    };
    // Cleared first, so that a reason left by some earlier call does not end up in the message.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        cannot();
        return {};
    }
    std::string text;
    char buffer[64 * 1024];
    // The last, partly filled read fails as a stream but still has bytes to keep, hence the gcount
    // test. The read after it gets none and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Tested after each chunk, so the text outgrows the limit by one buffer at most before it
        // is refused. Exactly 16 MiB still passes.
        if (static_cast<std::streamsize>(text.size()) > max_script_bytes) {
            error = "the input script " + file.string() + " is larger than 16 MiB";
            return {};
        }
    }
    if (in.bad()) cannot();
    return text;
}

parsed_script parse_input_script(std::string_view text) {
    parsed_script result;
    std::int64_t last_frame = 0;
    int line_no = 0;
    std::size_t pos = 0;
    // Takes the current line number by reference and drops the events parsed so far, so a failed
    // script never yields half its input.
    auto fail = [&](std::string msg) {
        result.error = script_error{line_no, std::move(msg)};
        result.events.clear();
    };
    while (pos <= text.size() && !result.error) {
        // With no line feed left, find gives npos, the largest value, and min turns it into the
        // end of the text: a last line without a line end is parsed too.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto w = words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        const std::optional<std::int64_t> number = frame_number(w[0]);
        if (!number) {
            fail("bad frame number \"" + shown(w[0]) + "\" (use 0 to " +
                 std::to_string(max_frames) + ")");
            break;
        }
        const std::int64_t frame = *number;
        // Several lines may share a frame, but none may go back. The compare uses the frames as
        // written, so after "5 tap 1 1" another line for frame 5 is fine although the tap's
        // release is already set for 6.
        if (frame < last_frame) {
            fail("frame " + std::to_string(frame) + " goes back before frame " +
                 std::to_string(last_frame));
            break;
        }
        last_frame = frame;
        if (w.size() < 2) {
            fail("missing verb after the frame number");
            break;
        }
        const std::string_view verb = w[1];
        // The two extra words are the frame and the verb: "5 press 10" has three words where four
        // are needed, and is reported as got 1.
        auto want = [&](std::size_t n) {
            if (w.size() == n + 2) return true;
            fail("\"" + shown(verb) + "\" takes " + std::to_string(n) + " argument" +
                 (n == 1 ? "" : "s") + ", got " + std::to_string(w.size() - 2));
            return false;
        };
        // Reads w[at] and w[at + 1] unchecked, so the word count has to be tested before the call.
        auto xy = [&](std::size_t at, input_event& e) {
            if (real(w[at], e.x) && real(w[at + 1], e.y)) return true;
            fail("bad coordinates \"" + shown(w[at]) + " " + shown(w[at + 1]) + "\"");
            return false;
        };
        auto key_arg = [&](std::size_t at, input_event& e) {
            if (auto k = key_from_name(w[at])) {
                e.k = *k;
                return true;
            }
            fail("unknown key name \"" + shown(w[at]) + "\" (use A to Z, SPACE, BACKSPACE)");
            return false;
        };
        input_event e;
        e.frame = frame;
        using v = input_event::verb;
        if (verb == "press" || verb == "move" || verb == "tap") {
            if (!want(2) || !xy(2, e)) break;
            e.what = verb == "move" ? v::move : v::press;
            result.events.push_back(e);
            // The release is pushed at once, ahead of later lines for the same frame; the stable
            // sort at the end puts it in place. Stability also matters within a frame: with "5 tap
            // 1 1" and "6 press 2 2", the release in frame 6 stays before the press, which then
            // counts as a new one.
            if (verb == "tap") {
                input_event up = e;
                up.frame = frame + 1;
                up.what = v::release;
                result.events.push_back(up);
            }
        } else if (verb == "release") {
            if (!want(0)) break;
            e.what = v::release;
            result.events.push_back(e);
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            if (!want(1) || !key_arg(2, e)) break;
            e.what = verb == "keyup" ? v::key_up : v::key_down;
            result.events.push_back(e);
            if (verb == "key") {
                input_event up = e;
                up.frame = frame + 1;
                up.what = v::key_up;
                result.events.push_back(up);
            }
        } else if (verb == "touch") {
            if (w.size() < 4) {
                fail("\"touch\" needs an ID and down, move or up");
                break;
            }
            std::int64_t id = 0;
            // This range is what keeps the index into the touch array valid when the event is
            // applied.
            if (!whole(w[2], id) || id < 0 || id >= touch_points) {
                fail("touch ID \"" + shown(w[2]) + "\" is outside 0..4");
                break;
            }
            e.touch = static_cast<int>(id);
            const std::string_view what = w[3];
            if (what == "down" || what == "move") {
                // Six words: frame, "touch", ID, action, X and Y.
                if (w.size() != 6) {
                    fail("\"touch ID " + shown(what) + "\" takes X Y");
                    break;
                }
                if (!xy(4, e)) break;
                e.what = what == "down" ? v::touch_down : v::touch_move;
            } else if (what == "up") {
                if (w.size() != 4) {
                    fail("\"touch ID up\" takes no coordinates");
                    break;
                }
                e.what = v::touch_up;
            } else {
                fail("unknown touch action \"" + shown(what) + "\" (use down, move or up)");
                break;
            }
            result.events.push_back(e);
        } else if (verb == "pad") {
            if (w.size() < 4) {
                fail("\"pad\" needs a player, 1 or 2, and down, up or hold");
                break;
            }
            std::int64_t player = 0;
            if (!whole(w[2], player) || player < 1 || player > pad_players) {
                fail("pad player \"" + shown(w[2]) + "\" is outside 1..2");
                break;
            }
            // Players count from 1 in the script and from 0 in the event; script_line adds the one
            // back.
            e.pad = static_cast<int>(player - 1);
            const std::string_view what = w[3];
            if (what == "down") {
                e.what = v::pad_down;
            } else if (what == "up") {
                e.what = v::pad_up;
            } else if (what == "hold") {
                e.what = v::pad_hold;
            } else {
                fail("unknown pad action \"" + shown(what) + "\" (use down, up or hold)");
                break;
            }
            if (w.size() != 4) {
                fail("\"pad PLAYER " + shown(what) + "\" takes no more arguments");
                break;
            }
            result.events.push_back(e);
        } else {
            fail("unknown verb \"" + shown(verb) + "\"");
            break;
        }
        if (end == text.size()) break;
    }
    // The up halves of tap and key land one frame later; keep frame order.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const input_event& a, const input_event& b) { return a.frame < b.frame; });
    return result;
}

// A touch_down on point 0 comes out as "press" and so reads back as the other verb, but the player
// handles both in the same case. Down and up are written as lines of their own, never as "tap" or
// "key".
std::string script_line(const input_event& e) {
    std::string out = std::to_string(e.frame);
    const auto at = [&] { out += ' ' + ini_number_text(e.x) + ' ' + ini_number_text(e.y); };
    const std::string touch = " touch " + std::to_string(e.touch);
    using v = input_event::verb;
    // Point 0 is also the mouse: its verbs read as the mouse's.
    const bool mouse = e.touch == 0;
    switch (e.what) {
    case v::press:
    case v::touch_down:
        out += mouse ? " press" : touch + " down";
        at();
        break;
    case v::move:
    case v::touch_move:
        out += mouse ? " move" : touch + " move";
        at();
        break;
    case v::release:
    case v::touch_up:
        out += mouse ? " release" : touch + " up";
        break;
    case v::key_down:
        out += " keydown " + std::string(key_name(e.k));
        break;
    case v::key_up:
        out += " keyup " + std::string(key_name(e.k));
        break;
    case v::pad_down:
    case v::pad_up:
    case v::pad_hold:
        out += " pad " + std::to_string(e.pad + 1);
        out += e.what == v::pad_down ? " down" : e.what == v::pad_up ? " up" : " hold";
        break;
    }
    return out += '\n';
}

input_player::input_player(std::vector<input_event> events) : events_(std::move(events)) {}

// Every event up to `frame` must be consumed already, or a press from an earlier frame would count
// as one to come. A point held now gives true even if the script lifts it in the next frame.
bool input_player::touch_down_next(std::int64_t frame, const input_state& in) const {
    for (const touch_point& t : in.touch)
        if (t.held) return true;
    using v = input_event::verb;
    for (std::size_t i = next_; i < events_.size() && events_[i].frame <= frame + 1; ++i)
        if (events_[i].what == v::press || events_[i].what == v::touch_down) return true;
    return false;
}

// Sets the pressed and released edges but never clears them; that is left to the state's owner,
// between frames. Events of skipped frames are caught up in order.
void input_player::apply(std::int64_t frame, input_state& in) {
    using v = input_event::verb;
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const input_event& e = events_[next_++];
        // Key and pad events from the parser keep the default touch 0, so this index is valid for
        // them as well.
        touch_point& t = in.touch[static_cast<std::size_t>(e.touch)];
        switch (e.what) {
        case v::press:
        case v::touch_down:
            // A press on a point already held only moves it, with no second edge.
            if (!t.held) t.pressed = true;
            t.held = true;
            t.screen_x = e.x;
            t.screen_y = e.y;
            break;
        case v::move:
        case v::touch_move:
            t.screen_x = e.x;
            t.screen_y = e.y;
            break;
        case v::release:
        case v::touch_up:
            // A release gives an edge only when the point was down. Press and release in one frame
            // leave both edges set and held false, so a short touch is not lost.
            if (t.held) t.released = true;
            t.held = false;
            break;
        case v::key_down:
            if (!in.key_held[static_cast<std::size_t>(e.k)])
                in.key_pressed[static_cast<std::size_t>(e.k)] = true;
            in.key_held[static_cast<std::size_t>(e.k)] = true;
            break;
        case v::key_up:
            // key_pressed stays set, so a key that goes down and up within one frame still reads
            // as pressed.
            in.key_held[static_cast<std::size_t>(e.k)] = false;
            break;
        // As the backends' controllers do: every button that goes down is a
        // press of its own, held or not before.
        case v::pad_down:
            in.pad[static_cast<std::size_t>(e.pad)] = {true, true};
            break;
        case v::pad_up:
            in.pad[static_cast<std::size_t>(e.pad)].held = false;
            break;
        case v::pad_hold:
            // Leaves pressed alone: the hold goes on without counting as a new press.
            in.pad[static_cast<std::size_t>(e.pad)].held = true;
            break;
        }
    }
}

} // namespace sky
