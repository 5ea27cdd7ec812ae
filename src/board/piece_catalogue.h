#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/block_shape_details.h"

namespace Norvane::Kestrune {

// One entry of the piece catalogue: its name, draw weight, cells as offsets from its anchor,
// and the node tree a piece of it is built from.
struct PieceTemplate {
    std::string name;
    int weight = 0;
    std::vector<BlockShapeDetails> cells;
    nlohmann::json tree;
};

// How the piece trees are laid out (all in the catalogue's "layout" object).
struct PieceLayout {
    float cellPitch = 72.f;        // distance between cell centres in the held piece
    float cellSize = 68.f;         // side of one cell image
    float trayScale = 0.75f;       // the cell container's scale while the piece rests in the tray
    float liftAboveFinger = 45.f;  // gap between the finger and the held piece's lower edge
    std::string cellSprite = "cell01";
    // Hexagonal pieces ("grid": "hexagon") lie in axial addressing: each row half a cell right
    // of the one above and a hexagon's three quarters below it. Their cells are cellSize wide
    // and cellHeight tall.
    bool hexagonal = false;
    float cellHeight = 68.f;
};

// Reads the catalogue data: {"layout": {...}, "pieces": [{"name", "weight", "cells": [[r, c]...],
// "anchor": [r, c]}]}, cells in the piece's own grid (row down, column right) and the anchor one
// of them; layout.grid "hexagon" reads the grid as axial addresses. An entry that cannot be used is
// logged with `file` and skipped; the others stay.
std::vector<PieceTemplate> readPieceCatalogue(const nlohmann::json& data, const std::string& file);

// The node tree of one piece: a root with its Block component, the cell container
// "blocksContainer" holding the cell images and the reference point "ColliderObject" at the
// anchor's centre. The container is placed so that the piece is centred in its tray slot and,
// once held, shows above the finger.
nlohmann::json buildPieceTree(const PieceLayout& layout, const std::string& name, int weight,
                              int blockID, const std::vector<std::pair<int, int>>& gridCells,
                              std::pair<int, int> anchor);

}  // namespace Norvane::Kestrune
