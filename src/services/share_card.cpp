/*
 * Lays out a finished game's picture as a detached node tree, from facts passed in by value of the
 * game and a canvas size. buildShareCard picks one of two palettes, then places title, mode,
 * board, score panel and footer from the top down, each position worked out from the one above.
 * The small helpers add a node and give it an image or a text. TakeShot renders the result and
 * then lets the tree go.
 */
#include "services/share_card.h"

#include <algorithm>

#include "localization/composite_format.h"
#include "localization/lumo_localization.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Norvane::Plus {

using platform::Color;
using platform::Node;
using platform::Vec2;

namespace {

// The first four members are sprite names, the rest text colours. Both palettes are filled by
// position, so a new member must go in the same place in each.
struct Palette {
    const char* background;
    const char* panel;
    const char* board;
    const char* slot;
    Color title, text, soft, gold;
};
const Palette kDark{"bg_dark",    "panel_dark", "board_panel_dark",     "cell_empty_dark",
                    {1, 1, 1, 1}, {1, 1, 1, 1}, {0.69f, 0.75f, 1.f, 1}, {1.f, 0.85f, 0.48f, 1}};
const Palette kLight{"bg_light",
                     "panel_light",
                     "board_panel_light",
                     "cell_empty_light",
                     {0.14f, 0.19f, 0.37f, 1},
                     {0.14f, 0.19f, 0.37f, 1},
                     {0.29f, 0.35f, 0.54f, 1},
                     {0.70f, 0.42f, 0.f, 1}};

std::string localized(const std::string& key) {
    return VantorEngine::Localization::LumoLocalization::GetValueOf(key);
}

// The parent owns the new node; the returned pointer is only for further set-up and is valid while
// the tree lives.
Node* add(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
    auto made = std::make_unique<Node>(name);
    made->rect().anchoredPosition = pos;
    made->rect().sizeDelta = size;
    return parent.addChild(std::move(made));
}

void image(Node& node, const std::string& sprite, Color color = {}, bool sliced = false) {
    auto* i = node.addComponent<platform::Image>();
    i->sprite = sprite;
    i->color = color;
    if (sliced) i->type = platform::Image::Type::Sliced;
}

void text(Node& node, const std::string& value, float size, Color color, bool bold) {
    auto* t = node.addComponent<platform::Text>();
    t->text = value;
    t->fontSize = size;
    t->color = color;
    t->bold = bold;
}

}  // namespace

std::unique_ptr<Node> buildShareCard(const ShareCardFacts& f, Vec2 canvasSize) {
    const Palette& p = f.darkTheme ? kDark : kLight;
    auto root = std::make_unique<Node>("ShareCardRoot");
    root->rect().sizeDelta = canvasSize;
    // Must stay the first child of the root, because TakeShot draws children().front(). Anchors
    // from 0 to 1 with no extra size stretch it over the whole canvas.
    Node* card = add(*root, "ShareCard", {}, {});
    card->rect().anchorMin = {0.f, 0.f};
    card->rect().anchorMax = {1.f, 1.f};
    Node* bg = add(*card, "Background", {}, {});
    bg->rect().anchorMin = {0.f, 0.f};
    bg->rect().anchorMax = {1.f, 1.f};
    image(*bg, p.background);

    // The card's column is the reference width; a taller screen only adds room above and below.
    const float top = std::min(canvasSize.y * 0.5f, 640.f);
    text(*add(*card, "Title", {0.f, top - 90.f}, {640.f, 90.f}), "Kestrune", 64.f, p.title, true);
    text(*add(*card, "Mode", {0.f, top - 160.f}, {640.f, 50.f}), localized(f.modeKey), 36.f, p.soft,
         true);

    // The final board, a little smaller than in play, on its own frame.
    const float boardSide = 560.f;
    // One factor scales offsets and cell sizes alike, which keeps the spacing of play. A 630 board
    // gives 560 / 630, about 0.89, so a 60 unit cell becomes about 53. The larger side of
    // boardSize must be above zero, as it is the divisor.
    const float k = boardSide / std::max(f.boardSize.x, f.boardSize.y);
    // On a canvas at least 1280 high, top is 640 and the board sits at 640 - 190 - 280 - 20 = 150.
    // That makes below -170, the panel -280 and the date line -430. Changing one offset here moves
    // everything under the board.
    const Vec2 boardAt{0.f, top - 190.f - boardSide * 0.5f - 20.f};
    Node* frame =
        add(*card, "Board", boardAt, {boardSide + 40.f * k + 20.f, boardSide + 40.f * k + 20.f});
    image(*frame, p.board, {}, true);
    // The empty slots first, as the play screen draws them under its cells.
    for (const ShareCardFacts::Cell& c : f.cells)
        image(*add(*card, "Slot", boardAt + c.offset * k, {f.cellSize * k, f.cellSize * k}),
              p.slot);
    // A second pass, so that every cell comes after all the slots in the child order.
    for (const ShareCardFacts::Cell& c : f.cells)
        image(*add(*card, "Cell", boardAt + c.offset * k, {f.cellSize * k, f.cellSize * k}),
              c.sprite, c.color);

    const float below = boardAt.y - boardSide * 0.5f - 40.f;
    Node* panel = add(*card, "Panel", {0.f, below - 110.f}, {620.f, 230.f});
    image(*panel, p.panel, {}, true);
    text(*add(*panel, "ScoreLabel", {0.f, 70.f}, {520.f, 40.f}), localized("TxtScore"), 30.f,
         p.soft, false);
    text(*add(*panel, "Score", {0.f, 10.f}, {520.f, 90.f}), std::to_string(f.score), 76.f, p.text,
         true);
    // The best passed in may not include this game yet: with a best of 900 and a score of 1200 the
    // card shows 1200.
    const std::string best = VantorEngine::Localization::compositeFormat(
        localized("TxtBestNum"), {std::to_string(std::max(f.best, f.score))});
    text(*add(*panel, "Best", {0.f, -55.f}, {520.f, 44.f}), best, 32.f, p.gold, true);
    std::string footer = f.date;
    if (!f.dealCode.empty()) footer += "  ·  " + f.dealCode;
    text(*add(*card, "Date", {0.f, below - 260.f}, {620.f, 40.f}), footer, 28.f, p.soft, false);
    return root;
}

}  // namespace Norvane::Plus
