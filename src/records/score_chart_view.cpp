#include "records/score_chart_view.h"

#include <cmath>
#include <map>

#include "appearance/theme_manager.h"
#include "platform/render/painter.h"
#include "records/score_chart.h"

namespace Norvane::Kestrune {

namespace {
// One texture serves every chart: only the statistics screen shows one, and a chart opened
// again reuses it instead of leaving another behind in the painter.
constexpr const char* kTexture = "records/score_chart";
// What the shared texture holds now, so a second chart does not mistake it for its own.
std::string& textureContent() {
    static std::string key;
    return key;
}
}  // namespace

void ScoreChart::setScores(std::vector<int> scores) {
    scores_ = std::move(scores);
}

void ScoreChart::draw(platform::Painter& painter, float alpha) {
    const platform::Painter::Placement p = painter.place(node());
    const int w = static_cast<int>(std::lround(p.unscaledPx.x));
    const int h = static_cast<int>(std::lround(p.unscaledPx.y));
    if (w < 1 || h < 1) return;
    const bool dark = ThemeManager::currentIsDark();
    std::string key = std::to_string(w) + "x" + std::to_string(h) + (dark ? "d" : "l");
    for (int s : scores_) key += "," + std::to_string(s);
    if (key != textureContent() || !painter.hasRuntimeTexture(kTexture)) {
        painter.setRuntimeTexture(kTexture,
                                  paintScoreChart(scores_, ScoreChartStyle::forTheme(dark), w, h));
        textureContent() = key;
    }
    platform::Color c = color;
    c.a *= alpha;
    painter.drawRuntimeTexture(kTexture, node(), c);
}

}  // namespace Norvane::Kestrune
