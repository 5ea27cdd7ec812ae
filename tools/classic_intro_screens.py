#!/usr/bin/env python3
"""Writes the classic introduction's three screen templates into data/UIScreens.

Each is a dialog panel: a title, a small picture of the idea built from cell sprites, one or two
lines and its buttons, laid out from the panel's height. Run from the repository's top folder.
"""
import json

MAIN = ["#FFFFFF", "#23305E"]
SOFT = ["#C5CFF5", "#4A5A8A"]
PITCH = 60


def text(name, pos, size, key, fs, bold, colors, wrap=True):
    return {"name": name, "rect": {"pos": pos, "size": size},
            "components": [{"type": "Text", "text": "", "fontSize": fs, "color": colors[0], "bold": bold,
                            "align": "center", "wrap": wrap},
                           {"type": "LocalizedString", "key": key},
                           {"type": "ThemeTextHandler", "ThemeColors": colors}]}


def image(name, pos, size, sprite, color="#FFFFFF", extra=None):
    return {"name": name, "rect": {"pos": pos, "size": size},
            "components": [{"type": "Image", "sprite": sprite, "color": color, "raycast": False}] + (extra or [])}


def button(name, x, size, sprite, handler, key):
    return {"name": name, "rect": {"pos": [x, 0], "size": size},
            "components": [{"type": "Image", "sprite": sprite, "raycast": True},
                           {"type": "Button", "onClick": handler}],
            "children": [text("Label", [0, 4], [size[0] - 36, size[1] - 24], key, 36, True,
                              ["#FFFFFF", "#FFFFFF"], wrap=False)]}


def slot(pos):
    return image("Slot", pos, [56, 56], "cell_empty", "#FFFFFF",
                 [{"type": "ThemeSpriteSwap", "ThemeSprites": ["cell_empty_dark", "cell_empty_light"]}])


def cell(pos, sprite):
    return image("Cell", pos, [56, 56], sprite)


def row_x(i, n=7):
    return (i - (n - 1) / 2) * PITCH


def picture_drop():
    """A row with a gap and the piece that fills it, hovering above with an arrow."""
    kids = []
    filled = {0: "cell05", 1: "cell05", 2: "cell07", 5: "cell03", 6: "cell03"}
    for i in range(7):
        kids.append(slot([row_x(i), -40]))
        if i in filled:
            kids.append(cell([row_x(i), -40], filled[i]))
    for i in (3, 4):
        kids.append(cell([row_x(i), 92], "cell01"))
    kids.append(image("Arrow", [PITCH * 0.5, 30], [44, 44], "icon_arrow_down", "#FFD45C"))
    return {"name": "Picture", "rect": {"pos": [0, 0], "size": [440, 200]}, "children": kids}


def picture_clear():
    """A full row caught in the moment it clears, with glints over it."""
    kids = []
    colors = ["cell08", "cell08", "cell06", "cell06", "cell10", "cell10", "cell02"]
    for i in range(7):
        kids.append(slot([row_x(i), 0]))
        kids.append(cell([row_x(i), 0], colors[i]))
    kids.append(image("Flash", [0, 0], [440, 76], "help_line_marker"))
    for x, y, s in [(-150, 58, 40), (-30, -52, 30), (95, 62, 44), (180, -40, 28), (-200, -38, 26)]:
        kids.append(image("Glint", [x, y], [s, s], "particle_star", "#FFE9A6"))
    return {"name": "Picture", "rect": {"pos": [0, 0], "size": [440, 160]}, "children": kids}


def picture_done():
    kids = [image("Trophy", [0, 0], [150, 150], "icon_trophy", "#FFC94D",
                  [{"type": "ThemeSpriteHandler", "ThemeColors": ["#FFC94D", "#D99A1E"]}])]
    for x, y, s in [(-120, 50, 40), (115, 60, 34), (-95, -55, 26), (125, -40, 30)]:
        kids.append(image("Glint", [x, y], [s, s], "particle_star", "#FFE9A6"))
    return {"name": "Picture", "rect": {"pos": [0, 0], "size": [300, 180]}, "children": kids}


def screen(name, title_key, lines, picture, buttons, close):
    height = 570 + 84 * len(lines)
    top = height / 2
    picture["rect"]["pos"] = [0, top - 246]
    kids = [text("Title", [0, top - 74], [540, 104], title_key, 50, True, MAIN), picture]
    y = top - 380
    for key in lines:
        kids.append(text("Line", [0, y], [560, 84], key, 32, False, SOFT))
        y -= 84
    for b in buttons:
        b["rect"]["pos"][1] = -top + 82
    kids += buttons
    if close:
        kids.append({"name": "BtnX", "rect": {"pos": [262, top - 28], "size": [76, 76]},
                     "components": [{"type": "Image", "sprite": "badge_circle", "raycast": True},
                                    {"type": "Button", "onClick": "OnCloseButtonPressed"}],
                     "children": [image("Icon", [0, 3], [42.56, 42.56], "icon_close")]})
    return {"name": name, "rect": {"anchor": "stretch"},
            "components": [{"type": "IntroAndHelpScreen"},
                           {"type": "WindowTransition", "BackLay": "Dim", "WindowContent": "Panel"}],
            "children": [
                {"name": "Dim", "rect": {"pos": [0, 0], "size": [0, 0], "anchor": "stretch"},
                 "components": [{"type": "Image", "sprite": "", "color": "#05081ACC", "raycast": True}]},
                {"name": "Panel", "rect": {"pos": [0, 20], "size": [620, height]},
                 "components": [{"type": "Image", "sprite": "panel_dark", "color": "#FFFFFF", "raycast": True,
                                 "imageType": "sliced"},
                                {"type": "ThemeSpriteSwap", "ThemeSprites": ["panel_dark", "panel_light"]}],
                 "children": kids}]}


SCREENS = {
    "HexModeIntroScreen": screen(
        "HexModeIntroScreen", "TxtWelcome", ["TxtHexIntro01", "TxtHexIntro02"], picture_drop(),
        [button("BtnSkip", -140, [240, 100], "button_secondary", "OnClickSkip", "BtnSkip"),
         button("BtnOk", 140, [240, 100], "button_primary", "OnOkClick", "BtnOk")], False),
    "Classic_HelpIntro_2": screen(
        "Classic_HelpIntro_2", "TxtTutorial", ["TxtIntro02"], picture_clear(),
        [button("BtnTutorial", 0, [400, 100], "button_primary", "OnTutorialClick", "BtnStartTutorials")], True),
    "Classic_HelpIntro_3": screen(
        "Classic_HelpIntro_3", "TxtHelp02", ["TxtIntro03"], picture_done(),
        [button("BtnPlay", 0, [360, 100], "button_primary", "OnhelpComplete", "BtnPlay")], False),
}

if __name__ == "__main__":
    for name, tree in SCREENS.items():
        with open(f"data/UIScreens/{name}.json", "w") as out:
            json.dump(tree, out, indent=1, ensure_ascii=False)
            out.write("\n")
