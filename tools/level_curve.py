#!/usr/bin/env python3
"""Prints the difficulty curve of the shipped levels: for every template,
how the person model (--bot-skill person) fares over many seeds, how soon
an idle player loses, and how often the best bot wins.

Each game runs headless from a fresh data folder whose level counter is set
to the template, one level per game, several games at once:

    tools/level_curve.py [--binary build/release/app/popshot] [--seeds 5000-5039]
                         [--idle-seeds 5] [--screen 1080x1920] [--jobs 4] [--templates 1-12]

Columns: the person's wins with the 95 % interval (Wilson), the median and
the longest won level in seconds of game time, the share of its taps that
went at balls beyond the gun's reach, the share of its shots that met the
ball under the finger, the idle player's loss times and the best bot's wins.
"""
import argparse
import concurrent.futures
import json
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
LEVEL_LINE = re.compile(r"^level \S+\s+template (\S+)\s+(win|loss)\s+shots\s+\d+\s+seconds\s+([\d.]+)$")
TALLY_LINE = re.compile(r"^person taps (\d+)  out of reach (\d+)  under the finger (\d+)  met (\d+)$")
IDLE_SCRIPT = os.path.join(ROOT, "docs", "screenshots", "failure.jsonl")


def seed_range(text):
    m = re.fullmatch(r"(\d+)-(\d+)", text)
    if not m or int(m.group(1)) > int(m.group(2)):
        raise argparse.ArgumentTypeError(f"seeds must be FIRST-LAST, got '{text}'")
    return list(range(int(m.group(1)), int(m.group(2)) + 1))


def templates(content):
    with open(os.path.join(content, "scenes", "Main.json")) as f:
        scene = json.load(f)
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c.get("type") == "Game":
                return [path.rsplit("/", 1)[-1] for path in c["fields"]["levels"]]
    raise SystemExit(f"level_curve: no Game component with levels in {content}/scenes/Main.json")


def run(binary, template, args):
    """One headless game at `template`; returns its standard output and trace."""
    with tempfile.TemporaryDirectory(prefix="popshot-curve-") as data:
        with open(os.path.join(data, "store.txt"), "w") as f:
            f.write(f"popshot-int-store 1\nfake_level_index={template}\n")
        trace = os.path.join(data, "trace.jsonl")
        done = subprocess.run([binary, "--headless", "--levels", "1", "--data-dir", data, "--trace", trace] + args,
                              capture_output=True, text=True, cwd=ROOT)
        if done.returncode != 0:
            raise RuntimeError(f"{' '.join(args)} at template {template}: {done.stderr.strip()}")
        with open(trace) as f:
            events = [json.loads(line) for line in f if line.strip()]
    return done.stdout, events


def person_game(binary, template, seed, screen):
    out, _ = run(binary, template, ["--bot", "--bot-skill", "person", "--seed", str(seed), "--screen", screen])
    result = {"won": False, "seconds": 0.0, "tally": (0, 0, 0, 0)}
    for line in out.splitlines():
        if m := LEVEL_LINE.match(line):
            result["won"], result["seconds"] = m.group(2) == "win", float(m.group(3))
        elif m := TALLY_LINE.match(line):
            result["tally"] = tuple(int(g) for g in m.groups())
    return result


def best_game(binary, template, seed, screen):
    out, _ = run(binary, template, ["--bot", "--seed", str(seed), "--screen", screen])
    return any((m := LEVEL_LINE.match(line)) and m.group(2) == "win" for line in out.splitlines())


def idle_game(binary, template, seed, screen):
    """Seconds from the level's start to its loss; None when it was not lost."""
    _, events = run(binary, template, ["--script", IDLE_SCRIPT, "--seed", str(seed), "--screen", screen])
    start = next((e["t"] for e in events if e["event"] == "game_started"), 0.0)
    for e in events:
        if e["event"] == "game_finished":
            return None if e.get("completed") else e["t"] - start
    return None


