// gamestart: the run's first values, device settings and the advertisement set-up.
#include <algorithm>
#include <functional>
#include <vector>

#include "context/context.h"
#include "shell/clusters.h"
#include "shell/store_links.h"

namespace shell {

namespace {

constexpr int max_antialiasing = 8;

// The stored levels go best first whatever order the file holds them in, since the insertion
// relies on that order; an empty place (0, or a missing key) stays where it is.
void read_high_scores(ctx::Context& ctx) {
    auto& h = ctx.g.highscore;
    std::vector<double> levels;
    for (int place = 1; place <= 3; ++place) {
        std::string key = "highscore" + std::to_string(place);
        h[place] = ctx.s.storage.read_number("ozu.ini", "ozu", key, 0);
        if (h[place] != 0) levels.push_back(h[place]);
    }
    std::sort(levels.begin(), levels.end(), std::greater<>());
    auto next = levels.begin();
    for (int place = 1; place <= 3; ++place)
        if (h[place] != 0) h[place] = *next++;
}

void start_run(ctx::Context& ctx, eng::Entity& self) {
    auto& g = ctx.g;
    plat::Device& device = ctx.s.device;
    // A desktop build (Windows, or Linux here) takes the Google Play links.
    plat::PlatformKind platform = device.platform();
    if (platform == plat::PlatformKind::windows || platform == plat::PlatformKind::desktop_linux)
        g.thisisos = 1;
    device.set_application_surface(false);
    device.set_double_click(false);
    device.set_power_saving(false);
    ctx.s.random.randomize();
    ctx.world.set_timer(self, 0, 2);
    int aa = device.reported_antialiasing();
    device.reset_display(aa < max_antialiasing ? aa : max_antialiasing, false);
    if (platform == plat::PlatformKind::android) g.thisisos = 1;
    if (platform == plat::PlatformKind::ios) g.thisisos = 2;
    if (g.thisisos.has_value() && (g.thisisos == 1 || g.thisisos == 2)) {
        StoreLinks links = store_links_for(static_cast<int>(g.thisisos));
        g.moreappslink = links.more_apps;
        g.korvo = links.promoted;
    }
    g.thewait = 7;
    g.adshowtime = -40;
    g.sbl = 40;
    g.banner_show = 0;
    read_high_scores(ctx);
}

void set_up_ads(ctx::Context& ctx) {
    plat::Ads& ads = ctx.s.ads;
    ads.set_child_directed(false);
    ads.set_under_age(false);
    ads.set_max_rating(3);
    ads.init();
}

}  // namespace

void install_startup(ctx::Context& ctx) {
    eng::Kind& k = ctx.define("gamestart");
    k.create = [&ctx](eng::Entity& self) { start_run(ctx, self); };
    k.timers[0] = [&ctx](eng::Entity&) { set_up_ads(ctx); };
    // First on the first screen, so its creation runs before every other handler of the run.
    auto& splash = ctx.world.screen(ctx.screen("room_splash"));
    splash.placed.insert(splash.placed.begin(), eng::Placement{ctx.kind("gamestart"), 0, 0});
}

}  // namespace shell
