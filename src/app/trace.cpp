/*
 * Writes the world as one JSON object per frame, each on its own line: state, live entities, then
 * the frame log's sounds, storage, banner and, if asked for, draws. The helpers all append to the
 * same json_line, so the order of calls is the order of the text. Finished lines gather in lines_
 * and go to the stream once they reach chunk bytes or when flush is called.
 */
#include "app/trace.hpp"

#include <variant>

#include "platform/runtime/world_host.hpp"

namespace sky {

namespace {

// Lets a record list its own fields straight into the trace. The object must be open before the
// first field arrives and is closed by the caller; the json_line is held by reference and must
// outlive the sink.
class json_fields final : public field_sink {
  public:
    explicit json_fields(json_line& j) : j_(j) {}
    void field(std::string_view name, double value) override {
        j_.key(name);
        j_.number(value);
    }
    void array(std::string_view name, const grow_array& values) override {
        j_.key(name);
        j_.begin_array();
        for (double v : values.values())
            j_.number(v);
        j_.end_array();
    }

  private:
    json_line& j_;
};

// Taking the name as an array keeps its length known at compile time, which picks the
// json_line::key overload for names written in the code.
template <std::size_t N> void number(json_line& j, const char (&name)[N], double v) {
    j.key(name);
    j.number(v);
}

void colour(json_line& j, rgb c) {
    j.key("colour");
    // A shortcut for the common colour; it has to spell what the general path below would print.
    if (c == white) return j.literal("[255,255,255]");
    j.begin_array();
    j.integer(c.r);
    j.integer(c.g);
    j.integer(c.b);
    j.end_array();
}

void write_entity(json_line& j, const entity& e) {
    j.begin_object();
    j.key("id");
    j.integer(e.id());
    j.key("kind");
    j.identifier(e.kind().name);
    number(j, "x", e.x);
    number(j, "y", e.y);
    // The constant must match the branch below in names, order and number form, or the trace would
    // change shape with the entity's motion. It starts with a comma, which is right because "y"
    // has just been written.
    if (e.hspeed == 0 && e.vspeed == 0 && e.gravity == 0 && e.gravity_direction == 270 &&
        e.friction == 0) { // most entities stand still
        j.members(R"(,"hspeed":0,"vspeed":0,"gravity":0,"gravity_direction":270,"friction":0)");
    } else {
        number(j, "hspeed", e.hspeed);
        number(j, "vspeed", e.vspeed);
        number(j, "gravity", e.gravity);
        number(j, "gravity_direction", e.gravity_direction);
        number(j, "friction", e.friction);
    }
    number(j, "image_index", e.image_index);
    j.key("visible");
    j.boolean(e.visible);
    j.key("bbox");
    if (auto b = e.bbox()) {
        j.begin_array();
        j.number(b->left);
        j.number(b->top);
        j.number(b->right);
        j.number(b->bottom);
        j.end_array();
    } else {
        // An entity without a box still gets the key, with null as its value.
        j.null();
    }
    j.key("alarm");
    j.begin_array();
    // Trailing alarms below 1 are cut off, while those before the last running one are kept so
    // that indexes hold. Values -1, 5, 0, 0 print as [-1,5]; with none running, last stays -1 and
    // the array is empty.
    int last = -1;
    for (int i = 0; i < alarm_count; ++i)
        if (e.alarm_value(i) >= 1) last = i;
    for (int i = 0; i <= last; ++i)
        j.number(e.alarm_value(i));
    j.end_array();
    j.key("fields");
    j.begin_object();
    json_fields sink(j);
    e.fields(sink);
    j.end_object();
    j.end_object();
}

// Each write_op starts with the value for the "op" key that write_draw has just written, then adds
// its members to that same open object.
void write_op(json_line& j, const image_op& d) {
    j.literal(R"("image")");
    j.key("name");
    j.identifier(d.sprite->name);
    number(j, "frame", d.frame);
    number(j, "x", d.x);
    number(j, "y", d.y);
    if (d.xscale == 1 && d.yscale == 1 && d.angle == 0 && d.colour == white && d.alpha == 1)
        return j.members(R"(,"xscale":1,"yscale":1,"angle":0,"colour":[255,255,255],"alpha":1)");
    number(j, "xscale", d.xscale);
    number(j, "yscale", d.yscale);
    number(j, "angle", d.angle);
    colour(j, d.colour);
    number(j, "alpha", d.alpha);
}

void write_op(json_line& j, const kept_text& d) {
    j.literal(R"("text")");
    j.key("text");
    // Drawn text may hold quotes or line breaks, so it goes through the escaping string, unlike
    // the font and alignment names.
    j.string(d.text);
    j.key("font");
    j.identifier(font_name(d.font));
    number(j, "x", d.x);
    number(j, "y", d.y);
    j.key("halign");
    j.identifier(halign_name(d.h));
    j.key("valign");
    j.identifier(valign_name(d.v));
    colour(j, d.colour);
    number(j, "alpha", d.alpha);
}

void write_op(json_line& j, const rect_op& d) {
    j.literal(R"("rect")");
    number(j, "x1", d.x1);
    number(j, "y1", d.y1);
    number(j, "x2", d.x2);
    number(j, "y2", d.y2);
    colour(j, d.colour);
    number(j, "alpha", d.alpha);
}

void write_op(json_line& j, const ring_op& d) {
    j.literal(R"("ring")");
    number(j, "x", d.x);
    number(j, "y", d.y);
    number(j, "age", d.age);
}

void write_draw(json_line& j, const draw_record& d) {
    j.begin_object();
    j.key("view");
    j.integer(d.view);
    j.key("op");
    // The type held in the variant picks the write_op overload, so a new kind of op needs one of
    // its own to compile.
    std::visit([&](const auto& op) { write_op(j, op); }, d.op);
    j.end_object();
}

} // namespace

// Clearing also resets the nesting and comma state, so this belongs between lines, not inside an
// open object.
void trace_writer::flush() {
    if (lines_.size() == 0) return;
    out_.write(lines_.text().data(), static_cast<std::streamsize>(lines_.size()));
    lines_.clear();
}

void trace_writer::write_frame(world& w) {
    json_line& j = lines_;
    j.begin_object();
    j.key("frame");
    j.integer(w.frame());
    j.key("state");
    j.begin_object();
    json_fields sink(j);
    w.state_record().fields(sink);
    j.end_object();
    j.key("entities");
    j.begin_array();
    w.each_live([&](const entity& e) { write_entity(j, e); });
    j.end_array();
    const frame_log& log = world_host(w).log();
    j.key("sounds");
    j.begin_array();
    for (const auto& s : log.sounds)
        j.string(s);
    j.end_array();
    j.key("storage");
    j.begin_array();
    for (const auto& s : log.storage) {
        j.begin_object();
        j.key("section");
        j.string(s.section);
        j.key("key");
        j.string(s.key);
        number(j, "value", s.value);
        j.end_object();
    }
    j.end_array();
    j.key("banner");
    j.begin_array();
    for (const auto& b : log.banner) {
        j.begin_object();
        j.key("op");
        j.string(b.op);
        j.key("kind");
        j.integer(b.kind);
        // Only "show" carries a position; other ops leave out x and y.
        if (b.op == "show") {
            number(j, "x", b.x);
            number(j, "y", b.y);
        }
        j.end_object();
    }
    j.end_array();
    // Without draws the key is absent, which differs from an empty array for a frame that drew
    // nothing.
    if (with_draws_) {
        j.key("draw");
        j.begin_array();
        for (const auto& d : log.draws)
            write_draw(j, d);
        j.end_array();
    }
    j.end_object();
    j.end_line();
    // Tested after end_line, so each write to the stream ends on a whole line.
    if (j.size() >= chunk) flush();
}

} // namespace sky
