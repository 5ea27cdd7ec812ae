/*
 * Draws a node tree with a software renderer into a memory surface and hands the result out as a
 * raster or a PNG file. The constructor builds the surface, the renderer on it and the painter on
 * that; if a step fails the painter stays null and render returns false. picture copies whatever
 * the last render left in the surface.
 */
#include "platform/render/frame_capture.h"

#include <cstring>

#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#else
#include "platform/gfx/png_file.h"
#endif

#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/render/painter.h"
#include "platform/render/stage.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"

namespace platform {

FrameCapture::FrameCapture(Vec2 screenSize)
    : FrameCapture(screenSize, static_cast<int>(screenSize.x), static_cast<int>(screenSize.y)) {}

FrameCapture::FrameCapture(Vec2 screenSize, int w, int h) : screenSize_(screenSize) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        logError(std::string("cannot create the off-screen surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        logError(std::string("cannot create the software renderer: ") + SDL_GetError());
        return;
    }
    painter_ = std::make_unique<Painter>(renderer_, Engine::get().resources());
    painter_->setTargetSurface(surface_);
}

FrameCapture::~FrameCapture() {
    // The painter's textures belong to the renderer, and the renderer draws into the surface, so
    // they go in this order.
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool FrameCapture::render() {
    Node* canvas = findCanvas();
    return canvas && render(*canvas);
}

bool FrameCapture::render(Node& tree) {
    Node* canvas = &tree;
    if (!painter_) return false;
    Vec2 canvasSize = canvasSizeFor(screenSize_);
    SDL_Rect view = letterbox(surface_->w, surface_->h, screenSize_);
    // The scale, language and look decide how textures are painted, so they are set before the
    // frame is drawn.
    painter_->setMapping(canvasSize, view);
    painter_->setTextLanguage(Engine::get().textLanguage());
    painter_->setDrawLook(Engine::get().drawLook());
    Color bg{0, 0, 0, 1};
    // The background comes from the live canvas even when another tree is being drawn; without one
    // it stays opaque black.
    if (Node* live = findCanvas())
        if (auto* root = live->getComponent<CanvasRoot>()) bg = root->background;
    painter_->renderFrame(*canvas, bg, view);
    // Flushes the draws still queued in the renderer, so that the surface holds the finished
    // frame.
    SDL_RenderPresent(renderer_);
    return true;
}

Raster FrameCapture::picture() const {
    Raster r;
    if (!surface_) return r;
    r.width = surface_->w;
    r.height = surface_->h;
    r.pixels.resize(static_cast<size_t>(r.width) * r.height);
    SDL_LockSurface(surface_);
    // Rows are copied one by one because the surface's pitch may be larger than width * 4.
    for (int y = 0; y < r.height; ++y)
        std::memcpy(&r.pixels[static_cast<size_t>(y) * r.width],
                    static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch,
                    static_cast<size_t>(r.width) * 4);
    SDL_UnlockSurface(surface_);
    for (auto& p : r.pixels) p |= 0xFF000000u;  // the frame is opaque
    return r;
}

std::string FrameCapture::savePng(const std::string& file) {
    if (!render()) return "nothing to render";
    return savePngFile(picture(), file);
}

std::string savePngFile(const Raster& raster, const std::string& file) {
#ifndef __EMSCRIPTEN__
    return writePngFile(raster, file);
#else
    if (raster.empty()) return "empty picture";
    // The surface only borrows the raster's pixels, so it must not outlive the raster; freeing it
    // leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(raster.pixels.data()),
                                                        raster.width, raster.height, 32,
                                                        raster.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return SDL_GetError();
    int rc = IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) return std::string("cannot write ") + file + ": " + IMG_GetError();
    return "";
#endif
}

}  // namespace platform
