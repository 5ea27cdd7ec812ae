#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/gfx/raster.h"

namespace platform {

class Painter;

// Renders the current frame off screen with the software renderer: for headless screenshots and
// for the game's own captures. The same pixels come out on every machine.
class FrameCapture {
  public:
    explicit FrameCapture(Vec2 screenSize);
    // A capture of a window of pixelW x pixelH showing the screen letterboxed, as the window
    // draws it.
    FrameCapture(Vec2 screenSize, int pixelW, int pixelH);
    ~FrameCapture();
    FrameCapture(const FrameCapture&) = delete;
    FrameCapture& operator=(const FrameCapture&) = delete;

    // Draws the live UI into the surface.
    bool render();
    // The last rendered picture.
    Raster picture() const;
    // Renders and writes a PNG; returns "" or an error.
    std::string savePng(const std::string& file);
    Painter* painter() { return painter_.get(); }
    SDL_Surface* surface() { return surface_; }

  private:
    Vec2 screenSize_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
};

// Saves a raster as PNG; returns "" or an error.
std::string savePngFile(const Raster& raster, const std::string& file);

}  // namespace platform
