#pragma once

#include <cairo.h>

#include <functional>

#include "platform/gfx/color.h"

namespace platform {

// An axis-aligned rectangle in pixels.
struct Box {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;

    double right() const { return x + w; }
    double bottom() const { return y + h; }
    double side() const { return w < h ? w : h; }
    Box inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    Box inset(double left, double top, double right, double bottom) const {
        return {x + left, y + top, w - left - right, h - top - bottom};
    }
};

// Path helpers; each starts a new sub-path and closes it.
void roundedRectPath(cairo_t* cr, const Box& box, double radiusPx);
void regularPolygonPath(cairo_t* cr, double cx, double cy, double radiusPx, int sides,
                        double rotationRad);
void starPath(cairo_t* cr, double cx, double cy, double outerPx, double innerPx, int points,
              double rotationRad);

void setSource(cairo_t* cr, const Rgba& color);
// A vertical linear gradient from `top` at y0 to `bottom` at y1 as the source.
void setVerticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);

// Blurs an A8 surface in place (three box passes, close to a Gaussian of sigma ~ radius/2).
void blurAlpha(cairo_surface_t* alpha, int radiusPx);

// A soft shadow under a shape: `shapePath` builds the shape's path (or paints the shape
// itself) into a mask, which is moved by (dx, dy), blurred by blurPx and painted in `color`.
void paintShadow(cairo_t* cr, int widthPx, int heightPx,
                 const std::function<void(cairo_t*)>& shapePath, const Rgba& color, double dx,
                 double dy, double blurPx);

// An inner shadow: darkens the inside of `shapePath` along its edge on the side away from
// (dx, dy), as if the shape were pressed into the surface.
void paintInnerShadow(cairo_t* cr, int widthPx, int heightPx,
                      const std::function<void(cairo_t*)>& shapePath, const Rgba& color, double dx,
                      double dy, double blurPx);

}  // namespace platform
