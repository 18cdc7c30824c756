// A canvas on any SDL renderer: the window's, or a software renderer drawing into a surface
// for headless captures and benchmarks. Pictures load on first use.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"
#include "engine/canvas.h"

namespace plat {

// The pixel format of every texture and of the headless drawing surface.
inline constexpr Uint32 pixel_format = SDL_PIXELFORMAT_ARGB8888;

// How much decoded picture memory the canvas keeps, in textures and in frames decoded
// ahead together, before it lets go of the frames drawn longest ago.
inline constexpr std::size_t texture_budget = 10u << 20;

class SdlCanvas final : public eng::Canvas {
  public:
    // decoded_ahead: how many frames prefetch() may have waiting, decoded, for their first
    // drawing; the oldest go past it.
    SdlCanvas(SDL_Renderer* renderer, const eng::AssetCatalog& assets, std::size_t decoded_ahead);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void clear(eng::Color color) override;
    void picture(eng::PictureId picture, int frame, double x, double y, double xscale,
                 double yscale, double angle, eng::Color tint, double alpha) override;
    void text(eng::FontId font, std::string_view text, double x, double y, eng::HAlign halign,
              eng::VAlign valign, eng::Color color, double alpha) override;
    void rect(double x, double y, double w, double h, eng::Color color, double alpha) override;
    void keep_at_scale(eng::PictureId picture, double scale) override;
    void prefetch(eng::PictureId picture, int frame, double scale) override;
    void prepare_ahead() override;
    bool begin_layer() override;
    void end_layer() override;
    void draw_layer() override;

    // Saves what the renderer holds as a PNG; false with a message on failure.
    bool save_png(const std::string& path, std::string& error);

  private:
    using FrameKey = std::pair<eng::PictureId, int>;
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::list<std::string>::iterator age;
    };
    struct Loaded {
        SDL_Texture* texture = nullptr;
        bool opaque = false;     // every pixel fully opaque
        std::uint64_t used = 0;  // the last frame (clear) it was drawn in
        std::size_t bytes = 0;
        double scale = 1;  // the size it was made at, of the picture's own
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
    // A frame decoded, with what its pixels cover.
    struct Decoded {
        SDL_Surface* surface = nullptr;
        bool opaque = false, invisible = false;
        std::optional<eng::Color> solid;
        double scale = 1;
        std::size_t bytes() const {
            return surface ? static_cast<std::size_t>(surface->pitch) * surface->h : 0;
        }
    };
    Loaded& frame_texture(eng::PictureId picture, int frame, double scale);
    Loaded& slot(eng::PictureId picture, int frame);
    void drop_texture(Loaded& slot);
    void make_texture(Loaded& slot, eng::PictureId picture, int frame, const Decoded& decoded);
    Decoded decode(eng::PictureId picture, int frame, double scale) const;
    void decode_loop();
    void evict_unused();
    SDL_Texture* variant(eng::PictureId picture, int frame, SDL_Texture* source,
                         const SDL_FRect& dst, eng::Color tint, Uint8 alpha);
    void make_look(SDL_Texture* source, SDL_Texture* target, int w, int h, eng::Color tint,
                   Uint8 alpha);
    TTF_Font* font(eng::FontId id);
    const TextEntry* text_texture(eng::FontId font, std::string_view text, eng::Color color);

    SDL_Renderer* renderer_;
    const eng::AssetCatalog& assets_;
    std::size_t decoded_ahead_;
    std::vector<std::vector<Loaded>> frames_;
    // Frames decoded ahead of their first drawing by a worker thread.
    std::mutex decode_mutex_;
    std::condition_variable decode_wake_;
    std::deque<std::pair<FrameKey, double>> wanted_;  // with the scale to keep it at
    std::set<FrameKey> pending_;
    std::map<FrameKey, Decoded> decoded_;
    std::size_t decoded_bytes_ = 0;           // under decode_mutex_
    std::map<FrameKey, std::string> failed_;  // frames that would not decode, and why
    std::deque<FrameKey> decoded_order_;
    bool quit_ = false;
    std::thread decoder_;
    std::size_t loaded_bytes_ = 0;
    std::uint64_t tick_ = 0;
    std::vector<double> kept_scale_;                // per picture: the smaller size a GPU keeps
    std::vector<bool> invisible_;                   // per one-frame picture: nothing to draw
    std::vector<std::optional<eng::Color>> solid_;  // per one-frame picture of a single colour
    bool software_ = false;
    std::unordered_map<VariantKey, Variant, VariantHash> variants_;
    std::list<VariantKey> variant_ages_;
    std::unordered_map<VariantKey, int, VariantHash> seen_;
    std::vector<TTF_Font*> fonts_;
    std::unordered_map<std::string, TextEntry> texts_;
    std::list<std::string> text_ages_;  // most recent first; the oldest go past the limit
    SDL_Texture* scratch_ = nullptr;    // a look drawn once, made fresh at each drawing
    int scratch_w_ = 0, scratch_h_ = 0;
    SDL_Texture* layer_ = nullptr;
    int layer_w_ = 0, layer_h_ = 0;
    eng::Color cleared_ = eng::black;
};

}  // namespace plat
