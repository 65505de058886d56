/*
 * Turns the command line into a cli_result: options to run with, or an exit status once help,
 * version or an error has been printed. CLI11 fills the plain options directly, while sizes, frame
 * numbers, the seed and screenshots arrive as text and are converted after the parse by the
 * helpers here. Checks on how options combine come last, when the single values are known to be
 * good. A failed check throws a CLI11 validation error, so it shares one handler with the
 * library's own parse errors and ends with status 2.
 */
#include "app/cli.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <iostream>

#include "app/frame_limit.hpp"
#include "platform/services/data_dir.hpp"

namespace sky {

namespace {

// The smallest window the game's texts still fit in, and the largest picture
// a renderer is asked for.
constexpr int min_width = 120, min_height = 200, max_side = 16384;

// "" when `s` is a size the game takes, else why not.
std::string size_problem(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    const char* b = s.data();
    // The search result is tested first because b + x means nothing without an 'x'. Both numbers
    // must use up their whole part: "480x800x2" fails since the second number stops at the next
    // 'x', and a number too big for int fails through its error code.
    const bool shaped = x != std::string::npos && [&] {
        auto r1 = std::from_chars(b, b + x, w);
        auto r2 = std::from_chars(b + x + 1, b + s.size(), h);
        return r1.ec == std::errc{} && r1.ptr == b + x && r2.ec == std::errc{} &&
               r2.ptr == b + s.size();
    }();
    const std::string quoted = "\"" + s + "\"";
    if (!shaped) return quoted + " is not WIDTHxHEIGHT (e.g. 480x800)";
    // from_chars reads a minus sign for int, so "-5x800" gets past the shape test and is turned
    // away here.
    if (w < min_width || h < min_height)
        return quoted + " is smaller than the " + std::to_string(min_width) + " x " +
               std::to_string(min_height) + " minimum";
    if (w > max_side || h > max_side)
        return quoted + " is larger than the " + std::to_string(max_side) + " x " +
               std::to_string(max_side) + " maximum";
    return "";
}

// Splits at the first colon only, so the file name may hold more of them: "60:a:b.png" is frame
// 60, file "a:b.png". An empty file or frame part is refused, and out is untouched on failure.
bool parse_shot(const std::string& s, screenshot_at& out) {
    const auto colon = s.find(':');
    if (colon == std::string::npos || colon + 1 == s.size()) return false;
    const std::optional<std::int64_t> f = frame_number(std::string_view(s).substr(0, colon));
    if (!f) return false;
    out.frame = *f;
    out.file = s.substr(colon + 1);
    return true;
}

// Where the records are kept by default, for --help; nothing is made.
std::string records_place() {
    std::string why;
    const auto dir = default_data_dir_name(why);
    if (!dir) return "Records: not kept without --data-dir DIR (" + why + ").";
    return "Records: " + (*dir / "recordes.ini").string() + " (or in --data-dir DIR).";
}

} // namespace

cli_result parse_command_line(int argc, const char* const* argv) {
    cli_result result;
    // A reference into result, so what CLI11 stores through o is what gets returned.
    cli_options& o = result.options;
    CLI::App app{
        "SKYZUPO - a one-touch arcade game. Tap to flap, pass the walls, keep your record.",
        "skyzupo"};
    app.set_version_flag("--version", std::string("skyzupo ") + SKYZUPO_VERSION);
    // The footer text is built on every call, not only for --help.
    app.footer(records_place());
    // CLI11 keeps references to these strings and writes them during app.parse, so they must
    // outlive that call.
    std::string window, seed_text;
    std::vector<std::string> shots;
    app.add_flag("--headless", o.headless,
                 "Run without a window or audio device, as fast as it can");
    std::string frames_text;
    app.add_option("--frames", frames_text,
                   "Headless: number of frames to run, 1 to " + std::to_string(max_frames) +
                       " (a replay's own if not given)")
        ->type_name("N");
    app.add_option("--seed", seed_text,
                   "Start the random generator from this number, so a run repeats exactly")
        ->type_name("S");
    // Options bound to std::optional stay unset unless given, which the checks on replay, record
    // and input below rely on.
    app.add_option("--data-dir", o.data_dir,
                   "Folder of the record file (default: the user's data folder)")
        ->type_name("DIR");
    app.add_option("--input", o.input,
                   "Headless: input script, one event a line: FRAME VERB ARGS; or a replay")
        ->type_name("FILE"); // a missing one is told when it is read
    app.add_option("--trace", o.trace, "Headless: write one JSON line per frame to this file")
        ->type_name("FILE");
    app.add_option("--record", o.record,
                   "Write a replay of this run (its seed, records and input) to FILE")
        ->type_name("FILE");
    app.add_option("--replay", o.replay,
                   "Play back a replay FILE in the window, without saving any record")
        ->type_name("FILE");
    app.add_flag("--trace-draw", o.trace_draw,
                 "Headless: also record every draw call in the trace");
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 or Alt+Enter toggles)");
    app.add_option("--window", window,
                   "Window size in pixels, WIDTHxHEIGHT (also the headless screenshot size)")
        ->type_name("WxH");
    app.add_flag("--mute", o.mute, "Do not open the audio device");
    app.add_flag("--show-banner-area", o.show_banner_area,
                 "Outline where the advert banner would be");
    app.add_option("--screenshot", shots,
                   "Save the screen of frame FRAME as PNG: FRAME:FILE.png (repeatable)")
        ->type_name("FRAME:FILE");

