#include "platform/sdl/sdl_canvas.h"

#include <SDL_image.h>
#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/manifest.h"

namespace plat {

namespace {
// A dictionary page draws 20 words and its number; the oldest of the rest go.
constexpr std::size_t text_cache_limit = 32;

// A dictionary page's cards and their shadows, and the shadows of the screen before.
constexpr std::size_t variant_limit = 48;

// Whether every pixel is fully opaque, none is visible, or all are one opaque colour.
struct Coverage {
    bool opaque = true;
    bool invisible = true;
    bool solid = true;
    Uint32 first = 0;
};

// Of a surface of four bytes a pixel, in any order.
Coverage coverage(SDL_Surface* s) {
    Coverage c;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    c.first = *static_cast<const Uint32*>(s->pixels);
    const Uint32 mask = s->format->Amask;
    const Uint8 shift = s->format->Ashift;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 a = mask ? (row[x] & mask) >> shift : 0xFF;
            if (a != 0xFF) c.opaque = false;
            if (a != 0) c.invisible = false;
            if (row[x] != c.first) c.solid = false;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    c.solid = c.solid && c.opaque;
    return c;
}

Uint8 to_byte(double alpha) {
    return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
}
}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const eng::AssetCatalog& assets,
                     std::size_t decoded_ahead)
    : renderer_(renderer),
      assets_(assets),
      decoded_ahead_(decoded_ahead),
      frames_(static_cast<std::size_t>(assets.picture_count())),
      kept_scale_(static_cast<std::size_t>(assets.picture_count()), 1.0),
      invisible_(static_cast<std::size_t>(assets.picture_count()), false),
      solid_(static_cast<std::size_t>(assets.picture_count())),
      fonts_(static_cast<std::size_t>(assets.font_count()), nullptr) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    decoder_ = std::thread([this] { decode_loop(); });
}

SdlCanvas::~SdlCanvas() {
    {
        std::lock_guard lock(decode_mutex_);
        quit_ = true;
    }
    decode_wake_.notify_all();
    if (decoder_.joinable()) decoder_.join();
    for (auto& [key, decoded] : decoded_) SDL_FreeSurface(decoded.surface);
    if (layer_) SDL_DestroyTexture(layer_);
    if (scratch_) SDL_DestroyTexture(scratch_);
    for (auto& list : frames_)
        for (Loaded& l : list)
            if (l.texture) SDL_DestroyTexture(l.texture);
    for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, v] : variants_) SDL_DestroyTexture(v.texture);
    for (TTF_Font* f : fonts_)
        if (f) TTF_CloseFont(f);
}

SdlCanvas::Loaded& SdlCanvas::slot(eng::PictureId picture, int frame) {
    // A frame the code draws and the bake did not make is an out-of-date bake.
    const int made = assets_.picture_info(picture).frames;
    if (frame < 0 || frame >= made)
        throw AssetError(frame_path(assets_, picture, frame),
                         "missing (the bake made frames 0.." + std::to_string(made - 1) + ")");
    auto& list = frames_.at(static_cast<std::size_t>(picture));
    if (list.empty()) list.resize(static_cast<std::size_t>(assets_.picture_info(picture).frames));
    return list.at(static_cast<std::size_t>(frame));
}

void SdlCanvas::drop_texture(Loaded& slot) {
    SDL_DestroyTexture(slot.texture);
    slot.texture = nullptr;
    loaded_bytes_ -= slot.bytes;
}

SdlCanvas::Loaded& SdlCanvas::frame_texture(eng::PictureId picture, int frame, double scale) {
    Loaded& loaded = slot(picture, frame);
    loaded.used = tick_;
    if (loaded.texture && loaded.scale == scale) return loaded;
    if (loaded.texture) drop_texture(loaded);
    Decoded decoded;
    {
        std::lock_guard lock(decode_mutex_);
        auto failed = failed_.find({picture, frame});
        if (failed != failed_.end())
            throw AssetError(frame_path(assets_, picture, frame),
                             "undecodable (" + failed->second + ")");
        auto ready = decoded_.find({picture, frame});
        if (ready != decoded_.end()) {
            decoded = ready->second;
            decoded_bytes_ -= decoded.bytes();
            decoded_.erase(ready);
        } else {
            // Decoded here and now: the worker need not do it again.
            auto asked = std::find_if(wanted_.begin(), wanted_.end(), [&](const auto& w) {
                return w.first == FrameKey{picture, frame};
            });
            if (asked != wanted_.end()) {
                wanted_.erase(asked);
                pending_.erase({picture, frame});
            }
        }
    }
    if (decoded.surface && decoded.scale != scale) {
        SDL_FreeSurface(decoded.surface);
        decoded.surface = nullptr;
    }
    if (!decoded.surface) decoded = decode(picture, frame, scale);
    make_texture(loaded, picture, frame, decoded);
    return loaded;
}

