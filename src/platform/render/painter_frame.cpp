// A frame of the painter: its draws are kept and compared with the last frame's, and only
// where they differ is drawn again.

#include <algorithm>
#include <cmath>

#include "platform/render/painter.h"
#include "platform/scene/node.h"

namespace platform {
namespace {

// Out-of-range channels are clamped first, and adding 0.5 before the truncating cast rounds to
// nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.
Uint8 toByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

}  // namespace

// Passing the whole output as the view makes the visible part equal to the target, so no bars are
// drawn.
void Painter::renderFrame(Node& canvas, Color background) {
    SDL_Rect all{0, 0, 0, 0};
    SDL_GetRendererOutputSize(renderer_, &all.w, &all.h);
    renderFrame(canvas, background, all);
}

// The bars, the background and the tree all go through emit(), in back-to-front order. While
// recording_ is set they pile up in frame_ and finishFrame() draws them; otherwise each reaches
// SDL at once.
void Painter::renderFrame(Node& canvas, Color background, const SDL_Rect& view) {
    SDL_Rect all{0, 0, 0, 0};
    SDL_GetRendererOutputSize(renderer_, &all.w, &all.h);
    // Frames are compared only where our own drawing maps one to one onto a surface we know.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    float sx = 1.f, sy = 1.f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    recording_ = target_ && target_->w == all.w && target_->h == all.h && viewport.x == 0 &&
                 viewport.y == 0 && sx == 1.f && sy == 1.f;
    // A frame that is not recorded leaves last_ describing an older picture, so it too sets
    // invalid_; the next recorded frame is then drawn whole instead of being compared with stale
    // draws.
    if (!recording_ || target_ != lastTarget_ || !SDL_RectEquals(&all, &lastAll_)) invalid_ = true;
    lastTarget_ = target_;
    lastAll_ = all;
    // The negative size equals no clip a frame uses, so the first setSdlClip() call reaches SDL
    // whatever clip was left there.
    sdlClip_ = {0, 0, -1, -1};
    frame_.clear();
    owner_ = this;
    part_ = 0;
    frameClip_ = all;
    SDL_Rect inside{};
    // A view wholly outside the target becomes an empty rectangle at the origin. The second bar
    // then spans the full target, which ends up black, and the tree is skipped.
    if (!SDL_IntersectRect(&view, &all, &inside)) inside = {0, 0, 0, 0};
    if (!SDL_RectEquals(&inside, &all)) {
        // Top, bottom, left and right; the side bars take only the view's height, so no two
        // overlap. A 720x1280 view at x = 140 in a 1000x1280 target leaves the first two without
        // height and gives side bars 140 wide, at x = 0 and x = 860.
        const SDL_Rect bars[4] = {
            {0, 0, all.w, inside.y},
            {0, inside.y + inside.h, all.w, all.h - inside.y - inside.h},
            {0, inside.y, inside.x, inside.h},
            {inside.x + inside.w, inside.y, all.w - inside.x - inside.w, inside.h}};
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0)
                fillRect({static_cast<float>(bar.x), static_cast<float>(bar.y),
                          static_cast<float>(bar.w), static_cast<float>(bar.h)},
                         {0, 0, 0, 1}, SDL_BLENDMODE_NONE);
    }
    // emit() stamps this clip on each draw, so it changes only after the bars are emitted; they
    // lie outside the view and would be clipped away.
    frameClip_ = inside;
    if (inside.w > 0 && inside.h > 0) {
        if (!treeCoversOpaquely(canvas, inside))
            fillRect({static_cast<float>(inside.x), static_cast<float>(inside.y),
                      static_cast<float>(inside.w), static_cast<float>(inside.h)},
                     {background.r, background.g, background.b, 1}, SDL_BLENDMODE_NONE);
        findOccluder(canvas);
        drawNode(canvas, 1.f);
        // This is a raw pointer to a node, so it is not kept past the drawing of the tree it
        // belongs to.
        backdrop_ = nullptr;
    }
    finishFrame(all);
}

