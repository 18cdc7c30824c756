#!/usr/bin/env python3
"""The game in a real window, as a player runs it: under Xvfb with the renderer the game
picks (SDL's software renderer here, since Xvfb offers no direct rendering), or another with
--renderer (opengl: Mesa's software GL here).

Prints one table row per figure, each the median of --runs runs: exec to the first
present, CPU per screen (process CPU time from /proc over wall time), the resident peak and
the private memory over the two replays, the frame time at page turns, and the threads."""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICK = os.sysconf("SC_CLK_TCK")
SAMPLE_S = 0.05

# One session through the still screens: the menu (its logo bobbing), the high scores, a
# dictionary page, and the game waiting for the first key. Network off: no interstitial
# waits for a player to close it.
SCREENS = """\
560 tap-kind O_highscores
900 tap-kind O_3awda
960 tap-kind O_qamoos
1300 tap-kind O_3awda
1360 tap-kind O_newgame
"""
SCREENS_FRAMES = 1760
MEASURED = {"room_mm": "menu (logo bobbing)", "room_highscores": "still high-score list",
            "room_qamoos": "still dictionary page", "room_game": "game waiting for a key"}
SETTLE = 60  # frames after a screen starts before its cost is steady

REPLAYS = [("tour", "docs/tour.script", 4, 1300),
           ("dictionary", "tests/replays/dictionary.script", 8, 850)]


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=[write],
                            stderr=subprocess.DEVNULL)
    os.close(write)
    display = os.read(read, 64).decode().strip()
    os.close(read)
    return xvfb, ":" + display


