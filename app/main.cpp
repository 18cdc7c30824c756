// hijaa: the game in a window, or headless under a script with a trace.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/stat.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>

#include "app/cli.h"
#include "app/exit_status.h"
#include "app/painter.h"
#include "app/script.h"
#include "app/session.h"
#include "app/trace_out.h"
#include "dictionary/pages.h"
#include "platform/manifest.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_checks.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"
#include "shell/store_links.h"

#ifndef HIJAA_BUILD_ASSETS
#define HIJAA_BUILD_ASSETS ""
#endif

namespace {

using app::exit_bad_input;
using app::exit_no_output;
using app::fail;

bool is_dir(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string find_assets(const app::Options& o) {
    if (!o.assets_dir.empty()) return o.assets_dir;
    if (char* base = SDL_GetBasePath()) {
        std::string beside = std::string(base) + "assets";
        SDL_free(base);
        if (is_dir(beside)) return beside;
    }
    return HIJAA_BUILD_ASSETS;
}

// Frames with something to do at their end: dumps and captures.
struct FrameWork {
    std::map<std::int64_t, int> dumps;
    std::multimap<std::int64_t, std::string> captures;
};

// A software renderer on a surface: headless captures need no video driver at all.
struct Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<plat::SdlCanvas> canvas;
    bool open(const eng::AssetCatalog& assets) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, app::view_width, app::view_height, 32,
                                                 plat::pixel_format);
        if (!surface) return false;
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) return false;
        canvas = std::make_unique<plat::SdlCanvas>(renderer, assets, dict::cards_asked_ahead);
        return true;
    }
    ~Offscreen() {
        canvas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

// bench/run's view of a window run: when each frame started on the wall clock, how long
// its work took up to the end of its present, and whether it drew anything.
class FrameStats {
  public:
    bool open(const std::string& path) {
        if (path.empty()) return true;
        file_ = std::fopen(path.c_str(), "w");
        return file_ != nullptr;
    }
    ~FrameStats() {
        if (file_) std::fclose(file_);
    }
    static std::int64_t now_us() {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    void write(std::int64_t frame, std::int64_t start_us, bool drawn) {
        if (file_)
            std::fprintf(file_, "%lld %lld %lld %d\n", static_cast<long long>(frame),
                         static_cast<long long>(start_us),
                         static_cast<long long>(now_us() - start_us), drawn ? 1 : 0);
    }

  private:
    std::FILE* file_ = nullptr;
};

std::vector<app::ScriptEvent> due_at(const std::vector<app::ScriptEvent>& events, std::size_t& next,
                                     std::int64_t frame) {
    std::vector<app::ScriptEvent> due;
    while (next < events.size() && events[next].frame <= frame) {
        if (events[next].frame == frame) due.push_back(events[next]);
        ++next;
    }
    return due;
}

app::Painter::Options painting(const app::Options& o) {
    return {!o.full_redraw, !o.full_redraw};
}

// Whether the window lost what it showed, so that the next frame is drawn whole.
bool loses_picture(const SDL_Event& ev) {
    if (ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET) return true;
    if (ev.type != SDL_WINDOWEVENT) return false;
    switch (ev.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

int run_headless(app::Session& session, const app::Options& o,
                 const std::vector<app::ScriptEvent>& events, const FrameWork& work,
                 const eng::AssetCatalog& assets, const app::TraceOut& trace) {
    std::unique_ptr<Offscreen> offscreen;
    if (!work.captures.empty()) {
        offscreen = std::make_unique<Offscreen>();
        if (!offscreen->open(assets))
            return fail(exit_no_output, std::string("no software renderer: ") + SDL_GetError());
    }
    std::int64_t last = o.frames ? *o.frames : (events.empty() ? 600 : events.back().frame + 60);
    app::Painter painter(painting(o));
    auto end_of_frame = [&](std::int64_t f) -> int {
        if (work.dumps.count(f)) session.dump_state();
        if (trace.failed()) return fail(exit_no_output, trace.fault());
        auto [from, to] = work.captures.equal_range(f);
        if (from == to) return 0;
        painter.paint(session, *offscreen->canvas, false);
        for (auto it = from; it != to; ++it) {
            std::string error;
            if (!offscreen->canvas->save_png(it->second, error))
                return fail(exit_bad_input, "cannot save " + it->second + ": " + error);
        }
        return 0;
    };
    std::size_t next = 0;
    session.start();
    due_at(events, next, 0);  // frame 0 is the start itself: it takes no input
    if (int code = end_of_frame(0)) return code;
    for (std::int64_t f = 1; f <= last; ++f) {
        session.advance(due_at(events, next, f));
        if (int code = end_of_frame(f)) return code;
    }
    return 0;
}

int run_window(app::Session& session, const app::Options& o,
               const std::vector<app::ScriptEvent>& events, const FrameWork& work,
               SDL_Window* window, SDL_Renderer* renderer, plat::SdlCanvas& canvas,
               const plat::Clock& clock) {
    FrameStats stats;
    app::Painter painter(painting(o));
    if (!stats.open(o.stats_file)) return fail(exit_bad_input, "cannot write " + o.stats_file);
    std::size_t next = 0;
    session.start();
    due_at(events, next, 0);
    const double frame_ms = 1000.0 / 60.0;
    double deadline = clock.ms();
    for (std::int64_t f = 0;; ++f) {
        const std::int64_t started = FrameStats::now_us();
        std::vector<eng::Input> live;
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_QUIT) return 0;
            if (loses_picture(ev)) painter.invalidate();
            std::optional<plat::Pointer> pointer = plat::pointer_event(ev, renderer);
            if (!pointer) continue;
            const bool down = pointer->down;
            const float x = pointer->x, y = pointer->y;
            if (session.ads().showing()) {
                double half = app::Session::close_control_size / 2;
                if (down && session.interstitial_closable() &&
                    std::abs(x - app::Session::close_control_x) <= half &&
                    std::abs(y - app::Session::close_control_y) <= half)
                    session.ads().dismiss();
                continue;
            }
            if (y >= shell::layout::room_height)
                continue;  // the banner band is not part of the room
            live.push_back({down ? eng::Input::Type::press : eng::Input::Type::release, x, y});
        }
        if (f > 0) session.advance(due_at(events, next, f), live);
        if (work.dumps.count(f)) session.dump_state();
        const bool closable = session.interstitial_closable();
        auto [from, to] = work.captures.equal_range(f);
        if (from != to) painter.invalidate();  // a presented frame's pixels are not kept
        const bool drawn = painter.paint(session, canvas, closable);
        for (auto it = from; it != to; ++it) {
            std::string error;
            if (!canvas.save_png(it->second, error))
                std::fprintf(stderr, "hijaa: cannot save %s: %s\n", it->second.c_str(),
                             error.c_str());
        }
        // A frame in which nothing drawn changed is not presented either.
        if (drawn) {
            if (f == 0) SDL_ShowWindow(window);  // shown with its first frame ready
            SDL_RenderPresent(renderer);
        }
        canvas.prepare_ahead();
        stats.write(f, started, drawn);
        if (o.frames && f >= *o.frames) return 0;
        // Our own pacing: vertical sync is off.
        deadline += frame_ms;
        double now = clock.ms();
        if (deadline > now)
            SDL_Delay(static_cast<Uint32>(deadline - now));
        else if (now - deadline > 100)
            deadline = now;  // after a stall, do not race to catch up
    }
}

// The headless run or the window run, after the command line and the trace.
int run(app::Options& o, app::TraceOut& trace) {
    std::vector<app::ScriptEvent> events;
    if (!o.script_file.empty()) {
        app::ParsedScript script = app::read_script(o.script_file);
        if (!script.error.empty()) return fail(exit_bad_input, script.error);
        events = std::move(script.events);
    }

    // Every asset is checked against the bake before frame 0.
    eng::AssetCatalog assets = plat::load_manifest(find_assets(o));

    if (TTF_Init() != 0)
        return fail(app::exit_bad_assets, std::string("no font engine: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);

    if (o.data_dir.empty()) o.data_dir = plat::user_data_folder();
    FrameWork work;
    for (auto f : o.dumps) work.dumps[f] = 1;
    for (const auto& c : o.captures) work.captures.emplace(c.frame, c.path);

    int code = 0;
    if (o.headless) {
        app::Session session(assets, o);
        for (const auto& e : events)
            if (!e.kind.empty() && !session.knows_kind(e.kind))
                return fail(exit_bad_input, o.script_file + ": script line " +
                                                std::to_string(e.line) + ": unknown kind " +
                                                e.kind);
        session.recorder().on_record = [&](const plat::Record& r) { trace.write(r); };
        code = app::guarded([&] { return run_headless(session, o, events, work, assets, trace); });
        session.finish(code);
    } else {
        plat::quiet_sound_library();
        // Mesa's software GL splits each small frame among as many threads as the machine has
        // cores, and their waking costs more than it saves: it draws on this thread (measured
        // in bench/run; a GPU's driver ignores it).
        setenv("LP_NUM_THREADS", "0", 0);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return fail(exit_no_output, std::string("cannot open a window: ") + SDL_GetError());
        if (std::string why = plat::no_display_reason(); !why.empty())
            return fail(exit_no_output, why);
        // Without sound the game plays on; the audio says so in one line.
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_DisplayMode mode;
        int height = 960;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) height = std::min(height, mode.h - 80);
        // A whole number of the view's smallest steps: the view fills the window exactly,
        // with no band beside it to clear each frame.
        const int step = app::view_height / std::gcd(app::view_width, app::view_height);
        height = std::max(step, height / step * step);
        int width = height * app::view_width / app::view_height;
        plat::Window opened = plat::open_window("Hijaa", width, height);
        if (!opened.renderer) return fail(exit_no_output, opened.error);
        SDL_Window* window = opened.window;
        SDL_Renderer* renderer = opened.renderer;
        SDL_RenderSetLogicalSize(renderer, app::view_width, app::view_height);
        {
            plat::SdlClock clock;
            plat::SdlCanvas canvas(renderer, assets, dict::cards_asked_ahead);
            plat::SdlAudio audio(assets, clock);
            plat::SdlDevice device(o.platform.value_or(plat::PlatformKind::desktop_linux));
            device.attach(renderer);
            device.network_override = o.network;
            plat::SdlLinks links(shell::all_store_links());
            app::Backends backends{&audio, &device, &links, &clock,
                                   [&device](bool on) { device.network_override = on; }};
            app::Session session(assets, o, backends);
            session.recorder().on_record = [&](const plat::Record& r) { trace.write(r); };
            code = app::guarded([&] {
                return run_window(session, o, events, work, window, renderer, canvas, clock);
            });
            session.finish(code);
        }
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // A fixed threshold: freed pictures go back to the system instead of raising it, which
    // would keep every later picture in a heap that only grows.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParsedOptions parsed = app::parse_command_line(args);
    if (!parsed.error.empty()) return fail(exit_bad_input, parsed.error + " (see hijaa --help)");
    app::Options o = parsed.options;
    if (o.help) {
        std::fputs(app::usage_text, stdout);
        return 0;
    }
    app::TraceOut trace;
    std::string error;
    if (!trace.open(o.trace_file, error)) return fail(exit_bad_input, error);
    // From here on every way out ends the trace with its exit line.
    int code = app::guarded([&] { return run(o, trace); });
    if (!trace.close(code) && code == 0) return fail(exit_no_output, trace.fault());
    return code;
}
