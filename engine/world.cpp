/*
 * Runs the game world frame by frame and draws it. Kinds hold the handlers and screens the
 * placements; entities are spawned from them, and run_frame takes them through notifications,
 * timers, inputs, steps, motion, collisions, leaving and animation. The phases share entities_,
 * frame_, handler_depth_ and screen_started_: a handler may ask for another screen, which begins
 * once the outermost handler has returned, and the remaining phases of that frame are then
 * skipped. A destroyed entity stays in the list until the sweep that ends the frame. Screens must
 * be defined and start() called before the first frame.
 */
#include "engine/world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/numbers.h"

namespace eng {

namespace {

// Unit vector of a direction in degrees (counter-clockwise, y down); exact on the axes so
// that sliding tiles stay on whole pixels.
std::pair<double, double> unit(double degrees) {
    double d = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 becomes 270 here.
    if (d < 0) d += 360.0;
    // A tiny negative angle ends up just under 360 after the shift and still has to count as 0.
    if (num_eq(d, 0) || num_eq(d, 360)) return {1, 0};
    if (num_eq(d, 90)) return {0, 1};
    if (num_eq(d, 180)) return {-1, 0};
    if (num_eq(d, 270)) return {0, -1};
    double r = d * M_PI / 180.0;
    return {std::cos(r), std::sin(r)};
}

// The comparisons are strict, so boxes that share just an edge do not overlap.
bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The open interval of t in which lo + t * d < hi, or all t when d is 0 and it holds.
struct Span {
    double from, to;
};
Span below(double lo, double d, double hi) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Without motion on this axis the answer is the same for every t. The empty answer runs from
    // +inf to -inf, which leaves nothing when intersected with another span.
    if (d == 0) return lo < hi ? Span{-inf, inf} : Span{inf, -inf};
    double t = (hi - lo) / d;
    return d > 0 ? Span{-inf, t} : Span{t, inf};
}

// Whether box a, moving by (dx, dy) relative to box b over the step t in [0, 1], overlaps b
// at some moment of it.
bool meet(const Box& a, double dx, double dy, const Box& b) {
    // The four conditions of overlap(), each solved for t. With a at 0..10, b at 30..40 and dx 50,
    // the horizontal pair gives t > 0.4 and t < 0.8: a meets b on the way although it ends beyond
    // it at 50..60.
    Span spans[] = {below(a.left, dx, b.right), below(b.left, -dx, a.right),
                    below(a.top, dy, b.bottom), below(b.top, -dy, a.bottom)};
    double from = 0, to = 1;
    bool open_from = false, open_to = false;
    for (const Span& s : spans) {
        // A tie counts as open too, because the span excludes its own end even where that end is 0
        // or 1.
        if (s.from >= from) {
            from = s.from;
            open_from = true;
        }
        if (s.to <= to) {
            to = s.to;
            open_to = true;
        }
    }
    // With an open end a single shared moment is not enough, so boxes that just touch at t = 1 do
    // not meet.
    return open_from || open_to ? from < to : from <= to;
}

// Left and top belong to the box, right and bottom do not, so a point on the border between two
// adjoining boxes falls in one of them.
bool contains(const Box& b, double x, double y) {
    return b.left <= x && x < b.right && b.top <= y && y < b.bottom;
}

// A 64-bit mix of everything one drawn item depends on.
struct LookHash {
    std::uint64_t h = 0x9e3779b97f4a7c15u;
    void add(std::uint64_t v) {
        // The running value feeds into each step, so the same values in another order give another
        // hash.
        h ^= v + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdu;
    }
    void add(double v) { add(std::bit_cast<std::uint64_t>(v)); }
    void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void add(eng::Color c) { add((c.r << 16) | (c.g << 8) | c.b); }
};

int frame_shown(double frame, int frames) {
    // The tolerance lets 2.99999999 show frame 3. C++ remainders keep the sign, so frame -1 of 4
    // gives -1 and is lifted to 3 below. frames must not be 0.
    int f = static_cast<int>(std::floor(frame + tolerance)) % frames;
    return f < 0 ? f + frames : f;
}

}  // namespace

// Lets a draw_depends handler fold the numbers its drawing reads into one value; their order
// counts.
std::uint64_t look_of(std::initializer_list<double> numbers) {
    LookHash h;
    for (double v : numbers) h.add(v);
    return h.h;
}