def read_sample(pid):
    """(wall s, cpu s, rss kB, private dirty kB, pss kB, thread names) or None at exit."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        cpu = (int(fields[11]) + int(fields[12])) / TICK
        mem = {}
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 2 and parts[1].isdigit():
                    mem[parts[0].rstrip(":")] = int(parts[1])
        names = []
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/comm") as f:
                names.append(f.read().strip())
        return (time.time(), cpu, mem.get("Rss", 0), mem.get("Private_Dirty", 0),
                mem.get("Pss", 0), names)
    except (FileNotFoundError, ProcessLookupError, IndexError):
        return None


SOFTWARE_GL = False  # whether a run drew with Mesa's software GL


def mesa_software_gl(pid):
    try:
        with open(f"/proc/{pid}/maps") as f:
            return "swrast_dri" in f.read()
    except FileNotFoundError:
        return False


def window_env(display, renderer):
    # A player has a sound card; this machine may not: SDL's dummy device plays in its place,
    # so the mixer and the decoded sounds cost what they would.
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    if renderer:
        env["SDL_RENDER_DRIVER"] = renderer
    return env


def sampled(cmd, env):
    """Runs cmd, sampling it from /proc; returns the wall time of its exec and the samples."""
    exec_at = time.time()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    samples = []
    global SOFTWARE_GL
    while proc.poll() is None:
        s = read_sample(proc.pid)
        if s:
            samples.append(s)
            if len(samples) == 20:
                SOFTWARE_GL = SOFTWARE_GL or mesa_software_gl(proc.pid)
        time.sleep(SAMPLE_S)
    err = proc.stderr.read().decode()
    if proc.returncode != 0:
        sys.exit(f"{cmd[0]} failed ({proc.returncode}): {err}")
    return exec_at, samples


def run(binary, display, renderer, frames, script_text, seed, work):
    """Runs the game in the window; returns its frames, screens, samples and peak."""
    script = os.path.join(work, "script")
    with open(script, "w") as f:
        f.write(script_text)
    stats, trace = os.path.join(work, "stats"), os.path.join(work, "trace")
    data = os.path.join(work, "data")
    os.makedirs(data, exist_ok=True)
    cmd = [binary, "--seed", str(seed), "--frames", str(frames), "--network", "off",
           "--script", script, "--data-dir", data, "--stats", stats, "--trace", trace]
    exec_at, samples = sampled(cmd, window_env(display, renderer))
    rows = []
    with open(stats) as f:
        for line in f:
            frame, start, work_us, drawn = (int(v) for v in line.split())
            rows.append((frame, start / 1e6, work_us / 1e3, drawn))
    screens = []
    with open(trace) as f:
        for line in f:
            event = json.loads(line)
            if event["event"] == "screen":
                screens.append((event["frame"], event["name"]))
    peak_kb = max((s[2] for s in samples), default=0)
    return {"exec_at": exec_at, "frames": rows, "screens": screens, "samples": samples,
            "rss_peak": peak_kb}


def cpu_between(samples, t0, t1):
    inside = [s for s in samples if t0 <= s[0] <= t1]
    if len(inside) < 2:
        return float("nan")
    a, b = inside[0], inside[-1]
    return 100 * (b[1] - a[1]) / (b[0] - a[0])


def screen_costs(result):
    times = {f: t for f, t, _, _ in result["frames"]}
    costs = {}
    screens = result["screens"] + [(SCREENS_FRAMES, "end")]
    for (start, name), (end, _) in zip(screens, screens[1:]):
        a, b = start + SETTLE, end - 20
        if name in MEASURED and name not in costs and b > a and a in times and b in times:
            costs[name] = cpu_between(result["samples"], times[a], times[b])
    return costs


def page_turn_frames(result, script_path):
    turns = set()
    with open(os.path.join(ROOT, script_path)) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 3 and parts[2] in ("O_next_qamoos", "O_back_qamoos",
                                                "O_up_qamoos", "O_down_qamoos"):
                turns.update(range(int(parts[0]), int(parts[0]) + 5))
    return [work for f, _, work, _ in result["frames"] if f in turns]


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(round(p / 100 * (len(values) - 1))))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/ci/hijaa"))
    parser.add_argument("--floor", default=os.path.join(ROOT, "build/ci/hijaa_window_floor"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--renderer", default="", help="SDL_RENDER_DRIVER, e.g. opengl")
    parser.add_argument("--only", default="", help="screens or replays")
    args = parser.parse_args()
    os.chdir(ROOT)
    xvfb, display = start_xvfb()
    try:
        figures = {}

        def add(name, value):
            figures.setdefault(name, []).append(value)

        with tempfile.TemporaryDirectory() as work:
            for _ in range(args.runs):
                if args.only in ("", "screens"):
                    r = run(args.binary, display, args.renderer, SCREENS_FRAMES, SCREENS, 3, work)
                    add("first_present", 1000 * (r["frames"][0][1] + r["frames"][0][2] / 1000 -
                                                 r["exec_at"]))
                    for name, cpu in screen_costs(r).items():
                        add(name, cpu)
                    threads = max((s[5] for s in r["samples"]), key=len)
                    add("threads", threads)
                if args.only in ("", "replays") and os.path.exists(args.floor):
                    _, samples = sampled([args.floor], window_env(display, args.renderer))
                    add("floor_rss", max(s[2] for s in samples) / 1024)
                    add("floor_private", max(s[3] for s in samples) / 1024)
                if args.only in ("", "replays"):
                    for name, script, seed, frames in REPLAYS:
                        with open(script) as f:
                            text = f.read()
                        r = run(args.binary, display, args.renderer, frames, text, seed, work)
                        add(f"rss_{name}", r["rss_peak"] / 1024)
                        add(f"private_{name}", max(s[3] for s in r["samples"]) / 1024)
                        add(f"pss_{name}", max(s[4] for s in r["samples"]) / 1024)
                        if name == "dictionary":
                            turns = page_turn_frames(r, script)
                            add("turn_p99", percentile(turns, 99))
                            add("turn_max", max(turns))
        report(figures, args)
    finally:
        xvfb.terminate()
        xvfb.wait()


def report(figures, args):
    drawn_by = " (Mesa's llvmpipe: GL drawn by the CPU)" if SOFTWARE_GL else ""
    if args.renderer:
        renderer = f"SDL's {args.renderer} renderer, forced{drawn_by}"
    else:
        renderer = f"the renderer the game picks{drawn_by or ': SDL software, as the X server offers no direct rendering'}"
    print(f"The game in a window under Xvfb, {renderer}; medians of {args.runs} runs")
    print()
    print("| figure | measured | range | goal |")
    print("|---|---|---|---|")

    def row(label, key, fmt, goal):
        if key not in figures:
            return
        v = figures[key]
        print(f"| {label} | {fmt.format(statistics.median(v))} | "
              f"{fmt.format(min(v))}–{fmt.format(max(v))} | {goal} |")

    row("exec → first present", "first_present", "{:.0f} ms", "< 250 ms")
    for name, label in MEASURED.items():
        goal = "≤ 30 %" if name == "room_mm" else "≤ 5 %"
        row(f"CPU, {label}, % of one core", name, "{:.1f}", goal)
    row("resident peak, tour replay", "rss_tour", "{:.0f} MiB", "≤ 120 MiB")
    row("resident peak, dictionary replay", "rss_dictionary", "{:.0f} MiB", "≤ 120 MiB")
    row("private dirty peak, tour replay", "private_tour", "{:.1f} MiB", "")
    row("private dirty peak, dictionary replay", "private_dictionary", "{:.1f} MiB", "")
    row("the same, of an empty window on this renderer", "floor_private", "{:.1f} MiB", "")
    if "floor_private" in figures:
        floor = statistics.median(figures["floor_private"])
        for name in ("tour", "dictionary"):
            key = f"private_{name}"
            if key in figures:
                figures[f"own_{name}"] = [v - floor for v in figures[key]]
        row("the game's own private memory, tour replay", "own_tour", "{:.1f} MiB", "≤ 40 MB")
        row("the game's own private memory, dictionary replay", "own_dictionary",
            "{:.1f} MiB", "≤ 40 MB")
    row("resident peak of an empty window on this renderer", "floor_rss", "{:.0f} MiB", "")
    row("frame time at page turns, p99", "turn_p99", "{:.1f} ms", "≤ 17 ms")
    row("frame time at page turns, max", "turn_max", "{:.1f} ms", "≤ 17 ms")
    if "threads" in figures:
        names = figures["threads"][-1]
        own = sorted(n for n in names if n.startswith("hijaa-"))
        print(f"| threads, all / the game's own workers | {len(names)} / {len(own)} "
              f"({', '.join(own)}) | | the game's own ≤ 2 |")
        print()
        counts = {}
        for n in names:
            key = re.sub(r"-?\d+$", "-N", n) if n.startswith("llvmpipe") else n
            counts[key] = counts.get(key, 0) + 1
        print("threads: " + ", ".join(f"{k} ×{v}" if v > 1 else k for k, v in counts.items()) +
              " (the main thread is hijaa; Mesa's own are llvmpipe-N, hijaa:disk$0 and, under"
              " the process's name, its shader pool)")


if __name__ == "__main__":
    main()
