/*
 * Works out which parts of the screen must be drawn again by comparing the draw lists of two
 * frames. damageBetween pairs draws by owner and part and collects the bounds of those that
 * changed, appeared, vanished or came to lie above others; coverWholeDraws widens such a set
 * around draws that cannot be cut. Both build the set through addDamage, which keeps the
 * rectangles disjoint and gives no meaning to their order.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace platform {
namespace {

// Pixels a merge may add for free: redrawing a rectangle has a fixed cost (every draw of the
// frame is checked against it) worth about this many pixels.
constexpr long kMergeSlack = 4096;
// Past this many rectangles the closest are merged.
constexpr size_t kMaxRects = 24;

long area(const SDL_Rect& r) {
    return static_cast<long>(r.w) * r.h;
}

bool empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u{};
    SDL_UnionRect(&a, &b, &u);
    return u;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.color.a == b.color.a;
}

// Two 100x100 squares side by side with a gap of 40 merge, since 240 x 100 = 24000 is within 20000
// + 4096; with a gap of 41 the union is 24100 and they stay apart.
bool worthMerging(const SDL_Rect& a, const SDL_Rect& b) {
    // Overlapping ones always merge: the set must stay disjoint.
    return SDL_HasIntersection(&a, &b) || area(unite(a, b)) <= area(a) + area(b) + kMergeSlack;
}

// Merges the two rectangles whose union wastes the fewest pixels until few enough are left.
void limitCount(std::vector<SDL_Rect>& damage) {
    // Each pass takes out two rectangles and puts back one, which may swallow more, so the count
    // drops every time and the loop ends.
    while (damage.size() > kMaxRects) {
        size_t bestA = 0, bestB = 1;
        // The waste of disjoint rectangles is never negative, so -1 can mean that no pair was
        // tried yet.
        long bestWaste = -1;
        for (size_t a = 0; a < damage.size(); ++a)
            for (size_t b = a + 1; b < damage.size(); ++b) {
                const long waste =
                    area(unite(damage[a], damage[b])) - area(damage[a]) - area(damage[b]);
                if (bestWaste < 0 || waste < bestWaste) {
                    bestWaste = waste;
                    bestA = a;
                    bestB = b;
                }
            }
        const SDL_Rect merged = unite(damage[bestA], damage[bestB]);
        // bestB is the higher index: erasing it first leaves bestA valid.
        damage.erase(damage.begin() + static_cast<long>(bestB));
        damage.erase(damage.begin() + static_cast<long>(bestA));
        // The union may overlap a third rectangle, so it has to go through the merging insert.
        addDamage(damage, merged);
    }
}

struct OwnerPart {
    const void* owner;
    int part;
    bool operator==(const OwnerPart& o) const { return owner == o.owner && part == o.part; }
};

struct OwnerPartHash {
    size_t operator()(const OwnerPart& k) const {
        return std::hash<const void*>()(k.owner) ^ (static_cast<size_t>(k.part) * 0x9E3779B9u);
    }
};

}  // namespace

bool DrawOp::sameDrawing(const DrawOp& o) const {
    // The serial is compared instead of the texture's address, which a later texture may reuse.
    if (kind != o.kind || textureSerial != o.textureSerial || !sameRect(src, o.src) ||
        dst.x != o.dst.x || dst.y != o.dst.y || dst.w != o.dst.w || dst.h != o.dst.h ||
        angle != o.angle || centre.x != o.centre.x || centre.y != o.centre.y || blend != o.blend ||
        mod.r != o.mod.r || mod.g != o.mod.g || mod.b != o.mod.b || mod.a != o.mod.a ||
        !sameRect(clip, o.clip) || vertices.size() != o.vertices.size())
        return false;
    for (size_t i = 0; i < vertices.size(); ++i)
        if (!sameVertex(vertices[i], o.vertices[i])) return false;
    return true;
}

void addDamage(std::vector<SDL_Rect>& damage, SDL_Rect rect) {
    if (empty(rect)) return;
    for (size_t i = 0; i < damage.size();) {
        if (contains(damage[i], rect)) return;
        if (worthMerging(damage[i], rect)) {
            rect = unite(damage[i], rect);
            // The last rectangle fills the gap, so index i holds one not yet checked against the
            // grown rect.
            damage[i] = damage.back();
            damage.pop_back();
            i = 0;  // the larger rectangle may now reach others
            continue;
        }
        ++i;
    }
    damage.push_back(rect);
}

std::vector<SDL_Rect> damageBetween(const std::vector<DrawOp>& before,
                                    const std::vector<DrawOp>& now) {
    std::vector<SDL_Rect> damage;
    std::vector<char> matched(before.size(), 0);
    std::unordered_map<OwnerPart, size_t, OwnerPartHash> index;
    bool indexed = false;
    size_t cursor = 0;
    long latest = -1;  // the latest earlier-frame draw matched so far
    for (const DrawOp& op : now) {
        // Frames mostly draw the same things in the same order: try the next one first.
        long j = -1;
        if (cursor < before.size() && before[cursor].owner == op.owner &&
            before[cursor].part == op.part) {
            j = static_cast<long>(cursor);
        } else {
            if (!indexed) {
                index.reserve(before.size());
                // When a pair occurs twice, emplace keeps the first position; a second draw with
                // that pair finds it matched already and counts as new.
                for (size_t k = 0; k < before.size(); ++k)
                    index.emplace(OwnerPart{before[k].owner, before[k].part}, k);
                indexed = true;
            }
            auto it = index.find({op.owner, op.part});
            if (it != index.end() && !matched[it->second]) j = static_cast<long>(it->second);
        }
        if (j < 0) {
            addDamage(damage, op.bounds);
            continue;
        }
        matched[static_cast<size_t>(j)] = 1;
        cursor = static_cast<size_t>(j) + 1;
        const DrawOp& old = before[static_cast<size_t>(j)];
        if (!op.sameDrawing(old)) {
            // Both places change: the old one must show what was beneath, the new one the new
            // picture.
            addDamage(damage, old.bounds);
            addDamage(damage, op.bounds);
        } else if (j < latest) {
            // Drawn now over things it used to lie under.
            addDamage(damage, op.bounds);
        }
        // With A B C before and A C B now, C sets this to 2, then B is found at 1 and its bounds
        // are damaged, because it now covers C.
        latest = std::max(latest, j);
    }
    // A draw left without a partner has vanished, and what it covered must be restored.
    for (size_t k = 0; k < before.size(); ++k)
        if (!matched[k]) addDamage(damage, before[k].bounds);
    limitCount(damage);
    return damage;
}

void coverWholeDraws(std::vector<SDL_Rect>& damage, const std::vector<DrawOp>& now) {
    for (int round = 0; round < 8; ++round) {
        bool grew = false;
        for (const DrawOp& op : now) {
            if (op.clipSafe || empty(op.bounds)) continue;
            for (size_t i = 0; i < damage.size(); ++i) {
                if (!SDL_HasIntersection(&damage[i], &op.bounds) || contains(damage[i], op.bounds))
                    continue;
                const SDL_Rect grown = unite(damage[i], op.bounds);
                // addDamage reorders the vector, so the scan of this draw stops here; the next
                // round checks every draw again, as the larger rectangle may now cut one that was
                // fine before.
                damage.erase(damage.begin() + static_cast<long>(i));
                addDamage(damage, grown);
                grew = true;
                break;
            }
        }
        if (!grew) return;
    }
    // Still growing after a few rounds: one rectangle around it all.
    if (damage.empty()) return;
    SDL_Rect all = damage.front();
    for (const SDL_Rect& r : damage) all = unite(all, r);
    // The rectangle only grows and never beyond the union of the draws' bounds, so this ends.
    for (bool grew = true; grew;) {
        grew = false;
        for (const DrawOp& op : now)
            if (!op.clipSafe && !empty(op.bounds) && SDL_HasIntersection(&all, &op.bounds) &&
                !contains(all, op.bounds)) {
                all = unite(all, op.bounds);
                grew = true;
            }
    }
    damage.assign(1, all);
}

}  // namespace platform