World::World(const AssetCatalog& assets) : assets_(assets) {}

KindId World::define_kind(std::string name, PictureId picture) {
    auto found = kind_ids_.find(name);
    if (found != kind_ids_.end()) {
        // Defining a kind again is allowed and returns the same id; no_asset leaves the earlier
        // picture alone.
        if (picture != no_asset) kinds_[found->second].picture = picture;
        return found->second;
    }
    KindId id = static_cast<KindId>(kinds_.size());
    // The map takes its copy of the name before the name is moved into the kind.
    kind_ids_.emplace(name, id);
    Kind k;
    k.name = std::move(name);
    k.picture = picture;
    kinds_.push_back(std::move(k));
    return id;
}

KindId World::kind_id(std::string_view name) const {
    auto found = kind_ids_.find(std::string(name));
    if (found == kind_ids_.end()) throw std::out_of_range("unknown kind " + std::string(name));
    return found->second;
}

std::optional<KindId> World::find_kind(std::string_view name) const {
    auto found = kind_ids_.find(std::string(name));
    if (found == kind_ids_.end()) return std::nullopt;
    return found->second;
}

ScreenId World::define_screen(std::string name, int width, int height) {
    auto found = screen_ids_.find(name);
    // The first definition wins: a repeated name returns its id and the new width and height are
    // ignored.
    if (found != screen_ids_.end()) return found->second;
    ScreenId id = static_cast<ScreenId>(screens_.size());
    screen_ids_.emplace(name, id);
    Screen s;
    s.name = std::move(name);
    s.width = width;
    s.height = height;
    screens_.push_back(std::move(s));
    return id;
}

ScreenId World::screen_id(std::string_view name) const {
    auto found = screen_ids_.find(std::string(name));
    if (found == screen_ids_.end()) throw std::out_of_range("unknown screen " + std::string(name));
    return found->second;
}

// ---- handler calls and screen changes ----------------------------------------------------

bool World::invoke(const Handler& handler, Entity& e) {
    if (!handler) return false;
    // Handlers can nest, for instance when one creates an entity whose creation handler then runs.
    // Only at depth 0 may a screen change go ahead.
    ++handler_depth_;
    handler(e);
    --handler_depth_;
    after_handler();
    // True tells a phase loop to return at once: begin_screen() has emptied entities_, so the
    // references the loop holds are gone.
    return screen_started_;
}

bool World::invoke_collision(const CollisionHandler& handler, Entity& a, Entity& b) {
    ++handler_depth_;
    handler(a, b);
    --handler_depth_;
    after_handler();
    return screen_started_;
}

// A screen change asked for inside a handler takes effect when the outermost running
// handler ends, so no handler ever sees its own entity vanish under it.
void World::after_handler() {
    while (handler_depth_ == 0 && pending_screen_) {
        ScreenId next = *pending_screen_;
        // Cleared before the start, because begin_screen() ends in after_handler() and would
        // otherwise begin the same screen again without end.
        pending_screen_.reset();
        begin_screen(next);
    }
}

void World::goto_screen(ScreenId screen) {
    // A later request replaces an earlier one that still waits. Outside any handler the change
    // happens right here.
    pending_screen_ = screen;
    after_handler();
}

void World::restart_screen() {
    goto_screen(current_);
}

void World::begin_screen(ScreenId id) {
    entities_.clear();
    particles_.clear();
    current_ = id;
    screen_started_ = true;
    const Screen& s = screens_.at(id);
    ++handler_depth_;  // the whole start is one step: a change asked for during it waits
    // Placements spawn in order, so a creation handler finds the entities placed before its own
    // but not those after it.
    for (const Placement& p : s.placed) spawn(p.kind, p.x, p.y, p.depth, &p);
    if (s.creation_code) s.creation_code();
    // The size is read again on each turn, so entities created by the screen's creation code or by
    // these handlers get their screen_start as well.
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        Entity& e = *entities_[i];
        if (!e.alive) continue;
        const Handler& h = kinds_[e.kind].screen_start;
        if (h) h(e);
    }
    --handler_depth_;
    // Runs before a waiting change is taken up, so a screen that sends the player on at once is
    // still reported, followed by the next one.
    if (on_screen_start) on_screen_start(id);
    after_handler();
}

