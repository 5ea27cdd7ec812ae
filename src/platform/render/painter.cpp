/*
 * Turns the graphics of a node tree into textures and drawing calls. drawNode walks the tree and
 * lets each graphic call back into drawSprite, drawText or drawRuntimeTexture, which place the
 * node in pixels, fetch a texture and issue copies. Sprites and texts are painted on first use for
 * the exact pixel size and kept in least-recently-used caches, which setMapping empties when the
 * scale changes. What is known of a texture (its serial, whether it is opaque, its solid core) is
 * kept by address in side tables, so textures must be released through destroy. Solid areas are
 * copied instead of blended, and a backdrop is left out where a solid picture hides it.
 */
#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/gfx/sprite_painter.h"
#include "platform/gfx/text_painter.h"
#include "platform/resources/data_fields.h"
#include "platform/resources/resources.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

// A sprite takes one entry for each pixel size it is drawn at, so this counts sizes, not names.
constexpr size_t kMaxSprites = 768;
// Texts are capped by size, not count: a switch through the languages leaves hundreds of
// them, and at large screen sizes each weighs more.
constexpr size_t kMaxTextBytes = 6u << 20;

// Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
Uint8 toByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// Four bytes a pixel. The text cache adds and subtracts with this same function, so its running
// total stays balanced.
size_t textureBytes(int w, int h) {
    return static_cast<size_t>(std::max(0, w)) * static_cast<size_t>(std::max(0, h)) * 4;
}

// A large rectangle of fully opaque pixels inside the picture (most sprites are a solid body
// with soft edges), or an empty one when there is none worth drawing apart: that part can
// be copied instead of blended.
SDL_Rect opaqueCore(const PixelView& r) {
    const int cx = r.width / 2, cy = r.height / 2;
    // The search grows outwards from the centre pixel, so a picture that is transparent there has
    // no core, whatever surrounds it.
    if (r.width < 16 || r.height < 16 || alphaOf(r.at(cx, cy)) != 255) return {0, 0, 0, 0};
    int top = cy, bottom = cy + 1;
    while (top > 0 && alphaOf(r.at(cx, top - 1)) == 255) --top;
    while (bottom < r.height && alphaOf(r.at(cx, bottom)) == 255) ++bottom;
    // Each row's opaque run through the centre column.
    std::vector<int> left(static_cast<size_t>(r.height)), right(static_cast<size_t>(r.height));
    for (int y = top; y < bottom; ++y) {
        int l = cx, rr = cx + 1;
        while (l > 0 && alphaOf(r.at(l - 1, y)) == 255) --l;
        while (rr < r.width && alphaOf(r.at(rr, y)) == 255) ++rr;
        left[static_cast<size_t>(y)] = l;
        right[static_cast<size_t>(y)] = rr;
    }
    // Trimming rows off both ends widens the run that all the rows share: keep the best area.
    SDL_Rect best{0, 0, 0, 0};
    const int span = bottom - top;
    // Each step cuts span * step / 40 rows off both ends: with 80 opaque rows, step 5 cuts 10 from
    // each and leaves 60. The last step, 15, leaves about a quarter of the span.
    for (int step = 0; step < 16; ++step) {
        const int t = top + span * step / 40, b = bottom - span * step / 40;
        if (b - t < 8) break;
        int l = 0, rr = r.width;
        // The rows share only the columns between the rightmost left end and the leftmost right
        // end.
        for (int y = t; y < b; ++y) {
            l = std::max(l, left[static_cast<size_t>(y)]);
            rr = std::min(rr, right[static_cast<size_t>(y)]);
        }
        if (rr - l >= 8 && (rr - l) * (b - t) > best.w * best.h) best = {l, t, rr - l, b - t};
    }
    // Worth a second copy only when it spares a good part of the blending.
    if (best.w * best.h * 4 < r.width * r.height) return {0, 0, 0, 0};
    // The core fills at least a quarter here: in a 100x100 picture one of 50x50 just passes (2500
    // x 4 = 10000), while one of 40x60 does not.
    return best;
}

// Rounds up to an even number, so that nearly equal sizes share a texture: 101 becomes 102, 100
// stays. Zero gives 1, never an empty texture.
int quantize(float px) {
    return std::max(1, static_cast<int>(std::ceil(px / 2.f)) * 2);
}

// Big pictures (full-screen backgrounds) do not keep their buffer: it would outweigh all the
// rest together.
constexpr size_t kMaxKeptScratchPixels = 1u << 20;

// A missing renderer or a failed query counts as not software, which selects the path that works
// with any renderer.
bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, Resources& resources)
    : renderer_(renderer), resources_(resources), paintIntoTextures_(isSoftware(renderer)) {}

// Destroys the textures directly, as destroy() would only queue them during recording. The
// renderer is borrowed and must still exist at this point.
Painter::~Painter() {
    for (auto& [_, c] : spriteCache_) SDL_DestroyTexture(c.texture);
    for (auto& [_, c] : textCache_) SDL_DestroyTexture(c.texture);
    for (auto& [_, c] : runtime_) SDL_DestroyTexture(c.texture);
    for (SDL_Texture* t : graveyard_) SDL_DestroyTexture(t);
}