// Works out the areas to redraw, replays the kept draws there, and then makes this frame the
// reference for the next. Without recording the draws are already done and only the clean-up below
// remains.
void Painter::finishFrame(const SDL_Rect& all) {
    owner_ = nullptr;
    damage_.clear();
    redrewInPart_ = false;
    if (recording_) {
        if (invalid_) {
            damage_.push_back(all);
        } else {
            damage_ = damageBetween(last_, frame_);
            coverWholeDraws(damage_, frame_);
            // Most of the screen changed: one pass over all of it costs less.
            long changed = 0;
            // Overlapping rectangles count twice here. On a 720x1280 target (921600 pixels) a sum
            // above 552960, or 60 percent, switches to one full pass.
            for (const SDL_Rect& r : damage_) changed += static_cast<long>(r.w) * r.h;
            if (changed * 10 > static_cast<long>(all.w) * all.h * 6) damage_.assign(1, all);
            redrewInPart_ = true;
        }
        // Within an area the draws are replayed in their original order from the bottom up, so
        // blended draws land on freshly drawn pixels and not on last frame's result.
        for (const SDL_Rect& area : damage_)
            for (const DrawOp& op : frame_) {
                SDL_Rect clip{};
                if (SDL_HasIntersection(&op.bounds, &area) &&
                    SDL_IntersectRect(&op.clip, &area, &clip))
                    execute(op, clip);
            }
        last_.swap(frame_);
        frame_.clear();
        invalid_ = false;
        // A single rectangle the size of the target is a whole redraw. An empty list keeps the
        // flag set, which is how callers learn that nothing changed.
        if (redrewInPart_ && damage_.size() == 1 && SDL_RectEquals(&damage_[0], &all))
            redrewInPart_ = false;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    sdlClip_ = {0, 0, -1, -1};
    recording_ = false;
    direct_.endFrame();
    // Kept draws hold bare texture pointers, so textures given up during the frame are destroyed
    // only after the replay, with recording_ already off.
    for (SDL_Texture* t : graveyard_) destroy(t);
    graveyard_.clear();
}

namespace {

// The pixels a draw can touch: its rectangle as the renderer truncates it, or a box around
// what it rotates or rasterizes, within its clip.
SDL_Rect boundsOf(const DrawOp& op) {
    SDL_Rect box{0, 0, 0, 0};
    auto around = [](float x0, float y0, float x1, float y1, int margin) {
        const int l = static_cast<int>(std::floor(x0)) - margin,
                  t = static_cast<int>(std::floor(y0)) - margin;
        const int r = static_cast<int>(std::ceil(x1)) + margin,
                  b = static_cast<int>(std::ceil(y1)) + margin;
        return SDL_Rect{l, t, r - l, b - t};
    };
    switch (op.kind) {
        case DrawOp::Kind::Copy:
            box = {static_cast<int>(op.dst.x), static_cast<int>(op.dst.y),
                   static_cast<int>(op.dst.w), static_cast<int>(op.dst.h)};
            break;
        case DrawOp::Kind::Fill:
            // A fill thinner than a pixel still gets a box: x = 10.2 with width 0.3 is taken as
            // 10.2 to 11.2, and rounding outwards plus the margin gives 9 to 13.
            box = around(op.dst.x, op.dst.y, op.dst.x + std::max(op.dst.w, 1.f),
                         op.dst.y + std::max(op.dst.h, 1.f), 1);
            break;
        case DrawOp::Kind::CopyRotated: {
            const float cx = op.dst.x + op.centre.x, cy = op.dst.y + op.centre.y;
            const float c = std::fabs(std::cos(op.angle * 3.14159265 / 180.0)),
                        s = std::fabs(std::sin(op.angle * 3.14159265 / 180.0));
            // The farthest corner from the centre decides the box, whatever the pivot.
            const float hw = std::max(op.centre.x, op.dst.w - op.centre.x),
                        hh = std::max(op.centre.y, op.dst.h - op.centre.y);
            // For a 100x20 rectangle turned 90 degrees about (0, 10), hw is 100 and hh is 10, so
            // the box reaches 10 sideways and 100 both up and down. That is larger than the
            // picture but holds it for a turn either way.
            const float ex = hw * c + hh * s, ey = hw * s + hh * c;
            box = around(cx - ex, cy - ey, cx + ex, cy + ey, 3);
            break;
        }
        case DrawOp::Kind::Geometry: {
            // Without vertices the box stays empty, the intersection below fails, and the draw is
            // never executed.
            if (op.vertices.empty()) break;
            float x0 = op.vertices[0].position.x, x1 = x0, y0 = op.vertices[0].position.y, y1 = y0;
            for (const SDL_Vertex& v : op.vertices) {
                x0 = std::min(x0, v.position.x);
                x1 = std::max(x1, v.position.x);
                y0 = std::min(y0, v.position.y);
                y1 = std::max(y1, v.position.y);
            }
            box = around(x0, y0, x1, y1, 2);
            break;
        }
    }
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&box, &op.clip, &out)) return {0, 0, 0, 0};
    return out;
}

}  // namespace

void Painter::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst) {
    DrawOp op;
    op.kind = DrawOp::Kind::Copy;
    op.texture = t;
    if (src) {
        op.src = *src;
    } else {
        SDL_QueryTexture(t, nullptr, nullptr, &op.src.w, &op.src.h);
    }
    op.dst = dst;
    emit(std::move(op));
}

void Painter::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst) {
    copy(t, src,
         SDL_FRect{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                   static_cast<float>(dst.h)});
}