void World::start(ScreenId first) {
    // Births and timers count from frame_, and run_frame() raises it first, so a 3-frame timer set
    // by a creation handler fires in the third frame.
    frame_ = 0;
    screen_started_ = false;
    begin_screen(first);
}

// ---- entities ----------------------------------------------------------------------------

Entity& World::create(KindId kind, double x, double y, int depth) {
    return spawn(kind, x, y, depth, nullptr);
}

Entity& World::spawn(KindId kind, double x, double y, int depth, const Placement* placed) {
    auto e = std::make_unique<Entity>();
    e->id = next_id_++;
    e->kind = kind;
    // The earlier position starts equal to the present one, so a new entity has no motion until
    // phase_motion() moves it.
    e->x = e->from_x = x;
    e->y = e->from_y = y;
    e->born = frame_;
    e->depth = depth;
    e->picture = kinds_.at(kind).picture;
    e->timer_due.fill(-1);
    if (placed) {
        // The placed scale and visibility are there before the creation handler runs.
        e->xscale = placed->xscale;
        e->yscale = placed->yscale;
        e->hidden = placed->hidden;
    }
    // The entity lives on the heap, so this reference holds when the creation handler adds more
    // entities and the list grows.
    Entity& ref = *e;
    entities_.push_back(std::move(e));
    invoke(kinds_[kind].create, ref);
    return ref;
}

void World::destroy(Entity& e) {
    // It is only marked: the loops and handlers of this frame may still hold references, so the
    // memory goes in sweep() or with the screen.
    e.alive = false;
    e.timer_due.fill(-1);
}

void World::change_kind(Entity& e, KindId kind, bool run_create) {
    if (!e.alive) return;
    // Position, scale, depth, frame and running timers stay; the picture becomes the new kind's.
    // The dictionary's page turn relies on run_create: rows become passive without it, then active
    // with it, and the creation handler picks the new page's card.
    e.kind = kind;
    e.picture = kinds_.at(kind).picture;
    if (run_create) invoke(kinds_[kind].create, e);
}

std::vector<Entity*> World::all_of(KindId kind) const {
    std::vector<Entity*> out;
    for (const auto& e : entities_)
        if (e->alive && e->kind == kind) out.push_back(e.get());
    return out;
}

void World::for_each(KindId kind, const std::function<void(Entity&)>& action) {
    // Works on a list taken beforehand, so the action may change kinds or create entities without
    // upsetting the walk. It looks again at alive, since an earlier action may have destroyed a
    // later entity.
    for (Entity* e : all_of(kind))
        if (e->alive) action(*e);
}

bool World::exists(KindId kind) const {
    return std::any_of(entities_.begin(), entities_.end(),
                       [&](const auto& e) { return e->alive && e->kind == kind; });
}

int World::count(KindId kind) const {
    return static_cast<int>(all_of(kind).size());
}

void World::set_timer(Entity& e, int timer, int frames) {
    // Zero or less stops the timer, and setting a running one starts it afresh. With 32 frames set
    // in frame 100 it fires in frame 132.
    e.timer_due.at(timer) = frames > 0 ? frame_ + frames : -1;
}

int World::timer_left(const Entity& e, int timer) const {
    std::int64_t due = e.timer_due.at(timer);
    return due < 0 ? -1 : static_cast<int>(due - frame_);
}

void World::set_picture(Entity& e, PictureId picture, double frame, double anim_speed) {
    e.picture = picture;
    e.frame = frame;
    e.anim_speed = anim_speed;
}

std::optional<Box> World::bounds(const Entity& e) const {
    if (e.picture == no_asset) return std::nullopt;
    const PictureInfo& p = assets_.picture_info(e.picture);
    // The origin is the point that lies at x, y. With a box of 0..100, origin 50, x 590 and scale
    // 0.55 the sides fall at 562.5 and 617.5. The angle plays no part.
    double l = e.x + (p.bbox.left - p.xorig) * e.xscale;
    double r = e.x + (p.bbox.right - p.xorig) * e.xscale;
    double t = e.y + (p.bbox.top - p.yorig) * e.yscale;
    double b = e.y + (p.bbox.bottom - p.yorig) * e.yscale;
    // A negative scale mirrors the picture and swaps the sides, which the overlap tests need in
    // order.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return Box{l, t, r, b};
}

