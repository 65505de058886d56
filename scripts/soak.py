#!/usr/bin/env python3
"""Plays random input through the real game, headless, over many seeds, and
checks what must hold in every frame of the trace:

- exactly one body of player one (zupo, zupo_bateu, zupo_sm, zupo_morreu,
  zupo_neutro), and none of them below the world;
- during a match (while the split-screen controller lives) exactly one body of
  player two (zupop2, zupo_morreup2), and none outside a match;
- a bounded number of entities;
- no NaN or infinity anywhere (the trace writes them as null);
- the score never falls within a game;
- the run exits 0 and prints no sanitizer report;
- files planted beside the records are left as they were: a user's file of
  the shape older versions gave their temporaries, and, for some seeds, a
  record file that is a link to someone's text file or to nothing, which is
  not followed (nothing written or created through it, nothing left beside
  its target).

A failing seed keeps its input script and prints the command that replays it.

  scripts/soak.py                                  the short run CI makes
  scripts/soak.py --seeds 2000 --frames 9000       a long one
  scripts/soak.py --binary build-asan/skyzupo      under the sanitizers
"""
import argparse
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

BODIES = {"zupo", "zupo_bateu", "zupo_sm", "zupo_morreu", "zupo_neutro"}
BODIES_P2 = {"zupop2", "zupo_morreup2"}
# The bonus switches' grid cells and the colour panel, where "modes" runs tap often.
GRID = [(x, y) for y in (425, 510, 595) for x in (60, 150, 240, 330, 420)]
COLOUR_PANEL = (359, 230)
MAX_ENTITIES = 400  # a busy frame holds a few dozen; this many means a leak
LOWEST_BODY = 800 + 64  # one body height below the bottom edge
NUMBER_KEYS = ("x", "y", "hspeed", "vspeed", "gravity", "gravity_direction",
               "friction", "image_index")
SANITIZER_MARKS = ("runtime error:", "AddressSanitizer", "LeakSanitizer",
                   "UndefinedBehaviorSanitizer")
KEYS = ["Z", "Z", "X", "P", "SPACE"] + [chr(c) for c in range(ord("A"), ord("Z") + 1)]


def random_script(rng, frames, modes=False):
    """Taps, holds, several fingers and keys, in frame order. With modes, many
    taps land on the switch grid and the colour panel, so that every switch
    combination the exclusions allow gets played."""
    lines = []
    f = rng.randrange(0, 30)
    fingers = set()
    button = False
    while f < frames:
        r = rng.random()
        x, y = rng.uniform(-20, 500), rng.uniform(-20, 820)
        if modes and r < 0.2 and not button:  # a switch, or a pick of colour
            if rng.random() < 0.85:
                cx, cy = rng.choice(GRID)
                x, y = cx + rng.uniform(-30, 30), cy + rng.uniform(-30, 30)
            else:
                x = COLOUR_PANEL[0] + rng.uniform(-110, 110)
                y = COLOUR_PANEL[1] + rng.uniform(-110, 110)
            lines.append(f"{f} tap {x:.1f} {y:.1f}")
        elif r < 0.45:  # a tap, often in the start band of the title
            if rng.random() < 0.3:
                y = rng.uniform(640, 800)
            if not button:
                lines.append(f"{f} tap {x:.1f} {y:.1f}")
        elif r < 0.55:  # press and hold a while (the panel's hold restarts)
            if not button:
                lines.append(f"{f} press {x:.1f} {y:.1f}")
                button = True
            else:
                lines.append(f"{f} release")
                button = False
        elif r < 0.60 and button:
            lines.append(f"{f} move {x:.1f} {y:.1f}")
        elif r < 0.75:  # other fingers; in a match often on the pads
            t = rng.randrange(1, 5)
            if modes and rng.random() < 0.5:
                x, y = rng.uniform(0, 480), rng.choice((rng.uniform(0, 400), rng.uniform(400, 800)))
            if t in fingers:
                lines.append(f"{f} touch {t} up")
                fingers.discard(t)
            else:
                lines.append(f"{f} touch {t} down {x:.1f} {y:.1f}")
                fingers.add(t)
        elif r < 0.90:
            lines.append(f"{f} key {rng.choice(KEYS)}")
        elif r < 0.9005:
            lines.append(f"{f} key BACKSPACE")  # saves and quits: the run ends early
        f += rng.choice((1, 2, 3, 5, 8, 12, 20, 40))
    return "\n".join(lines) + "\n"


