#!/usr/bin/env python3
"""Memory of the headless game over a long session of classic play: the resident set (VmRSS)
every 1,000 moves up to MOVES (default 10,000), for one or more builds in turn.

    bench/long_play_memory.py [--moves N] BIN [BIN...]

Each build plays the same seeded games through the headless driver: every move puts the first
piece that fits where it leaves the fewest filled cells, and a game over starts the next game
with Retry (the first game over's card is closed first). A long run must stay flat: nothing
may grow with the moves played.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


class Game:
    def __init__(self, binary, prefs):
        self.proc = subprocess.Popen(
            [binary, "--headless", "--prefs", prefs, "--seed", "7"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def query(self, line, key):
        # Commands that cannot be carried out (a drag that no longer fits, a click on a card
        # that is gone) answer with an error line first; those are skipped.
        self.send(line)
        while True:
            text = self.proc.stdout.readline()
            if not text:
                raise SystemExit("the game ended early")
            answer = json.loads(text)
            if key in answer:
                return answer

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(timeout=30)


def best_move(board, tray, shapes):
    best = None
    for slot, name in enumerate(tray):
        if not name:
            continue
        for row in range(len(board)):
            for col in range(len(board[0])):
                cells = [(row + r, col + c) for r, c in shapes[name]]
                if all(0 <= r < len(board) and 0 <= c < len(board[0]) and board[r][c] == "."
                       for r, c in cells):
                    # Prefer cells next to filled ones: lines fill and clear.
                    touching = sum(1 for r, c in cells for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1))
                                   if 0 <= r + dr < len(board) and 0 <= c + dc < len(board[0])
                                   and board[r + dr][c + dc] == "#")
                    if best is None or touching > best[0]:
                        best = (touching, slot, row, col)
    return best


def play(binary, moves):
    with tempfile.TemporaryDirectory() as work:
        prefs = os.path.join(work, "prefs.json")
        with open(prefs, "w") as f:
            json.dump({"Classic_playedBefore": 1, "Timer_playedBefore": 1, "Bomb_playedbefore": 1}, f)
        game = Game(binary, prefs)
        game.send("wait 0.3")
        game.send("click OnPlayClassicButtonPressed")
        game.send("wait 1")
        shapes = {p["name"]: p["cells"] for p in game.query("catalogue", "pieces")["pieces"]}
        samples = [(0, rss_mb(game.proc.pid))]
        played = games = 0
        while played < moves:
            state = game.query("state", "play")
            play_state = state["play"]
            if state.get("gameover"):
                # Retry, once the first game over's card (if any) is closed.
                game.send("wait 4")
                if game.query("ads", "card")["card"]:
                    game.send("key escape")
                    game.send("wait 1")
                game.send("click OnRetryButtonPressed")
                game.send("wait 1")
                again = game.query("state", "play")
                if again["stack"] != ["GamePlay"] or again.get("gameover"):
                    raise SystemExit(f"{binary}: Retry did not start a game: {again['stack']}")
                games += 1
                continue
            move = best_move(play_state["board"], play_state["tray"], shapes)
            if move is None:
                game.send("wait 1")  # no piece fits: the game over is on its way
                continue
            _, slot, row, col = move
            game.send(f"drag {slot} {row} {col}")
            game.send("frames 20")
            after = game.query("state", "play")["play"]
            if after["tray"] == play_state["tray"] and after["board"] == play_state["board"]:
                raise SystemExit(f"{binary}: drag {slot} {row} {col} placed nothing: {play_state} {after} {state['stack']}")
            played += 1
            if played % 1000 == 0:
                samples.append((played, rss_mb(game.proc.pid)))
        game.close()
        return samples, games


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--moves", type=int, default=10000)
    parser.add_argument("binaries", nargs="+")
    args = parser.parse_args()
    for binary in args.binaries:
        samples, games = play(binary, args.moves)
        line = ", ".join(f"{n}: {mb:.1f}" for n, mb in samples)
        print(f"{binary}: {games} games; RSS MB by moves played: {line}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
