// Draws a session's view only when something in it changed since it was last drawn, and
// keeps what lies under the first thing that changes in a cached layer, so that a picture
// moving over a still screen is drawn over one copy of the rest.
#pragma once

#include <cstdint>
#include <vector>

#include "app/session.h"
#include "engine/canvas.h"

namespace app {

class Painter {
  public:
    struct Options {
        bool skip_unchanged = true;
        bool layer = true;
    };
    Painter() = default;
    explicit Painter(Options options) : options_(options) {}

    // Draws the view unless the canvas already shows it; true when it drew.
    bool paint(Session& session, eng::Canvas& canvas, bool show_close_control);
    // The canvas lost what it showed (an exposed or resized window, a lost render target).
    void invalidate() { shown_.clear(), layer_.clear(); }

  private:
    Options options_;
    std::vector<std::uint64_t> shown_;  // the looks the canvas shows; empty when unknown
    std::vector<std::uint64_t> layer_;  // the looks the canvas's cached layer holds
};

}  // namespace app
