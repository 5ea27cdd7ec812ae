/*
 * Each row function runs the same pattern: where SSE2 is available it takes four pixels per step,
 * then a scalar loop finishes the zero to three left over, or the whole row without SSE2. The
 * vector helpers repeat the scalar formulas lane by lane, including where they round down, so a
 * pixel's result does not depend on its place in the row or on the build. A change to one path
 * therefore needs the same change in the other. Blending comes in two roundings that must not be
 * mixed: shifts by 8 without a tint, division by 255 with one.
 */
#include "platform/gfx/blend_rows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

constexpr uint32_t channel(uint32_t p, int shift) {
    return (p >> shift) & 0xFF;
}

// x / 255, rounded down, for x in [0, 255 * 255].
constexpr uint32_t div255(uint32_t x) {
    // The largest product, 65025 * 0x8081, still fits in 32 bits. 65025 gives 255 and 65024 gives
    // 254.
    return (x * 0x8081u) >> 23;
}

uint32_t blendPixel(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24;
    // Both early exits change the result, not just the speed: the shifts below divide by 256, so
    // an opaque 255 would come out as 254 and a clear source would darken the destination.
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t ia = 255 - a;
    uint32_t out = ((255 * a) >> 8) + ((channel(d, 24) * ia) >> 8);
    // White over white at alpha 128 gives 127 + 126 = 253. The sum stays below 256, so no channel
    // carries into its neighbour.
    for (int shift = 16; shift >= 0; shift -= 8)
        out = (out << 8) | (((channel(s, shift) * a) >> 8) + ((channel(d, shift) * ia) >> 8));
    return out;
}

uint32_t blendPixelModulated(uint32_t d, uint32_t s, Modulation m) {
    const uint32_t a = div255(channel(s, 24) * m.a), ia = 255 - a;
    const uint32_t mods[3] = {m.r, m.g, m.b};
    uint32_t out = a + div255(ia * channel(d, 24));
    for (int i = 0, shift = 16; shift >= 0; ++i, shift -= 8) {
        // Tint first, then weight by the faded alpha, rounding down each time; merging the two
        // divisions could change the last bit. Source 200, untinted, at alpha 128 over 100 gives
        // 100 + 49 = 149.
        const uint32_t c = div255(div255(channel(s, shift) * mods[i]) * a);
        out = (out << 8) | (c + div255(ia * channel(d, shift)));
    }
    return out;
}

uint32_t copyPixelModulated(uint32_t s, Modulation m) {
    return (div255(channel(s, 24) * m.a) << 24) | (div255(channel(s, 16) * m.r) << 16) |
           (div255(channel(s, 8) * m.g) << 8) | div255(channel(s, 0) * m.b);
}

#if defined(__SSE2__)

// Four pixels are handled at a time, widened to 16 bits a channel (B G R A per pixel).
inline __m128i div255x8(__m128i x) {
    // The high half of the product is already a shift by 16, so 7 more make the 23 of div255.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

inline __m128i alphaOfEach(__m128i wide) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}

// 255 in each pixel's alpha lane.
inline __m128i alphaLanes() {
    return _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
}

inline __m128i all255() {
    return _mm_set1_epi16(0xFF);
}

inline __m128i blendHalf(__m128i s, __m128i d) {
    const __m128i a = alphaOfEach(s);
    // For a byte, XOR with 255 is 255 - a. The OR forces the alpha lane's factor to 255, matching
    // the 255 * a term in blendPixel.
    const __m128i fs = _mm_or_si128(a, alphaLanes()), fd = _mm_xor_si128(a, all255());
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, fs), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, fd), 8));
}

inline __m128i blend4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i mixed =
        _mm_packus_epi16(blendHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                         blendHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    const __m128i alpha = _mm_srli_epi32(s, 24);
    // These masks stand in for blendPixel's two early exits, pixel by pixel, when a group mixes
    // clear, solid and soft pixels.
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i kept = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
    return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, kept));
}

inline __m128i blendModulatedHalf(__m128i s, __m128i d, __m128i mod) {
    const __m128i tinted = div255x8(_mm_mullo_epi16(s, mod));
    const __m128i a = alphaOfEach(tinted);
    // The alpha lane is multiplied by 255 and divided again, so it passes through unchanged.
    const __m128i premultiplied = div255x8(_mm_mullo_epi16(tinted, _mm_or_si128(a, alphaLanes())));
    return _mm_add_epi16(premultiplied, div255x8(_mm_mullo_epi16(d, _mm_xor_si128(a, all255()))));
}

inline __m128i modulationLanes(Modulation m) {
    // The arguments run from the highest lane down, which puts blue lowest, as in the widened
    // pixels.
    return _mm_set_epi16(m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b);
}

#endif

}  // namespace

void copyRow(uint32_t* dst, const uint32_t* src, int count) {
    // A negative count cast to size_t would become a huge length. The rows must not overlap.
    if (count > 0) std::memcpy(dst, src, static_cast<size_t>(count) * 4);
}

void copyRowModulated(uint32_t* dst, const uint32_t* src, int count, Modulation mod) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i m = modulationLanes(mod), zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), m));
        const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), m));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) dst[i] = copyPixelModulated(src[i], mod);
}

void blendRow(uint32_t* dst, const uint32_t* src, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(static_cast<int>(0xFF000000));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_and_si128(s, opaque);
        // Soft edges are mostly runs of clear or solid pixels: those need no arithmetic.
        const int solid = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque));
        if (solid == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(out, blend4(s, _mm_loadu_si128(out)));
    }
#endif
    for (; i < count; ++i) dst[i] = blendPixel(dst[i], src[i]);
}

void blendRowModulated(uint32_t* dst, const uint32_t* src, int count, Modulation mod) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i m = modulationLanes(mod), zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // A clear source pixel leaves the destination as it is whatever the tint.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), zero)) == 0xFFFF)
            continue;
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(out);
        const __m128i lo =
            blendModulatedHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), m);
        const __m128i hi =
            blendModulatedHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), m);
        _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
    }
#endif
    // No clear-pixel test is needed here: at alpha 0 the formula gives back the destination
    // exactly, since div255(255 * d) is d.
    for (; i < count; ++i) dst[i] = blendPixelModulated(dst[i], src[i], mod);
}

}  // namespace platform