def record_file(rng, modes=False):
    """Records from a fresh start to every switch unlocked; a modes run has
    every switch unlocked and starts in two-player mode half the time."""
    tp = rng.choice((90, 200, 995)) if modes else rng.choice((0, 0, 1, 15, 45, 90, 200))
    score = rng.choice((1, 1, 5, 30))
    p2 = rng.choice((0, 1)) if modes else rng.choice((0, 0, 0, 1))
    wins = rng.choice((0, 9, 99)) if modes else 0
    return (f"[save1]\nscore={score}\ntp={tp}\nponewinn={wins}\nptwowinn={wins}\n"
            f"bonus2pativv={p2}\nfirstloadd={rng.choice((0, 1))}\n"
            f"devicerecordd={score}\n")


def numbers_finite(value):
    if value is None:
        return False
    if isinstance(value, bool) or isinstance(value, str):
        return True
    if isinstance(value, (int, float)):
        return math.isfinite(value)
    if isinstance(value, list):
        return all(numbers_finite(v) for v in value)
    if isinstance(value, dict):
        return all(numbers_finite(v) for v in value.values())
    return True


# Kinds whose frames the summary counts, to show which modes a soak reached.
MODE_KINDS = ("controleviews", "resultadospvp", "ghostcontrole", "ai", "relogiotik",
              "escudo", "bt05a", "zupo_sm", "fimdejogo")


def check_trace(path, seen_kinds):
    """Returns (frames seen, first broken rule or None); counts in seen_kinds
    the frames in which each of MODE_KINDS lived."""
    controle = None
    score = None
    frames = 0
    with open(path, encoding="utf-8") as trace:
        for line in trace:
            row = json.loads(line)
            frame = row["frame"]
            frames += 1
            entities = row["entities"]
            state = row["state"]
            for kind in {e["kind"] for e in entities}.intersection(MODE_KINDS):
                seen_kinds[kind] = seen_kinds.get(kind, 0) + 1
            if len(entities) > MAX_ENTITIES:
                return frames, f"frame {frame}: {len(entities)} entities"
            if not numbers_finite(state):
                bad = [k for k, v in state.items() if not numbers_finite(v)]
                return frames, f"frame {frame}: state {bad} not a finite number"
            bodies = [e for e in entities if e["kind"] in BODIES]
            if len(bodies) != 1:
                kinds = [e["kind"] for e in bodies]
                return frames, f"frame {frame}: {len(bodies)} bodies of player one {kinds}"
            in_match = any(e["kind"] == "controleviews" for e in entities)
            bodies_p2 = [e["kind"] for e in entities if e["kind"] in BODIES_P2]
            if len(bodies_p2) != (1 if in_match else 0):
                where = "in a match" if in_match else "outside a match"
                return frames, f"frame {frame}: {len(bodies_p2)} bodies of player two {where} {bodies_p2}"
            for e in entities:
                if not all(numbers_finite(e[k]) for k in NUMBER_KEYS) or \
                        not numbers_finite(e["fields"]):
                    return frames, f"frame {frame}: {e['kind']} {e['id']} has a number that is not finite"
            if bodies[0]["y"] > LOWEST_BODY:
                b = bodies[0]
                return frames, f"frame {frame}: {b['kind']} fell out of the world (y {b['y']})"
            # A new controle is a new game screen: the score starts again.
            ctrl = next((e["id"] for e in entities if e["kind"] == "controle"), None)
            if ctrl != controle:
                controle, score = ctrl, None
            pontos = state["pontos"]
            if score is not None and pontos < score:
                return frames, f"frame {frame}: the score fell from {score} to {pontos}"
            score = pontos
    return frames, None


