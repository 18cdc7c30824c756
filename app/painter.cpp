#include "app/painter.h"

#include <algorithm>

namespace app {

namespace {

// A layer of the screen's ground alone saves nothing over drawing it.
constexpr std::size_t fewest_layer_items = 2;

std::size_t common_prefix(const std::vector<std::uint64_t>& a,
                          const std::vector<std::uint64_t>& b) {
    return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first -
                                    a.begin());
}

}  // namespace

bool Painter::paint(Session& session, eng::Canvas& canvas, bool show_close_control) {
    const std::vector<std::uint64_t> looks = session.looks(show_close_control);
    if (options_.skip_unchanged && !shown_.empty() && looks == shown_) return false;
    const std::size_t all = looks.size();
    std::size_t from = 0;
    if (options_.layer) {
        if (!layer_.empty() && common_prefix(looks, layer_) == layer_.size()) {
            from = layer_.size();
            canvas.draw_layer();
        } else {
            // What stayed as it was since the last drawing is likely to stay a while longer.
            const std::size_t still = shown_.empty() ? 0 : common_prefix(looks, shown_);
            layer_.clear();
            if (still >= fewest_layer_items && still < all && canvas.begin_layer()) {
                session.draw_items(canvas, 0, still, show_close_control);
                canvas.end_layer();
                canvas.draw_layer();
                layer_.assign(looks.begin(), looks.begin() + static_cast<std::ptrdiff_t>(still));
                from = still;
            }
        }
    }
    session.draw_items(canvas, from, all, show_close_control);
    shown_ = looks;
    return true;
}

}  // namespace app
