// What every handler of every subsystem works on: the world with the subsystems' kinds and
// screens, the global record, and the platform services. Tests build a fresh one each.
#pragma once

#include <string_view>

#include "engine/world.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/services.h"
#include "shell/global_state.h"

namespace ctx {

struct Services {
    plat::Audio& audio;
    plat::Storage& storage;
    plat::Device& device;
    plat::Links& links;
    const plat::Clock& clock;
    plat::Random& random;
    plat::Ads& ads;
};

class Context {
  public:
    Context(const eng::AssetCatalog& assets, Services services);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Names to ids; an unknown name is an installation fault and throws.
    eng::PictureId pic(std::string_view name) const { return assets.picture(name); }
    eng::SoundId snd(std::string_view name) const { return assets.sound(name); }
    eng::FontId font(std::string_view name) const { return assets.font(name); }
    eng::KindId kind(std::string_view name) const { return world.kind_id(name); }
    eng::ScreenId screen(std::string_view name) const { return world.screen_id(name); }
    eng::Kind& kind_of(std::string_view name) { return world.kind(world.kind_id(name)); }
    // Defines a kind with its picture (or none) and returns it for its handlers.
    eng::Kind& define(std::string_view name, std::string_view picture = {});

    void play(std::string_view sound, int priority, bool loop = false) {
        s.audio.play(snd(sound), priority, loop);
    }

    const eng::AssetCatalog& assets;
    eng::World world;
    shell::global_state g;
    Services s;
};

}  // namespace ctx