bool World::touching(const Entity& a, const Entity& b) const {
    auto ba = bounds(a);
    auto bb = bounds(b);
    if (!ba || !bb) return false;
    if (overlap(*ba, *bb)) return true;
    // The path is checked only if one of the two makes its first step in this frame; otherwise the
    // present positions decide.
    if (a.first_step != frame_ && b.first_step != frame_) return false;
    // Back to where both stood before the step, then along their relative motion.
    const double ax = a.x - a.from_x, ay = a.y - a.from_y;
    const double bx = b.x - b.from_x, by = b.y - b.from_y;
    // With equal motion their distance never changed, so the missing overlap above holds for the
    // whole step.
    if (ax == bx && ay == by) return false;
    Box start{ba->left - ax, ba->top - ay, ba->right - ax, ba->bottom - ay};
    Box other{bb->left - bx, bb->top - by, bb->right - bx, bb->bottom - by};
    // Takes b as standing still and gives a the difference of both motions.
    return meet(start, ax - bx, ay - by, other);
}

void World::post_notification(std::string type) {
    notifications_.push_back(std::move(type));
}

void World::burst(double x, double y) {
    // A ring of short-lived sparks; its own generator keeps the game's random draws intact.
    constexpr int sparks = 14;
    for (int i = 0; i < sparks; ++i) {
        particle_seed_ = particle_seed_ * 1664525u + 1013904223u;
        double jitter = static_cast<double>(particle_seed_ >> 8) / static_cast<double>(1u << 24);
        // Each spark has a fourteenth of the circle and strays over at most 0.6 of it, so the ring
        // stays even and no two change places.
        double angle = (i + jitter * 0.6) * 2 * M_PI / sparks;
        double speed = 2.0 + 3.0 * jitter;
        // For a jitter from 0 to just under 1 this gives 14 to 21 updates. The value is stored
        // twice: one counts down, the other stays as the measure for fading.
        int life = 14 + static_cast<int>(jitter * 8);
        particles_.push_back({x, y, std::cos(angle) * speed, std::sin(angle) * speed, life, life});
    }
}

// ---- the frame ---------------------------------------------------------------------------

void World::run_frame(const InputSource& inputs) {
    ++frame_;
    screen_started_ = false;
    phase_notifications();
    // A new screen may begin in any phase; its entities then wait for the next frame before their
    // timers, inputs or steps run.
    if (!screen_started_) phase_timers();
    if (!screen_started_) phase_inputs(inputs);
    if (!screen_started_) phase_steps();
    if (!screen_started_) phase_motion();
    if (!screen_started_) phase_collisions();
    if (!screen_started_) phase_leaving();
    if (!screen_started_) phase_animation();
    update_particles();
    // Comes last, when no phase holds a reference to an entity any more.
    sweep();
}

void World::phase_notifications() {
    std::vector<std::string> due;
    // Taking the whole queue first makes notifications posted by these handlers wait for the next
    // frame.
    due.swap(notifications_);
    for (const std::string& type : due) {
        for (std::size_t i = 0; i < entities_.size(); ++i) {
            Entity& e = *entities_[i];
            if (!e.alive || !kinds_[e.kind].notify) continue;
            ++handler_depth_;
            kinds_[e.kind].notify(e, type);
            --handler_depth_;
            after_handler();
            // What is left of this batch goes with the old screen, while anything posted meanwhile
            // reaches the new one.
            if (screen_started_) return;
        }
    }
}

void World::phase_timers() {
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        for (int t = 0; t < timer_count; ++t) {
            Entity& e = *entities_[i];
            if (!e.alive || e.timer_due[t] != frame_) continue;
            // Cleared before the call, so the handler can set the same timer again. The handler is
            // that of the present kind, even if the timer was set under another.
            e.timer_due[t] = -1;
            if (invoke(kinds_[e.kind].timers[t], e)) return;
        }
    }
}