void SdlCanvas::make_texture(Loaded& slot, eng::PictureId picture, int frame,
                             const Decoded& decoded) {
    const std::string path = frame_path(assets_, picture, frame);
    if (!decoded.surface)
        throw AssetError(path, std::string("undecodable (") + IMG_GetError() + ")");
    slot.opaque = decoded.opaque;
    // A picture with nothing to show (the passive kinds' looks) is never drawn, and one of a
    // single colour (the fade cover) is drawn as a filled rectangle.
    if (assets_.picture_info(picture).frames == 1) {
        invisible_[static_cast<std::size_t>(picture)] = decoded.invisible;
        solid_[static_cast<std::size_t>(picture)] = decoded.solid;
    }
    slot.bytes = decoded.bytes();
    slot.scale = decoded.scale;
    slot.texture = SDL_CreateTextureFromSurface(renderer_, decoded.surface);
    SDL_FreeSurface(decoded.surface);
    if (!slot.texture) throw std::runtime_error("cannot make a texture of " + path);
    SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
    loaded_bytes_ += slot.bytes;
    evict_unused();
}

SdlCanvas::Decoded SdlCanvas::decode(eng::PictureId picture, int frame, double scale) const {
    Decoded out;
    SDL_Surface* loaded = IMG_Load(frame_path(assets_, picture, frame).c_str());
    if (!loaded) return out;
    // One pixel format everywhere lets the software renderer blit without converting; a GPU
    // takes the decoded pixels as they come, without a second copy of them.
    if (software_ || loaded->format->BytesPerPixel != 4 || scale < 1) {
        out.surface = SDL_ConvertSurfaceFormat(loaded, pixel_format, 0);
        SDL_FreeSurface(loaded);
    } else {
        out.surface = loaded;
    }
    if (!out.surface) return out;
    if (scale < 1) {
        // Smoothed down once to the size it is drawn at, as the GPU would filter it.
        SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(
            0, std::max(1, static_cast<int>(std::lround(out.surface->w * scale))),
            std::max(1, static_cast<int>(std::lround(out.surface->h * scale))), 32, pixel_format);
        if (small && SDL_SoftStretchLinear(out.surface, nullptr, small, nullptr) == 0) {
            SDL_FreeSurface(out.surface);
            out.surface = small;
            out.scale = scale;
        } else if (small) {
            SDL_FreeSurface(small);
        }
    }
    Coverage c = coverage(out.surface);
    out.opaque = c.opaque;
    out.invisible = c.invisible;
    if (c.solid) {
        eng::Color solid;
        SDL_GetRGB(c.first, out.surface->format, &solid.r, &solid.g, &solid.b);
        out.solid = solid;
    }
    return out;
}

// A picture drawn much smaller than its size is kept at that size, smoothed down once: a
// third of the memory and of the upload at the dictionary's scale, so that the cards of the
// pages one turn away fit in the budget beside the screen's own pictures.
void SdlCanvas::keep_at_scale(eng::PictureId picture, double scale) {
    if (picture != eng::no_asset && scale < 0.75)
        kept_scale_.at(static_cast<std::size_t>(picture)) = scale;
}

void SdlCanvas::prefetch(eng::PictureId picture, int frame, double scale) {
    keep_at_scale(picture, scale);
    const double keep = kept_scale_[static_cast<std::size_t>(picture)];
    const Loaded& loaded = slot(picture, frame);
    if (loaded.texture && loaded.scale == keep) return;
    {
        std::lock_guard lock(decode_mutex_);
        FrameKey key{picture, frame};
        if (pending_.count(key) || decoded_.count(key) || failed_.count(key)) return;
        pending_.insert(key);
        wanted_.emplace_back(key, keep);
    }
    decode_wake_.notify_one();
}

