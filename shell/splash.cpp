// The splash: the logo's fade, bounce and wink, the rising caption, the cover that starts
// the menu music and leads to the menu; and the rule of when the menu music plays.
#include "app/game.h"
#include "engine/numbers.h"
#include "shell/clusters.h"

namespace shell {

namespace {

using eng::num_ge;
using eng::num_le;
using eng::num_lt;

constexpr double logo_x = 360, logo_y = 560, logo_placed_scale = 0.7;
constexpr double caption_x = 360, caption_y = 930;

void install_logo(app::Game& game) {
    eng::World& w = game.world;
    eng::Kind& logo = game.define("splash_logo", "S_splash_logo");
    logo.create = [&w](eng::Entity& self) {
        self.set("go", 0);
        self.anim_speed = 0;
        self.frame = 0;
        self.alpha = 0;
        w.set_timer(self, 0, 60);
        self.set("scale_normal", 0.7);
        self.set("scale_biggest", 0.9);
    };
    logo.step = [&w](eng::Entity& self) {
        if (num_lt(self.alpha, 1)) self.alpha += 0.04;
        double go = self.value("go");
        if (go == 1) {
            if (num_lt(self.xscale, self.value("scale_biggest"))) {
                self.xscale += 0.03;
                self.yscale = self.xscale;
            }
            if (num_ge(self.xscale, self.value("scale_biggest"))) {
                self.set("go", 2);
                return;
            }
        }
        if (go == 2) {
            self.xscale -= 0.03;
            self.yscale = self.xscale;
            if (num_le(self.xscale, self.value("scale_normal"))) {
                self.scale(self.value("scale_normal"));
                self.set("go", 3);
                w.set_timer(self, 1, 14);
                w.set_timer(self, 2, 60);
            }
        }
    };
    logo.timers[0] = [&game](eng::Entity& self) {
        self.set("go", 1);
        game.play("snd_woosh_1", 0);
    };
    logo.timers[1] = [&game, &w](eng::Entity& self) {
        if (self.frame == 0) {
            game.play("snd_wink", 0);
            self.frame = 1;
            w.set_timer(self, 1, 14);
            self.angle = -8;
            return;
        }
        if (self.frame == 1) {
            self.angle = 0;
            self.frame = 0;
        }
    };
    logo.timers[2] = [&game, &w](eng::Entity&) { w.create(game.kind("fade_in"), 0, 0, -100); };
    const eng::PictureId shadow = game.pic("spr_logo_shadow");
    logo.draw = [&w, shadow](eng::Entity& self, plat::Canvas& canvas) {
        double s = self.xscale;
        canvas.picture(shadow, 0, self.x, self.y + 70 + (s - 0.5) * 150, 0.6 + (s - 0.5) * 1.5, 0.6,
                       0, plat::black, 0.8 * self.alpha);
        w.draw_default(self, canvas);
    };
}

void install_caption(app::Game& game) {
    eng::World& w = game.world;
    eng::Kind& caption = game.define("splash_logo_txt", "S_splash_logo_txt");
    caption.create = [&w](eng::Entity& self) {
        self.alpha = 0;
        self.set("go", 0);
        w.set_timer(self, 0, 40);
        self.scale(0.3);
        self.direction = 90;
        self.speed = 0.2;
    };
    caption.timers[0] = [&game](eng::Entity& self) {
        self.set("go", 1);
        game.play("snd_woosh_2", 0);
    };
    caption.step = [](eng::Entity& self) {
        if (self.value("go") != 1) return;
        if (num_lt(self.alpha, 1)) self.alpha += 0.1;
        if (num_lt(self.xscale, 0.7)) {
            self.xscale += 0.04;
            self.yscale = self.xscale;
        }
    };
}

void install_cover(app::Game& game) {
    eng::World& w = game.world;
    eng::Kind& cover = game.define("fade_in", "S_fade_in");
    cover.create = [&game](eng::Entity& self) {
        self.xscale = 23;
        self.yscale = 44;
        self.alpha = 0;
        game.play("music_mm", 0, true);
    };
    cover.step = [&game, &w](eng::Entity& self) {
        self.alpha += 0.025;
        if (num_ge(self.alpha, 1)) w.goto_screen(game.screen("room_mm"));
    };
}

void install_music_rule(app::Game& game) {
    const eng::SoundId music = game.snd("music_mm");
    game.world.screen(game.screen("room_mm")).creation_code = [&game, music] {
        if (!game.s.audio.playing(music)) game.s.audio.play(music, 0, true);
    };
    game.world.screen(game.screen("room_game")).creation_code = [&game, music] {
        game.s.audio.stop(music);
    };
}

}  // namespace

void install_splash(app::Game& game) {
    install_logo(game);
    install_caption(game);
    install_cover(game);
    install_music_rule(game);
    eng::Screen& splash = game.world.screen(game.screen("room_splash"));
    splash.place(game.kind("splash_logo"), logo_x, logo_y, logo_placed_scale);
    splash.place(game.kind("splash_logo_txt"), caption_x, caption_y);
}

}  // namespace shell
