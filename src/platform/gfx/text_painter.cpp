#include "platform/gfx/text_painter.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/gfx/color.h"

namespace platform {
namespace {

constexpr float kDefaultSizePx = 32.0f;
constexpr float kMaxSizePx = 1024.0f;
constexpr int kMaxRasterSidePx = 8192;

// Building a font map reads the font lists (the ~20 ms first layout), so one context built
// on Pango's shared font map serves every call.
PangoContext* sharedContext() {
    static PangoContext* const context = [] {
        PangoContext* created = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        // Grey antialiasing: the raster is blended onto arbitrary backgrounds, so no subpixel
        // colour fringes; unhinted advances keep spacing even at every scale.
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(created, options);
        // The context keeps its own copy of the options, so these can be freed here.
        cairo_font_options_destroy(options);
        return created;
    }();
    return context;
}

// Cairo keeps the last 256 scaled fonts nobody uses for reuse, and each keeps its font file
// open, mapped and partly resident, with the glyphs it drew. Once Pango has let go of the fonts
// of the language before, those are what remains of them (a CJK face: several MB each).
// Cairo has no call to empty that store short of resetting all of its state, so as many
// throwaway scaled fonts of one face are passed through it, oldest out first (0.4 ms).
void flushUnusedScaledFonts() {
    constexpr int kCairoUnusedFontsKept = 256;
    cairo_font_face_t* face =
        cairo_toy_font_face_create("sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    for (int i = 0; i <= kCairoUnusedFontsKept; ++i) {
        // Each size is a scaled font of its own.
        cairo_matrix_t size;
        const double px = 1.0 + i / 1024.0;
        cairo_matrix_init_scale(&size, px, px);
        cairo_scaled_font_destroy(cairo_scaled_font_create(face, &size, &identity, options));
    }
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
}

// Layouts are reference-counted GObjects while font descriptions have a free function of their
// own, so each needs its own deleter.
struct LayoutUnref {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
struct FontDescriptionFree {
    void operator()(PangoFontDescription* desc) const { pango_font_description_free(desc); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutUnref>;
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;

// The length is passed explicitly because a string_view need not end in a zero byte. Pango expects
// valid UTF-8, so the text is repaired here before it reaches a layout.
std::string validUtf8(std::string_view text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        return std::string(text);
    }
    logWarning("text painter: text is not valid UTF-8; bad bytes are drawn as U+FFFD");
    gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(fixed);
    g_free(fixed);
    return out;
}

// NaN and infinity are caught first. NaN compares false with everything, so the range tests alone
// would let it through. Infinity gets the default of 32 rather than the cap, while a finite 5000
// becomes 1024.
float sanitizedSizePx(float sizePx) {
    if (!std::isfinite(sizePx) || sizePx < 1.0f) {
        logWarning("text painter: sizePx " + std::to_string(sizePx) + " is not usable; using " +
                   std::to_string(kDefaultSizePx));
        return kDefaultSizePx;
    }
    if (sizePx > kMaxSizePx) {
        logWarning("text painter: sizePx " + std::to_string(sizePx) + " is capped at " +
                   std::to_string(kMaxSizePx));
        return kMaxSizePx;
    }
    return sizePx;
}

// Pango only trusts the UI language for Han characters when the language lists the Han script
// (Korean does not), so CJK languages name their face after the requested family.
const char* cjkFaceFor(std::string language) {
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Both spellings of a tag end up alike: "zh_TW" becomes "zh-tw" and picks the TC face.
    std::replace(language.begin(), language.end(), '_', '-');
    auto startsWith = [&](const char* prefix) { return language.rfind(prefix, 0) == 0; };
    if (startsWith("ja")) return "Noto Sans CJK JP";
    if (startsWith("ko")) return "Noto Sans CJK KR";
    // The regional Chinese tags must be tested before the bare "zh" below, which matches them too
    // and would give them the SC face.
    if (startsWith("zh-hk")) return "Noto Sans CJK HK";
    if (startsWith("zh-tw") || startsWith("zh-hant") || startsWith("zh-mo")) {
        return "Noto Sans CJK TC";
    }
    if (startsWith("zh")) return "Noto Sans CJK SC";
    return nullptr;
}

PangoAlignment pangoAlignment(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return PANGO_ALIGN_LEFT;
        case TextAlign::Center:
            return PANGO_ALIGN_CENTER;
        case TextAlign::Right:
            return PANGO_ALIGN_RIGHT;
    }
    // Reached only if the enum holds a value other than the three named ones.
    return PANGO_ALIGN_CENTER;
}

// True when a line starts where the line-breaking rules allow no break: the wrap fell back
// to cutting a word between characters.
bool breaksInsideWord(PangoLayout* layout) {
    int attrCount = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &attrCount);
    const char* text = pango_layout_get_text(layout);
    for (GSList* item = pango_layout_get_lines_readonly(layout); item != nullptr;
         item = item->next) {
        const auto* line = static_cast<const PangoLayoutLine*>(item->data);
        // The first line starts at byte 0, which is the start of the text and not a break.
        if (line->start_index <= 0) continue;
        // Lines count in bytes but the break attributes count in characters. After "éa", the next
        // line starts at byte 3, which is character 2.
        const glong offset = g_utf8_pointer_to_offset(text, text + line->start_index);
        if (offset < attrCount && !attrs[offset].is_line_break &&
            !attrs[offset].is_mandatory_break) {
            return true;
        }
    }
    return false;
}

// A layout fitted to the style's box, and the pixel rectangle (layout coordinates) that the
// raster covers.
struct FittedLayout {
    LayoutPtr layout;
    PangoRectangle rect{0, 0, 0, 0};
    // Kept apart from the rectangle because an empty layout still has the height of a line.
    bool emptyText = true;
};

class TextFitter {
  public:
    // Negative sizes count as 0, meaning no limit. Wrapping needs a width, so without one the wrap
    // flag has no effect.
    explicit TextFitter(const TextStyle& style)
        : boxWidthPx_(std::max(0, style.boxWidthPx)),
          boxHeightPx_(std::max(0, style.boxHeightPx)),
          wrapping_(boxWidthPx_ > 0 && style.wrap) {}

