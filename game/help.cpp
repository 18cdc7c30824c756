// The help (lamp) button, which sells the next letter for a help point, and the game-over
// panel, which reveals it for free: each wipes the typed tiles with a wiping dot and sends
// the letter as a gold tile 7 frames later.
#include "context/context.h"
#include "game/clusters.h"
#include "game/layout.h"
#include "game/operations.h"

namespace wordgame {

namespace {

constexpr int step_frames = 7;
constexpr double wipe_speed = 20, reveal_wipe_speed = 25, gold_speed = 8;

void play_lamp(ctx::Context& ctx) {
    ctx.s.audio.stop(ctx.snd("sound_lamp"));
    ctx.play("sound_lamp", 1);
}

eng::Entity* send_wiping_dot(ctx::Context& ctx) {
    eng::Entity& dot = ctx.world.create(ctx.kind("O_orange_dot"), layout::launch_x,
                                        layout::launch_y, layout::depth_dots);
    return dot.alive ? &dot : nullptr;
}

void send_gold_tile(ctx::Context& ctx) {
    eng::Entity& tile = ctx.world.create(ctx.kind("O_gold_letter_all"), layout::launch_x,
                                         layout::launch_y, layout::depth_tiles);
    tile.speed = gold_speed;
    tile.direction = 180;
}

void press_help(ctx::Context& ctx, eng::Entity& self) {
    auto& g = ctx.g;
    eng::World& w = ctx.world;
    if (g.helpz < 1) {
        ctx.play("sound_locked", 1);
        return;
    }
    if (g.helped == g.kam7rf || g.abletohelp == 0) return;
    const double h = g.helped;
    w.set_picture(self, ctx.pic("S_help_animation"), 0, 1);
    g.abletohelp = 0;
    hold_keys(ctx, KeyHold::help);
    // The previous help's reopening, still pending, belongs to that help: this one reopens
    // the keys 14 frames from now.
    w.set_timer(self, 2, 0);
    // An eraser dot still on its way would take one more tile off a row just recounted.
    stop_eraser_dots(ctx);
    switch_all(ctx, "O_letters_check", "O_letters_number", true);
    g.dor = h + 1;
    g.thisisletternumber = h;
    g.helpz -= 1;
    send_wiping_dot(ctx);
    w.create(ctx.kind("O_one_fall_down"), layout::minus_one_x, layout::minus_one_y,
             layout::depth_hud);
    g.dor = h + 2;
    g.thisisletternumber = h + 1;
    g.helped = h + 1;
    // A row completed by the last letter offers the check when that letter's tile arrives,
    // so the check never reads an answer the row does not show yet.
    w.set_timer(self, 0, step_frames);
    if (g.helped < g.kam7rf) w.set_timer(self, 1, step_frames);
}

void help_letter_arrives(ctx::Context& ctx, eng::Entity& self) {
    send_gold_tile(ctx);
    play_lamp(ctx);
    if (ctx.g.helped < ctx.g.kam7rf)
        ctx.world.set_timer(self, 2, step_frames);
    else
        switch_all(ctx, "O_letters_number", "O_letters_check", false);
}

void release_panel(ctx::Context& ctx, eng::Entity& self) {
    auto& g = ctx.g;
    eng::World& w = ctx.world;
    if (g.abletohelp == 0) return;
    g.abletohelp = 0;
    g.dor = g.helped + 1;
    g.thisisletternumber = g.helped;
    stop_eraser_dots(ctx);
    if (eng::Entity* dot = send_wiping_dot(ctx)) dot->speed = reveal_wipe_speed;
    if (g.helped < g.kam7rf) {
        g.dor += 1;
        g.thisisletternumber += 1;
        g.helped += 1;
        if (g.helped == g.kam7rf) {
            g.abletopress = 0;
            switch_all(ctx, "O_Eraser_0", "O_play_sound", true);
        }
        w.set_timer(self, 0, step_frames);
        if (g.helped < g.kam7rf) w.set_timer(self, 1, step_frames);
    }
}

void reveal_letter_arrives(ctx::Context& ctx) {
    send_gold_tile(ctx);
    if (ctx.g.helped < ctx.g.kam7rf) {
        play_lamp(ctx);
        ctx.g.abletopress = 1;
    }
}

}  // namespace

void install_help(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    eng::Kind& help = ctx.define("O_help", "S_help");
    help.press = [&ctx](eng::Entity& self) { press_help(ctx, self); };
    help.timers[0] = [&ctx](eng::Entity& self) { help_letter_arrives(ctx, self); };
    help.timers[1] = [&ctx](eng::Entity&) { ctx.g.abletohelp = 1; };
    help.timers[2] = [&ctx](eng::Entity&) { release_keys(ctx, KeyHold::help); };
    help.animation_end = [&ctx, &w](eng::Entity& self) {
        w.set_picture(self, ctx.pic("S_help"), 0, 0);
    };
    ctx.define("O_help_fake", "S_help_fake");

    ctx.define("O_gameover_fake", "S_gameover_fake");
    eng::Kind& panel = ctx.define("O_gameover_real", "S_gameover_real");
    panel.release = [&ctx](eng::Entity& self) { release_panel(ctx, self); };
    panel.timers[0] = [&ctx](eng::Entity&) { reveal_letter_arrives(ctx); };
    panel.timers[1] = [&ctx](eng::Entity&) { ctx.g.abletohelp = 1; };

    eng::Kind& dot = ctx.define("O_orange_dot", "S_orange_dot");
    dot.create = [&ctx, &w](eng::Entity& self) {
        self.speed = wipe_speed;
        self.direction = 180;
        if (!w.exists(ctx.kind("O_Final_letter_all"))) w.destroy(self);
    };
    dot.on_collision(ctx.kind("O_Final_letter_all"), [&w](eng::Entity&, eng::Entity& tile) {
        w.burst(tile.x + 22, tile.y + 27);
        w.destroy(tile);
    });
    dot.on_collision(ctx.kind("O_Eraser_0"),
                     [&w](eng::Entity& self, eng::Entity&) { w.destroy(self); });

    eng::Kind& minus = ctx.define("O_one_fall_down", "S_one_fall_down");
    minus.create = [&ctx, &w](eng::Entity& self) {
        self.speed = 5;
        self.direction = 270;
        w.set_picture(self, ctx.pic("S_one_fall_down"), 0, 0.3);
    };
    minus.animation_end = [&w](eng::Entity& self) { w.destroy(self); };

    eng::Screen& room = w.screen(ctx.screen("room_game"));
    room.place(ctx.kind("O_help"), layout::help_x, layout::help_y, 1, layout::depth_controls);
    room.place(ctx.kind("O_gameover_fake"), layout::centre_x, layout::panel_y, 1,
               layout::depth_panel);
}

}  // namespace wordgame
