#!/usr/bin/env python3
"""Makes the README's screenshots from docs/screenshots/shots.json.

    python3 tools/screenshots.py scripts    record the scripts again and set each moment
    python3 tools/screenshots.py pictures   take every picture (needs xvfb-run)
    python3 tools/screenshots.py            both

Each shot of shots.json names its picture, its input (none, the bot or a
script in docs/screenshots), what it shows ("play", "wave", "success",
"failure" or "pause": the panel up, or a wave under way with no panel) and the moment,
`seconds` of the game's clock, at which the picture is taken. A shot with a
"window" ("WxH") is taken in a window of that size instead of the
manifest's "screen".

`scripts` records a shot marked "recorded" from the bot's first level,
played headless at the window's size, and adds a tap on the close button of
the interstitial that comes up with the result panel. For a shot with
"after", it replays the script headless, finds the frame at which the panel
came up (or the script's last event, if later) and sets the moment that
many seconds after it. tests/e2e/screenshot_scripts_test.cpp checks that
each script still reaches its moment; when it fails, run `scripts`, then
`pictures`.

The game is build/release/app/popshot, or the one POPSHOT names.
"""
import json
import math
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SHOTS_DIR = os.path.join(ROOT, "docs", "screenshots")
MANIFEST = os.path.join(SHOTS_DIR, "shots.json")
GAME = os.environ.get("POPSHOT", os.path.join(ROOT, "build", "release", "app", "popshot"))
FPS = 60  # the fixed step of a screenshot run
# The close button of the test interstitial in a 540 x 960 window, pixels
# from the lower-left corner. Where no interstitial comes up the tap lands on
# the result panel's dimmed background and does nothing.
CLOSE_BUTTON = (490, 910)


def run(command, **kw):
    """Runs a command from the repository root; its output is shown only when it fails."""
    done = subprocess.run(command, cwd=ROOT, capture_output=True, text=True, **kw)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)}\nfailed with status {done.returncode}:\n{done.stdout}{done.stderr}")


def trace_of(path):
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def panel_frame(trace, panel):
    for e in trace:
        if e["event"] == "panel_shown" and e["panel"] == panel:
            return e
    sys.exit(f"the run never showed the {panel} panel")


# Room on the virtual display for every window size of the manifest.
DISPLAY = "-screen 0 2560x2560x24"


def window_of(manifest, shot):
    return shot.get("window", manifest["screen"])


def headless(manifest, shot, work):
    return ["--headless", "--seed", str(manifest["seed"]), "--screen", window_of(manifest, shot), "--data-dir", work]


def record(manifest, shot, work):
    script = os.path.join(SHOTS_DIR, shot["input"])
    trace = os.path.join(work, "record.jsonl")
    run([GAME] + headless(manifest, shot, os.path.join(work, "record")) +
        ["--bot", "--levels", "1", "--record", script, "--trace", trace])
    shown = panel_frame(trace_of(trace), shot["shows"])
    # Game time stands still while the interstitial is up, so the tap waits
    # for its frame, half a second after the panel, at the panel's time.
    tap = {"t": math.floor(shown["t"] * 10) / 10, "frame": shown["frame"] + FPS // 2, "type": "tap",
           "x": CLOSE_BUTTON[0], "y": CLOSE_BUTTON[1]}
    with open(script, "a") as f:
        f.write(json.dumps(tap) + "\n")


def set_moment(manifest, shot, work):
    script = os.path.join(SHOTS_DIR, shot["input"])
    trace = os.path.join(work, shot["picture"] + ".jsonl")
    run([GAME] + headless(manifest, shot, os.path.join(work, shot["picture"])) +
        ["--script", script, "--levels", "1", "--trace", trace])
    frame = panel_frame(trace_of(trace), shot["shows"])["frame"]
    with open(script) as f:
        frame = max([frame] + [json.loads(line).get("frame", 0) for line in f if line.strip()])
    shot["seconds"] = round(frame / FPS + shot["after"], 1)


def write_manifest(manifest):
    shots = ",\n".join("  " + json.dumps(s) for s in manifest["shots"])
    with open(MANIFEST, "w") as f:
        f.write('{\n "seed": %d,\n "screen": "%s",\n "shots": [\n%s\n ]\n}\n' %
                (manifest["seed"], manifest["screen"], shots))


def scripts(manifest):
    with tempfile.TemporaryDirectory() as work:
        for shot in manifest["shots"]:
            if shot.get("recorded"):
                record(manifest, shot, work)
            if "after" in shot:
                set_moment(manifest, shot, work)
                print(f"{shot['picture']}: {shot['shows']} at {shot['seconds']} s")
    write_manifest(manifest)


def pictures(manifest):
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1")
    with tempfile.TemporaryDirectory() as work:
        for shot in manifest["shots"]:
            data = os.path.join(work, shot["picture"])
            os.makedirs(data)
            if shot.get("colourBlind"):
                with open(os.path.join(data, "store.txt"), "w") as f:
                    f.write("popshot-int-store 1\ncolour_blind_symbols=1\n")
            source = shot["input"]
            inputs = [] if source is None else ["--bot"] if source == "bot" else \
                ["--script", os.path.join(SHOTS_DIR, source)]
            run(["xvfb-run", "-a", "-s", DISPLAY, GAME, "--data-dir", data, "--seed", str(manifest["seed"]),
                 "--window", window_of(manifest, shot)] + inputs +
                ["--screenshot", os.path.join(SHOTS_DIR, shot["picture"]), "--seconds", str(shot["seconds"])],
                env=env)
            print(f"{shot['picture']} at {shot['seconds']} s")


def main():
    what = sys.argv[1:] or ["scripts", "pictures"]
    if any(w not in ("scripts", "pictures") for w in what):
        sys.exit(__doc__)
    with open(MANIFEST) as f:
        manifest = json.load(f)
    if "scripts" in what:
        scripts(manifest)
    if "pictures" in what:
        pictures(manifest)


if __name__ == "__main__":
    main()
