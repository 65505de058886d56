#include "app/trace.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace sky {

namespace {

using nlohmann::ordered_json;

// Whole numbers print without a decimal point, so "12" reads as the game's 12.
ordered_json num(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15)
        return static_cast<std::int64_t>(v);
    if (!std::isfinite(v)) return nullptr;
    return v;
}

class json_fields final : public field_sink {
  public:
    explicit json_fields(ordered_json& o) : o_(o) {}
    void field(std::string_view name, double value) override { o_[std::string(name)] = num(value); }
    void array(std::string_view name, const grow_array& values) override {
        ordered_json a = ordered_json::array();
        for (double v : values.values())
            a.push_back(num(v));
        o_[std::string(name)] = std::move(a);
    }

  private:
    ordered_json& o_;
};

ordered_json colour(rgb c) {
    return ordered_json::array({c.r, c.g, c.b});
}

ordered_json entity_json(const entity& e) {
    ordered_json o;
    o["id"] = e.id();
    o["kind"] = std::string(e.kind().name);
    o["x"] = num(e.x);
    o["y"] = num(e.y);
    o["hspeed"] = num(e.hspeed);
    o["vspeed"] = num(e.vspeed);
    o["gravity"] = num(e.gravity);
    o["gravity_direction"] = num(e.gravity_direction);
    o["friction"] = num(e.friction);
    o["image_index"] = num(e.image_index);
    o["visible"] = e.visible;
    if (auto b = e.bbox())
        o["bbox"] = ordered_json::array({num(b->left), num(b->top), num(b->right), num(b->bottom)});
    else
        o["bbox"] = nullptr;
    ordered_json alarms = ordered_json::array();
    int last = -1;
    for (int i = 0; i < alarm_count; ++i)
        if (e.alarm_value(i) >= 1) last = i;
    for (int i = 0; i <= last; ++i)
        alarms.push_back(num(e.alarm_value(i)));
    o["alarm"] = std::move(alarms);
    ordered_json fields = ordered_json::object();
    json_fields sink(fields);
    e.fields(sink);
    o["fields"] = std::move(fields);
    return o;
}

ordered_json draw_json(const draw_record& d) {
    ordered_json o;
    o["view"] = d.view;
    o["op"] = d.op;
    if (d.op == "image") {
        o["name"] = d.name;
        o["frame"] = num(d.frame);
        o["x"] = num(d.x);
        o["y"] = num(d.y);
        o["xscale"] = num(d.xscale);
        o["yscale"] = num(d.yscale);
        o["angle"] = num(d.angle);
        o["colour"] = colour(d.colour);
        o["alpha"] = num(d.alpha);
    } else if (d.op == "text") {
        o["text"] = d.name;
        o["font"] = d.font;
        o["x"] = num(d.x);
        o["y"] = num(d.y);
        o["halign"] = d.halign;
        o["valign"] = d.valign;
        o["colour"] = colour(d.colour);
        o["alpha"] = num(d.alpha);
    } else if (d.op == "rect") {
        o["x1"] = num(d.x);
        o["y1"] = num(d.y);
        o["x2"] = num(d.x2);
        o["y2"] = num(d.y2);
        o["colour"] = colour(d.colour);
        o["alpha"] = num(d.alpha);
    } else {
        o["x"] = num(d.x);
        o["y"] = num(d.y);
        o["age"] = num(d.frame);
    }
    return o;
}

} // namespace

void trace_writer::write_frame(world& w) {
    ordered_json line;
    line["frame"] = w.frame();
    ordered_json state = ordered_json::object();
    json_fields sink(state);
    w.state_record().fields(sink);
    line["state"] = std::move(state);
    ordered_json ents = ordered_json::array();
    for (const entity* e : w.everything())
        ents.push_back(entity_json(*e));
    line["entities"] = std::move(ents);
    const frame_log& log = w.log();
    line["sounds"] = log.sounds;
    ordered_json writes = ordered_json::array();
    for (const auto& s : log.storage)
        writes.push_back({{"section", s.section}, {"key", s.key}, {"value", num(s.value)}});
    line["storage"] = std::move(writes);
    ordered_json banner = ordered_json::array();
    for (const auto& b : log.banner) {
        ordered_json c{{"op", b.op}, {"kind", b.kind}};
        if (b.op == "show") {
            c["x"] = num(b.x);
            c["y"] = num(b.y);
        }
        banner.push_back(std::move(c));
    }
    line["banner"] = std::move(banner);
    if (with_draws_) {
        ordered_json draws = ordered_json::array();
        for (const auto& d : log.draws)
            draws.push_back(draw_json(d));
        line["draw"] = std::move(draws);
    }
    out_ << line.dump() << '\n';
}

} // namespace sky
