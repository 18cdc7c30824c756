// The help (lamp) button, which sells the next letter for a help point, and the game-over
// panel, which reveals it for free: each wipes the typed tiles with a wiping dot and sends
// the letter as a gold tile 7 frames later.
#include "app/game.h"
#include "game/clusters.h"
#include "game/layout.h"
#include "game/rules.h"

namespace wordgame {

namespace {

constexpr int step_frames = 7;
constexpr double wipe_speed = 20, reveal_wipe_speed = 25, gold_speed = 8;

void play_lamp(app::Game& game) {
    game.s.audio.stop(game.snd("sound_lamp"));
    game.play("sound_lamp", 1);
}

eng::Entity* send_wiping_dot(app::Game& game) {
    eng::Entity& dot = game.world.create(game.kind("O_orange_dot"), layout::launch_x,
                                         layout::launch_y, layout::depth_dots);
    return dot.alive ? &dot : nullptr;
}

void send_gold_tile(app::Game& game) {
    eng::Entity& tile = game.world.create(game.kind("O_gold_letter_all"), layout::launch_x,
                                          layout::launch_y, layout::depth_tiles);
    tile.speed = gold_speed;
    tile.direction = 180;
}

void press_help(app::Game& game, eng::Entity& self) {
    auto& g = game.g;
    eng::World& w = game.world;
    if (g.helpz < 1) {
        game.play("sound_locked", 1);
        return;
    }
    if (g.helped == g.kam7rf || g.abletohelp == 0) return;
    const double h = g.helped;
    w.set_picture(self, game.pic("S_help_animation"), 0, 1);
    g.abletohelp = 0;
    hold_keys(game, KeyHold::help);
    // The previous help's reopening, still pending, belongs to that help: this one reopens
    // the keys 14 frames from now.
    w.set_timer(self, 2, 0);
    // An eraser dot still on its way would take one more tile off a row just recounted.
    stop_eraser_dots(game);
    switch_all(game, "O_letters_check", "O_letters_number", true);
    g.dor = h + 1;
    g.thisisletternumber = h;
    g.helpz -= 1;
    send_wiping_dot(game);
    w.create(game.kind("O_one_fall_down"), layout::minus_one_x, layout::minus_one_y,
             layout::depth_hud);
    g.dor = h + 2;
    g.thisisletternumber = h + 1;
    g.helped = h + 1;
    // A row completed by the last letter offers the check when that letter's tile arrives,
    // so the check never reads an answer the row does not show yet.
    w.set_timer(self, 0, step_frames);
    if (g.helped < g.kam7rf) w.set_timer(self, 1, step_frames);
}

void help_letter_arrives(app::Game& game, eng::Entity& self) {
    send_gold_tile(game);
    play_lamp(game);
    if (game.g.helped < game.g.kam7rf)
        game.world.set_timer(self, 2, step_frames);
    else
        switch_all(game, "O_letters_number", "O_letters_check", false);
}

void release_panel(app::Game& game, eng::Entity& self) {
    auto& g = game.g;
    eng::World& w = game.world;
    if (g.abletohelp == 0) return;
    g.abletohelp = 0;
    g.dor = g.helped + 1;
    g.thisisletternumber = g.helped;
    stop_eraser_dots(game);
    if (eng::Entity* dot = send_wiping_dot(game)) dot->speed = reveal_wipe_speed;
    if (g.helped < g.kam7rf) {
        g.dor += 1;
        g.thisisletternumber += 1;
        g.helped += 1;
        if (g.helped == g.kam7rf) {
            g.abletopress = 0;
            switch_all(game, "O_Eraser_0", "O_play_sound", true);
        }
        w.set_timer(self, 0, step_frames);
        if (g.helped < g.kam7rf) w.set_timer(self, 1, step_frames);
    }
}

void reveal_letter_arrives(app::Game& game) {
    send_gold_tile(game);
    if (game.g.helped < game.g.kam7rf) {
        play_lamp(game);
        game.g.abletopress = 1;
    }
}

}  // namespace

void install_help(app::Game& game) {
    eng::World& w = game.world;
    eng::Kind& help = game.define("O_help", "S_help");
    help.press = [&game](eng::Entity& self) { press_help(game, self); };
    help.timers[0] = [&game](eng::Entity& self) { help_letter_arrives(game, self); };
    help.timers[1] = [&game](eng::Entity&) { game.g.abletohelp = 1; };
    help.timers[2] = [&game](eng::Entity&) { release_keys(game, KeyHold::help); };
    help.animation_end = [&game, &w](eng::Entity& self) {
        w.set_picture(self, game.pic("S_help"), 0, 0);
    };
    game.define("O_help_fake", "S_help_fake");

    game.define("O_gameover_fake", "S_gameover_fake");
    eng::Kind& panel = game.define("O_gameover_real", "S_gameover_real");
    panel.release = [&game](eng::Entity& self) { release_panel(game, self); };
    panel.timers[0] = [&game](eng::Entity&) { reveal_letter_arrives(game); };
    panel.timers[1] = [&game](eng::Entity&) { game.g.abletohelp = 1; };

    eng::Kind& dot = game.define("O_orange_dot", "S_orange_dot");
    dot.create = [&game, &w](eng::Entity& self) {
        self.speed = wipe_speed;
        self.direction = 180;
        if (!w.exists(game.kind("O_Final_letter_all"))) w.destroy(self);
    };
    dot.on_collision(game.kind("O_Final_letter_all"), [&w](eng::Entity&, eng::Entity& tile) {
        w.burst(tile.x + 22, tile.y + 27);
        w.destroy(tile);
    });
    dot.on_collision(game.kind("O_Eraser_0"),
                     [&w](eng::Entity& self, eng::Entity&) { w.destroy(self); });

    eng::Kind& minus = game.define("O_one_fall_down", "S_one_fall_down");
    minus.create = [&game, &w](eng::Entity& self) {
        self.speed = 5;
        self.direction = 270;
        w.set_picture(self, game.pic("S_one_fall_down"), 0, 0.3);
    };
    minus.animation_end = [&w](eng::Entity& self) { w.destroy(self); };

    eng::Screen& room = w.screen(game.screen("room_game"));
    room.place(game.kind("O_help"), layout::help_x, layout::help_y, 1, layout::depth_controls);
    room.place(game.kind("O_gameover_fake"), layout::centre_x, layout::panel_y, 1,
               layout::depth_panel);
}

}  // namespace wordgame