// Only a software renderer's surface is accepted; with any other renderer the target is null.
void Painter::setTargetSurface(SDL_Surface* surface) {
    target_ = paintIntoTextures_ ? surface : nullptr;
    direct_.setTarget(target_);
}

// Each registration takes a new serial, even for an address seen before. That lets draw lists tell
// a new texture from a dead one at the same address.
void Painter::registerTexture(SDL_Texture* t) {
    if (t) serials_[t] = nextSerial_++;
}

// Outside recording the side tables are cleared before the texture goes. While recording, both the
// texture and its table entries stay, since queued draws still refer to them.
void Painter::destroy(SDL_Texture* t) {
    if (!t) return;
    if (recording_) {
        // A draw of it earlier in this frame is still to be drawn.
        graveyard_.push_back(t);
        return;
    }
    forget(t);
    SDL_DestroyTexture(t);
}

// Cache, use order and byte count describe the same textures and must be reset together.
void Painter::dropTextTextures() {
    for (auto& [_, c] : textCache_) destroy(c.texture);
    textCache_.clear();
    textLru_.clear();
    textBytes_ = 0;
}

void Painter::setTextLanguage(std::string language) {
    if (language == textLanguage_) return;
    const bool first = textCache_.empty();
    textLanguage_ = std::move(language);
    if (first) return;  // nothing of another language to let go of yet
    // The text key holds the language, so old entries would not be drawn by mistake; they are
    // dropped to free memory. Texts with a language of their own are painted again as well.
    dropTextTextures();
    releaseTextFonts();
}

void Painter::setMapping(Vec2 canvasSize, SDL_Rect viewport) {
    // The scale comes from the width alone: a canvas 1920 units wide in a 960 pixel viewport gives
    // 0.5 pixels per unit. A canvas without width gives 1.
    float newPx = canvasSize.x > 0 ? static_cast<float>(viewport.w) / canvasSize.x : 1.f;
    // A viewport that only moves keeps the caches. Runtime textures survive a change of scale too,
    // because they are stretched to their node anyway.
    if (std::fabs(newPx - pxPerUnit_) > 1e-4f) {
        // Everything was painted for the old resolution.
        for (auto& [_, c] : spriteCache_) destroy(c.texture);
        spriteCache_.clear();
        spriteLru_.clear();
        dropTextTextures();
    }
    canvasSize_ = canvasSize;
    viewport_ = viewport;
    pxPerUnit_ = newPx;
}

// Returns a pointer into the loaded JSON, or null for an unknown name. Missing recipes are
// reported once per painter, as this runs for nearly every sprite drawn.
const nlohmann::json* Painter::recipe(const std::string& name) {
    const nlohmann::json* all = resources_.json("sprites");
    if (!all || !all->is_object()) {
        if (!warnedSprites_) logError("sprite recipes (sprites.json) are missing or malformed");
        warnedSprites_ = true;
        return nullptr;
    }
    auto it = all->find(name);
    return it == all->end() ? nullptr : &*it;
}