// A frame decoded ahead becomes a texture before the frame that draws it, a few a frame,
// so that a page turn finds its cards ready to draw.
void SdlCanvas::prepare_ahead() {
    constexpr int per_frame = 3;
    for (int made = 0; made < per_frame; ++made) {
        FrameKey key;
        Decoded decoded;
        {
            std::lock_guard lock(decode_mutex_);
            if (decoded_.empty()) return;
            auto oldest = decoded_.find(decoded_order_.front());
            decoded_order_.pop_front();
            if (oldest == decoded_.end()) continue;
            key = oldest->first;
            decoded = oldest->second;
            decoded_bytes_ -= decoded.bytes();
            decoded_.erase(oldest);
        }
        Loaded& ready = slot(key.first, key.second);
        if (ready.texture && ready.scale == decoded.scale) {
            SDL_FreeSurface(decoded.surface);
            continue;
        }
        if (ready.texture) drop_texture(ready);
        ready.used = tick_;  // as fresh as what the frame under way draws
        make_texture(ready, key.first, key.second, decoded);
    }
}

void SdlCanvas::decode_loop() {
#ifdef __linux__
    pthread_setname_np(pthread_self(), "hijaa-pictures");
#endif
    std::unique_lock lock(decode_mutex_);
    while (true) {
        decode_wake_.wait(lock, [this] { return quit_ || !wanted_.empty(); });
        if (quit_) return;
        auto [key, scale] = wanted_.front();
        wanted_.pop_front();
        lock.unlock();
        Decoded decoded = decode(key.first, key.second, scale);
        lock.lock();
        pending_.erase(key);
        // Remembered, so that a broken file is not decoded again on every frame.
        if (!decoded.surface) {
            failed_[key] = IMG_GetError();
            continue;
        }
        decoded_[key] = decoded;
        decoded_bytes_ += decoded.bytes();
        decoded_order_.push_back(key);
        while (decoded_order_.size() > decoded_ahead_) {
            auto old = decoded_.find(decoded_order_.front());
            if (old != decoded_.end()) {
                decoded_bytes_ -= old->second.bytes();
                SDL_FreeSurface(old->second.surface);
                decoded_.erase(old);
            }
            decoded_order_.pop_front();
        }
    }
}

// Paging through the whole dictionary would otherwise keep all 836 word cards: past the
// budget, the frames drawn longest ago go, never one drawn in the frame under way.
void SdlCanvas::evict_unused() {
    std::size_t waiting = 0;
    {
        std::lock_guard lock(decode_mutex_);
        waiting = decoded_bytes_;
    }
    while (loaded_bytes_ + waiting > texture_budget) {
        Loaded* oldest = nullptr;
        for (auto& list : frames_)
            for (Loaded& l : list)
                if (l.texture && l.used < tick_ && (!oldest || l.used < oldest->used)) oldest = &l;
        if (!oldest) return;
        drop_texture(*oldest);
    }
}

