// A canvas on any SDL renderer: the window's, or a software renderer drawing into a surface
// for headless captures and benchmarks. Pictures load on first use.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"
#include "platform/canvas.h"

namespace plat {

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
    SDL_Texture* frame_texture(eng::PictureId picture, int frame);
    TTF_Font* font(eng::FontId id);
    const TextEntry* text_texture(eng::FontId font, std::string_view text);

    SDL_Renderer* renderer_;
    const eng::AssetCatalog& assets_;
    std::vector<std::vector<SDL_Texture*>> frames_;
    std::vector<TTF_Font*> fonts_;
    std::unordered_map<std::string, TextEntry> texts_;
    std::list<std::string> text_ages_;  // most recent first; the oldest go past the limit
};

}  // namespace plat
