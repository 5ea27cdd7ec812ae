#pragma once

#include <SDL.h>

#include <list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/math.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/text_painter.h"
#include "platform/render/direct_blitter.h"
#include "platform/render/draw_list.h"
#include "platform/render/draw_look.h"

namespace platform {

class Image;
class Node;
class Resources;
class Text;

// Draws the UI tree with an SDL renderer (the window's, or a software one onto a surface).
// Sprites are painted from their recipes at the pixel size they are shown at, texts laid out
// by Pango; both are cached as textures.
class Painter {
  public:
    Painter(SDL_Renderer* renderer, Resources& resources);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Where the canvas lands in the render target: its size in UI units and the target rect
    // (pixels) it fills.
    void setMapping(Vec2 canvasSize, SDL_Rect viewport);
    // The Pango language used for text (CJK face choice, shaping rules). A change lets go of
    // the texts and fonts of the language before (see releaseTextFonts).
    void setTextLanguage(std::string language);
    const std::string& textLanguage() const { return textLanguage_; }
    // The player's look settings that reach every drawing (symbols on blocks, larger text).
    void setDrawLook(const DrawLook& look);

    // Draws a frame: black bars around `view` (target pixels), the background colour inside it
    // unless the tree covers it anyway, then every active node below `canvas`, clipped to the
    // view. Under the software renderer with a target surface, only what differs from the
    // last frame is drawn again (see damage()).
    void renderFrame(Node& canvas, Color background, const SDL_Rect& view);
    // The whole target, letterboxed to its own size.
    void renderFrame(Node& canvas, Color background);
    // The rectangles the last frame redrew when it redrew only part of the target; whether it
    // did is redrewInPart(). Nothing changed when both say so with no rectangles.
    const std::vector<SDL_Rect>& damage() const { return damage_; }
    bool redrewInPart() const { return redrewInPart_; }
    // With a deadline (SDL_GetTicks64 ms; 0 for none), a frame only paints the textures it
    // would draw, draws nothing, and skips (and counts) those not made by the deadline. A page
    // paints the first frame's textures this way a few at a time, yielding in between.
    void setPaintDeadline(uint64_t ms) {
        paintDeadlineMs_ = ms;
        skippedPaints_ = 0;
    }
    size_t skippedPaints() const { return skippedPaints_; }
    // The target's pixels are no longer those of the last frame (a window exposed or
    // resized): the next frame draws everything.
    void invalidate() { invalid_ = true; }
    bool software() const { return paintIntoTextures_; }
    // Whether the first picture the tree draws is an opaque, unfaded, unrotated sprite that
    // covers every pixel of `area`: then nothing drawn before it could show, and clearing
    // the area first is wasted work.
    bool treeCoversOpaquely(Node& canvas, const SDL_Rect& area);

    // --- used by the graphics components
    struct Placement {
        SDL_FRect rect;    // unrotated, scaled rectangle in target pixels
        float angleDeg;    // clockwise on screen
        SDL_FPoint pivot;  // rotation centre within rect
        Vec2 unscaledPx;   // the node's rectangle size in pixels before scaling
    };
    Placement place(const Node& node) const;
    void drawSprite(const std::string& name, const Node& node, Color color, int type, float fill,
                    int fillOrigin, bool preserveAspect);
    void drawText(const Text& text, Color color);
    void drawRuntimeTexture(const std::string& name, const Node& node, Color color);

    // Runtime textures (captured pictures, generated badges) by name.
    void setRuntimeTexture(const std::string& name, const Raster& raster);
    bool hasRuntimeTexture(const std::string& name) const;

