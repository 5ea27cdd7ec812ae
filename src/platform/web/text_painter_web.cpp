// The browser's text painter: Canvas 2D shapes and draws every script (bidi, joining,
// conjuncts, font fallback) and Intl.Segmenter finds where lines may break; the fitting rules
// (wrap, shrink, ellipsis) are ours, the same as on the desktop.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/gfx/text_painter.h"

// The browser side lives in text_painter.js.
extern "C" {
// Measures one line: advance width, ink left/right/ascent/descent, font ascent/descent.
void kestrune_text_measure(const char* text, const char* font, int rtl, double* out);
// Byte offsets where a line may break (every grapheme boundary when chars); returns the count.
int kestrune_text_breaks(const char* text, const char* lang, int chars, int* out, int cap);
// Draws the lines (joined by newlines) at their left edges and baselines (x, y pairs) and
// copies the coverage into out (w * h bytes).
void kestrune_text_paint(const char* joined, const char* font, int rtl, const double* xy, int w,
                         int h, unsigned char* out);
}

namespace platform {
namespace {

constexpr float kDefaultSizePx = 32.0f;
constexpr float kMaxSizePx = 1024.0f;
constexpr int kMaxRasterSidePx = 8192;
constexpr const char* kEllipsis = "\xE2\x80\xA6";

float sanitizedSizePx(float sizePx) {
    if (!std::isfinite(sizePx) || sizePx < 1.0f) return kDefaultSizePx;
    return std::min(sizePx, kMaxSizePx);
}

// The code point starting at s[i], and the index after it (a bad byte reads as U+FFFD).
uint32_t decodeAt(const std::string& s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// A paragraph reads right to left when its first strong letter is Hebrew or Arabic.
bool startsRightToLeft(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const uint32_t cp = decodeAt(s, i);
        if ((cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) ||
            (cp >= 0xFE70 && cp <= 0xFEFF))
            return true;
        if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || cp >= 0x00C0) return false;
    }
    return false;
}

// Replaces malformed UTF-8 with U+FFFD so the browser and our offsets agree.
std::string validUtf8(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    bool bad = false;
    for (size_t i = 0; i < s.size();) {
        const size_t start = i;
        const uint32_t cp = decodeAt(s, i);
        if (cp == 0xFFFD && s.compare(start, 3, "\xEF\xBF\xBD") != 0) {
            bad = true;
            out += "\xEF\xBF\xBD";
        } else {
            out.append(s, start, i - start);
        }
    }
    if (bad) logWarning("text painter: text is not valid UTF-8; bad bytes are drawn as U+FFFD");
    return out;
}

std::string cssFont(const TextStyle& style, double px) {
    std::string lang = style.language;
    std::transform(lang.begin(), lang.end(), lang.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string families = "\"" + style.family + "\"";
    // Han characters take the face of the UI language, as on the desktop.
    if (lang.rfind("ja", 0) == 0) families += ", \"Noto Sans CJK JP\"";
    if (lang.rfind("ko", 0) == 0) families += ", \"Noto Sans CJK KR\"";
    if (lang.rfind("zh-tw", 0) == 0 || lang.rfind("zh-hk", 0) == 0)
        families += ", \"Noto Sans CJK TC\"";
    if (lang.rfind("zh", 0) == 0) families += ", \"Noto Sans CJK SC\"";
    char size[32];
    std::snprintf(size, sizeof size, "%.2fpx ", px);
    return std::string(style.bold ? "bold " : "") + size + families + ", sans-serif";
}

struct LineBox {
    std::string text;
    double width = 0, inkLeft = 0, inkRight = 0, inkAscent = 0, inkDescent = 0;
    double fontAscent = 0, fontDescent = 0;
};

LineBox measureLine(const std::string& text, const std::string& font, bool rtl) {
    double m[7] = {};
    kestrune_text_measure(text.c_str(), font.c_str(), rtl ? 1 : 0, m);
    return {text, m[0], m[1], m[2], m[3], m[4], m[5], m[6]};
}

std::vector<int> breaksOf(const std::string& text, const std::string& lang, bool chars) {
    std::vector<int> out(text.size() + 1);
    const int n = kestrune_text_breaks(text.c_str(), lang.c_str(), chars ? 1 : 0, out.data(),
                                       static_cast<int>(out.size()));
    out.resize(static_cast<size_t>(std::max(0, n)));
    return out;
}

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Text laid out into lines at one size, with the rectangle the raster covers.
struct Layout {
    std::vector<LineBox> lines;
    std::vector<double> lineX;  // left edge of each line's advance box
    double lineHeight = 0, ascent = 0;
    int x0 = 0, y0 = 0, width = 0, height = 0;  // covered rectangle, relative to the box
    bool brokeInsideWord = false;
    std::string font;
    bool rtl = false;
};

class WebTextFitter {
  public:
    WebTextFitter(const std::string& text, const TextStyle& style)
        : text_(validUtf8(text)),
          style_(style),
          boxWidthPx_(std::max(0, style.boxWidthPx)),
          boxHeightPx_(std::max(0, style.boxHeightPx)),
          wrapping_(boxWidthPx_ > 0 && style.wrap),
          rtl_(startsRightToLeft(text_)) {}

    bool empty() const { return text_.empty(); }

    Layout fit() {
        const double sizePx = sanitizedSizePx(style_.sizePx);
        Layout layout = lay(sizePx);
        if (style_.shrinkToFit && !fits(layout)) {
            const double widthRatio =
                !wrapping_ && layout.width > 0 ? 1.0 * boxWidthPx_ / layout.width : 0.0;
            shrinkToFit(widthRatio, [&](double scale) {
                layout = lay(sizePx * scale);
                return fits(layout);
            });
        }
        if (!fits(layout)) ellipsize(layout);
        return layout;
    }

  private:
    bool fits(const Layout& l) const {
        if (!wrapping_) return boxWidthPx_ == 0 || l.width <= boxWidthPx_;
        if (boxHeightPx_ > 0 && l.height > boxHeightPx_) return false;
        return !l.brokeInsideWord;
    }

    Layout lay(double px) {
        Layout l;
        l.font = cssFont(style_, px);
        l.rtl = rtl_;
        size_t start = 0;
        while (start <= text_.size()) {
            size_t end = text_.find('\n', start);
            if (end == std::string::npos) end = text_.size();
            const std::string paragraph = text_.substr(start, end - start);
            if (wrapping_)
                wrapParagraph(paragraph, l);
            else
                l.lines.push_back(measureLine(paragraph, l.font, rtl_));
            start = end + 1;
        }
        place(l);
        return l;
    }

    void wrapParagraph(const std::string& paragraph, Layout& l) {
        std::vector<int> breaks = breaksOf(paragraph, style_.language, false);
        breaks.push_back(static_cast<int>(paragraph.size()));
        size_t lineStart = 0;
        size_t b = 0;
        const size_t firstLine = l.lines.size();
        // An empty paragraph still takes a line.
        while (lineStart < paragraph.size() || l.lines.size() == firstLine) {
            // The longest run of pieces from lineStart that fits the box.
            size_t best = lineStart;
            LineBox bestBox;
            for (; b < breaks.size(); ++b) {
                const auto at = static_cast<size_t>(breaks[b]);
                if (at <= lineStart) continue;
                LineBox box =
                    measureLine(trimmed(paragraph.substr(lineStart, at - lineStart)), l.font, rtl_);
                if (box.width > boxWidthPx_ && best > lineStart) break;
                best = at;
                bestBox = box;
                if (box.width > boxWidthPx_) break;
            }
            if (best == lineStart) {
                l.lines.push_back(measureLine("", l.font, rtl_));
                break;
            }
            if (bestBox.width > boxWidthPx_) {
                // One word wider than the box: cut it between characters.
                const std::string word = paragraph.substr(lineStart, best - lineStart);
                std::vector<int> cuts = breaksOf(word, style_.language, true);
                size_t cut = 0;
                for (int c : cuts) {
                    LineBox box = measureLine(word.substr(0, static_cast<size_t>(c)), l.font, rtl_);
                    if (box.width > boxWidthPx_ && cut > 0) break;
                    cut = static_cast<size_t>(c);
                    bestBox = box;
                }
                if (cut > 0) {
                    best = lineStart + cut;
                    l.brokeInsideWord = true;
                }
            }
            l.lines.push_back(bestBox);
            lineStart = best;
            while (b < breaks.size() && static_cast<size_t>(breaks[b]) <= lineStart) ++b;
        }
    }

    // Line positions in the box, and the covered rectangle (logical and ink extents together).
    void place(Layout& l) const {
        double ascent = 0, descent = 0;
        for (const auto& line : l.lines) {
            ascent = std::max(ascent, line.fontAscent);
            descent = std::max(descent, line.fontDescent);
        }
        l.ascent = ascent;
        l.lineHeight = ascent + descent;
        double maxWidth = 0;
        for (const auto& line : l.lines) maxWidth = std::max(maxWidth, line.width);
        const double boxW = wrapping_ ? boxWidthPx_ : maxWidth;
        // Left and Right are start and end: a right-to-left paragraph mirrors them.
        TextAlign align = style_.align;
        if (rtl_ && align != TextAlign::Center)
            align = align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
        double x0 = 0, x1 = boxW, y0 = 0, y1 = l.lineHeight * l.lines.size();
        l.lineX.clear();
        for (size_t i = 0; i < l.lines.size(); ++i) {
            const auto& line = l.lines[i];
            const double x = align == TextAlign::Left    ? 0
                             : align == TextAlign::Right ? boxW - line.width
                                                         : (boxW - line.width) / 2;
            l.lineX.push_back(x);
            const double baseline = ascent + l.lineHeight * i;
            if (line.inkLeft + line.inkRight > 0) {
                x0 = std::min(x0, x - line.inkLeft);
                x1 = std::max(x1, x + line.inkRight);
                y0 = std::min(y0, baseline - line.inkAscent);
                y1 = std::max(y1, baseline + line.inkDescent);
            }
        }
        if (wrapping_) {
            x0 = 0;
            x1 = boxWidthPx_;
        }
        l.x0 = static_cast<int>(std::floor(x0));
        l.y0 = static_cast<int>(std::floor(y0));
        l.width = static_cast<int>(std::ceil(x1)) - l.x0;
        l.height = static_cast<int>(std::ceil(y1)) - l.y0;
    }

    // The last resort once shrinking is over: cut with an ellipsis at the box.
    void ellipsize(Layout& l) const {
        if (!wrapping_ && boxWidthPx_ > 0) {
            for (auto& line : l.lines) line = shortened(line.text, l.font);
        } else if (wrapping_ && boxHeightPx_ > 0 && l.lineHeight > 0) {
            const auto keep =
                static_cast<size_t>(std::max(1.0, std::floor(boxHeightPx_ / l.lineHeight)));
            if (l.lines.size() > keep) {
                l.lines.resize(keep);
                l.lines.back() = shortened(l.lines.back().text + kEllipsis, l.font);
            }
        }
        place(l);
    }

    // The line cut at grapheme boundaries with an ellipsis until it fits the box width.
    LineBox shortened(const std::string& text, const std::string& font) const {
        LineBox whole = measureLine(text, font, rtl_);
        if (whole.width <= boxWidthPx_) return whole;
        std::vector<int> cuts = breaksOf(text, style_.language, true);
        LineBox best = measureLine(kEllipsis, font, rtl_);
        for (int c : cuts) {
            LineBox box = measureLine(trimmed(text.substr(0, static_cast<size_t>(c))) + kEllipsis,
                                      font, rtl_);
            if (box.width > boxWidthPx_) break;
            best = box;
        }
        return best;
    }

    std::string text_;
    TextStyle style_;
    int boxWidthPx_;
    int boxHeightPx_;
    bool wrapping_;
    bool rtl_;
};

}  // namespace

// The browser picks its fonts for any size at no cost: a scale is simply a larger size.
static TextStyle unscaled(const TextStyle& style) {
    const float s = usableTextScale(style.scale);
    if (s == 1.f) return style;
    TextStyle sized = style;
    sized.sizePx *= s;
    sized.boxWidthPx = static_cast<int>(std::lround(sized.boxWidthPx * s));
    sized.boxHeightPx = static_cast<int>(std::lround(sized.boxHeightPx * s));
    sized.scale = 1.f;
    return sized;
}

Raster paintText(std::string_view utf8, const TextStyle& givenStyle) {
    const TextStyle style = unscaled(givenStyle);
    WebTextFitter fitter{std::string(utf8), style};
    if (fitter.empty()) return {};
    const Layout l = fitter.fit();
    if (l.width <= 0 || l.height <= 0) return {};
    const int w = std::min(l.width, kMaxRasterSidePx), h = std::min(l.height, kMaxRasterSidePx);
    std::string joined;
    std::vector<double> xy;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        if (i) joined += '\n';
        joined += l.lines[i].text;
        xy.push_back(l.lineX[i] - l.x0);
        xy.push_back(l.ascent + l.lineHeight * i - l.y0);
    }
    std::vector<unsigned char> coverage(static_cast<size_t>(w) * h);
    kestrune_text_paint(joined.c_str(), l.font.c_str(), l.rtl ? 1 : 0, xy.data(), w, h,
                        coverage.data());
    Raster raster;
    raster.width = w;
    raster.height = h;
    raster.pixels.resize(coverage.size());
    const uint32_t rgb = style.argb & 0x00FFFFFFu;
    const uint32_t alpha = style.argb >> 24;
    for (size_t p = 0; p < coverage.size(); ++p)
        raster.pixels[p] = ((coverage[p] * alpha / 255) << 24) | rgb;
    return raster;
}

TextMetrics measureText(std::string_view utf8, const TextStyle& style) {
    WebTextFitter fitter{std::string(utf8), unscaled(style)};
    if (fitter.empty()) return {};
    const Layout l = fitter.fit();
    return {std::min(l.width, kMaxRasterSidePx), std::min(l.height, kMaxRasterSidePx)};
}

// The browser falls back through the device's fonts and does not say where it did: every
// glyph counts as known.
int countUnknownGlyphs(std::string_view, const TextStyle&) {
    return 0;
}

// The browser does not say which face drew a glyph: the requested family stands for all.
std::vector<std::string> fontFamiliesUsed(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return {};
    return {style.family};
}

// The browser keeps its own fonts; there is nothing of ours to let go of.
void releaseTextFonts() {}

}  // namespace platform