void SdlCanvas::clear(eng::Color c) {
    ++tick_;
    cleared_ = c;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void SdlCanvas::picture(eng::PictureId picture, int frame, double x, double y, double xscale,
                        double yscale, double angle, eng::Color tint, double alpha) {
    if (picture == eng::no_asset || alpha <= 0) return;
    const auto& info = assets_.picture_info(picture);
    const auto index = static_cast<std::size_t>(picture);
    double ax = std::fabs(xscale), ay = std::fabs(yscale);
    const double keep = kept_scale_[index];
    const bool small = keep < 1 && std::fabs(ax - keep) < 1e-6 && std::fabs(ay - keep) < 1e-6;
    Loaded& loaded = frame_texture(picture, frame, small ? keep : 1);
    SDL_Texture* tex = loaded.texture;
    if (invisible_[index]) return;
    // A negative scale mirrors the picture about its origin.
    double ox = xscale < 0 ? info.width - info.xorig : info.xorig;
    double oy = yscale < 0 ? info.height - info.yorig : info.yorig;
    SDL_FRect dst{static_cast<float>(x - ox * ax), static_cast<float>(y - oy * ay),
                  static_cast<float>(info.width * ax), static_cast<float>(info.height * ay)};
    int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    if (angle == 0 && flip == 0) {
        if (solid_[index]) {
            eng::Color c = *solid_[index];
            c = {static_cast<Uint8>(c.r * tint.r / 255), static_cast<Uint8>(c.g * tint.g / 255),
                 static_cast<Uint8>(c.b * tint.b / 255)};
            rect(dst.x, dst.y, dst.w, dst.h, c, alpha);
            return;
        }
        // A picture kept at the size it is drawn is drawn as it is, like one at scale 1.
        bool plain = tint == eng::white && alpha >= 1 && (small || (ax == 1 && ay == 1));
        if (software_) {
            // On whole pixels, the look made once below and the picture drawn as it is cover
            // the same pixels alike: a frame's picture does not depend on the frames before.
            dst = {std::round(dst.x), std::round(dst.y), std::round(dst.w), std::round(dst.h)};
            if (!plain) {
                if (SDL_Texture* v = variant(picture, frame, tex, dst, tint, to_byte(alpha))) {
                    SDL_Rect look{0, 0, static_cast<int>(dst.w), static_cast<int>(dst.h)};
                    SDL_RenderCopyF(renderer_, v, &look, &dst);
                    return;
                }
            }
        }
    }
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, to_byte(alpha));
    // An opaque picture drawn upright at full alpha needs no blending: a plain copy is much
    // faster. Turned, the software renderer would copy the clear corners around it too.
    bool copy = loaded.opaque && alpha >= 1 && tint == eng::white && angle == 0;
    SDL_SetTextureBlendMode(tex, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The plain copy is far cheaper than the rotating one on the software renderer. Smooth
    // filtering costs the software renderer dearly on every draw, so only a turned picture
    // and a look made once (below) get it; a GPU renderer gets it always.
    SDL_SetTextureScaleMode(tex,
                            software_ && angle == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (angle == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
        return;
    }
    SDL_FPoint centre{static_cast<float>(ox * ax), static_cast<float>(oy * ay)};
    // Our angles turn counter-clockwise; SDL's turn clockwise.
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

// The software renderer scales and tints pixel by pixel on every draw; a picture drawn the
// same way again and again (cards at the dictionary's scale, black shadows) is scaled and
// tinted once into a texture of its own and then only blended.
SDL_Texture* SdlCanvas::variant(eng::PictureId picture, int frame, SDL_Texture* source,
                                const SDL_FRect& dst, eng::Color tint, Uint8 alpha) {
    // The alpha goes into the look too: blending a picture at its own alpha is the fast path.
    VariantKey key{picture, frame, static_cast<int>(std::lround(dst.w)),
                   static_cast<int>(std::lround(dst.h)),
                   (Uint32(alpha) << 24) | (Uint32(tint.r) << 16) | (Uint32(tint.g) << 8) | tint.b};
    if (key.w <= 0 || key.h <= 0) return nullptr;
    auto found = variants_.find(key);
    if (found != variants_.end()) {
        variant_ages_.splice(variant_ages_.begin(), variant_ages_, found->second.age);
        return found->second.texture;
    }
    // Only a look asked for twice is kept: a scale that changes every frame is made in the
    // scratch texture each time, the same two steps, so that it looks the same either way.
    if (seen_.size() > 4096) seen_.clear();
    if (++seen_[key] < 2) {
        if (!scratch_ || scratch_w_ < key.w || scratch_h_ < key.h) {
            if (scratch_) SDL_DestroyTexture(scratch_);
            scratch_w_ = std::max(scratch_w_, key.w), scratch_h_ = std::max(scratch_h_, key.h);
            scratch_ = SDL_CreateTexture(renderer_, pixel_format, SDL_TEXTUREACCESS_TARGET,
                                         scratch_w_, scratch_h_);
            if (!scratch_) return nullptr;
            SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
        }
        make_look(source, scratch_, key.w, key.h, tint, alpha);
        return scratch_;
    }
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, pixel_format, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
    if (!made) return nullptr;
    make_look(source, made, key.w, key.h, tint, alpha);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    variant_ages_.push_front(key);
    variants_.emplace(key, Variant{made, variant_ages_.begin()});
    if (variants_.size() > variant_limit) {
        auto oldest = variants_.find(variant_ages_.back());
        SDL_DestroyTexture(oldest->second.texture);
        variants_.erase(oldest);
        variant_ages_.pop_back();
    }
    return made;
}

// The source scaled to w × h and tinted, into the top left of the target.
void SdlCanvas::make_look(SDL_Texture* source, SDL_Texture* target, int w, int h, eng::Color tint,
                          Uint8 alpha) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source, alpha);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);  // the picture's own alpha, times alpha
    SDL_SetTextureScaleMode(source, SDL_ScaleModeNearest);
    SDL_Rect into{0, 0, w, h};
    SDL_RenderCopy(renderer_, source, nullptr, &into);
    SDL_SetRenderTarget(renderer_, previous);
    if (previous) SDL_RenderSetScale(renderer_, sx, sy);  // a texture target forgets its scale
}