    // The natural size (UI units) of a sprite from its recipe, or {0, 0}.
    Vec2 spriteNaturalSize(const std::string& name);
    size_t cachedTextureCount() const { return spriteCache_.size() + textCache_.size(); }
    size_t cachedTextBytes() const { return textBytes_; }
    // Opaque cores are copied rather than blended (the default); off draws every sprite in one
    // blended copy, the reference the split must match.
    void setCopyOpaqueCores(bool on) { copyCores_ = on; }
    size_t opaqueCoreCount() const { return cores_.size(); }
    // The surface a software renderer draws into: texture copies are then composited there by
    // our own rows, and frames are drawn in part. Without one, every draw is SDL's and every
    // frame whole.
    void setTargetSurface(SDL_Surface* surface);
    // Off leaves every copy to SDL (the reference our rows must match); frames are still drawn
    // in part.
    void setDirectDrawing(bool on) { direct_.setEnabled(on); }
    size_t directDrawCount() const { return direct_.drawnCount(); }
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    SDL_Texture* spriteTexture(const std::string& name, int w, int h);
    SDL_Texture* textTexture(const std::string& key, const std::string& text,
                             const TextStyle& style, int* w, int* h);
    SDL_Texture* upload(const Raster& raster);
    SDL_Texture* paintSpriteTexture(const nlohmann::json& recipe, int w, int h,
                                    const std::string& name);
    // Blend and scale modes for a new texture, and whether it can be copied outright.
    void prepare(SDL_Texture* texture, bool opaque);
    void forget(SDL_Texture* texture);
    void dropTextTextures();
    // Draws an unscaled sprite as its opaque core (copied) and the bands around it (blended);
    // false when it cannot be drawn that way.
    bool copyInParts(SDL_Texture* texture, int tw, int th, const SDL_FRect& dst, Color color);
    // The frame's full-screen background and the largest solid area drawn over it later.
    void findOccluder(Node& canvas);
    // Where an unscaled, unfaded image will be copied solid (its opaque core), if anywhere.
    bool solidRect(const Image& image, float alpha, SDL_Rect& out, float minArea = 0.f);
    // Copies the background everywhere but under the occluder.
    bool copyAroundOccluder(SDL_Texture* texture, int tw, int th, const SDL_FRect& dst);
    void applyColor(SDL_Texture* texture, Color color);
    // One texture copy (src null: all of it).
    void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst);
    void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst);
    void copyRotated(SDL_Texture* texture, int tw, int th, const SDL_FRect& dst, double angleDeg,
                     SDL_FPoint centre);
    void fillRect(const SDL_FRect& rect, Color color, SDL_BlendMode blend);
    // A draw of the frame: kept for the next frame's comparison and drawn at the end, or drawn
    // now when frames are not compared.
    void emit(DrawOp op);
    // Draws one kept draw, within `clip`.
    void execute(const DrawOp& op, const SDL_Rect& clip);
    void setSdlClip(const SDL_Rect& clip);
    void finishFrame(const SDL_Rect& all);
    // Destroys a texture, or once the frame is drawn when draws of it are still kept.
    void destroy(SDL_Texture* texture);
    void registerTexture(SDL_Texture* texture);
    void drawRadial(SDL_Texture* texture, const SDL_FRect& dst, float fill);
    void drawNode(Node& node, float alpha);
    bool drawSliced(const std::string& name, const Placement& p, Color color);
    const nlohmann::json* recipe(const std::string& name);

    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::list<std::string>::iterator lru;
    };
    const std::string& variantOf(const std::string& name);
    void evict(std::unordered_map<std::string, CachedTexture>& cache, std::list<std::string>& lru,
               size_t keep);

    SDL_Renderer* renderer_;
    Resources& resources_;
    Vec2 canvasSize_{720, 1280};
    SDL_Rect viewport_{0, 0, 720, 1280};
    float pxPerUnit_ = 1.f;
    std::string textLanguage_ = "en";
    DrawLook look_;
    // Sprite names and the variant drawn for each under the current look.
    std::unordered_map<std::string, std::string> variantNames_;
    std::unordered_map<std::string, CachedTexture> spriteCache_;
    std::list<std::string> spriteLru_;
    std::unordered_map<std::string, CachedTexture> textCache_;
    std::list<std::string> textLru_;
    size_t textBytes_ = 0;
    std::map<std::string, CachedTexture> runtime_;
    bool warnedSprites_ = false;
    std::unordered_set<SDL_Texture*> opaque_;
    std::unordered_map<SDL_Texture*, SDL_Rect> cores_;  // opaque interiors of sprites
    bool copyCores_ = true;
    bool paintIntoTextures_ = false;  // a software renderer: textures are plain memory
    std::vector<uint32_t> scratch_;   // the painting buffer otherwise
    DirectBlitter direct_;
    // This frame's draws and the last one's; who is drawing now and how many draws it has made.
    std::vector<DrawOp> frame_, last_;
    bool recording_ = false;
    const void* owner_ = nullptr;
    int part_ = 0;
    SDL_Rect frameClip_{0, 0, 0, 0};
    SDL_Rect sdlClip_{0, 0, -1, -1};  // the clip SDL has, as far as we set it
    std::vector<SDL_Rect> damage_;
    bool redrewInPart_ = false;
    uint64_t paintDeadlineMs_ = 0;
    size_t skippedPaints_ = 0;
    bool pastDeadline();
    bool invalid_ = true;
    SDL_Surface* target_ = nullptr;
    SDL_Surface* lastTarget_ = nullptr;
    SDL_Rect lastAll_{0, 0, 0, 0};
    std::vector<SDL_Texture*> graveyard_;
    std::unordered_map<SDL_Texture*, uint64_t> serials_;
    uint64_t nextSerial_ = 1;
    const Node* backdrop_ = nullptr;
    SDL_Rect occluder_{0, 0, 0, 0};
};

}  // namespace platform