// An unknown sprite or a malformed size gives 0 x 0, so callers test for a positive size before
// using it.
Vec2 Painter::spriteNaturalSize(const std::string& name) {
    const nlohmann::json* r = recipe(name);
    if (!r) return {};
    auto it = r->find("size");
    if (it == r->end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return {};
    return {toFloat((*it)[0]), toFloat((*it)[1])};
}

// Expects fill above 0 and at most 1, which drawSprite ensures.
void Painter::drawRadial(SDL_Texture* t, const SDL_FRect& dst, float fill) {
    // A fan of textured triangles from the centre, clockwise from twelve o'clock; the corners
    // of the rectangle are reached by projecting each angle onto its edge.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    // Geometry ignores the texture's colour and alpha modulation, so the values set by applyColor
    // are read back and put into the vertices.
    SDL_GetTextureColorMod(t, &r, &g, &b);
    SDL_GetTextureAlphaMod(t, &a);
    const SDL_Color tint{r, g, b, a};
    auto pointAt = [&](float turn) {
        const float angle = turn * 6.2831853f;
        const float dx = std::sin(angle), dy = -std::cos(angle);
        // Stretches the direction until its longer component is 1, which lands on the rectangle's
        // edge. A turn of 0.25 gives (1, 0) and the middle of the right side; 0.125 gives the top
        // right corner. Sine and cosine are never both zero, so the division holds.
        const float k = 1.f / std::max(std::fabs(dx), std::fabs(dy));
        const float u = 0.5f + 0.5f * dx * k, v = 0.5f + 0.5f * dy * k;
        return SDL_Vertex{{dst.x + u * dst.w, dst.y + v * dst.h}, tint, {u, v}};
    };
    constexpr int kSteps = 72;
    // A full turn takes 72 triangles of 5 degrees, with the corners exactly on steps 9, 27, 45 and
    // 63. A fill of 0.5 takes 36.
    const int steps = std::max(1, static_cast<int>(std::ceil(fill * kSteps)));
    std::vector<SDL_Vertex> verts;
    verts.reserve(static_cast<size_t>(steps) * 3);
    const SDL_Vertex centre{{dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f}, tint, {0.5f, 0.5f}};
    for (int i = 0; i < steps; ++i) {
        verts.push_back(centre);
        verts.push_back(pointAt(fill * static_cast<float>(i) / static_cast<float>(steps)));
        verts.push_back(pointAt(fill * static_cast<float>(i + 1) / static_cast<float>(steps)));
    }
    DrawOp op;
    op.kind = DrawOp::Kind::Geometry;
    op.texture = t;
    op.vertices = std::move(verts);
    emit(std::move(op));
}

// All tables keyed by address are cleared together: a later texture at this address would
// otherwise inherit, say, the opaque mark and be copied without blending.
void Painter::forget(SDL_Texture* t) {
    opaque_.erase(t);
    cores_.erase(t);
    direct_.forget(t);
    serials_.erase(t);
}

// The colour is stored in the texture itself and stays there, so a cached texture shared by
// several graphics needs this call before each of its draws.
void Painter::applyColor(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, toByte(c.r), toByte(c.g), toByte(c.b));
    SDL_SetTextureAlphaMod(t, toByte(c.a));
    // An opaque picture is copied outright unless it is being faded.
    if (opaque_.count(t))
        SDL_SetTextureBlendMode(t, c.a < 0.999f ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

// Returns null for an empty raster or when no texture could be created. The caller owns the
// result.
SDL_Texture* Painter::upload(const Raster& raster) {
    if (raster.empty()) return nullptr;
    // A software renderer's texture is plain memory that the painter can draw from itself.
    SDL_Texture* t = SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_ARGB8888,
        paintIntoTextures_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, raster.width,
        raster.height);
    if (!t) {
        logError(std::string("texture upload failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, raster.pixels.data(), raster.width * 4);
    registerTexture(t);
    void* memory = nullptr;
    int pitch = 0;
    if (paintIntoTextures_ && SDL_LockTexture(t, nullptr, &memory, &pitch) == 0) {
        // The view counts its row length in pixels, so a pitch that is not a multiple of 4 bytes
        // cannot be described and the texture is left untracked.
        if (pitch % 4 == 0)
            direct_.track(t,
                          {static_cast<uint32_t*>(memory), raster.width, raster.height, pitch / 4});
        SDL_UnlockTexture(t);
    }
    // A single pixel that is not fully opaque makes the whole picture a blended one.
    bool opaque = std::all_of(raster.pixels.begin(), raster.pixels.end(),
                              [](uint32_t p) { return (p >> 24) == 0xFF; });
    prepare(t, opaque);
    return t;
}

void Painter::prepare(SDL_Texture* t, bool opaque) {
    // Fully opaque pictures (backgrounds) are copied, not blended: far cheaper in software.
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (opaque) opaque_.insert(t);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
}

// Paints a sprite by one of two routes: straight into the memory of a streaming texture with a
// software renderer, or into scratch_ followed by an upload. The second also serves when creating
// or locking the streaming texture fails. The caller owns the texture; null means nothing could be
// made.
SDL_Texture* Painter::paintSpriteTexture(const nlohmann::json& recipe, int w, int h,
                                         const std::string& name) {
    if (!spritePaintSize(w, h, name)) return nullptr;
    SDL_Texture* t = nullptr;
    PixelView pixels;
    if (paintIntoTextures_) {
        // A software renderer's texture is plain memory: the sprite is painted right there.
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w,
                              h);
        void* memory = nullptr;
        int pitch = 0;
        if (t && SDL_LockTexture(t, nullptr, &memory, &pitch) == 0 && pitch % 4 == 0) {
            pixels = {static_cast<uint32_t*>(memory), w, h, pitch / 4};
            // Locked texture memory may hold anything, while the sprite is painted over
            // transparent pixels.
            fillPixels(pixels, 0);
        } else if (t) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
    }
    if (!t) {
        // Others get one buffer, reused from sprite to sprite, and a copy.
        scratch_.assign(static_cast<size_t>(w) * h, 0);
        pixels = {scratch_.data(), w, h, w};
    }
    const bool opaque = paintSpriteInto(recipe, pixels, name);
    // Read while the pixels are still at hand. A fully opaque sprite needs no core because it is
    // copied whole, so a texture is never in both opaque_ and cores_.
    const SDL_Rect core = opaque ? SDL_Rect{0, 0, 0, 0} : opaqueCore(pixels);
    // t is set here only if the sprite was painted straight into it; otherwise the pixels are in
    // scratch_.
    if (t) {
        SDL_UnlockTexture(t);
        direct_.track(t, pixels);
    } else {
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (t) SDL_UpdateTexture(t, nullptr, scratch_.data(), w * 4);
        // Swapping with an empty vector really frees the memory, which clear() would keep.
        if (scratch_.size() > kMaxKeptScratchPixels) std::vector<uint32_t>().swap(scratch_);
    }
    if (!t) {
        logError(std::string("texture upload failed: ") + SDL_GetError());
        return nullptr;
    }
    prepare(t, opaque);
    registerTexture(t);
    // Only a core that exists is stored, so finding an entry is enough for the later checks.
    if (core.w > 0) cores_[t] = core;
    return t;
}

// Drops entries from the back of the list, where the least recently used key is, until at most
// `keep` are left.
void Painter::evict(std::unordered_map<std::string, CachedTexture>& cache,
                    std::list<std::string>& lru, size_t keep) {
    while (cache.size() > keep && !lru.empty()) {
        auto it = cache.find(lru.back());
        if (it != cache.end()) {
            destroy(it->second.texture);
            cache.erase(it);
        }
        lru.pop_back();
    }
}

// A deadline of 0 means there is none. Callers ask only after a cache miss, so textures already
// painted are drawn however late it is, and skippedPaints_ counts the draws that had to do without
// one.
bool Painter::pastDeadline() {
    if (paintDeadlineMs_ == 0 || SDL_GetTicks64() < paintDeadlineMs_) return false;
    ++skippedPaints_;
    return true;
}

// Returns null in two cases that behave differently: past the deadline nothing is cached and the
// next call tries again, whereas a failed paint is cached as null and not repeated until the entry
// is dropped.
SDL_Texture* Painter::spriteTexture(const std::string& name, int w, int h) {
    std::string key = name + "|" + std::to_string(w) + "x" + std::to_string(h);
    auto it = spriteCache_.find(key);
    if (it != spriteCache_.end()) {
        // splice moves the list node without copying it, so the iterator stored in the cache entry
        // stays valid.
        spriteLru_.splice(spriteLru_.begin(), spriteLru_, it->second.lru);
        return it->second.texture;
    }
    if (pastDeadline()) return nullptr;
    const nlohmann::json* r = recipe(name);
    static const nlohmann::json kMissing = {{"kind", "missing"}};
    if (!r) logWarning("unknown sprite '" + name + "'");
    // An unknown name is painted and cached like any other sprite, so the warning above does not
    // repeat with each frame while the entry lives.
    SDL_Texture* t = paintSpriteTexture(r ? *r : kMissing, w, h, name);
    spriteLru_.push_front(key);
    spriteCache_[key] = {t, w, h, spriteLru_.begin()};
    // The new key is at the front, so this cannot drop the texture about to be returned.
    evict(spriteCache_, spriteLru_, kMaxSprites);
    return t;
}

// On a miss past the deadline w and h are left untouched, so the caller must check for null before
// using them.
SDL_Texture* Painter::textTexture(const std::string& key, const std::string& text,
                                  const TextStyle& style, int* w, int* h) {
    auto it = textCache_.find(key);
    if (it != textCache_.end()) {
        textLru_.splice(textLru_.begin(), textLru_, it->second.lru);
        *w = it->second.w;
        *h = it->second.h;
        return it->second.texture;
    }
    if (pastDeadline()) return nullptr;
    Raster raster = paintText(text, style);
    SDL_Texture* t = upload(raster);
    *w = raster.width;
    *h = raster.height;
    textLru_.push_front(key);
    textCache_[key] = {t, raster.width, raster.height, textLru_.begin()};
    // The raster's size is counted even if the upload failed; the entry stores the same size, so
    // its removal takes off exactly what was added.
    textBytes_ += textureBytes(raster.width, raster.height);
    // The oldest go first; the one just painted always stays.
    while (textBytes_ > kMaxTextBytes && textLru_.size() > 1) {
        auto old = textCache_.find(textLru_.back());
        if (old != textCache_.end()) {
            textBytes_ -= textureBytes(old->second.w, old->second.h);
            destroy(old->second.texture);
            textCache_.erase(old);
        }
        textLru_.pop_back();
    }
    return t;
}

// Maps a node from canvas units, with the origin in the middle and y up, to window pixels with y
// down. With a 1920x1080 canvas, a viewport at 0,0 and a scale of 0.5, a centre at (0, 100) lands
// on x = 960 x 0.5 = 480 and y = (540 - 100) x 0.5 = 220. The rectangle is the box before
// rotation, and the angle is negated because the y axis flips.
Painter::Placement Painter::place(const Node& node) const {
    Affine t = node.worldTransform();
    Rect r = node.localRect();
    Vec2 centre = t.apply(r.center());
    float sx = t.scaleX(), sy = t.scaleY();
    float w = r.w * sx * pxPerUnit_, h = r.h * sy * pxPerUnit_;
    float cx = viewport_.x + (centre.x + canvasSize_.x * 0.5f) * pxPerUnit_;
    float cy = viewport_.y + (canvasSize_.y * 0.5f - centre.y) * pxPerUnit_;
    Placement p;
    p.rect = {cx - w * 0.5f, cy - h * 0.5f, w, h};
    p.angleDeg = -std::atan2(t.b, t.a) * 180.f / 3.14159265f;
    p.pivot = {w * 0.5f, h * 0.5f};
    // Leaves out the node's own scale. Textures are painted for this size, so a node that grows or
    // shrinks by its scale keeps using the same one.
    p.unscaledPx = {r.w * pxPerUnit_, r.h * pxPerUnit_};
    return p;
}

// Returns false with nothing drawn when the sprite has no recipe, no slice border or no texture;
// drawSprite then goes on to draw it as one picture.
bool Painter::drawSliced(const std::string& name, const Placement& p, Color color) {
    const nlohmann::json* r = recipe(name);
    if (!r) return false;
    // 9-slice: paint at the natural size and stretch only the middle bands, so corners,
    // borders and shadows keep their proportions at any size.
    Vec2 natural = spriteNaturalSize(name);
    int tw = natural.x > 0 ? quantize(natural.x * pxPerUnit_) : quantize(p.unscaledPx.x);
    int th = natural.y > 0 ? quantize(natural.y * pxPerUnit_) : quantize(p.unscaledPx.y);
    int bs = sliceBorderPx(*r, tw, th);
    if (bs <= 0) return false;
    SDL_Texture* t = spriteTexture(name, tw, th);
    if (!t) return false;
    applyColor(t, color);
    // Every slice edge lands on a whole pixel: the renderer rounds each rectangle on its own,
    // so fractional edges would leave hairline gaps or overlaps between the slices.
    float scale = std::min(p.rect.w / p.unscaledPx.x, p.rect.h / p.unscaledPx.y);
    const int x0 = static_cast<int>(std::lround(p.rect.x)),
              x3 = static_cast<int>(std::lround(p.rect.x + p.rect.w));
    const int y0 = static_cast<int>(std::lround(p.rect.y)),
              y3 = static_cast<int>(std::lround(p.rect.y + p.rect.h));
    // Opposite borders may take at most half the size each: a border of 20 in a target 30 wide
    // becomes 15, and the middle band, now 0 wide, is skipped below.
    const int bd =
        std::min({static_cast<int>(std::lround(bs * scale)), (x3 - x0) / 2, (y3 - y0) / 2});
    auto core = cores_.find(t);
    // The whole middle slice must lie inside the solid core. For a texture 100 wide with a border
    // of 20, the core has to reach from 20 or less to 80 or more, and likewise in height.
    const bool opaqueCentre = copyCores_ && core != cores_.end() && color.a >= 0.999f &&
                              core->second.x <= bs && core->second.y <= bs &&
                              core->second.x + core->second.w >= tw - bs &&
                              core->second.y + core->second.h >= th - bs;
    const int xs[4] = {0, bs, tw - bs, tw};
    const int ys[4] = {0, bs, th - bs, th};
    const int xd[4] = {x0, x0 + bd, x3 - bd, x3};
    const int yd[4] = {y0, y0 + bd, y3 - bd, y3};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            SDL_Rect src{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
            SDL_Rect dst{xd[ix], yd[iy], xd[ix + 1] - xd[ix], yd[iy + 1] - yd[iy]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            if (ix == 1 && iy == 1 && opaqueCentre) {
                // A solid middle is copied, not blended: the same pixels, far cheaper.
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
                copy(t, &src, dst);
                // Back to blending for the slices that follow, which may have soft edges. That is
                // the texture's normal mode, as one with a core is never marked opaque.
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                continue;
            }
            copy(t, &src, dst);
        }
    return true;
}

void Painter::setDrawLook(const DrawLook& look) {
    // The remembered names depend only on the suffix. A new text scale needs no clearing either,
    // since the text key contains the final size.
    if (look.spriteVariant != look_.spriteVariant) variantNames_.clear();
    look_ = look;
}

// The result refers either to the argument or to an entry of variantNames_, so it must not be kept
// beyond the argument's life or a change of suffix.
const std::string& Painter::variantOf(const std::string& name) {
    if (look_.spriteVariant.empty() || name.empty()) return name;
    auto it = variantNames_.find(name);
    if (it == variantNames_.end()) {
        // Sprites without a variant of their own are drawn as they are.
        std::string variant = name + look_.spriteVariant;
        it = variantNames_.emplace(name, recipe(variant) ? variant : name).first;
    }
    return it->second;
}

// type 1 is sliced, 2 is partly filled, and others show the whole picture. For type 2 a fillOrigin
// of 2 sweeps around the centre, 0 fills from the left and other values fill from the bottom up.
void Painter::drawSprite(const std::string& asked, const Node& node, Color color, int type,
                         float fill, int fillOrigin, bool preserveAspect) {
    if (color.a <= 0.f) return;
    const std::string& name = variantOf(asked);
    Placement p = place(node);
    if (p.rect.w < 0.5f || p.rect.h < 0.5f) return;
    if (name.empty()) {
        // No sprite: a plain block of colour (dimming overlays, separators).
        fillRect(p.rect, color, SDL_BLENDMODE_BLEND);
        return;
    }
    if (type == 1 && drawSliced(name, p, color)) return;
    float pw = p.unscaledPx.x, ph = p.unscaledPx.y;
    SDL_FRect dst = p.rect;
    if (preserveAspect) {
        Vec2 natural = spriteNaturalSize(name);
        if (natural.x > 0 && natural.y > 0) {
            // The largest size that fits the box with the sprite's own proportions: 50x50 in a
            // 200x100 box gives k = min(4, 2) = 2, so 100x100, centred with 50 pixels free on each
            // side.
            float k = std::min(pw / natural.x, ph / natural.y);
            float nw = natural.x * k, nh = natural.y * k;
            float s = p.rect.w / pw;
            dst = {p.rect.x + (p.rect.w - nw * s) * 0.5f, p.rect.y + (p.rect.h - nh * s) * 0.5f,
                   nw * s, nh * s};
            // The texture is painted at the fitted size too, so that it is not resampled from the
            // shape of the box. s is taken before this, while pw is still the box's width.
            pw = nw;
            ph = nh;
        }
    }
    int tw = quantize(pw), th = quantize(ph);
    SDL_Texture* t = spriteTexture(name, tw, th);
    // Without a texture in time the sprite is left out of this frame.
    if (!t) return;
    applyColor(t, color);
    if (type == 2) {
        fill = std::clamp(fill, 0.f, 1.f);
        if (fill <= 0.f) return;
        if (fillOrigin == 2) {
            drawRadial(t, dst, fill);
            return;
        }
        SDL_Rect src{0, 0, tw, th};
        if (fillOrigin == 0) {
            // Source and target shrink by the same share, so the picture is uncovered, not
            // squeezed. The source keeps at least one pixel column.
            src.w = std::max(1, static_cast<int>(tw * fill));
            dst.w *= fill;
        } else {
            // With a texture 80 high and a fill of 0.25, cut is 60: the bottom 20 rows are drawn,
            // and the target moves down by three quarters of its height.
            int cut = static_cast<int>(th * (1.f - fill));
            src.y = cut;
            src.h = std::max(1, th - cut);
            dst.y += dst.h * (1.f - fill);
            dst.h *= fill;
        }
        copy(t, &src, dst);
        return;
    }
    // A rotated picture is drawn whole. The two helpers that follow return false only if they have
    // drawn nothing, so falling through to a single copy cannot draw anything twice.
    if (std::fabs(p.angleDeg) > 0.01f) {
        copyRotated(t, tw, th, dst, p.angleDeg, {dst.w * 0.5f, dst.h * 0.5f});
    } else if (&node == backdrop_ && copyAroundOccluder(t, tw, th, dst)) {
        return;
    } else if (!copyInParts(t, tw, th, dst, color)) {
        copy(t, nullptr, dst);
    }
}

// Draws the backdrop as up to four bands around the hole. For 1000x800 at the origin and a hole of
// 300x400 at (200, 100) they are 1000x100, 1000x300, 200x400 and 500x400, which is 680000 pixels
// instead of 800000. If the hole covers everything no band is left, and true is still right.
bool Painter::copyAroundOccluder(SDL_Texture* t, int tw, int th, const SDL_FRect& dst) {
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    // Only at its own size does a piece of the texture match a piece of the target pixel for
    // pixel.
    if (occluder_.w <= 0 || static_cast<int>(dst.w) != tw || static_cast<int>(dst.h) != th)
        return false;
    SDL_Rect all{x, y, tw, th}, hole{};
    if (!SDL_IntersectRect(&all, &occluder_, &hole)) return false;
    const SDL_Rect bands[4] = {{x, y, tw, hole.y - y},
                               {x, hole.y + hole.h, tw, y + th - hole.y - hole.h},
                               {x, hole.y, hole.x - x, hole.h},
                               {hole.x + hole.w, hole.y, x + tw - hole.x - hole.w, hole.h}};
    for (const SDL_Rect& band : bands) {
        if (band.w <= 0 || band.h <= 0) continue;
        SDL_Rect src{band.x - x, band.y - y, band.w, band.h};
        copy(t, &src, band);
    }
    return true;
}

bool Painter::copyInParts(SDL_Texture* t, int tw, int th, const SDL_FRect& dst, Color color) {
    // Only unscaled: then every pixel lands where the single copy would put it, and a fully
    // opaque pixel blended is the pixel itself, so the parts give the same picture.
    auto core = cores_.find(t);
    if (!copyCores_ || core == cores_.end() || color.a < 0.999f) return false;
    // Our own blending passes solid runs through almost at the speed of a copy: for a small
    // sprite one pass beats five over its parts.
    if (direct_.handles(t, SDL_BLENDMODE_BLEND, Modulation{}) && core->second.w < 128) return false;
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    if (static_cast<int>(dst.w) != tw || static_cast<int>(dst.h) != th) return false;
    const SDL_Rect& c = core->second;
    // The strips above, below, left and right of the core hold the soft edges and are blended;
    // together with the core they cover each pixel once.
    const SDL_Rect bands[4] = {{0, 0, tw, c.y},
                               {0, c.y + c.h, tw, th - c.y - c.h},
                               {0, c.y, c.x, c.h},
                               {c.x + c.w, c.y, tw - c.x - c.w, c.h}};
    for (const SDL_Rect& band : bands) {
        if (band.w <= 0 || band.h <= 0) continue;
        SDL_Rect to{x + band.x, y + band.y, band.w, band.h};
        copy(t, &band, to);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_Rect to{x + c.x, y + c.y, c.w, c.h};
    copy(t, &c, to);
    // The texture stays in the cache, so its normal mode is restored for the next draw, which may
    // need the soft edges.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return true;
}

void Painter::drawText(const Text& text, Color color) {
    if (text.text.empty() || color.a <= 0.f) return;
    Placement p = place(text.node());
    if (p.unscaledPx.x < 1.f || p.unscaledPx.y < 1.f) return;
    TextStyle style;
    style.family = text.font;
    style.sizePx = text.fontSize * pxPerUnit_ * look_.textScale;
    style.bold = text.bold;
    style.align = text.align;
    // Text is laid out for the box without the node's scale; the scale is applied when the texture
    // is copied.
    style.boxWidthPx = static_cast<int>(p.unscaledPx.x);
    style.boxHeightPx = static_cast<int>(p.unscaledPx.y);
    style.shrinkToFit = text.shrinkToFit;
    style.wrap = text.wrap;
    style.language = text.language.empty() ? textLanguage_ : text.language;
    // The key holds what shapes the pixels, but not the colour, which is applied as a tint: a
    // fading text is painted once. The size counts in quarter pixels, so 24.3 and 24.4 both become
    // 97 and share a texture.
    std::string key = text.text + "|" + style.family + "|" +
                      std::to_string(static_cast<int>(style.sizePx * 4)) + "|" +
                      (style.bold ? "b" : "r") + std::to_string(static_cast<int>(style.align)) +
                      (style.wrap ? "w" : "l") + (style.shrinkToFit ? "s" : "n") + "|" +
                      std::to_string(style.boxWidthPx) + "x" + std::to_string(style.boxHeightPx) +
                      "|" + style.language;
    int w = 0, h = 0;
    SDL_Texture* t = textTexture(key, text.text, style, &w, &h);
    if (!t) return;
    applyColor(t, color);
    float s = p.rect.w / p.unscaledPx.x;
    float dw = w * s, dh = h * s;
    float x = p.rect.x + (p.rect.w - dw) * 0.5f;
    // A wrapped text as wide as its box fills it, so only narrower textures or unwrapped lines are
    // moved to one side here. Otherwise the centred x stands.
    if (!style.wrap || w < style.boxWidthPx) {
        if (text.align == TextAlign::Left) x = p.rect.x;
        if (text.align == TextAlign::Right) x = p.rect.x + p.rect.w - dw;
    }
    SDL_FRect dst{x, p.rect.y + (p.rect.h - dh) * 0.5f, dw, dh};
    if (std::fabs(p.angleDeg) > 0.01f) {
        copyRotated(t, w, h, dst, p.angleDeg, {dw * 0.5f, dh * 0.5f});
    } else {
        copy(t, nullptr, dst);
    }
}

// Replaces the picture kept under this name. With an empty raster or a failed upload the name ends
// up without one.
void Painter::setRuntimeTexture(const std::string& name, const Raster& raster) {
    auto it = runtime_.find(name);
    if (it != runtime_.end()) {
        destroy(it->second.texture);
        runtime_.erase(it);
    }
    SDL_Texture* t = upload(raster);
    // These entries are in no use list, so they are not evicted and stay until replaced or until
    // the painter goes.
    if (t) runtime_[name] = {t, raster.width, raster.height, {}};
}

bool Painter::hasRuntimeTexture(const std::string& name) const {
    return runtime_.count(name) > 0;
}

void Painter::drawRuntimeTexture(const std::string& name, const Node& node, Color color) {
    auto it = runtime_.find(name);
    if (it == runtime_.end()) return;
    Placement p = place(node);
    applyColor(it->second.texture, color);
    copy(it->second.texture, nullptr, p.rect);
}

// Draws a node's own graphics first and its children after them in order, so later ones lie on
// top. Group alphas multiply on the way down, and a branch at or below 0.001 is skipped whole.
void Painter::drawNode(Node& node, float alpha) {
    if (!node.activeSelf()) return;
    if (auto* group = node.getComponent<CanvasGroup>()) alpha *= group->alpha;
    if (alpha <= 0.001f) return;
    for (auto& c : node.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            // The graphic and a count restarted at 0 identify its draws. They have to be the same
            // from frame to frame, or draws that did not change would not be paired.
            owner_ = g;
            part_ = 0;
            g->draw(*this, alpha);
        }
    }
    for (size_t i = 0; i < node.children().size(); ++i) drawNode(*node.children()[i], alpha);
}

namespace {

// The first graphic drawTree would draw below `node`, with the alpha it would draw it at.
Graphic* firstDrawn(Node& node, float alpha, float& alphaOut) {
    // These tests must stay the same as in drawNode; otherwise this could name a graphic that is
    // not the first one drawn.
    if (!node.activeSelf()) return nullptr;
    if (auto* group = node.getComponent<CanvasGroup>()) alpha *= group->alpha;
    if (alpha <= 0.001f) return nullptr;
    for (auto& c : node.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            alphaOut = alpha;
            return g;
        }
    }
    for (auto& child : node.children())
        if (Graphic* g = firstDrawn(*child, alpha, alphaOut)) return g;
    return nullptr;
}

}  // namespace

namespace {

// Every graphic drawTree would draw below `node`, in order, with its alpha.
void listDrawn(Node& node, float alpha, std::vector<std::pair<Graphic*, float>>& out) {
    // Follows the same tests and order as drawNode, so a later position in the list means drawn
    // later.
    if (!node.activeSelf()) return;
    if (auto* group = node.getComponent<CanvasGroup>()) alpha *= group->alpha;
    if (alpha <= 0.001f) return;
    for (auto& c : node.components())
        if (c->enabled())
            if (auto* g = dynamic_cast<Graphic*>(c.get())) out.emplace_back(g, alpha);
    for (auto& child : node.children()) listDrawn(*child, alpha, out);
}

}  // namespace

// Finds the pixels an image is sure to cover opaquely. It only looks in the cache and paints
// nothing, so an image whose texture is not there yet gives false.
bool Painter::solidRect(const Image& image, float alpha, SDL_Rect& out, float minArea) {
    // Each factor is tested as well as the product: 2 x 0.5 would pass on the product alone.
    if (image.type != Image::Type::Simple || image.preserveAspect || image.sprite.empty() ||
        alpha * image.color.a < 0.999f || alpha < 0.999f || image.color.a < 0.999f)
        return false;
    Placement p = place(image.node());
    if (std::fabs(p.angleDeg) > 0.01f || p.rect.w * p.rect.h < std::max(minArea, 0.25f))
        return false;
    const int tw = quantize(p.unscaledPx.x), th = quantize(p.unscaledPx.y);
    // A scaled picture is resampled, so its solid pixels could not be placed exactly. An odd width
    // fails as well, because quantize makes the texture one pixel wider.
    if (static_cast<int>(p.rect.w) != tw || static_cast<int>(p.rect.h) != th) return false;
    // The key has to be built in the same form as in spriteTexture, or nothing is found.
    auto cached = spriteCache_.find(image.drawnSprite() + "|" + std::to_string(tw) + "x" +
                                    std::to_string(th));
    if (cached == spriteCache_.end() || !cached->second.texture) return false;
    SDL_Texture* t = cached->second.texture;
    const int x = static_cast<int>(p.rect.x), y = static_cast<int>(p.rect.y);
    if (opaque_.count(t)) {
        out = {x, y, tw, th};
        return true;
    }
    auto core = cores_.find(t);
    if (!copyCores_ || core == cores_.end()) return false;
    out = {x + core->second.x, y + core->second.y, core->second.w, core->second.h};
    return true;
}

void Painter::findOccluder(Node& canvas) {
    // The full-screen background need not be copied where a solid picture drawn later in the
    // frame covers it anyway: that picture's pixels replace it exactly.
    backdrop_ = nullptr;
    occluder_ = {0, 0, 0, 0};
    if (!copyCores_) return;
    // On small screens the copy it spares costs less than looking for it.
    if (static_cast<long>(viewport_.w) * viewport_.h < 600000) return;
    std::vector<std::pair<Graphic*, float>> drawn;
    listDrawn(canvas, 1.f, drawn);
    if (drawn.empty()) return;
    auto* first = dynamic_cast<Image*>(drawn.front().first);
    SDL_Rect backdrop{};
    if (!first || !solidRect(*first, drawn.front().second, backdrop)) return;
    // Only large pictures are worth it (and only they are looked up).
    const float minArea = static_cast<float>(backdrop.w) * static_cast<float>(backdrop.h) / 16.f;
    // Starts after the backdrop, as only pictures drawn later can cover it. The largest is kept,
    // and of two equal ones the first.
    for (size_t i = 1; i < drawn.size(); ++i) {
        auto* image = dynamic_cast<Image*>(drawn[i].first);
        SDL_Rect r{};
        if (image && solidRect(*image, drawn[i].second, r, minArea) &&
            r.w * r.h > occluder_.w * occluder_.h)
            occluder_ = r;
    }
    if (occluder_.w > 0) backdrop_ = &first->node();
}

// Tells whether the first graphic drawn fills `area` with opaque pixels by itself. Unlike
// solidRect it may paint the texture, so it can also return false because the deadline has passed.
// Alpha must be a full 1 here.
bool Painter::treeCoversOpaquely(Node& canvas, const SDL_Rect& area) {
    float alpha = 1.f;
    auto* image = dynamic_cast<Image*>(firstDrawn(canvas, 1.f, alpha));
    if (!image || image->type != Image::Type::Simple || image->preserveAspect ||
        image->sprite.empty() || alpha < 1.f || image->color.a < 1.f)
        return false;
    Placement p = place(image->node());
    if (std::fabs(p.angleDeg) > 0.01f) return false;
    SDL_Texture* t =
        spriteTexture(image->drawnSprite(), quantize(p.unscaledPx.x), quantize(p.unscaledPx.y));
    if (!t || !opaque_.count(t)) return false;
    // The renderer truncates the destination's position and size to whole pixels.
    const int x = static_cast<int>(p.rect.x), y = static_cast<int>(p.rect.y);
    const int w = static_cast<int>(p.rect.w), h = static_cast<int>(p.rect.h);
    // Both edges are checked after truncation: a picture at 0.6 with a width of 99.7 counts as 0
    // to 99 and does not cover an area 100 wide.
    return x <= area.x && y <= area.y && x + w >= area.x + area.w && y + h >= area.y + area.h;
}

}  // namespace platform