    try {
        app.parse(argc, argv);
        // An empty value is a mistake (an unset shell variable, say), never
        // "not given": --data-dir '' would save into whatever folder this is.
        for (const char* flag : {"--frames", "--seed", "--data-dir", "--input", "--trace",
                                 "--record", "--replay", "--window", "--screenshot"}) {
            // An option that was not given has no results, so only values really typed are tested.
            for (const std::string& value : app.get_option(flag)->results())
                if (value.empty()) throw CLI::ValidationError(flag, "the value is empty");
        }
        if (app.count("--seed") > 0) {
            std::uint64_t s = 0;
            // Being unsigned, the target admits no minus sign. "12a" fails because reading stops
            // before the end, and 18446744073709551616 because it is one past the 64-bit range.
            auto r = std::from_chars(seed_text.data(), seed_text.data() + seed_text.size(), s);
            if (r.ec != std::errc{} || r.ptr != seed_text.data() + seed_text.size())
                throw CLI::ValidationError("--seed",
                                           "\"" + seed_text + "\" is not a whole number 0 or more");
            o.seed = s;
        }
        if (app.count("--window") > 0) {
            int w = 0, h = 0;
            if (const std::string why = size_problem(window, w, h); !why.empty())
                throw CLI::ValidationError("--window", why);
            o.window_width = w;
            o.window_height = h;
        }
        for (const auto& s : shots) {
            screenshot_at shot;
            if (!parse_shot(s, shot))
                throw CLI::ValidationError("--screenshot", "\"" + s + "\" is not FRAME:FILE.png");
            o.screenshots.push_back(shot);
        }
        if (app.count("--frames") > 0) {
            // Unreadable text becomes 0, so one test refuses both "abc" and "0". Zero must not
            // pass, as o.frames == 0 stands for "not given" below.
            o.frames = frame_number(frames_text).value_or(0);
            if (o.frames < 1)
                throw CLI::ValidationError("--frames", "\"" + frames_text +
                                                           "\" is not a whole number from 1 to " +
                                                           std::to_string(max_frames));
        }
        if (o.replay && o.headless)
            throw CLI::ValidationError("--replay", "plays in a window; a headless run takes the "
                                                   "replay as --input FILE");
        if (o.replay && o.record)
            throw CLI::ValidationError("--replay", "does not go with --record");
        // An input file is enough without --frames, since a replay can bring its own frame count.
        if (o.headless && o.frames <= 0 && !o.input)
            throw CLI::ValidationError("--frames", "a headless run needs --frames N");
        // --record and --screenshot are absent from this list, so they are accepted with or
        // without --headless.
        if (!o.headless) {
            for (const char* flag : {"--frames", "--input", "--trace", "--trace-draw"})
                if (app.count(flag) > 0)
                    throw CLI::ValidationError(flag, "works only with --headless");
        }
    } catch (const CLI::CallForHelp& e) {
        // The help and version exceptions derive from ParseError, so their handlers must stand
        // before the general one, or both would end as errors with status 2.
        std::cout << app.help();
        result.exit_status = 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << '\n';
        result.exit_status = 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "skyzupo: " << e.what() << "\n(try skyzupo --help)\n";
        result.exit_status = 2;
    }
    // After an error the options may be only partly filled, so a caller must look at exit_status
    // before using them.
    return result;
}

} // namespace sky
