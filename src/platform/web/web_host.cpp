/*
 * Joins the page to the game: exported functions pass browser events to the one current host,
 * which queues pointers and keys until pump_events() applies them to the input state. Visibility,
 * storage and leaving events call their handlers at once, outside that queue. Controllers are
 * polled on each pump instead. Sounds are rendered to samples at the page's audio rate, one at a
 * time, and stores are kept as local storage entries.
 */
#include "platform/web/web_host.hpp"

#include <array>
#include <cstdlib>
#include <optional>

#include "platform/web/js_api.hpp"

namespace sky {

namespace {
// Set by the constructor and null when no host lives; the exported functions then drop their
// events.
web_host* the_host = nullptr;
constexpr int key_event = 3;
} // namespace

slot_text local_storage_slot::load(std::size_t limit) {
    int too_large = 0;
    // The page hands over an allocated copy, which is freed here once it is in a string. Null
    // means no text, and too_large tells an entry over the limit from the other cases.
    char* text = sky_storage_load(key_.c_str(), static_cast<int>(limit), &too_large);
    if (!text) return {std::nullopt, too_large != 0};
    std::string out(text);
    std::free(text);
    return {std::move(out)};
}

bool local_storage_slot::save(const std::string& text) {
    return sky_storage_save(key_.c_str(), text.c_str()) != 0;
}

std::unique_ptr<storage> local_storage::open(std::string_view name) {
    // Slots are held by pointer so that each keeps its address when a later open() makes the
    // vector grow; the store is built on the slot itself.
    slots_.push_back(std::make_unique<local_storage_slot>("skyzupo/" + std::string(name)));
    return std::make_unique<ini_store>(
        *slots_.back(), [](const std::string& m) { sky_console_warn(("skyzupo: " + m).c_str()); });
}

void web_sound::load(std::span<const sound_effect> effects) {
    // An effect without a recipe is left out, so playing its name does nothing. Only the recipe's
    // pointer is kept: it must outlive this player.
    for (const sound_effect& e : effects)
        if (e.recipe) effects_.push_back({std::string(e.name), e.recipe});
}

bool web_sound::open() {
    // Opening the audio device takes a good part of a tenth of a second:
    // after the first frame, not before it.
    if (!opened_) {
        // Set before the page is asked, so that a page without audio is asked once; the rate then
        // stays at 0 and each later call returns false.
        opened_ = true;
        rate_ = sky_audio_rate();
    }
    return rate_ > 0; // no WebAudio: silent
}

void web_sound::make(effect& e) {
    const std::vector<std::int16_t> pcm = render(*e.recipe, rate_);
    e.id = sky_audio_add(e.name.c_str(), pcm.data(), static_cast<int>(pcm.size()));
}

bool web_sound::warm_one() {
    if (!open()) return false;
    for (effect& e : effects_) {
        // An id of -1 is not made yet, 0 or more is the page's buffer, and -2 was refused. Without
        // the -2 a refused effect would be taken again on each call and those after it never
        // reached.
        if (e.id != -1) continue;
        make(e);
        if (e.id < 0) e.id = -2; // the page could not take it: never again
        return true;
    }
    return false;
}

void web_sound::play(std::string_view name) {
    if (!open()) return;
    for (effect& e : effects_) {
        if (e.name != name) continue;
        if (e.id == -1) make(e);
        if (e.id >= 0) sky_audio_play(e.id);
        return;
    }
}

namespace {

// The standard layout's buttons: faces, shoulders, then Back and Start
// after the triggers; the D-pad, the sticks and the rest play no part.
constexpr std::array<std::optional<pad_button>, 10> standard_layout{pad_button::a,
                                                                    pad_button::b,
                                                                    pad_button::x,
                                                                    pad_button::y,
                                                                    pad_button::left_shoulder,
                                                                    pad_button::right_shoulder,
                                                                    std::nullopt,
                                                                    std::nullopt,
                                                                    pad_button::back,
                                                                    pad_button::start};

// Turns the browser's button bits into bits numbered by pad_button. Bit 9 (512) sets the bit of
// pad_button::start, while bits 6 and 7, the triggers, have no entry and are dropped.
std::uint32_t game_buttons(int standard) {
    std::uint32_t down = 0;
    for (std::size_t i = 0; i < standard_layout.size(); ++i)
        if (standard_layout[i] && (standard & (1 << i)) != 0)
            down |= 1u << static_cast<unsigned>(*standard_layout[i]);
    return down;
}

} // namespace

void web_host::read_pads(input_state& in) {
    constexpr int most = 4; // the browsers' own limit
    std::array<int, most> ids{}, buttons{};
    const int n = sky_pads_read(ids.data(), buttons.data(), most);
    std::array<std::int64_t, most> here{};
    for (int i = 0; i < n; ++i)
        here[static_cast<std::size_t>(i)] = ids[static_cast<std::size_t>(i)];
    // Passes on the ids found in this read before any buttons are set. With no controller the span
    // is empty, so one that was unplugged does not stay in the list.
    pads_.keep_only(std::span(here.data(), static_cast<std::size_t>(n)), in);
    for (int i = 0; i < n; ++i)
        pads_.set_buttons(here[static_cast<std::size_t>(i)],
                          game_buttons(buttons[static_cast<std::size_t>(i)]), in);
}

web_host* web_host::current() {
    return the_host;
}

web_host::web_host() {
    the_host = this;
    sky_input_start();
}

web_host::~web_host() {
    // A host made later may have taken the place already; it must not be cut off when this one
    // goes.
    if (the_host == this) the_host = nullptr;
}

void web_host::ended(int status) {
    sky_game_ended(status);
}

void web_host::pointer(int kind, double id, double x, double y) {
    queue_.push_back({kind, id, x, y});
}

void web_host::key(int code, bool down) {
    // The key code travels in the id field and the down state in x, so that keys and pointers
    // share one queue and keep their order of arrival.
    queue_.push_back({key_event, static_cast<double>(code), down ? 1.0 : 0.0, 0});
}

void web_host::visible(bool shown) {
    hidden_ = !shown;
    // Releases that happen while the page is away never arrive.
    if (!shown) {
        queue_.clear();
        // The input state is not at hand here, so the release waits for the next pump_events().
        release_ = true;
    }
    if (on_visibility) on_visibility();
}

bool web_host::paused() const {
    return hidden_ || sky_canvas_held() != 0;
}

bool web_host::pump_events(input_state& in) {
    int w = 0, h = 0;
    sky_canvas_size(&w, &h);
    // A touch lands on what the last frame showed, turned or not.
    slots_.set_layout(screen_layout::fit(w, h, canvas_.views_shown()));
    // Done before the queue is read: hiding emptied the queue, so what it holds now came later,
    // and a press made on return must not be let go of again.
    if (release_) {
        slots_.release_all(in);
        release_ = false;
    }
    for (const event& e : queue_) {
        if (e.kind == key_event) {
            const int code = static_cast<int>(e.id);
            // The code comes from the page and is used as an index further on, so one outside the
            // key range is passed over.
            if (code < 0 || code >= key_count) continue;
            if (e.x != 0)
                slots_.key_down(static_cast<sky::key>(code), in);
            else
                slots_.key_up(static_cast<sky::key>(code), in);
            continue;
        }
        // The mouse arrives with a negative id, fingers with 0 or more. Kinds other than 0 and 1
        // count as a release.
        const bool mouse = e.id < 0;
        const auto id = static_cast<std::int64_t>(e.id);
        switch (e.kind) {
        case 0:
            mouse ? slots_.mouse_down(e.x, e.y, in) : slots_.finger_down(id, e.x, e.y, in);
            break;
        case 1:
            mouse ? slots_.mouse_move(e.x, e.y, in) : slots_.finger_move(id, e.x, e.y, in);
            break;
        default:
            mouse ? slots_.mouse_up(e.x, e.y, in) : slots_.finger_up(id, e.x, e.y, in);
            break;
        }
    }
    queue_.clear();
    // Read, not told of: what is down now is so, hidden or not, and a
    // button held across a blur is no new press when the page comes back.
    read_pads(in);
    return true;
}

} // namespace sky

// The page's events.
extern "C" {
void sky_web_pointer(int kind, double id, double x, double y) {
    if (auto* h = sky::web_host::current()) h->pointer(kind, id, x, y);
}
void sky_web_key(int code, int down) {
    if (auto* h = sky::web_host::current()) h->key(code, down != 0);
}
void sky_web_visible(int shown) {
    if (auto* h = sky::web_host::current()) h->visible(shown != 0);
}
void sky_web_stored_elsewhere() {
    if (auto* h = sky::web_host::current()) h->stored_elsewhere();
}
void sky_web_leaving() {
    if (auto* h = sky::web_host::current()) h->leaving();
}
}
