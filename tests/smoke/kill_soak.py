#!/usr/bin/env python3
"""SIGKILL at random moments, run after run, on one prefs file.

Each run starts the headless game on the shared prefs, checks what came back, plays a few
random actions (moves, trash drops, undo, game overs and retries) and is killed while one more
action is in flight. After every kill the prefs must parse, the records must hold every game
recorded before, each once, in rising numbers, and the next start must resume either the
position before the action in flight or the one after it. The position after it is found by a
reference run: the same start and the same lines on a copy of the prefs, not killed (the game
is deterministic with --seed, --now and its manual clock).

usage: kill_soak.py BIN [SECONDS] [RUNS]   (defaults: 60 s, at most 300 runs)
"""

import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

BIN = sys.argv[1]
SECONDS = float(sys.argv[2]) if len(sys.argv) > 2 else 60.0
MAX_RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 300
NOW = "2027-01-03T09:00:00"
PLAY_KEYS = ("board", "tray", "score", "trash", "moves", "undo")
WAIT_AFTER = "wait 0.6"  # every move has settled by then


class Game:
    def __init__(self, prefs, seed):
        self.proc = subprocess.Popen(
            [BIN, "--headless", "--seed", str(seed), "--now", NOW, "--prefs", prefs],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            text=True, bufsize=1)
        self.lines = []

    def send(self, line):
        self.lines.append(line)
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def state(self):
        self.send("state")
        while True:
            out = self.proc.stdout.readline()
            if not out:
                raise RuntimeError("the game exited: " + " | ".join(self.lines[-5:]))
            reply = json.loads(out)
            if "stack" in reply:
                return reply

    def kill(self):
        self.proc.kill()
        self.proc.wait()

    def close(self):
        self.proc.stdin.close()
        self.proc.stdout.read()
        self.proc.wait()


def play_of(state):
    play = state.get("play")
    if not play or state["stack"][-1:] == ["GameOver"] or play.get("banner"):
        return None
    return {k: play[k] for k in PLAY_KEYS}


def resumed_play(prefs, seed):
    game = Game(prefs, seed)
    game.send("wait 0.5")
    state = game.state()
    game.kill()
    return play_of(state)


def read_prefs(path):
    with open(path, "rb") as f:
        prefs = json.loads(f.read().decode("utf-8"))
    if not isinstance(prefs, dict):
        raise ValueError("the prefs are not an object")
    return prefs


def records_of(prefs):
    text = prefs.get("RecordedGames", "")
    return json.loads(text) if text else []


def next_action(rng, state):
    stack = state["stack"]
    if "GameOver" in stack:
        return ["wait 2", "click OnAdCloseButtonPressed", "click OnRetryButtonPressed"]
    play = state.get("play")
    if not play:
        return ["click " + rng.choice(["OnPlayClassicButtonPressed", "OnPlayBombPressed",
                                       "OnPlayTimerPressed"])]
    if play.get("banner"):
        return ["wait 4"]
    r = rng.random()
    if r < 0.6:
        # Several tries, so that most actions place a piece and games reach their end.
        return ["drag %d %d %d" % (rng.randrange(3), rng.randrange(10), rng.randrange(10))
                for _ in range(6)]
    if r < 0.75:
        return ["drag %d trash" % rng.randrange(3)]
    if r < 0.9:
        return ["click OnUndoButtonPressed"]
    return [rng.choice(["focus lost", "focus gained", "wait 1"])]


def main():
    rng = random.Random(int(os.environ.get("KESTRUNE_KILL_SEED", "1")))
    work = tempfile.mkdtemp(prefix="kestrune-kill-")
    prefs = os.path.join(work, "prefs.json")
    with open(prefs, "w") as f:
        json.dump({"Classic_playedBefore": 1, "Timer_playedBefore": 1, "Bomb_playedbefore": 1}, f)
    failures = []
    stats = {"runs": 0, "actions": 0, "resumed": 0, "resumed after the action": 0,
             "game overs": 0, "records": 0}
    expected = None  # (position before the action in flight, position after it)
    records = []
    started = time.monotonic()
    try:
        while stats["runs"] < MAX_RUNS and time.monotonic() - started < SECONDS:
            run = stats["runs"]
            seed = 1000 + run
            before = os.path.join(work, "before.json")
            shutil.copyfile(prefs, before)
            game = Game(prefs, seed)
            game.send("wait 0.5")
            state = game.state()
            now = play_of(state)
            if expected is not None:
                stats["resumed"] += now is not None
                if now == expected[1] and now != expected[0]:
                    stats["resumed after the action"] += 1
                elif now != expected[0]:
                    failures.append("run %d resumed %s; before the action in flight %s, after "
                                    "it %s" % (run, now, expected[0], expected[1]))
            endings = 0
            for _ in range(rng.randrange(1, 12)):
                for line in next_action(rng, state):
                    game.send(line)
                game.send(WAIT_AFTER)
                was_ending = bool(state.get("play") and state["play"].get("banner"))
                state = game.state()
                stats["actions"] += 1
                ending = bool(state.get("play") and state["play"].get("banner"))
                if ending and not was_ending:
                    endings += 1
            settled = play_of(state)
            # One line in flight: several would leave positions between them.
            last = next_action(rng, state)[:1]
            for line in last:
                game.send(line)
            time.sleep(rng.random() * 0.05)
            game.kill()
            stats["runs"] += 1
            stats["game overs"] += endings

            try:
                stored = read_prefs(prefs)
                now_records = records_of(stored)
            except (ValueError, UnicodeDecodeError) as e:
                failures.append("run %d left prefs that do not parse: %s" % (run, e))
                break
            numbers = [g["n"] for g in now_records]
            if numbers != sorted(set(numbers)):
                failures.append("run %d: record numbers %s" % (run, numbers))
            if now_records[:len(records)] != records:
                failures.append("run %d lost or changed a record" % run)
            added = len(now_records) - len(records)
            # Each game over seen is one record; the action in flight may have ended one more.
            if not endings <= added <= endings + 1:
                failures.append("run %d saw %d game overs and added %d records" %
                                (run, endings, added))
            records = now_records
            stats["records"] = len(records)

            # The same start and lines on the prefs as they were, not killed.
            reference = os.path.join(work, "reference.json")
            shutil.copyfile(before, reference)
            ref = Game(reference, seed)
            for line in game.lines:
                if line != "state":
                    ref.send(line)
            ref.send(WAIT_AFTER)
            ref.state()
            ref.kill()
            expected = (settled, resumed_play(reference, seed))
            if failures:
                break
    finally:
        shutil.rmtree(work, ignore_errors=True)
    summary = ", ".join("%s %d" % kv for kv in stats.items())
    print("kill soak: %s in %.0f s" % (summary, time.monotonic() - started))
    for f in failures[:10]:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
