#pragma once
// The host's side of a world: what app/, the tests and the benchmarks do with
// it and a reaction never may. Boot it, run its frames, give it a backend and
// a collision table, record its draws and read its frame log. Reactions get
// `world&`, which has none of these; game code may not include this header.
#include "platform/runtime/world.hpp"

namespace sky {

class world_host {
  public:
    explicit world_host(world& w) : w_(&w) {}
    world& get() const { return *w_; }

    // Start-up and the first entry to the screen.
    void boot() const { w_->boot(); }
    // A frame's reactions and draw; finish_frame must follow before the next.
    void step_frame() const { w_->step_frame(); }
    // Frees the destroyed entities, carries out a restart or quit, and
    // commits the frame's record writes.
    void finish_frame() const { w_->finish_frame(); }
    // Both halves of a frame.
    void advance() const {
        step_frame();
        finish_frame();
    }

    // Who collides with whom; entities read their kind's row when created.
    // The table must outlive the world.
    void set_collisions(const collision_table& table) const { w_->set_collisions(table); }
    void set_canvas_backend(canvas_backend& b) const { w_->set_canvas_backend(b); }
    // A scripted run knows its input ahead: false says no touch point can be
    // down in the next frame, so a headless frame need not be kept for a read.
    void expect_touch_next_frame(bool maybe) const { w_->expect_touch_next_frame(maybe); }
    canvas& painter() const { return w_->painter(); }
    // Record every draw call in the frame log (for --trace-draw).
    void record_draws(bool on) const { w_->record_draws(on); }
    bool recording_draws() const { return w_->recording_draws(); }
    // What the last frame played, wrote, asked of the banner and drew.
    frame_log& log() const { return w_->log(); }

  private:
    world* w_;
};

} // namespace sky
