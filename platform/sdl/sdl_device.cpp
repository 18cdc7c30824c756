/*
 * Answers network, display and power questions from the operating system and SDL, opens links from
 * a fixed list, and finds the per-user folder. The network answer is read afresh at each call
 * unless an override is set. Vsync changes have an effect only once a renderer is attached.
 */
#include "platform/sdl/sdl_device.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cstdio>

namespace plat {

bool machine_network_up() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // An interface without an address has a null ifa_addr, so this test must come before
        // sa_family is read.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING)) continue;
        int family = i->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

bool SdlDevice::network_connected() const {
    return network_override ? *network_override : machine_network_up();
}

void SdlDevice::reset_display(int, bool vsync) {
    if (renderer_) SDL_RenderSetVSync(renderer_, vsync ? 1 : 0);
}

void SdlDevice::set_power_saving(bool enabled) {
    if (enabled)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

void SdlLinks::open(const std::string& url) {
    // Only the store pages the game was built with may leave the game.
    if (std::find(allowed_.begin(), allowed_.end(), url) == allowed_.end()) {
        std::fprintf(stderr, "hijaa: refusing to open %s\n", url.c_str());
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0)
        std::fprintf(stderr, "hijaa: could not open %s (%s)\n", url.c_str(), SDL_GetError());
}

std::string user_data_folder() {
    char* path = SDL_GetPrefPath("hijaa", "Hijaa");
    if (!path) return {};
    // SDL allocated the path, so it is copied before SDL_free.
    std::string out(path);
    SDL_free(path);
    return out;
}

}  // namespace plat
