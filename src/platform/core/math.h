/*
 * Small float value types for points, rectangles, colours and 2D transforms, with their arithmetic
 * inline. An Affine is built from translate and scaleRotate, combined with operator*, and then
 * applied to Vec2 points or inverted.
 */
#pragma once

#include <cmath>

namespace platform {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
};

// An axis-aligned rectangle: min corner and size.
struct Rect {
    float x = 0.f;
    float y = 0.f;
    float w = 0.f;
    float h = 0.f;
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

struct Color {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;
    bool operator==(const Color&) const = default;
};

// A 2D affine transform (scale, rotation, translation): p' = [a c; b d] p + (tx, ty).
struct Affine {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The right operand acts first: translate({10, 0}) * scaleRotate({2, 2}, 0) takes (1, 0) to
    // (12, 0), while the reverse order gives (22, 0).
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as a zero scale, has no inverse; the identity
        // is returned instead.
        if (det == 0.f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine scaleRotate(Vec2 s, float degrees) {
        float r = degrees * 3.14159265f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        // Scales first, then rotates from +x toward +y: s = (2, 1) at 90 degrees takes (1, 0) to
        // about (0, 2).
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, 0, 0};
    }
    // The length of the transformed x axis, so a mirrored scale of -1 reads as 1.
    float scaleX() const { return std::sqrt(a * a + b * b); }
    float scaleY() const { return std::sqrt(c * c + d * d); }
};

}  // namespace platform