    FittedLayout fit(std::string_view utf8, const TextStyle& style) {
        PangoContext* context = sharedContext();
        const std::string language = style.language.empty() ? "en" : style.language;
        pango_context_set_language(context, pango_language_from_string(language.c_str()));

        FittedLayout fitted;
        fitted.layout.reset(pango_layout_new(context));
        PangoLayout* layout = fitted.layout.get();
        const std::string text = validUtf8(utf8);
        fitted.emptyText = text.empty();
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
        pango_layout_set_alignment(layout, pangoAlignment(style.align));
        if (wrapping_) {
            pango_layout_set_width(layout, boxWidthPx_ * PANGO_SCALE);
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        }

        FontDescriptionPtr desc(pango_font_description_new());
        std::string families = style.family;
        if (const char* face = cjkFaceFor(language)) families += std::string(",") + face;
        pango_font_description_set_family(desc.get(), families.c_str());
        pango_font_description_set_weight(desc.get(),
                                          style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        const double sizePx = sanitizedSizePx(style.sizePx);
        auto applySize = [&](double px) {
            pango_font_description_set_absolute_size(desc.get(), px * PANGO_SCALE);
            pango_layout_set_font_description(layout, desc.get());
        };
        applySize(sizePx);

        if (style.shrinkToFit && !fits(layout)) {
            // One line's width follows the size closely: jump near the answer first.
            const int widthPx = wrapping_ ? 0 : coveredRect(layout).width;
            shrinkToFit(widthPx > 0 ? 1.0 * boxWidthPx_ / widthPx : 0.0, [&](double scale) {
                applySize(sizePx * scale);
                return fits(layout);
            });
        }
        if (!fits(layout)) ellipsize(layout);
        fitted.rect = coveredRect(layout);
        return fitted;
    }

  private:
    // Union of ink and logical extents, so accents and marks outside the line box survive;
    // a wrapped layout always spans the box width.
    PangoRectangle coveredRect(PangoLayout* layout) const {
        PangoRectangle ink;
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        PangoRectangle rect = logical;
        // Text made only of spaces has no ink, and merging its empty rectangle could shift the
        // result. With ink from -2 to 102 and a logical width of 100, the union starts at -2 and
        // is 104 wide.
        if (ink.width > 0 && ink.height > 0) {
            const int x0 = std::min(ink.x, logical.x);
            const int y0 = std::min(ink.y, logical.y);
            const int x1 = std::max(ink.x + ink.width, logical.x + logical.width);
            const int y1 = std::max(ink.y + ink.height, logical.y + logical.height);
            rect = {x0, y0, x1 - x0, y1 - y0};
        }
        if (wrapping_) {
            rect.x = 0;
            rect.width = boxWidthPx_;
        }
        return rect;
    }

    // A single line is judged by width alone; its height is not checked. Wrapped text must stay
    // within any height limit and must not cut a word, so one long word can shrink the whole text
    // even where there is height to spare.
    bool fits(PangoLayout* layout) const {
        if (!wrapping_) return boxWidthPx_ == 0 || coveredRect(layout).width <= boxWidthPx_;
        if (boxHeightPx_ > 0 && coveredRect(layout).height > boxHeightPx_) return false;
        return !breaksInsideWord(layout);
    }

    // The last resort once shrinking is over: cut with an ellipsis at the box.
    void ellipsize(PangoLayout* layout) const {
        if (!wrapping_ && boxWidthPx_ > 0) {
            pango_layout_set_width(layout, boxWidthPx_ * PANGO_SCALE);
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        } else if (wrapping_ && boxHeightPx_ > 0) {
            pango_layout_set_height(layout, boxHeightPx_ * PANGO_SCALE);
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        }
    }

    int boxWidthPx_;
    int boxHeightPx_;
    bool wrapping_;
};

FittedLayout fitText(std::string_view utf8, const TextStyle& style) {
    return TextFitter(style).fit(utf8, style);
}

// The layout's covered rectangle once drawn at `scale`, out to whole pixels.
PangoRectangle scaledRect(const PangoRectangle& rect, double scale) {
    if (scale == 1.0) return rect;
    const int x0 = static_cast<int>(std::floor(rect.x * scale));
    const int y0 = static_cast<int>(std::floor(rect.y * scale));
    const int x1 = static_cast<int>(std::ceil((rect.x + rect.width) * scale));
    const int y1 = static_cast<int>(std::ceil((rect.y + rect.height) * scale));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Raster paintText(std::string_view utf8, const TextStyle& style) {
    const FittedLayout fitted = fitText(utf8, style);
    const double scale = usableTextScale(style.scale);
    const PangoRectangle rect = scaledRect(fitted.rect, scale);
    if (fitted.emptyText || rect.width <= 0 || rect.height <= 0) return {};
    int widthPx = rect.width;
    int heightPx = rect.height;
    if (widthPx > kMaxRasterSidePx || heightPx > kMaxRasterSidePx) {
        logWarning("text painter: text of " + std::to_string(widthPx) + "x" +
                   std::to_string(heightPx) + " px is cut to " + std::to_string(kMaxRasterSidePx) +
                   " px a side");
        widthPx = std::min(widthPx, kMaxRasterSidePx);
        heightPx = std::min(heightPx, kMaxRasterSidePx);
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, widthPx, heightPx);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, -rect.x, -rect.y);
    // The context is not told of the scale, so Pango keeps the fonts it chose and Cairo draws
    // their outlines at the scaled size.
    cairo_scale(cr, scale, scale);
    const Rgba color = toRgba(style.argb);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    pango_cairo_show_layout(cr, fitted.layout.get());
    cairo_destroy(cr);
    Raster raster = rasterFromCairo(surface);
    cairo_surface_destroy(surface);
    return raster;
}

TextMetrics measureText(std::string_view utf8, const TextStyle& style) {
    const FittedLayout fitted = fitText(utf8, style);
    if (fitted.emptyText) return {};
    const PangoRectangle rect = scaledRect(fitted.rect, usableTextScale(style.scale));
    return {std::min(rect.width, kMaxRasterSidePx), std::min(rect.height, kMaxRasterSidePx)};
}

int countUnknownGlyphs(std::string_view utf8, const TextStyle& style) {
    const FittedLayout fitted = fitText(utf8, style);
    return pango_layout_get_unknown_glyphs_count(fitted.layout.get());
}

std::vector<std::string> fontFamiliesUsed(std::string_view utf8, const TextStyle& style) {
    const FittedLayout fitted = fitText(utf8, style);
    std::vector<std::string> families;
    PangoLayoutIter* iter = pango_layout_get_iter(fitted.layout.get());
    do {
        const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        // Pango ends each line with a null run. In a do-while loop, continue jumps to the
        // condition, so the iterator still moves on to the next line.
        if (run == nullptr || run->item->analysis.font == nullptr) continue;
        PangoFontDescription* desc = pango_font_describe(run->item->analysis.font);
        const char* family = pango_font_description_get_family(desc);
        if (family != nullptr &&
            std::find(families.begin(), families.end(), family) == families.end()) {
            // The name belongs to the description, so it is copied before that is freed below.
            families.emplace_back(family);
        }
        pango_font_description_free(desc);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return families;
}

void startTextFonts() {
    pango_cairo_font_map_get_default();
}

void releaseTextFonts() {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    if (PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_cache_clear(PANGO_FC_FONT_MAP(map));
    pango_context_changed(sharedContext());
    flushUnusedScaledFonts();
}

}  // namespace platform