def plant(rng, work, data):
    """Puts files where a careless writer would damage them; returns a check
    that says what was damaged, or None."""
    planted = {}
    neighbour = os.path.join(data, ".recordes.ini." + "".join(
        rng.choice("abcdefghijklmnopqrstuvwxyz0123456789") for _ in range(6)))
    planted[neighbour] = "the user's own notes\n"
    victims = os.path.join(work, "victims")
    os.mkdir(victims)
    victim = os.path.join(victims, ".bash_profile")
    link = None
    roll = rng.random()
    if roll < 0.15:
        planted[victim] = "export PATH\n"
        link = victim
    elif roll < 0.25:
        link = victim  # dangling
    for name, text in planted.items():
        with open(name, "w", encoding="utf-8") as f:
            f.write(text)
    old = os.stat(neighbour).st_mtime - 3600
    os.utime(neighbour, (old, old))

    def check():
        for name, text in planted.items():
            if not os.path.exists(name):
                return f"{name} was removed"
            with open(name, encoding="utf-8", errors="replace") as f:
                if f.read() != text:
                    return f"{name} was changed"
        if link and sorted(os.listdir(victims)) != sorted(
                os.path.basename(n) for n in planted if n.startswith(victims)):
            return "the planted link was followed: " + ", ".join(os.listdir(victims))
        return None
    return link, check


def soak_one(binary, seed, frames, keep, modes_share):
    rng = random.Random(seed)
    modes = rng.random() < modes_share
    work = tempfile.mkdtemp(prefix=f"skyzupo-soak-{seed}-")
    try:
        script = os.path.join(work, "input.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(random_script(rng, frames, modes))
        data = os.path.join(work, "data")
        os.mkdir(data)
        records = record_file(rng, modes)
        # Its own generator: the planted files change no seed's game.
        link, planted_intact = plant(random.Random(seed * 7919 + 1), work, data)
        for name in (os.path.join(data, "recordes.ini"), os.path.join(work, "recordes.ini.start")):
            if link and name.startswith(data):
                os.symlink(link, name)
                continue
            with open(name, "w", encoding="utf-8") as f:
                f.write(records)
        trace = os.path.join(work, "trace.jsonl")
        cmd = [binary, "--headless", "--frames", str(frames), "--seed", str(seed),
               "--data-dir", data, "--input", script, "--trace", trace]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
        run = subprocess.run(cmd, capture_output=True, text=True, env=env,
                             errors="replace", check=False)
        problem = None
        seen = 0
        kinds = {}
        report = [m for m in SANITIZER_MARKS if m in run.stderr]
        if run.returncode != 0:
            problem = f"exit {run.returncode}"
        elif report:
            problem = "sanitizer report"
        else:
            seen, problem = check_trace(trace, kinds)
        problem = problem or planted_intact()
        if problem:
            os.makedirs(keep, exist_ok=True)
            kept = os.path.join(keep, f"seed-{seed}")
            shutil.rmtree(kept, ignore_errors=True)
            shutil.copytree(work, kept)
            problem += ("\n  stderr: " + run.stderr.strip()[-1500:] if run.stderr.strip() else "")
            problem += (f"\n  replay: cp {kept}/recordes.ini.start {kept}/data/recordes.ini && "
                        f"{binary} --headless --frames {frames} --seed {seed} "
                        f"--data-dir {kept}/data --input {kept}/input.txt --trace {kept}/trace.jsonl")
        if problem:
            problem = ("(modes) " if modes else "") + problem
        return seed, seen, problem, kinds
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", default="build/skyzupo")
    parser.add_argument("--seeds", type=int, default=24)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--frames", type=int, default=1800)
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("JOBS", os.cpu_count() or 2)))
    parser.add_argument("--modes", type=float, default=0.5,
                        help="share of seeds that play the switches and the modes")
    parser.add_argument("--keep", default="build/soak-failures",
                        help="where failing seeds keep their input and trace")
    args = parser.parse_args()

    seeds = range(args.first_seed, args.first_seed + args.seeds)
    failures = 0
    total = 0
    kinds = {}
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for seed, seen, problem, seen_kinds in pool.map(
                lambda s: soak_one(args.binary, s, args.frames, args.keep, args.modes), seeds):
            total += seen
            for k, n in seen_kinds.items():
                kinds[k] = kinds.get(k, 0) + n
            if problem:
                failures += 1
                print(f"soak seed {seed}: {problem}", file=sys.stderr)
    print(f"soak {args.binary}: {args.seeds} seeds, {total} frames checked, "
          f"{failures} failing")
    print("frames with " + ", ".join(f"{k} {kinds.get(k, 0)}" for k in MODE_KINDS))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