def wilson(wins, n, z=1.96):
    if n == 0:
        return 0.0, 0.0
    p = wins / n
    centre = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return max(0.0, centre - half), min(1.0, centre + half)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "app", "popshot"))
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--seeds", type=seed_range, default=seed_range("5000-5039"))
    parser.add_argument("--idle-seeds", type=int, default=5, help="idle games per template (default 5)")
    parser.add_argument("--screen", default="1080x1920")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--templates", type=seed_range, help="only these templates, 1-based FIRST-LAST")
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        raise SystemExit(f"level_curve: no game program at {args.binary} (build it first)")
    names = templates(args.content)
    if args.templates and not 1 <= args.templates[0] <= args.templates[-1] <= len(names):
        raise SystemExit(f"level_curve: --templates must lie within 1-{len(names)}, "
                         f"got {args.templates[0]}-{args.templates[-1]}")
    chosen = [t - 1 for t in args.templates] if args.templates else range(len(names))

    person, best, idle = {}, {}, {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        jobs = {}
        for t in chosen:
            for s in args.seeds:
                jobs[pool.submit(person_game, args.binary, t, s, args.screen)] = ("person", t)
                jobs[pool.submit(best_game, args.binary, t, s, args.screen)] = ("best", t)
            for s in args.seeds[:args.idle_seeds]:
                jobs[pool.submit(idle_game, args.binary, t, s, args.screen)] = ("idle", t)
        for future in concurrent.futures.as_completed(jobs):
            kind, t = jobs[future]
            try:
                value = future.result()
            except RuntimeError as e:
                raise SystemExit(f"level_curve: {e}")
            {"person": person, "best": best, "idle": idle}[kind].setdefault(t, []).append(value)

    n = len(args.seeds)
    print(f"person model, seeds {args.seeds[0]}-{args.seeds[-1]}, {args.screen}; idle player "
          f"{args.idle_seeds} seeds; best bot the same seeds")
    print("| # | template | person wins | 95 % interval | won: median s | won: longest s | taps out of reach "
          "| shots met the ball under the finger | idle: lost after s | best: wins |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    all_taps = all_out = all_finger = all_met = 0
    for t in chosen:
        name = names[t]
        games = person.get(t, [])
        wins = [g for g in games if g["won"]]
        lo, hi = wilson(len(wins), len(games))
        won = sorted(g["seconds"] for g in wins)
        taps = sum(g["tally"][0] for g in games)
        out = sum(g["tally"][1] for g in games)
        finger = sum(g["tally"][2] for g in games)
        met = sum(g["tally"][3] for g in games)
        all_taps, all_out, all_finger, all_met = all_taps + taps, all_out + out, all_finger + finger, all_met + met
        losses = [s for s in idle.get(t, []) if s is not None]
        idle_text = (f"{min(losses):.1f}–{max(losses):.1f}" if losses else "never") + \
            ("" if len(losses) == len(idle.get(t, [])) else f" ({len(idle[t]) - len(losses)} not lost)")
        median = f"{statistics.median(won):.1f}" if won else "–"
        longest = f"{won[-1]:.1f}" if won else "–"
        print(f"| {t + 1} | {name} | {len(wins)} of {len(games)} ({100 * len(wins) / max(1, len(games)):.0f} %) "
              f"| {100 * lo:.0f}–{100 * hi:.0f} % | {median} | {longest} | {100 * out / max(1, taps):.1f} % "
              f"| {100 * met / max(1, finger):.0f} % | {idle_text} | {sum(best.get(t, []))} of {n} |")
    print(f"\nall: taps {all_taps}, out of reach {100 * all_out / max(1, all_taps):.1f} %; "
          f"shots with a ball under the finger {all_finger}, met it {100 * all_met / max(1, all_finger):.1f} %")
    return 0


if __name__ == "__main__":
    sys.exit(main())