void World::phase_inputs(const InputSource& inputs) {
    if (!inputs) return;
    for (const Input& in : inputs(*this)) {
        bool press = in.type == Input::Type::press;
        // Everything under the point is gathered before a handler runs, so what one handler moves
        // or creates does not alter who gets this input. Each of them receives it in creation
        // order, not just the front one, and hidden entities do too.
        std::vector<Entity*> under;
        for (const auto& e : entities_) {
            if (!e->alive) continue;
            const Kind& k = kinds_[e->kind];
            if (!(press ? k.press : k.release)) continue;
            auto b = bounds(*e);
            if (b && contains(*b, in.x, in.y)) under.push_back(e.get());
        }
        for (Entity* e : under) {
            if (!e->alive) continue;
            // Read again, as an earlier handler may have changed the kind; one without a handler
            // is passed over by invoke().
            const Kind& k = kinds_[e->kind];
            if (invoke(press ? k.press : k.release, *e)) return;
        }
    }
}

void World::phase_steps() {
    // Entities created by a step handler join the end of the list and take their own step in this
    // same frame.
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        Entity& e = *entities_[i];
        if (e.alive && invoke(kinds_[e.kind].step, e)) return;
    }
}

void World::phase_motion() {
    for (auto& e : entities_) {
        // Recorded for entities at rest as well, so that touching() does not see an old motion.
        e->from_x = e->x;
        e->from_y = e->y;
        // Holds for entities created earlier in this frame; one born in a later phase gets no
        // first step.
        if (e->born == frame_) e->first_step = frame_;
        if (!e->alive || e->speed == 0) continue;
        auto [dx, dy] = unit(e->direction);
        e->x += e->speed * dx;
        // Directions count upwards while y grows downwards: direction 90 at speed 4 lowers y by 4.
        e->y -= e->speed * dy;
    }
}

void World::phase_collisions() {
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        Entity& a = *entities_[i];
        if (!a.alive) continue;
        KindId kind = a.kind;
        // A copy, so the walk holds even if a handler alters its kind's collisions.
        const auto handlers = kinds_[kind].collisions;
        for (const auto& [target, handler] : handlers) {
            for (std::size_t j = 0; j < entities_.size(); ++j) {
                // A handler may destroy its own entity or change its kind, and the old kind's
                // handlers then no longer apply.
                if (!a.alive || a.kind != kind) break;
                Entity& b = *entities_[j];
                if (i == j || !b.alive || b.kind != target) continue;
                if (!touching(a, b)) continue;
                // Runs in every frame in which the two touch, not just at first contact. If both
                // kinds name each other, each side's handler gets its turn.
                if (invoke_collision(handler, a, b)) return;
            }
        }
    }
}

void World::phase_leaving() {
    const Screen& s = screens_.at(current_);
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        Entity& e = *entities_[i];
        if (!e.alive) continue;
        auto b = bounds(e);
        // Without a picture the position alone counts, as a box of no size.
        Box box = b ? *b : Box{e.x, e.y, e.x, e.y};
        bool out = box.right <= 0 || box.left >= s.width || box.bottom <= 0 || box.top >= s.height;
        // Calls leave once on the way out; the entity has to come back in before it can be called
        // again.
        bool entered = out && !e.outside;
        e.outside = out;
        if (entered && invoke(kinds_[e.kind].leave, e)) return;
    }
}

void World::phase_animation() {
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        Entity& e = *entities_[i];
        if (!e.alive || e.picture == no_asset || e.anim_speed == 0) continue;
        int frames = assets_.picture_info(e.picture).frames;
        e.frame += e.anim_speed;
        if (e.frame >= frames - tolerance) {
            // The excess carries over: 10 frames at speed 0.9 reach 10.8 after 12 steps and go on
            // from 0.8. The maximum catches a frame just under the end that the tolerance let
            // through.
            e.frame = std::max(0.0, e.frame - frames);
            if (invoke(kinds_[e.kind].animation_end, e)) return;
        }
    }
}

void World::update_particles() {
    for (Particle& p : particles_) {
        p.x += p.vx;
        p.y += p.vy;
        // Pulls the sparks down a little more with each update.
        p.vy += 0.15;
        --p.life;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.life <= 0; });
}

void World::sweep() {
    // The order of the others is kept, and handlers, inputs and equal depths rely on it.
    std::erase_if(entities_, [](const auto& e) { return !e->alive; });
}

// ---- drawing -----------------------------------------------------------------------------