// The layer holds the view at the size it has on the screen: in a window, the room's
// letterboxed area in window pixels.
bool SdlCanvas::begin_layer() {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(renderer_, &w, &h);
    if (w == 0 || h == 0)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    else
        w = static_cast<int>(std::lround(w * sx)), h = static_cast<int>(std::lround(h * sy));
    if (!layer_ || layer_w_ != w || layer_h_ != h) {
        if (layer_) SDL_DestroyTexture(layer_);
        layer_ = SDL_CreateTexture(renderer_, pixel_format, SDL_TEXTUREACCESS_TARGET, w, h);
        layer_w_ = w, layer_h_ = h;
        if (!layer_) return false;
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(renderer_, layer_) != 0) return false;
    SDL_RenderSetScale(renderer_, sx, sy);
    return true;
}

void SdlCanvas::end_layer() {
    SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlCanvas::draw_layer() {
    ++tick_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != layer_w_ || h != layer_h_) {
        // The bands beside a letterboxed view are not in the layer.
        SDL_SetRenderDrawColor(renderer_, cleared_.r, cleared_.g, cleared_.b, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
}

TTF_Font* SdlCanvas::font(eng::FontId id) {
    TTF_Font*& slot = fonts_.at(static_cast<std::size_t>(id));
    if (!slot) {
        const auto& info = assets_.font_info(id);
        std::string path = assets_.root + "/" + info.file;
        slot = TTF_OpenFont(path.c_str(), info.size);
        if (!slot)
            throw AssetError(path, std::string("unreadable as a font (") + TTF_GetError() + ")");
    }
    return slot;
}

const SdlCanvas::TextEntry* SdlCanvas::text_texture(eng::FontId font_id, std::string_view text,
                                                    eng::Color color) {
    // Rendered in its own colour: a tinted copy would take the software renderer's slow path.
    std::string key = std::to_string(font_id) + '\x1f' + std::to_string(color.r) + ',' +
                      std::to_string(color.g) + ',' + std::to_string(color.b) + '\x1f' +
                      std::string(text);
    auto found = texts_.find(key);
    if (found != texts_.end()) {
        text_ages_.splice(text_ages_.begin(), text_ages_, found->second.age);
        return &found->second;
    }
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font(font_id), key.c_str() + key.rfind('\x1f') + 1,
                               SDL_Color{color.r, color.g, color.b, 255});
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
                     eng::HAlign halign, eng::VAlign valign, eng::Color color, double alpha) {
    if (text.empty() || alpha <= 0) return;
    // A GPU tints for nothing: one white texture serves every colour of a text.
    const TextEntry* t = text_texture(font_id, text, software_ ? color : eng::white);
    if (!t) return;
    const eng::Color mod = software_ ? eng::white : color;
    SDL_SetTextureColorMod(t->texture, mod.r, mod.g, mod.b);
    double left = halign == eng::HAlign::left     ? x
                  : halign == eng::HAlign::center ? x - t->w / 2.0
                                                  : x - t->w;
    double top = valign == eng::VAlign::top      ? y
                 : valign == eng::VAlign::middle ? y - t->h / 2.0
                                                 : y - t->h;
    SDL_FRect dst{static_cast<float>(left), static_cast<float>(top), static_cast<float>(t->w),
                  static_cast<float>(t->h)};
    SDL_SetTextureAlphaMod(t->texture, to_byte(alpha));
    SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
}

void SdlCanvas::rect(double x, double y, double w, double h, eng::Color c, double alpha) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, to_byte(alpha));
    SDL_FRect r{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                static_cast<float>(h)};
    SDL_RenderFillRectF(renderer_, &r);
}

bool SdlCanvas::save_png(const std::string& path, std::string& error) {
    // The picture as the renderer holds it: the view's size headless, the window's in one.
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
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
