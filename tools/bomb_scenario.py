#!/usr/bin/env python3
"""Writes tests/scenarios/bomb_game_to_explosion.txt by playing a seeded bomb game headless.

The player drops the first tray piece that fits, top-left first, until a bomb explodes; once a
bomb has been counted down it leaves the game (focus lost) and starts again, so the script shows
the countdowns surviving a resume. The script records every command and the bombs after each
move as expectations. Run it again whenever the piece draw or the catalogue changes:

    tools/bomb_scenario.py build/release/kestrune > tests/scenarios/bomb_game_to_explosion.txt
"""
import json
import os
import subprocess
import sys
import tempfile

FLAGS = '{"Classic_playedBefore": 1, "Timer_playedBefore": 1, "Bomb_playedbefore": 1}'
ARGS = ["--seed", "7", "--lang", "English"]  # what run_scenario.sh passes, and the #args line


def main():
    binary = sys.argv[1]
    prefs = os.path.join(tempfile.mkdtemp(), "prefs.json")
    with open(prefs, "w") as f:
        f.write(FLAGS)
    lines = ["#args --lang English", "#prefs-file " + FLAGS,
             "# A bomb game played to its explosion: the first bomb comes after move 5, every",
             "# countdown falls by one a move, leaving and resuming keeps the countdowns as they",
             "# stood, and the explosion shows its banner and then the game-over screen.",
             "# Written by tools/bomb_scenario.py."]

    def start():
        return subprocess.Popen([binary, "--headless", "--prefs", prefs] + ARGS,
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True, bufsize=1)

    game = start()

    def send(command, record=True):
        if record:
            lines.append(command)
        game.stdin.write(command + "\n")
        game.stdin.flush()

    def query(command, record=True):
        send(command, record)
        return json.loads(game.stdout.readline())

    def bombs_text(bombs):
        return json.dumps(bombs, separators=(",", ":"), sort_keys=True)

    send("wait 0.3")  # input opens once the start-up check has run
    send("click OnPlayBombPressed")
    send("wait 0.6")
    shapes = {p["name"]: p["cells"] for p in query("catalogue", False)["pieces"]}
    moves, resumed, before = 0, False, []
    while moves < 300:
        play = query("state", False)["play"]
        if play["banner"]:
            break
        board = play["board"]

        def free(r, c):
            return 0 <= r < 11 and 0 <= c < 11 and board[r][c] == "."

        target = next(((slot, r, c) for slot, name in enumerate(play["tray"]) if name
                       for r in range(10) for c in range(10)
                       if all(free(r + dr, c + dc) for dr, dc in shapes[name])), None)
        if target is None:
            break
        send("drag %d %d %d" % target)
        send("wait 0.8")
        moves += 1
        now = query("state")["play"]
        bombs = now["bombs"]
        if moves <= 5:
            lines.append('#expect "bombs":%s,"deal":"%s","hint":[],"moves":%d'
                         % (bombs_text(bombs), now["deal"], now["moves"]))
        elif bombs != before or now["banner"]:
            lines.append('#expect "bombs":' + bombs_text(bombs))
        counted = any(b["row"] == a["row"] and b["col"] == a["col"] and b["counter"] < a["counter"]
                      for b in bombs for a in before)
        before = bombs
        if not resumed and counted and moves >= 7:
            send("focus lost")
            send("quit")
            game.wait()
            lines.append("#restart")
            game, resumed = start(), True
            send("wait 0.6")
            query("state")
            lines.append('#expect "bombs":' + bombs_text(bombs))
            lines.append('#expect "stack":["GamePlay"]')
        if now["banner"]:
            lines.append('#expect "banner":"The bomb exploded!"')
            break
    send("wait 4")
    query("state")
    lines.append('#expect "reason":"The bomb exploded!"')
    lines.append('#expect "stack":["GamePlay","GameOver"]')
    send("quit")
    game.wait()
    print("\n".join(lines))


if __name__ == "__main__":
    main()
