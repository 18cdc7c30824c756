// A small deterministic 2D runtime: kinds with handlers, entities, screens and the frame
// loop. It knows nothing of SDL and nothing of this game's names.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"
#include "engine/canvas.h"

namespace eng {

using KindId = int;
using ScreenId = int;
inline constexpr int timer_count = 12;
inline constexpr KindId no_kind = -1;

struct Entity;

using Handler = std::function<void(Entity&)>;
using DrawHandler = std::function<void(Entity&, eng::Canvas&)>;
using CollisionHandler = std::function<void(Entity& self, Entity& other)>;
using NotifyHandler = std::function<void(Entity&, std::string_view type)>;
// What a drawing handler draws besides its entity's own fields (a number, a page of words),
// as a value that changes whenever that does; see World::looks().
using DrawDepends = std::function<std::uint64_t(const Entity&)>;
// A look made of a few numbers, for a DrawDepends.
std::uint64_t look_of(std::initializer_list<double> numbers);

struct Kind {
    std::string name;
    PictureId picture = no_asset;
    Handler create, step, press, release, leave, animation_end, screen_start;
    DrawHandler draw;
    DrawDepends draw_depends;
    NotifyHandler notify;
    std::array<Handler, timer_count> timers;
    std::vector<std::pair<KindId, CollisionHandler>> collisions;

    void on_collision(KindId other, CollisionHandler handler) {
        collisions.emplace_back(other, std::move(handler));
    }
};

struct Entity {
    int id = 0;
    KindId kind = no_kind;
    double x = 0, y = 0;
    double xscale = 1, yscale = 1, angle = 0, alpha = 1;
    double speed = 0, direction = 0;
    PictureId picture = no_asset;
    double frame = 0, anim_speed = 1;
    int depth = 0;
    bool hidden = false;
    eng::Color tint = eng::white;
    std::array<std::int64_t, timer_count> timer_due{};  // world frame it fires in, or -1
    std::map<std::string, double, std::less<>> values;  // the kind's own named values
    bool alive = true;
    bool outside = false;
    // Where this frame's motion started, and the frame of the entity's first step if it was
    // created in that frame: collisions see the whole of a first step.
    double from_x = 0, from_y = 0;
    std::int64_t born = 0, first_step = -1;

    double value(std::string_view name) const {
        auto found = values.find(name);
        return found == values.end() ? 0.0 : found->second;
    }
    void set(std::string_view name, double v) { values.insert_or_assign(std::string(name), v); }
    void scale(double s) { xscale = yscale = s; }
};

struct Placement {
    KindId kind = no_kind;
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;
    int depth = 0;
    bool hidden = false;
};

struct Screen {
    std::string name;
    int width = 0, height = 0;
    PictureId background = no_asset;
    eng::Color clear_color{20, 30, 40};
    std::vector<Placement> placed;
    std::function<void()> creation_code;

    void place(KindId kind, double x, double y, double scale = 1, int depth = 0) {
        placed.push_back({kind, x, y, scale, scale, depth, false});
    }
};

struct Input {
    enum class Type { press, release } type = Type::press;
    double x = 0, y = 0;
};

using InputSource = std::function<std::vector<Input>(class World&)>;

struct Particle {
    double x, y, vx, vy;
    int life, max_life;
};

class World {
  public:
    explicit World(const AssetCatalog& assets);
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Definitions. Kinds and screens stay where they are for the world's whole life, so a
    // reference to one survives any number of later definitions.
    KindId define_kind(std::string name, PictureId picture = no_asset);
    Kind& kind(KindId id) { return kinds_.at(id); }
    const Kind& kind(KindId id) const { return kinds_.at(id); }
    KindId kind_id(std::string_view name) const;  // throws std::out_of_range
    std::optional<KindId> find_kind(std::string_view name) const;
    ScreenId define_screen(std::string name, int width, int height);
    Screen& screen(ScreenId id) { return screens_.at(id); }
    const Screen& screen(ScreenId id) const { return screens_.at(id); }
    ScreenId screen_id(std::string_view name) const;
    const AssetCatalog& assets() const { return assets_; }

