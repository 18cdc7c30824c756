#include "app/trace.h"

#include "context/context.h"
#include "platform/recorder.h"

namespace app {

namespace {

using nlohmann::ordered_json;

ordered_json value_of(const shell::Num& n) {
    return n.has_value() ? plat::json_number(n) : ordered_json(nullptr);
}

ordered_json value_of(const std::optional<std::string>& s) {
    return s ? ordered_json(*s) : ordered_json(nullptr);
}

template <int N>
void family(ordered_json& out, const char* name, const shell::Family<N>& f) {
    for (int i = 1; i <= N; ++i) out[name + std::to_string(i)] = value_of(f[i]);
}

}  // namespace

ordered_json global_json(const ctx::Context& ctx) {
    const shell::global_state& g = ctx.g;
    ordered_json out;
    out["thisisos"] = value_of(g.thisisos);
    out["moreappslink"] = value_of(g.moreappslink);
    out["korvo"] = value_of(g.korvo);
    out["thewait"] = value_of(g.thewait);
    out["adshowtime"] = value_of(g.adshowtime);
    out["sbl"] = value_of(g.sbl);
    out["banner_show"] = value_of(g.banner_show);
    family(out, "highscore", g.highscore);
    out["word"] = value_of(g.word);
    out["kam7rf"] = value_of(g.kam7rf);
    family(out, "right", g.right);
    out["playthissound"] = g.playthissound
                               ? ordered_json(ctx.assets.sound_info(*g.playthissound).name)
                               : ordered_json(nullptr);
    family(out, "answer", g.answer);
    out["dor"] = value_of(g.dor);
    out["thisisletternumber"] = value_of(g.thisisletternumber);
    out["letteris"] = value_of(g.letteris);
    out["helped"] = value_of(g.helped);
    out["helpz"] = value_of(g.helpz);
    out["levelz"] = value_of(g.levelz);
    out["gameover"] = value_of(g.gameover);
    out["abletopress"] = value_of(g.abletopress);
    out["abletohelp"] = value_of(g.abletohelp);
    out["abletosay"] = value_of(g.abletosay);
    out["qamoos"] = value_of(g.qamoos);
    out["qamoospage"] = value_of(g.qamoospage);
    return out;
}

ordered_json entities_json(const ctx::Context& ctx) {
    const eng::World& w = ctx.world;
    ordered_json list = ordered_json::array();
    for (const auto& e : w.entities()) {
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