void Painter::copyRotated(SDL_Texture* t, int tw, int th, const SDL_FRect& dst, double angleDeg,
                          SDL_FPoint centre) {
    DrawOp op;
    op.kind = DrawOp::Kind::CopyRotated;
    op.texture = t;
    op.src = {0, 0, tw, th};
    op.dst = dst;
    op.angle = angleDeg;
    op.centre = centre;
    op.clipSafe = false;
    emit(std::move(op));
}

// A fill has no texture; its colour travels in op.mod, which execute() hands to SDL as the draw
// colour.
void Painter::fillRect(const SDL_FRect& rect, Color color, SDL_BlendMode blend) {
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.dst = rect;
    op.blend = blend;
    op.mod = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    emit(std::move(op));
}

void Painter::emit(DrawOp op) {
    // Painting textures ahead of a frame draws nothing.
    if (paintDeadlineMs_ != 0) return;
    op.owner = owner_;
    op.part = part_++;
    op.clip = frameClip_;
    if (op.texture) {
        // A new texture can get the address of a destroyed one, so the pointer alone does not
        // identify it; 0 marks a texture that has no serial.
        auto serial = serials_.find(op.texture);
        op.textureSerial = serial == serials_.end() ? 0 : serial->second;
        if (op.kind != DrawOp::Kind::Fill) {
            // These modes live on the texture and may change before the draw is replayed. If one
            // texture is drawn red and then blue in a frame, each draw must carry its own colour,
            // which execute() sets again.
            SDL_GetTextureBlendMode(op.texture, &op.blend);
            SDL_GetTextureColorMod(op.texture, &op.mod.r, &op.mod.g, &op.mod.b);
            SDL_GetTextureAlphaMod(op.texture, &op.mod.a);
        }
    }
    // Our own copies, stretched or not, and plain ones by SDL give the same pixels under any
    // clip; SDL's stretches, rotations and triangles do not.
    if (op.kind == DrawOp::Kind::Copy)
        op.clipSafe =
            (static_cast<int>(op.dst.w) == op.src.w && static_cast<int>(op.dst.h) == op.src.h) ||
            direct_.handles(op.texture, op.blend, op.mod);
    else if (op.kind != DrawOp::Kind::Fill)
        op.clipSafe = false;
    // Needs op.clip, set above, because the bounds are cut to it.
    op.bounds = boundsOf(op);
    if (recording_) {
        frame_.push_back(std::move(op));
    } else if (op.bounds.w > 0 && op.bounds.h > 0) {
        execute(op, op.clip);
    }
}

// Skips SDL calls for a repeated clip. This holds only while the renderer's clip is not changed
// elsewhere, so sdlClip_ is reset whenever that may have happened.
void Painter::setSdlClip(const SDL_Rect& clip) {
    if (SDL_RectEquals(&clip, &sdlClip_)) return;
    SDL_RenderSetClipRect(renderer_, &clip);
    sdlClip_ = clip;
}

// `clip` may be smaller than op.clip when only a damaged area is redrawn; the destination stays
// whole, so the picture is cut and not shifted or rescaled.
void Painter::execute(const DrawOp& op, const SDL_Rect& clip) {
    if (op.kind == DrawOp::Kind::Fill) {
        setSdlClip(clip);
        SDL_SetRenderDrawBlendMode(renderer_, op.blend);
        SDL_SetRenderDrawColor(renderer_, op.mod.r, op.mod.g, op.mod.b, op.mod.a);
        SDL_RenderFillRectF(renderer_, &op.dst);
        return;
    }
    if (!op.texture) return;
    if (op.kind == DrawOp::Kind::Copy && direct_.handles(op.texture, op.blend, op.mod)) {
        // Ours draw straight into the surface: what SDL has queued must land first.
        SDL_RenderFlush(renderer_);
        // A false result falls through to SDL, which then makes the same copy.
        if (direct_.copy(op.texture, op.textureSerial, op.src, op.dst, op.blend, op.mod, op.clip,
                         clip))
            return;
    }
    SDL_SetTextureBlendMode(op.texture, op.blend);
    SDL_SetTextureColorMod(op.texture, op.mod.r, op.mod.g, op.mod.b);
    SDL_SetTextureAlphaMod(op.texture, op.mod.a);
    setSdlClip(clip);
    switch (op.kind) {
        case DrawOp::Kind::Copy:
            SDL_RenderCopyF(renderer_, op.texture, &op.src, &op.dst);
            break;
        case DrawOp::Kind::CopyRotated:
            SDL_RenderCopyExF(renderer_, op.texture, &op.src, &op.dst, op.angle, &op.centre,
                              SDL_FLIP_NONE);
            break;
        case DrawOp::Kind::Geometry:
            // With no index list, each three consecutive vertices form one triangle.
            SDL_RenderGeometry(renderer_, op.texture, op.vertices.data(),
                               static_cast<int>(op.vertices.size()), nullptr, 0);
            break;
        case DrawOp::Kind::Fill:
            break;
    }
}

}  // namespace platform