    // Running. start() is frame 0; every run_frame() is the next frame.
    void start(ScreenId first);
    void run_frame(const InputSource& inputs = {});
    void draw(eng::Canvas& canvas);
    void draw_default(const Entity& e, eng::Canvas& canvas) const;
    // A drop shadow, then the entity: its picture at the given frame as a black silhouette,
    // offset right and down, at the given scales, unrotated.
    struct Shadow {
        int frame = 0;
        double offset = 0, xscale = 1, yscale = 1, alpha = 0;
    };
    void draw_with_shadow(const Entity& e, eng::Canvas& canvas, const Shadow& shadow) const;
    // What draw() draws, back to front, one look per item: the screen's clear colour and
    // background, each visible entity, then the sparks. Frames with equal looks draw equal
    // pictures, so a frame whose looks did not change need not be drawn again.
    std::vector<std::uint64_t> looks() const;
    std::size_t item_count() const { return draw_order().size() + 2; }
    // Draws the items [from, to) of looks(), in the same order.
    void draw_items(eng::Canvas& canvas, std::size_t from, std::size_t to);

    // What handlers do.
    Entity& create(KindId kind, double x, double y, int depth = 0);
    void destroy(Entity& e);
    void change_kind(Entity& e, KindId kind, bool run_create);
    void for_each(KindId kind, const std::function<void(Entity&)>& action);
    std::vector<Entity*> all_of(KindId kind) const;
    bool exists(KindId kind) const;
    int count(KindId kind) const;
    void set_timer(Entity& e, int timer, int frames);
    int timer_left(const Entity& e, int timer) const;  // -1 when not pending
    void goto_screen(ScreenId screen);
    void restart_screen();
    void burst(double x, double y);
    void post_notification(std::string type);
    void set_picture(Entity& e, PictureId picture, double frame, double anim_speed);

    // Queries.
    std::optional<Box> bounds(const Entity& e) const;
    // Whether two entities' boxes overlap after this frame's motion, as the collision phase
    // tests them. An entity created in this frame, before the motion, is tested over its
    // whole first step, since no earlier test saw where it started: two things sent from one
    // point in the same frame at different speeds touch, however far apart one step takes
    // them.
    bool touching(const Entity& a, const Entity& b) const;
    std::int64_t frame() const { return frame_; }
    ScreenId current_screen() const { return current_; }
    const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Called whenever a screen starts (also at a restart), after its start has run.
    std::function<void(ScreenId)> on_screen_start;

  private:
    bool invoke(const Handler& handler, Entity& e);
    bool invoke_collision(const CollisionHandler& handler, Entity& a, Entity& b);
    void after_handler();
    Entity& spawn(KindId kind, double x, double y, int depth, const Placement* placed);
    void begin_screen(ScreenId screen);
    void phase_notifications();
    void phase_timers();
    void phase_inputs(const InputSource& inputs);
    void phase_steps();
    void phase_motion();
    void phase_collisions();
    void phase_leaving();
    void phase_animation();
    void update_particles();
    void sweep();
    std::vector<Entity*> draw_order() const;
    std::uint64_t look(const Entity& e) const;

    const AssetCatalog& assets_;
    std::deque<Kind> kinds_;
    std::unordered_map<std::string, KindId> kind_ids_;
    std::deque<Screen> screens_;
    std::unordered_map<std::string, ScreenId> screen_ids_;
    std::vector<std::unique_ptr<Entity>> entities_;
    std::vector<Particle> particles_;
    std::vector<std::string> notifications_;
    std::int64_t frame_ = 0;
    ScreenId current_ = -1;
    std::optional<ScreenId> pending_screen_;
    int handler_depth_ = 0;
    bool screen_started_ = false;  // a screen started during this frame: its other phases wait
    int next_id_ = 100000;
    std::uint32_t particle_seed_ = 12345;
};

}  // namespace eng
