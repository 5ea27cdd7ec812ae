// Which rectangles a frame must redraw, given its draws and the last frame's.

#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using platform::DrawOp;

// Only the addresses matter: op() uses &owners[n] as the identity of a draw, so n must stay below
// 64, and the random test gets n back by subtracting the start of the array.
int owners[64];  // stand-ins for the graphics that draw

// The clip is a fixed 64 by 64 frame and bounds is the part of the rectangle inside it: at {-4,
// -4, 10, 10} gives bounds {0, 0, 6, 6}, while dst keeps the full size.
DrawOp op(int owner, SDL_Rect at, uint64_t picture = 1, bool clipSafe = true) {
    DrawOp d;
    d.owner = &owners[owner];
    d.textureSerial = picture;
    d.src = {0, 0, at.w, at.h};
    d.dst = {float(at.x), float(at.y), float(at.w), float(at.h)};
    d.clip = {0, 0, 64, 64};
    SDL_IntersectRect(&at, &d.clip, &d.bounds);
    d.clipSafe = clipSafe;
    return d;
}

bool covered(const std::vector<SDL_Rect>& damage, int x, int y) {
    const SDL_Point p{x, y};
    for (const SDL_Rect& r : damage)
        if (SDL_PointInRect(&p, &r)) return true;
    return false;
}

// Goes pixel by pixel because several rectangles may cover an area together though none holds it
// alone. An area without width or height passes, since the loops do not run.
bool coversAll(const std::vector<SDL_Rect>& damage, const SDL_Rect& area) {
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (!covered(damage, x, y)) return false;
    return true;
}

}  // namespace

TEST(DrawList, DamageIsWhereTheDrawsDiffer) {
    // a and b share the pixels of {8, 8, 6, 6}, so swapping their order changes the picture there;
    // far touches neither.
    const SDL_Rect back{0, 0, 64, 64}, a{4, 4, 10, 10}, b{8, 8, 10, 10}, far{40, 40, 6, 6};
    struct Case {
        const char* what;
        std::vector<DrawOp> before, now;
        std::vector<SDL_Rect> mustCover;
        bool nothing = false;
    };
    const Case cases[] = {
        {"the same draws", {op(0, back), op(1, a)}, {op(0, back), op(1, a)}, {}, true},
        {"moved", {op(0, back), op(1, a)}, {op(0, back), op(1, far)}, {a, far}},
        {"another picture", {op(0, back), op(1, a)}, {op(0, back), op(1, a, 2)}, {a}},
        {"gone", {op(0, back), op(1, a), op(2, far)}, {op(0, back), op(2, far)}, {a}},
        {"new", {op(0, back)}, {op(0, back), op(1, far)}, {far}},
        {"drawn over what it lay under",
         {op(0, back), op(1, a), op(2, b)},
         {op(0, back), op(2, b), op(1, a)},
         {a}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SDL_Rect> damage = platform::damageBetween(c.before, c.now);
        // An empty mustCover would check nothing, so the unchanged case needs its own test for no
        // damage.
        if (c.nothing) {
            EXPECT_TRUE(damage.empty());
        }
        for (const SDL_Rect& r : c.mustCover) EXPECT_TRUE(coversAll(damage, r));
        // Untouched corners stay untouched.
        if (!c.nothing) {
            // Pixel (63, 0) lies in the backdrop but outside a, b and far, so answering with the
            // whole frame fails here.
            EXPECT_FALSE(covered(damage, 63, 0));
        }
    }
}

TEST(DrawList, RandomChangesAreCoveredByDisjointRectanglesHoldingWholeDraws) {
    // The fixed seed gives a build the same rounds on each run, so a failure can be found again by
    // its round number.
    std::mt19937 random(5);
    auto anyRect = [&] {
        // Corners run from -4 to 55 and sides from 1 to 20, so some rectangles cross an edge of
        // the frame or miss it.
        const int x = int(random() % 60) - 4, y = int(random() % 60) - 4;
        return SDL_Rect{x, y, 1 + int(random() % 20), 1 + int(random() % 20)};
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<DrawOp> before{op(0, {0, 0, 64, 64})};
        // About one draw in five may not be cut. The backdrop stays clipSafe; otherwise damage
        // anywhere would have to grow to the full frame.
        for (int k = 1; k < 30; ++k) before.push_back(op(k, anyRect(), 1, random() % 5 != 0));
        std::vector<DrawOp> now;
        std::vector<SDL_Rect> changed;
        for (const DrawOp& d : before) {
            // Fate 9 keeps the backdrop in place as the first draw; the others vanish or move with
            // one chance in ten each.
            const int fate = d.owner == &owners[0] ? 9 : int(random() % 10);
            if (fate == 0) {  // gone
                changed.push_back(d.bounds);
            } else if (fate == 1) {  // moved
                const int owner = int(static_cast<const int*>(d.owner) - owners);
                DrawOp moved = op(owner, anyRect(), 1, d.clipSafe);
                // A move damages two places: the old one must show what lay beneath, the new one
                // the draw itself.
                changed.push_back(d.bounds);
                changed.push_back(moved.bounds);
                now.push_back(moved);
            } else {
                now.push_back(d);
            }
        }
        if (random() % 2) {  // one drawn later than before
            // Starting at 1 leaves the backdrop at the bottom; the modulus needs at least one
            // other draw left in now.
            const size_t from = 1 + random() % (now.size() - 1);
            DrawOp lifted = now[from];
            now.erase(now.begin() + long(from));
            changed.push_back(lifted.bounds);
            now.push_back(lifted);
        }
        std::vector<SDL_Rect> damage = platform::damageBetween(before, now);
        // Adjusts the damage in place, so coverage and disjointness are checked after it, on the
        // final rectangles.
        platform::coverWholeDraws(damage, now);
        for (const SDL_Rect& r : changed) ASSERT_TRUE(coversAll(damage, r));
        for (size_t i = 0; i < damage.size(); ++i)
            for (size_t j = i + 1; j < damage.size(); ++j)
                ASSERT_FALSE(SDL_HasIntersection(&damage[i], &damage[j])) << "overlap";
        for (const DrawOp& d : now) {
            if (d.clipSafe) continue;
            for (const SDL_Rect& r : damage) {
                SDL_Rect both{};
                if (!SDL_IntersectRect(&r, &d.bounds, &both)) continue;
                // The overlap equals the bounds only if the rectangle holds the whole draw: bounds
                // {10, 10, 6, 6} against {0, 0, 12, 20} overlap in {10, 10, 2, 6}, which is a cut.
                ASSERT_TRUE(SDL_RectEquals(&both, &d.bounds)) << "a whole draw was cut";
            }
        }
    }
}
