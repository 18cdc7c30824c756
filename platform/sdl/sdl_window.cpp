#include "platform/sdl/sdl_window.h"

#include <X11/Xlib.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

Uint32 flags_for(const std::string& renderer) {
    if (renderer.rfind("opengl", 0) == 0) return SDL_WINDOW_OPENGL;
    if (renderer == "metal") return SDL_WINDOW_METAL;
    return 0;  // software and direct3d draw on any window
}

}  // namespace

bool gl_drawn_by_cpu() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return false;
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE"); forced && *forced == '1')
        return true;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    int opcode = 0, event = 0, error = 0;
    bool direct = false;
    // Mesa renders on the GPU through DRI2 or DRI3; NVIDIA's own driver through NV-GLX.
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
        direct = direct || XQueryExtension(display, extension, &opcode, &event, &error);
    XCloseDisplay(display);
    return !direct;
}

RendererChoice choose_renderer() {
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    RendererChoice accelerated, software;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
        RendererChoice c{i, info.name, flags_for(info.name)};
        if (wanted && *wanted && strcasecmp(wanted, info.name) == 0) return c;
        if (accelerated.index < 0 && (info.flags & SDL_RENDERER_ACCELERATED)) accelerated = c;
        if (software.index < 0 && (info.flags & SDL_RENDERER_SOFTWARE)) software = c;
    }
    if (accelerated.index >= 0 && accelerated.window_flags == SDL_WINDOW_OPENGL &&
        gl_drawn_by_cpu())
        return software;
    return accelerated.index >= 0 ? accelerated : software;
}

namespace {

// The software renderer draws on any window, whatever it was made for.
RendererChoice software_renderer() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Otherwise SDL would show the software renderer's pixels through a GL texture of its
    // own: a second renderer behind the first.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return choose_renderer();
}

}  // namespace

Window open_window(const char* title, int width, int height) {
    Window w;
    RendererChoice choice = choose_renderer();
    if (choice.name == "software") choice = software_renderer();
    auto make = [&](const RendererChoice& c) {
        w.asked_flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | c.window_flags;
        w.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, w.asked_flags);
    };
    make(choice);
    // A video driver without GL (the dummy one) still takes a plain window.
    if (!w.window && choice.window_flags != 0) make(choice = software_renderer());
    if (!w.window) {
        w.error = std::string("cannot open a window: ") + SDL_GetError();
        return w;
    }
    w.renderer = SDL_CreateRenderer(w.window, choice.index, 0);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, software_renderer().index, 0);
    if (!w.renderer) w.error = std::string("no renderer: ") + SDL_GetError();
    return w;
}

}  // namespace plat
