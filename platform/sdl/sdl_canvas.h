// A canvas on any SDL renderer: the window's, or a software renderer drawing into a surface
// for headless captures and benchmarks. Pictures load on first use.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"
#include "platform/canvas.h"

namespace plat {

// The pixel format of every texture and of the headless drawing surface.
inline constexpr Uint32 pixel_format = SDL_PIXELFORMAT_ARGB8888;

class SdlCanvas final : public Canvas {
public:
    SdlCanvas(SDL_Renderer* renderer, const eng::AssetCatalog& assets);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void clear(Color color) override;
    void picture(eng::PictureId picture, int frame, double x, double y, double xscale,
                 double yscale, double angle, Color tint, double alpha) override;
    void text(eng::FontId font, std::string_view text, double x, double y, HAlign halign,
              VAlign valign, Color color, double alpha) override;
    void rect(double x, double y, double w, double h, Color color, double alpha) override;

    // Decodes every frame of a picture now rather than at its first drawing.
    void preload(eng::PictureId picture);
    // Saves what the renderer holds as a PNG; false with a message on failure.
    bool save_png(const std::string& path, int width, int height, std::string& error);

private:
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::list<std::string>::iterator age;
    };
    struct VariantKey {
        int picture, frame, w, h;
        Uint32 tint;
        bool operator==(const VariantKey&) const = default;
    };
    struct VariantHash {
        std::size_t operator()(const VariantKey& k) const {
            std::size_t h = static_cast<std::size_t>(k.picture) * 1000003u;
            for (auto v : {k.frame, k.w, k.h, static_cast<int>(k.tint)})
                h = (h ^ static_cast<std::size_t>(v)) * 1099511628211u;
            return h;
        }
    };
    struct Variant {
        SDL_Texture* texture = nullptr;
        std::list<VariantKey>::iterator age;
    };
    SDL_Texture* frame_texture(eng::PictureId picture, int frame);
    SDL_Texture* variant(eng::PictureId picture, int frame, SDL_Texture* source,
                         const SDL_FRect& dst, Color tint);
    TTF_Font* font(eng::FontId id);
    const TextEntry* text_texture(eng::FontId font, std::string_view text);

    SDL_Renderer* renderer_;
    const eng::AssetCatalog& assets_;
    std::vector<std::vector<SDL_Texture*>> frames_;
    std::vector<bool> opaque_;     // per picture: every pixel fully opaque
    std::vector<bool> invisible_;  // per one-frame picture: nothing to draw
    std::vector<std::optional<Color>> solid_;  // per one-frame picture of a single colour
    bool software_ = false;
    std::unordered_map<VariantKey, Variant, VariantHash> variants_;
    std::list<VariantKey> variant_ages_;
    std::unordered_map<VariantKey, int, VariantHash> seen_;
    std::vector<TTF_Font*> fonts_;
    std::unordered_map<std::string, TextEntry> texts_;
    std::list<std::string> text_ages_;  // most recent first; the oldest go past the limit
};

}  // namespace plat
