#!/usr/bin/env python3
"""Writes the board templates of the play screen into data/Board/.

Square: the 10 x 10 grid. Hexagon: the 61 cells of a hexagon of side 5 in axial addressing
(each row drawn half a cell to the right of the one above), rows and columns 0 to 8 of the
11 x 11 index space; its lines are the rows and the two slanted families, written as the
board's line lists. Side 5 rather than 6: played by a bot that packs its pieces, games on it
last about as long as on the square board (side 6 lasted four times as long), and its cells
are 70 units apart instead of 60, easier to aim at on a phone.
Run from the repository root: tools/board_templates.py
"""

import json
import math
import pathlib

OUT = pathlib.Path("data/Board")
BOARD_POS = [0, 65]


def write(name, tree):
    text = json.dumps(tree, indent=1, ensure_ascii=False) + "\n"
    (OUT / name).write_text(text)


def slot(name, pos, size, shape):
    image = {"type": "Image", "sprite": "cell_empty_dark", "color": "#FFFFFF", "raycast": False}
    if shape:
        image["shape"] = shape
    return {"name": name, "rect": {"pos": pos, "size": size},
            "components": [image, {"type": "ThemeSpriteSwap",
                                   "ThemeSprites": ["cell_empty_dark", "cell_empty_light"]}]}


def cell(name, pos, size, collider, shape):
    image = {"type": "Image", "sprite": "cell_empty", "color": "#141C4700", "raycast": False}
    box = {"type": "BoxCollider2D", "size": collider}
    if shape:
        image["shape"] = shape
        box["shape"] = shape
    return {"name": name, "rect": {"pos": pos, "size": size}, "components": [image, box]}


def r2(v):
    return round(v, 2)


def square():
    pitch, size = 63, 60
    slots, cells = [], []
    for r in range(10):
        for c in range(10):
            pos = [-283.5 + pitch * c, 283.5 - pitch * r]
            slots.append(slot(f"Slot_{r}_{c}", pos, [size, size], None))
            cells.append(cell(f"Block_{r}_{c}", pos, [size, size], [pitch, pitch], None))
    write("SquareSlots.json", {"name": "BoardSlots",
                               "rect": {"pos": BOARD_POS, "size": [630, 630]},
                               "children": slots})
    write("SquareCells.json", {"name": "Board", "rect": {"pos": BOARD_POS, "size": [630, 630]},
                               "components": [{"type": "BlockManager", "blockColor": "#141C4700"}],
                               "children": cells})


def hexagon():
    side, centre = 5, 4
    last = 2 * centre                   # the last row and column
    pitch = 70.0                        # centre to centre along a row
    row_pitch = pitch * math.sqrt(3) / 2
    width = 67.0                        # flat to flat, leaving a gap like the square board's
    height = width * 2 / math.sqrt(3)   # point to point
    collider = [pitch, r2(pitch * 2 / math.sqrt(3))]
    slots, cells = [], []
    for r in range(last + 1):
        for c in range(last + 1):
            if abs((r - centre) + (c - centre)) > side - 1:
                continue
            pos = [r2((c - centre + (r - centre) / 2) * pitch), r2((centre - r) * row_pitch)]
            size = [width, r2(height)]
            slots.append(slot(f"Slot_{r}_{c}", pos, size, "hexagon"))
            cells.append(cell(f"Block_{r}_{c}", pos, size, collider, "hexagon"))
    # Down-right: the column stays, the row grows. Down-left: row + column stays.
    down_right = [{"RowStartIndex": max(0, centre - c), "AddtoRow": 1, "columnStartIndex": c,
                   "AddtoColumn": 0, "rowLastElement": min(last, 3 * centre - c),
                   "columnLastElement": c} for c in range(last + 1)]
    down_left = []
    for s in range(centre, 3 * centre + 1):
        row = max(0, s - last)
        down_left.append({"RowStartIndex": row, "AddtoRow": 1, "columnStartIndex": s - row,
                          "AddtoColumn": -1, "rowLastElement": min(last, s),
                          "columnLastElement": last})
    span = [r2((last + 1) * pitch), r2(last * row_pitch + height)]
    write("HexSlots.json", {"name": "BoardSlots", "rect": {"pos": BOARD_POS, "size": span},
                            "children": slots})
    write("HexCells.json", {"name": "Board", "rect": {"pos": BOARD_POS, "size": span},
                            "components": [{"type": "BlockManager", "blockColor": "#141C4700",
                                            "catalogue": "Board/HexPieces",
                                            "column1List": down_right,
                                            "column2List": down_left}],
                            "children": cells})


if __name__ == "__main__":
    square()
    hexagon()
