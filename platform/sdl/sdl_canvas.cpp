#include "platform/sdl/sdl_canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/manifest.h"

namespace plat {

namespace {
constexpr std::size_t text_cache_limit = 256;

Uint8 to_byte(double alpha) {
    return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
}
}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const eng::AssetCatalog& assets)
    : renderer_(renderer),
      assets_(assets),
      frames_(static_cast<std::size_t>(assets.picture_count())),
      fonts_(static_cast<std::size_t>(assets.font_count()), nullptr) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlCanvas::~SdlCanvas() {
    for (auto& list : frames_)
        for (SDL_Texture* t : list)
            if (t) SDL_DestroyTexture(t);
    for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
    for (TTF_Font* f : fonts_)
        if (f) TTF_CloseFont(f);
}

SDL_Texture* SdlCanvas::frame_texture(eng::PictureId picture, int frame) {
    auto& list = frames_.at(static_cast<std::size_t>(picture));
    const auto& info = assets_.picture_info(picture);
    if (list.empty()) list.assign(static_cast<std::size_t>(info.frames), nullptr);
    SDL_Texture*& slot = list.at(static_cast<std::size_t>(frame));
    if (!slot) {
        std::string path = frame_path(assets_, picture, frame);
        SDL_Surface* surface = IMG_Load(path.c_str());
        if (!surface) throw std::runtime_error("cannot load " + path + ": " + IMG_GetError());
        slot = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (!slot) throw std::runtime_error("cannot make a texture of " + path);
        SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
    }
    return slot;
}

void SdlCanvas::preload(eng::PictureId picture) {
    for (int f = 0; f < assets_.picture_info(picture).frames; ++f) frame_texture(picture, f);
}

void SdlCanvas::clear(Color c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void SdlCanvas::picture(eng::PictureId picture, int frame, double x, double y, double xscale,
                        double yscale, double angle, Color tint, double alpha) {
    if (picture == eng::no_asset || alpha <= 0) return;
    const auto& info = assets_.picture_info(picture);
    SDL_Texture* tex = frame_texture(picture, frame);
    double ax = std::fabs(xscale), ay = std::fabs(yscale);
    // A negative scale mirrors the picture about its origin.
    double ox = xscale < 0 ? info.width - info.xorig : info.xorig;
    double oy = yscale < 0 ? info.height - info.yorig : info.yorig;
    SDL_FRect dst{static_cast<float>(x - ox * ax), static_cast<float>(y - oy * ay),
                  static_cast<float>(info.width * ax), static_cast<float>(info.height * ay)};
    SDL_FPoint centre{static_cast<float>(ox * ax), static_cast<float>(oy * ay)};
    int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, to_byte(alpha));
    // Our angles turn counter-clockwise; SDL's turn clockwise.
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

TTF_Font* SdlCanvas::font(eng::FontId id) {
    TTF_Font*& slot = fonts_.at(static_cast<std::size_t>(id));
    if (!slot) {
        const auto& info = assets_.font_info(id);
        std::string path = assets_.root + "/" + info.file;
        slot = TTF_OpenFont(path.c_str(), info.size);
        if (!slot) throw std::runtime_error("cannot open font " + path + ": " + TTF_GetError());
    }
    return slot;
}

const SdlCanvas::TextEntry* SdlCanvas::text_texture(eng::FontId font_id, std::string_view text) {
    std::string key = std::to_string(font_id) + '\x1f' + std::string(text);
    auto found = texts_.find(key);
    if (found != texts_.end()) {
        text_ages_.splice(text_ages_.begin(), text_ages_, found->second.age);
        return &found->second;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font(font_id), key.c_str() + key.find('\x1f') + 1,
                                                  SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    TextEntry entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.w = surface->w;
    entry.h = surface->h;
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    text_ages_.push_front(key);
    entry.age = text_ages_.begin();
    if (texts_.size() >= text_cache_limit) {
        auto oldest = texts_.find(text_ages_.back());
        SDL_DestroyTexture(oldest->second.texture);
        texts_.erase(oldest);
        text_ages_.pop_back();
    }
    return &texts_.emplace(std::move(key), entry).first->second;
}

void SdlCanvas::text(eng::FontId font_id, std::string_view text, double x, double y,
                     HAlign halign, VAlign valign, Color color, double alpha) {
    if (text.empty() || alpha <= 0) return;
    const TextEntry* t = text_texture(font_id, text);
    if (!t) return;
    double left = halign == HAlign::left ? x : halign == HAlign::center ? x - t->w / 2.0 : x - t->w;
    double top = valign == VAlign::top ? y : valign == VAlign::middle ? y - t->h / 2.0 : y - t->h;
    SDL_FRect dst{static_cast<float>(left), static_cast<float>(top), static_cast<float>(t->w),
                  static_cast<float>(t->h)};
    SDL_SetTextureColorMod(t->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t->texture, to_byte(alpha));
    SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
}

void SdlCanvas::rect(double x, double y, double w, double h, Color c, double alpha) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, to_byte(alpha));
    SDL_FRect r{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                static_cast<float>(h)};
    SDL_RenderFillRectF(renderer_, &r);
}

bool SdlCanvas::save_png(const std::string& path, int width, int height, std::string& error) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) error = SDL_GetError();
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace plat
