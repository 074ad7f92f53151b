#!/usr/bin/env python3
"""End-to-end check of the balance simulator: two career levels, two players, the real game.

    balance_check.py GAME BALANCE_SCRIPT OUT_DIR
"""

import csv
import importlib.util
import json
import subprocess
import sys
from pathlib import Path


def fail(message):
    print(f"balance_check: {message}", file=sys.stderr)
    sys.exit(1)


def main(game, balance, out):
    out = Path(out)
    cmd = [sys.executable, balance, "--game", game, "--out", str(out), "--levels", "2", "--seeds", "2",
           "--skills", "1", "--policies", "truck", "--retries", "1", "--give-up", "3", "--jobs", "2"]
    proc = subprocess.run(cmd, capture_output=True, text=True, timeout=300)
    if proc.returncode != 0:
        fail(f"simulator exit {proc.returncode}\n{proc.stdout}\n{proc.stderr}")

    rows = json.loads((out / "runs.json").read_text())
    with open(out / "runs.csv") as f:
        csv_rows = list(csv.DictReader(f))
    if len(csv_rows) != len(rows):
        fail("CSV and JSON disagree on the number of races")
    for column in ("level", "mode", "seed", "pass", "position", "timeLeft", "prize", "moneyAfter", "truck", "levels"):
        if column not in csv_rows[0]:
            fail(f"no column {column}")

    for seed in (1, 2):
        mine = [r for r in rows if r["seed"] == seed]
        if not mine or mine[0]["level"] != 1 or mine[0]["mode"] != "time-trial":
            fail(f"player {seed} did not start at the first level: {mine[:1]}")
        first = mine[0]
        # The best driver passes the first time trial in Bull Frog, paid on leaving the screen.
        if not first["pass"] or first["truck"] != 0 or first["levels"] != "1/1/1/1":
            fail(f"player {seed}'s first race: {first}")
        if first["prize"] != 500 + first["timeLeft"] * 35 or first["moneyAfter"] != first["prize"]:
            fail(f"the first prize is not the finish prize plus the time bonus: {first}")
        if not any(r["level"] == 2 and r["mode"] == "circuit" for r in mine):
            fail(f"player {seed} never raced the second level")
        for before, after in zip(mine, mine[1:]):
            if after["moneyBefore"] != before["moneyAfter"]:
                fail(f"money lost between races: {before} -> {after}")
            if after["level"] != before["level"] + (1 if before["pass"] else 0):
                fail(f"a pass did not raise the level or a failure did: {before} -> {after}")
        for r in mine:
            if r["error"]:
                fail(f"a race broke off: {r}")
            if r["truck"] == 0 and r["levels"] == "1/1/1/1" and r["moneyAfter"] != r["moneyBefore"] + r["prize"]:
                fail(f"money changed without a purchase: {r}")

    summary = json.loads((out / "summary.json").read_text())
    levels = summary["configs"][0]["perLevel"]
    if levels["1"]["passRate"] != 1.0:
        fail(f"level 1 pass rate {levels['1']}")
    if importlib.util.find_spec("matplotlib"):
        for png in ("pass_rate.png", "money.png", "time_left.png"):
            if not (out / png).stat().st_size:
                fail(f"empty plot {png}")
    print("balance_check: ok")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        fail(__doc__)
    main(*sys.argv[1:])