void World::draw_with_shadow(const Entity& e, eng::Canvas& canvas, const Shadow& s) const {
    // Drawn first so that the entity covers it, with the frame and scales from the shadow and no
    // rotation.
    canvas.picture(e.picture, s.frame, e.x + s.offset, e.y + s.offset, s.xscale, s.yscale, 0,
                   eng::black, s.alpha);
    draw_default(e, canvas);
}

void World::draw_default(const Entity& e, eng::Canvas& canvas) const {
    if (e.picture == no_asset) return;
    int f = frame_shown(e.frame, assets_.picture_info(e.picture).frames);
    canvas.picture(e.picture, f, e.x, e.y, e.xscale, e.yscale, e.angle, e.tint, e.alpha);
}

std::vector<Entity*> World::draw_order() const {
    std::vector<Entity*> order;
    order.reserve(entities_.size());
    // Hidden entities are left out of drawing only; they still run timers, steps and collisions.
    for (const auto& e : entities_)
        if (e->alive && !e->hidden) order.push_back(e.get());
    // Larger depth is further back; equal depths keep creation order.
    std::stable_sort(order.begin(), order.end(),
                     [](const Entity* a, const Entity* b) { return a->depth > b->depth; });
    return order;
}

std::uint64_t World::look(const Entity& e) const {
    LookHash h;
    h.add(e.kind);
    h.add(e.picture);
    // Uses the frame as shown, so going from 3.2 to 3.7 leaves the hash as it is.
    if (e.picture != no_asset) h.add(frame_shown(e.frame, assets_.picture_info(e.picture).frames));
    h.add(static_cast<int>(e.frame));  // what handlers that pick the frame themselves see
    for (double v : {e.x, e.y, e.xscale, e.yscale, e.angle, e.alpha}) h.add(v);
    h.add(e.tint);
    // A draw handler that reads anything beyond the entity must name it here, or the look stays
    // the same when its drawing changes. The dictionary's page number does so with the shown page.
    if (const DrawDepends& depends = kinds_[e.kind].draw_depends) h.add(depends(e));
    return h.h;
}

std::vector<std::uint64_t> World::looks() const {
    const Screen& s = screens_.at(current_);
    std::vector<std::uint64_t> out;
    LookHash ground;
    ground.add(current_);
    ground.add(s.clear_color);
    ground.add(s.background);
    // The entries line up with the items of draw_items(): first the ground, then the entities in
    // drawing order, last the sparks.
    out.push_back(ground.h);
    for (const Entity* e : draw_order()) out.push_back(look(*e));
    LookHash sparks;
    for (const Particle& p : particles_)
        for (double v : {p.x, p.y, static_cast<double>(p.life), static_cast<double>(p.max_life)})
            sparks.add(v);
    out.push_back(sparks.h);
    return out;
}

void World::draw_items(eng::Canvas& canvas, std::size_t from, std::size_t to) {
    const std::vector<Entity*> order = draw_order();
    // With three entities the items are 0 for the ground, 1 to 3 for the entities and 4 for the
    // sparks, and the end is cut to 5.
    const std::size_t sparks = order.size() + 1;
    to = std::min(to, sparks + 1);
    for (std::size_t i = from; i < to; ++i) {
        if (i == 0) {
            const Screen& s = screens_.at(current_);
            canvas.clear(s.clear_color);
            if (s.background != no_asset)
                canvas.picture(s.background, 0, 0, 0, 1, 1, 0, eng::white, 1);
        } else if (i < sparks) {
            Entity& e = *order[i - 1];
            const Kind& k = kinds_[e.kind];
            // Draw handlers run without raising handler_depth_, so they must not ask for another
            // screen: it would begin at once and empty the list being drawn.
            if (k.draw)
                k.draw(e, canvas);
            else
                draw_default(e, canvas);
        } else {
            for (const Particle& p : particles_) {
                // Fades from full towards nothing as the life runs out.
                double a = static_cast<double>(p.life) / p.max_life;
                canvas.rect(p.x - 3, p.y - 3, 6, 6, eng::white, a);
            }
        }
    }
}

void World::draw(eng::Canvas& canvas) {
    // The largest size_t stands for the end and is cut down to the last item.
    draw_items(canvas, 0, static_cast<std::size_t>(-1));
}

}  // namespace eng
