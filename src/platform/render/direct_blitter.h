#pragma once

#include <SDL.h>

#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/gfx/blend_rows.h"
#include "platform/gfx/raster.h"

namespace platform {

// Draws unscaled texture copies straight into the software renderer's target surface with our
// own row compositing, which gives SDL's pixels at a fraction of the time (SDL blends a pixel
// at a time and copies with stores that bypass the cache the next blend reads from). Anything
// else (scaled, rotated, other blend modes or targets) is left to SDL.
class DirectBlitter {
  public:
    // The surface the software renderer draws into, or null: then nothing is drawn here.
    void setTarget(SDL_Surface* target);
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_ && target_; }
    // The pixels of a software texture, valid as long as the texture lives.
    void track(SDL_Texture* texture, const PixelView& pixels) { pixels_[texture] = pixels; }
    void forget(SDL_Texture* texture) { pixels_.erase(texture); }

    // Whether copies of `texture` with this blend mode and tint are ours.
    bool handles(SDL_Texture* texture, SDL_BlendMode mode, Modulation mod) const;
    // Draws as SDL_RenderCopyF would with this blend mode and tint, under `frameClip` (in
    // target pixels), and returns true, or returns false (nothing drawn) when the copy is not
    // one of ours. Only the pixels within `clip` are written: a stretched copy is resampled as
    // the frame's clip alone decides, so drawing it in pieces gives the pixels of one whole
    // draw (SDL would resample from each piece's corner). `serial` names the texture's
    // picture for the stretched pictures kept until the next frame. The caller has flushed
    // what SDL still has queued.
    bool copy(SDL_Texture* texture, uint64_t serial, const SDL_Rect& srcrect,
              const SDL_FRect& dstrect, SDL_BlendMode mode, Modulation mod,
              const SDL_Rect& frameClip, const SDL_Rect& clip);
    // Lets go of the stretched pictures this frame did not use.
    void endFrame();
    size_t drawnCount() const { return drawn_; }

  private:
    struct Stretched {
        std::vector<uint32_t> pixels;
        bool used = true;
    };
    const PixelView* stretched(uint64_t serial, const PixelView& from, const SDL_Rect& src, int w,
                               int h);

    SDL_Surface* target_ = nullptr;
    bool enabled_ = true;
    std::unordered_map<SDL_Texture*, PixelView> pixels_;
    // By texture serial, source rectangle and size.
    std::map<std::tuple<uint64_t, int, int, int, int, int, int>, Stretched> stretched_;
    PixelView stretchedView_;
    size_t drawn_ = 0;
};

}  // namespace platform
