/*
 * Turns the context's state into JSON without changing it. Globals are visited field by field,
 * with FieldJson choosing the form by the field's type; entities are read straight from the
 * world's list. Ordered JSON keeps keys as inserted, so the order of visits and assignments here
 * is the order in the trace.
 */
#include "app/trace.h"

#include "context/context.h"
#include "platform/recorder.h"

namespace app {

namespace {

using nlohmann::ordered_json;

// A visitor with one overload per field type. An unset value still gets its key, with null, so the
// set of keys does not depend on the state. It holds references and is meant to live only for the
// visit.
struct FieldJson {
    const ctx::Context& ctx;
    ordered_json& out;

    void operator()(const char* name, const shell::Num& n) const {
        out[name] = n.has_value() ? plat::json_number(n) : ordered_json(nullptr);
    }
    void operator()(const char* name, const std::optional<std::string>& s) const {
        out[name] = s ? ordered_json(*s) : ordered_json(nullptr);
    }
    // A sound by its name, such as "sound7".
    void operator()(const char* name, const std::optional<eng::SoundId>& sound) const {
        out[name] =
            sound ? ordered_json(ctx.assets.sound_info(*sound).name) : ordered_json(nullptr);
    }
    // A numbered family as one key each: answer1..answer10.
    template <int N>
    void operator()(const char* name, const shell::Family<N>& family) const {
        // Members count from 1 and go back through the overload for their own type, which handles
        // unset ones.
        for (int i = 1; i <= N; ++i) (*this)((name + std::to_string(i)).c_str(), family[i]);
    }
};

}  // namespace

ordered_json global_json(const ctx::Context& ctx) {
    ordered_json out;
    shell::visit_fields(ctx.g, FieldJson{ctx, out});
    return out;
}

ordered_json entities_json(const ctx::Context& ctx) {
    const eng::World& w = ctx.world;
    ordered_json list = ordered_json::array();
    for (const auto& e : w.entities()) {
        // Skipped entities leave no gap, so a place in this list need not match one in the
        // world's; the id tells them apart.
        if (!e->alive) continue;
        ordered_json item;
        item["id"] = e->id;
        item["kind"] = w.kind(e->kind).name;
        item["x"] = plat::json_number(e->x);
        item["y"] = plat::json_number(e->y);
        item["xscale"] = plat::json_number(e->xscale);
        item["yscale"] = plat::json_number(e->yscale);
        item["angle"] = plat::json_number(e->angle);
        item["alpha"] = plat::json_number(e->alpha);
        item["sprite"] = e->picture == eng::no_asset
                             ? ordered_json(nullptr)
                             : ordered_json(ctx.assets.picture_info(e->picture).name);
        item["frame"] = plat::json_number(e->frame);
        item["anim_speed"] = plat::json_number(e->anim_speed);
        item["depth"] = e->depth;
        item["hidden"] = e->hidden;
        item["speed"] = plat::json_number(e->speed);
        item["direction"] = plat::json_number(e->direction);
        ordered_json timers = ordered_json::object();
        for (int t = 0; t < eng::timer_count; ++t) {
            // A negative count leaves the timer out, while zero is kept: counts of 5, -1 and 0 for
            // timers 0 to 2 give keys "0" and "2".
            int left = w.timer_left(*e, t);
            if (left >= 0) timers[std::to_string(t)] = left;
        }
        item["timers"] = timers;
        ordered_json values = ordered_json::object();
        for (const auto& [k, v] : e->values) values[k] = plat::json_number(v);
        item["values"] = values;
        list.push_back(std::move(item));
    }
    return list;
}

}  // namespace app
