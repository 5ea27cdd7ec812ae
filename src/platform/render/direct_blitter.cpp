#include "platform/render/direct_blitter.h"

#include <cmath>

namespace platform {

void DirectBlitter::setTarget(SDL_Surface* target) {
    // Only the layouts our rows are written for, and memory that needs no locking.
    const bool usable = target && target->format && !SDL_MUSTLOCK(target) &&
                        (target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                         target->format->format == SDL_PIXELFORMAT_RGB888) &&
                        target->pitch % 4 == 0;
    target_ = usable ? target : nullptr;
}

bool DirectBlitter::handles(SDL_Texture* texture, SDL_BlendMode mode, Modulation mod) const {
    // A faded copy without blending is never drawn; SDL keeps its own rules for it.
    return enabled() &&
           (mode == SDL_BLENDMODE_BLEND || (mode == SDL_BLENDMODE_NONE && mod.a == 255)) &&
           pixels_.count(texture) > 0;
}

const PixelView* DirectBlitter::stretched(uint64_t serial, const PixelView& from,
                                          const SDL_Rect& src, int w, int h) {
    const auto key = std::make_tuple(serial, src.x, src.y, src.w, src.h, w, h);
    auto found = stretched_.find(key);
    if (found == stretched_.end()) {
        // SDL's own linear stretch, into a picture of the destination's size, as SDL does
        // before it blends a stretched copy.
        Stretched made;
        made.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        SDL_Surface* in = SDL_CreateRGBSurfaceWithFormatFrom(
            from.pixels, from.width, from.height, 32, from.pitchPx * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(made.pixels.data(), w, h, 32, w * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect from_ = src;
        const bool ok = in && out && SDL_SoftStretchLinear(in, &from_, out, nullptr) == 0;
        SDL_FreeSurface(in);
        SDL_FreeSurface(out);
        if (!ok) return nullptr;
        found = stretched_.emplace(key, std::move(made)).first;
    }
    found->second.used = true;
    stretchedView_ = {found->second.pixels.data(), w, h, w};
    return &stretchedView_;
}

void DirectBlitter::endFrame() {
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        if (!it->second.used) {
            it = stretched_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

namespace {

// Where SDL's clipped stretch samples from and draws to: it cuts the destination to the clip
// and the source in proportion, rounding both (its upper scaled blit).
bool clippedStretch(SDL_Rect& src, SDL_Rect& dst, const SDL_Rect& clip, int textureW,
                    int textureH) {
    const double scaleW = static_cast<double>(dst.w) / src.w,
                 scaleH = static_cast<double>(dst.h) / src.h;
    double sx0 = src.x, sy0 = src.y, sx1 = src.x + src.w, sy1 = src.y + src.h;
    double dx0 = dst.x - clip.x, dy0 = dst.y - clip.y, dx1 = dst.x + dst.w - clip.x,
           dy1 = dst.y + dst.h - clip.y;
    if (dx0 < 0) {
        sx0 -= dx0 / scaleW;
        dx0 = 0;
    }
    if (dx1 > clip.w) {
        sx1 -= (dx1 - clip.w) / scaleW;
        dx1 = clip.w;
    }
    if (dy0 < 0) {
        sy0 -= dy0 / scaleH;
        dy0 = 0;
    }
    if (dy1 > clip.h) {
        sy1 -= (dy1 - clip.h) / scaleH;
        dy1 = clip.h;
    }
    dx0 += clip.x;
    dx1 += clip.x;
    dy0 += clip.y;
    dy1 += clip.y;
    auto whole = [](double v) { return static_cast<int>(std::round(v)); };
    SDL_Rect finalSrc{whole(sx0), whole(sy0), whole(sx1 - sx0), whole(sy1 - sy0)};
    SDL_Rect finalDst{whole(dx0), whole(dy0), whole(dx1 - dx0), whole(dy1 - dy0)};
    const SDL_Rect texture{0, 0, textureW, textureH};
    SDL_IntersectRect(&texture, &finalSrc, &finalSrc);
    SDL_IntersectRect(&clip, &finalDst, &finalDst);
    src = finalSrc;
    dst = finalDst;
    return dst.w > 0 && dst.h > 0 && src.w > 0 && src.h > 0;
}

}  // namespace

bool DirectBlitter::copy(SDL_Texture* texture, uint64_t serial, const SDL_Rect& srcrect,
                         const SDL_FRect& dstrect, SDL_BlendMode mode, Modulation mod,
                         const SDL_Rect& frameClip, const SDL_Rect& clip) {
    if (!handles(texture, mode, mod)) return false;
    const PixelView* from = &pixels_.find(texture)->second;
    // The source is cut to the texture and the destination truncated to whole pixels, as the
    // renderer does.
    SDL_Rect src{0, 0, from->width, from->height};
    if (!SDL_IntersectRect(&srcrect, &src, &src)) return true;
    SDL_Rect dst{static_cast<int>(dstrect.x), static_cast<int>(dstrect.y),
                 static_cast<int>(dstrect.w), static_cast<int>(dstrect.h)};
    if (dst.w <= 0 || dst.h <= 0) return true;
    const SDL_Rect surface{0, 0, target_->w, target_->h};
    SDL_Rect frame{}, within{}, visible{};
    if (!SDL_IntersectRect(&surface, &frameClip, &frame) ||
        !SDL_IntersectRect(&frame, &clip, &within) || !SDL_IntersectRect(&dst, &within, &visible))
        return true;
    if (dst.w != src.w || dst.h != src.h) {
        if (dst.w > 0xFFFF || dst.h > 0xFFFF) return false;
        // SDL stretches a copy that reaches past the surface whole and then clips it; one
        // within the surface it stretches from where the frame's clip cuts it.
        const bool past =
            dst.x < 0 || dst.y < 0 || dst.x + dst.w > surface.w || dst.y + dst.h > surface.h;
        if (!past && !clippedStretch(src, dst, frame, from->width, from->height)) return true;
        if (!SDL_IntersectRect(&dst, &within, &visible)) return true;
        from = stretched(serial, *from, src, dst.w, dst.h);
        if (!from) return false;
        src = {0, 0, dst.w, dst.h};
    }
    const int sx = src.x + visible.x - dst.x, sy = src.y + visible.y - dst.y;
    auto* base = static_cast<uint8_t*>(target_->pixels);
    for (int y = 0; y < visible.h; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(visible.y + y) *
                                                           static_cast<size_t>(target_->pitch)) +
                    visible.x;
        const uint32_t* in = from->row(sy + y) + sx;
        if (mode == SDL_BLENDMODE_BLEND)
            mod.none() ? blendRow(out, in, visible.w) : blendRowModulated(out, in, visible.w, mod);
        else
            mod.none() ? copyRow(out, in, visible.w) : copyRowModulated(out, in, visible.w, mod);
    }
    ++drawn_;
    return true;
}

}  // namespace platform
