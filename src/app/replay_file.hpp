#pragma once
// A replay: everything a run read, as an input script that says where it
// starts. Plain text, one line each:
//
//   skyzupo replay 1          the format's version, always the first line
//   seed 1234                 the random generator's seed
//   screen 480 800            the drawing surface in pixels (pixel reads)
//   record score 57           each key the record file held at the start
//   0 press 240 700           the frames' input, as any input script
//   ...
//   end 1800                  the number of frames the run played
//
// `#` starts a comment anywhere, as in every script. A file cut short has
// no end line and is refused, as is a file of another version.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/input_script.hpp"
#include "platform/services/storage.hpp"

namespace sky {

inline constexpr int replay_version = 1;

struct replay_start {
    std::uint64_t seed = 0;
    int width = 480, height = 800;
    // The record file's keys as they were, in the order of record_keys.
    std::vector<std::pair<std::string, double>> records;
};

struct replay_header {
    replay_start start;
    std::int64_t frames = 0;
};

// An input script or a replay, told apart by the first line.
struct input_file {
    std::vector<input_event> events;
    std::optional<replay_header> replay; // a replay's start and length
    std::optional<script_error> error;
};
input_file parse_input_file(std::string_view text);

// The record file's keys the game reads, as they are stored now.
std::vector<std::pair<std::string, double>> stored_records(storage& store);

// A store in memory holding the records a replay starts from: a replay
// plays on it and never on the player's file.
std::unique_ptr<storage> replay_store(const replay_start& start);

// Writes a replay as the run goes: the start, each frame's events, the end.
class replay_writer {
  public:
    // False with the reason when the file cannot be made.
    bool open(const std::filesystem::path& file, std::string& error);
    // The start, before the first frame.
    void begin(const replay_start& start);
    void frame(const std::vector<input_event>& events);
    // Writes the end line after `frames` frames and closes; false with the
    // reason when anything could not be written. A run that never began
    // (no window) leaves no file.
    bool finish(std::int64_t frames, std::string& error);
    bool is_open() const { return out_.is_open(); }

  private:
    std::filesystem::path file_;
    std::ofstream out_;
    bool begun_ = false;
};

} // namespace sky
