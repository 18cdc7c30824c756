// The splash: the logo's fade, bounce and wink, the rising caption, the cover that starts
// the menu music and leads to the menu; and the rule of when the menu music plays.
#include "context/context.h"
#include "engine/numbers.h"
#include "shell/clusters.h"

namespace shell {

namespace {

using eng::num_ge;
using eng::num_le;
using eng::num_lt;

constexpr double logo_x = 360, logo_y = 560, logo_placed_scale = 0.7;
constexpr double caption_x = 360, caption_y = 930;

// The value "go" is the logo's phase: 0 waits, 1 grows, 2 shrinks, 3 rests. Timer 0 starts the
// growth, the end of the shrink arms timers 1 (wink) and 2 (cover), and the cover leaves the
// screen.
void install_logo(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    eng::Kind& logo = ctx.define("splash_logo", "S_splash_logo");
    logo.create = [&w](eng::Entity& self) {
        self.set("go", 0);
        // Holds the animation still, so that the frame changes only when the wink sets it.
        self.anim_speed = 0;
        self.frame = 0;
        self.alpha = 0;
        w.set_timer(self, 0, 60);
        self.set("scale_normal", 0.7);
        self.set("scale_biggest", 0.9);
    };
    logo.step = [&w](eng::Entity& self) {
        if (num_lt(self.alpha, 1)) self.alpha += 0.04;
        // Read once per step, so a phase set below takes effect on the next step.
        double go = self.value("go");
        if (go == 1) {
            // From 0.7 in steps of 0.03 the scale passes 0.9 on the seventh step, at 0.91, and
            // phase 2 brings it down at the same rate.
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
                // Snaps to the exact resting scale, since the steps of 0.03 may overshoot it.
                self.scale(self.value("scale_normal"));
                self.set("go", 3);
                w.set_timer(self, 1, 14);
                w.set_timer(self, 2, 60);
            }
        }
    };
    logo.timers[0] = [&ctx](eng::Entity& self) {
        self.set("go", 1);
        ctx.play("snd_woosh_1", 0);
    };
    // Runs twice: the first call tilts the logo and shows frame 1, the second, 14 frames later,
    // undoes both and does not re-arm. That ends at 28 frames, well before timer 2 brings the
    // cover at 60.
    logo.timers[1] = [&ctx, &w](eng::Entity& self) {
        if (self.frame == 0) {
            ctx.play("snd_wink", 0);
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
    logo.timers[2] = [&ctx, &w](eng::Entity&) { w.create(ctx.kind("fade_in"), 0, 0, -100); };
    const eng::PictureId shadow = ctx.pic("spr_logo_shadow");
    logo.draw = [&w, shadow](eng::Entity& self, eng::Canvas& canvas) {
        double s = self.xscale;
        // The shadow drops and widens as the logo grows: at scale 0.7 it lies 100 below and is 0.9
        // wide, at 0.9 it lies 130 below and is 1.2 wide. It is drawn before the logo so that the
        // logo covers it.
        canvas.picture(shadow, 0, self.x, self.y + 70 + (s - 0.5) * 150, 0.6 + (s - 0.5) * 1.5, 0.6,
                       0, eng::black, 0.8 * self.alpha);
        w.draw_default(self, canvas);
    };
}

void install_caption(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    eng::Kind& caption = ctx.define("splash_logo_txt", "S_splash_logo_txt");
    caption.create = [&w](eng::Entity& self) {
        self.alpha = 0;
        self.set("go", 0);
        w.set_timer(self, 0, 40);
        self.scale(0.3);
        // The drift starts at creation, while the caption is still invisible.
        self.direction = 90;
        self.speed = 0.2;
    };
    caption.timers[0] = [&ctx](eng::Entity& self) {
        self.set("go", 1);
        ctx.play("snd_woosh_2", 0);
    };
    caption.step = [](eng::Entity& self) {
        if (self.value("go") != 1) return;
        if (num_lt(self.alpha, 1)) self.alpha += 0.1;
        // Growing from 0.3 to 0.7 by 0.04 takes about ten steps, the same as the fade by 0.1, so
        // both finish together.
        if (num_lt(self.xscale, 0.7)) {
            self.xscale += 0.04;
            self.yscale = self.xscale;
        }
    };
}

void install_cover(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    eng::Kind& cover = ctx.define("fade_in", "S_fade_in");
    cover.create = [&ctx](eng::Entity& self) {
        self.xscale = 23;
        self.yscale = 44;
        self.alpha = 0;
        ctx.play("music_mm", 0, true);
    };
    cover.step = [&ctx, &w](eng::Entity& self) {
        // About 40 steps to full cover; the screen changes only then, so the cut is hidden.
        self.alpha += 0.025;
        if (num_ge(self.alpha, 1)) w.goto_screen(ctx.screen("room_mm"));
    };
}

void install_music_rule(ctx::Context& ctx) {
    const eng::SoundId music = ctx.snd("music_mm");
    ctx.world.screen(ctx.screen("room_mm")).creation_code = [&ctx, music] {
        // The cover has already started the loop on the way from the splash, so playing it again
        // without this test would start a second copy.
        if (!ctx.s.audio.playing(music)) ctx.s.audio.play(music, 0, true);
    };
    ctx.world.screen(ctx.screen("room_game")).creation_code = [&ctx, music] {
        ctx.s.audio.stop(music);
    };
}

}  // namespace

void install_splash(ctx::Context& ctx) {
    install_logo(ctx);
    install_caption(ctx);
    install_cover(ctx);
    install_music_rule(ctx);
    eng::Screen& splash = ctx.world.screen(ctx.screen("room_splash"));
    splash.place(ctx.kind("splash_logo"), logo_x, logo_y, logo_placed_scale);
    splash.place(ctx.kind("splash_logo_txt"), caption_x, caption_y);
}

}  // namespace shell
