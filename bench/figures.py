#!/usr/bin/env python3
"""The figures README.md quotes, each beside its bare SDL yardstick from the same run.

Everything (the game, the bare programs and the X server, a private Xvfb) runs
on the same cores, two by default, and the runs are interleaved: round after
round, each measurement once, so a burst of load elsewhere on the machine hits
the game and its yardstick alike. Every figure is the median of at least five
rounds (--rounds), printed with its range and its ratio to the yardstick's
median, as the markdown table README.md carries ("Figures"): paste it there.

Start-up is timed the same way for the game and the bare window: from just
before the program is started (this script reads the monotonic clock) to its
first frame on the display (each program reports the monotonic clock's
reading as the frame went out: the game in its log line "first frame shown",
the bare window on its standard output), and to its exit (wait4).

    bench/figures.py [--rounds N] [--cores 0,1] [--only start,pictures,memory,screens,paint,pacing,engine]

Memory is the peak over five seconds of each start, so that what a start
leaves to its background threads (the sounds, the pictures it puts in the
disk cache) is counted.

Needs build/snackshift and build/bench/snack_bench (bash scripts/build -DSNACK_BUILD_BENCH=ON), the
bare programs (cmake -S bench/bare -B build-bare && cmake --build build-bare)
and Xvfb. Writes only below a temporary folder it removes at the end.
"""

import argparse
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(ROOT, "build", "snackshift")
BENCH = os.path.join(ROOT, "build", "bench", "snack_bench")
BARE = os.path.join(ROOT, "build-bare", "bare_sdl_window")
BARE_PICTURES = os.path.join(ROOT, "build-bare", "bare_sdl_pictures")
ASSETS = os.path.join(ROOT, "assets")
ART = os.path.join(ASSETS, "art")
PARTS = ["start", "pictures", "memory", "screens", "paint", "pacing", "engine"]
# Five seconds of frames at 60 Hz.
MEMORY_FRAMES = 300


def cpu_seconds(pid):
    """CPU time of every thread of a running process, from the scheduler's
    nanosecond counts."""
    total = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
    except FileNotFoundError:
        pass
    return total / 1e9


class Run:
    """One program on the pinned cores, with its wall time and peak memory."""

    def __init__(self, argv, env, cores, stdout=subprocess.DEVNULL):
        self.start = time.monotonic()
        self.proc = subprocess.Popen(["taskset", "-c", cores] + argv, env=env, stdout=stdout,
                                     stderr=subprocess.DEVNULL)

    def wait(self):
        _, status, usage = os.wait4(self.proc.pid, 0)
        self.proc.returncode = os.waitstatus_to_exitcode(status)
        self.seconds = time.monotonic() - self.start
        self.peak_mb = usage.ru_maxrss / 1024
        return self

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        return self.wait()


class Figures:
    def __init__(self, args):
        self.args = args
        self.cores = args.cores
        self.tmp = tempfile.mkdtemp(prefix="snack-figures-")
        self.rows = {}
        self.xvfb = None
        self.display = None
        self.selection = None
        self.assets = {}  # times the art: (assets folder, its warm caches)

    # ---- set-up ---------------------------------------------------------

    def start_display(self):
        for number in range(170, 260):
            if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            self.xvfb = subprocess.Popen(["taskset", "-c", self.cores, "Xvfb", f":{number}", "-screen", "0",
                                          "1280x720x24", "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                    self.display = f":{number}"
                    return
                if self.xvfb.poll() is not None:
                    break
                time.sleep(0.05)
            self.xvfb.kill()
        sys.exit("figures: cannot start Xvfb")

    def env(self, cache):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env["XDG_CACHE_HOME"] = cache
        env["XDG_DATA_HOME"] = os.path.join(self.tmp, "data")
        env.pop("SDL_AUDIODRIVER", None)
        return env

    def game(self, extra, cache, assets=ASSETS):
        data = tempfile.mkdtemp(dir=self.tmp)
        # A replay brings its own seed.
        seed = [] if "--replay" in extra else ["--seed", "7"]
        run = Run([GAME, "--quiet", "--data-dir", data, "--assets", assets] + seed + extra, self.env(cache),
                  self.cores)
        run.log = os.path.join(data, "log.txt")
        return run

    @staticmethod
    def first_frame(run):
        """Seconds from the game's start to its first frame on screen, by the
        monotonic clock its log line gives."""
        with open(run.log) as f:
            for line in f:
                m = re.search(r"first frame shown .* at ([0-9.]+) s on the monotonic clock", line)
                if m:
                    return float(m.group(1)) - run.start
        return float("nan")

    def bare(self, extra, program=BARE):
        return Run([program] + extra, self.env(os.path.join(self.tmp, "bare-cache")), self.cores,
                   stdout=subprocess.PIPE)

    @staticmethod
    def first_present(run):
        out = run.proc.stdout.read().decode()
        run.wait()
        m = re.search(r"first present ([0-9.]+)", out)
        return float(m.group(1)) - run.start if m else float("nan")

    def note(self, key, what, game, bare, unit, command, bare_what, aim="", scale=1):
        row = self.rows.setdefault(key, {"what": what, "game": [], "bare": [], "unit": unit, "command": command,
                                         "bare_what": bare_what, "aim": aim, "scale": scale})
        row["game"].append(game)
        if bare is not None:
            row["bare"].append(bare)

    # ---- measurements -----------------------------------------------------

    def warm_cache(self):
        """The warm caches: the sounds, and every picture at its own size
        (the game rasterises them into the cache in the background within a
        few seconds of its first start)."""
        warm = os.path.join(self.tmp, "warm-cache")
        if not os.path.isdir(warm):
            run = self.game(["--scene", "Game"], warm)
            time.sleep(15)
            run.stop()
        return warm

    def start(self):
        warm = self.warm_cache()
        bare = self.bare([])
        bare_first = self.first_present(bare)
        warm_start = self.game(["--frames", "1"], warm).wait()
        cold_cache = tempfile.mkdtemp(dir=self.tmp)
        cold_start = self.game(["--frames", "1"], cold_cache).wait()
        shutil.rmtree(cold_cache, ignore_errors=True)
        bare_what = "bare_sdl_window: exec to its first present"
        self.note("first_warm", "first frame on screen, warm caches: exec to the first present",
                  self.first_frame(warm_start), bare_first, "s", "snackshift --frames 1", bare_what, "≤ 1.5×")
        warm_after = warm_start.seconds - self.first_frame(warm_start)
        self.note("exit_warm", "the same run: from the first frame to the exit (saving once)", warm_after,
                  bare.seconds - bare_first, "ms", "snackshift --frames 1",
                  "bare_sdl_window: its first present to its exit (freeing all)", "≤ 10 ms", 1000)
        self.note("start_warm", "the same run, exec to exit", warm_start.seconds, bare.seconds, "s",
                  "snackshift --frames 1", "bare_sdl_window: exec to exit")
        self.note("first_cold", "first frame on screen, empty caches: exec to the first present",
                  self.first_frame(cold_start), bare_first, "s", "snackshift --frames 1 (XDG_CACHE_HOME empty)",
                  bare_what, "≤ 0.2 s")

    def memory(self):
        """Peak memory over five seconds of each start, so that what the
        start leaves to the background (the sounds, the pictures put in the
        disk cache) is done and counted."""
        warm = self.warm_cache()
        frames = ["--frames", str(MEMORY_FRAMES)]
        bare = self.bare([ART], BARE_PICTURES).wait().peak_mb
        bare_what = "bare_sdl_pictures assets/art: every picture held as a texture"
        runs = [("memory_warm", "peak memory, warm start, the first screen for five seconds", [], warm,
                 "snackshift --frames 300"),
                ("memory_cold", "peak memory, cold start, the first screen for five seconds (the sounds made and "
                 "every picture rasterised into the disk cache meanwhile)", [], None,
                 "snackshift --frames 300 (XDG_CACHE_HOME empty)"),
                ("memory_cold_menu", "peak memory, cold start straight into the main menu for five seconds (its "
                 "music rendered as it first plays)", ["--scene", "Game"], None,
                 "snackshift --scene Game --frames 300 (XDG_CACHE_HOME empty)")]
        for key, what, extra, cache, command in runs:
            cold = cache is None
            if cold:
                cache = tempfile.mkdtemp(dir=self.tmp)
            run = self.game(extra + frames, cache).wait()
            if cold:
                shutil.rmtree(cache, ignore_errors=True)
            self.note(key, what, run.peak_mb, bare, "MB", command, bare_what, "≤ 1.25×")

    def more_pictures(self, times):
        """A copy of the assets with the art folder `times` over (the scenes
        draw the same pictures, the scan meets `times` as many), and warm
        caches of its own: the picture index remembers the pictures of the
        last start, so the two folders must not take turns at one index."""
        if times not in self.assets:
            folder = os.path.join(self.tmp, f"assets-x{times}")
            shutil.copytree(ASSETS, folder, ignore=shutil.ignore_patterns("art"))
            shutil.copytree(ART, os.path.join(folder, "art"))
            for copy in range(1, times):
                shutil.copytree(ART, os.path.join(folder, "art", f"copy{copy}"))
            cache = os.path.join(self.tmp, f"warm-cache-x{times}")
            shutil.copytree(self.warm_cache(), cache)
            self.assets[times] = (folder, cache)
            # Files fresher than two seconds are read at every start; the
            # figure is about a start that finds them known.
            time.sleep(2.5)
            self.game(["--frames", "1"], cache, folder).wait()
        return self.assets[times]

    def pictures(self):
        base = None
        for times in (1, 8):
            assets, cache = self.more_pictures(times)
            first = self.first_frame(self.game(["--frames", "1"], cache, assets).wait())
            if times == 1:
                base = first
                continue
            self.note(f"pictures_x{times}", f"first frame with {times}× the pictures in the assets, less with 1×",
                      (first - base), None, "ms", f"snackshift --frames 1 --assets (art copied {times} times)",
                      "-", "≤ +10 ms", 1000)

    def cpu_share(self, run, settle, seconds):
        time.sleep(settle)
        a = cpu_seconds(run.proc.pid)
        t = time.monotonic()
        time.sleep(seconds)
        b = cpu_seconds(run.proc.pid)
        share = 100 * (b - a) / (time.monotonic() - t)
        run.stop()
        return share

    def selection_recording(self):
        """A recording that taps Play on the main menu and stays on the level
        selection, played back in the window to measure that screen."""
        if not self.selection:
            self.selection = os.path.join(self.tmp, "selection.rec")
            data = tempfile.mkdtemp(dir=self.tmp)
            lines = f"advance 3\ntap Canvas/Root/MainMenu/Play\nadvance {self.args.idle_seconds + 40}\n"
            subprocess.run([GAME, "--drive", "--quiet", "--scene", "Game", "--no-ads", "--seed", "7", "--data-dir",
                            data, "--record", self.selection], input=lines.encode(), stdout=subprocess.DEVNULL,
                           env=self.env(os.path.join(self.tmp, "drive-cache")), check=True)
        return self.selection

    def screens(self):
        warm = self.warm_cache()
        seconds = self.args.idle_seconds
        idle_bare = "bare_sdl_window idle: the window polling and sleeping at 60 Hz"
        bare = self.cpu_share(self.bare(["idle", str(seconds + 30)]), 1, seconds)
        # The showcase plays its sounds one by one for about 15 s, then rests.
        still = self.cpu_share(self.game(["--scene", "Showcase"], warm), 18, seconds)
        terms = self.cpu_share(self.game([], warm), 3, seconds)
        menu = self.cpu_share(self.game(["--scene", "Game"], warm), 4, seconds)
        selection = self.cpu_share(self.game(["--replay", self.selection_recording()], warm), 8, seconds)
        self.note("still", "a still screen (the showcase after its sounds), % of a core", still, bare, "%",
                  "snackshift --scene Showcase", idle_bare, "≤ 0.3 %")
        self.note("terms", "the terms panel (first screen of a fresh start, its logo pulsing), % of a core", terms,
                  bare, "%", "snackshift", idle_bare, "≤ 2 %")
        self.note("menu", "the main menu (its play button pulsing), % of a core", menu, bare, "%",
                  "snackshift --scene Game", idle_bare, "≤ 2 %")
        self.note("selection", "the level selection (the next level's glow pulsing), % of a core", selection, bare,
                  "%", "snackshift --replay (a recording that taps Play)", idle_bare, "≤ 2 %")

    def benchmarks(self, names, repetitions, extra_env=None):
        out = os.path.join(self.tmp, "bench.json")
        env = self.env(os.path.join(self.tmp, "bench-cache"))
        env["SDL_AUDIODRIVER"] = "dummy"
        env.update(extra_env or {})
        run = Run([BENCH, "--benchmark_filter=" + "|".join(names), f"--benchmark_repetitions={repetitions}",
                   "--benchmark_enable_random_interleaving=true", "--benchmark_format=json",
                   f"--benchmark_out={out}"], env, self.cores).wait()
        self.last_peak_mb = run.peak_mb
        with open(out) as f:
            results = json.load(f)["benchmarks"]
        by = {}
        for r in results:
            if r.get("run_type") != "iteration" or r.get("error_occurred"):
                continue
            by.setdefault(r["run_name"], []).append(r)
        return by

    def paint(self):
        # (key, what, game benchmark, yardstick benchmark, what the yardstick does)
        pairs = [
            ("paint_shift", "a played level-10 burger shift, a frame repainted where it changed and shown "
             "(partial repaint, against a whole one)",
             "BM_SdlPlayedShiftFrame/real_time", "BM_SdlPlayedShiftFrameBare/real_time",
             "bare SDL repainting each frame whole"),
            ("paint_busiest", "its busiest frame repainted whole (whole against whole: the painter's overhead)",
             "BM_SdlBusiestRestaurant/0/real_time", "BM_SdlBusiestRestaurantBare/0/real_time",
             "bare SDL drawing the same copies"),
            ("paint_busy", "a synthetic busy frame (340 pictures and labels) repainted whole (whole against whole)",
             "BM_SdlBusyFrame/0/real_time", "BM_SdlBareSdlSameCopies/0/real_time", "bare SDL drawing the same copies"),
            ("paint_gl", "the busiest frame with opengl (software GL), whole against whole",
             "BM_SdlBusiestRestaurant/1/real_time", "BM_SdlBusiestRestaurantBare/1/real_time",
             "bare SDL drawing the same copies"),
        ]
        by = self.benchmarks(["PlayedShiftFrame", "BusiestRestaurant", "BusyFrame/0", "SameCopies/0"],
                             self.args.rounds)
        for key, what, game, bare, bare_what in pairs:
            # CPU time of the process: the X server's share of showing the
            # frame runs on the same cores but is not counted here.
            for g, b in zip(by.get(game, []), by.get(bare, [])):
                self.note(key, what + ", CPU time", g["cpu_time"], b["cpu_time"], "ms",
                          "snack_bench --benchmark_filter=" + game.split("/")[0], bare_what)
            for g, b in zip(by.get(game, []), by.get(bare, [])):
                self.note(key + "_wall", what + ", on the clock (the X server included)", g["real_time"],
                          b["real_time"], "ms", "snack_bench --benchmark_filter=" + game.split("/")[0], bare_what)

    def pacing(self):
        warm = self.warm_cache()
        # The warm caches, the sounds' too (the first round's shift puts its
        # music there, as a player's first shift does).
        by = self.benchmarks(["PlayedShiftPacing"], 1,
                             {"SNACK_BENCH_ART_CACHE": os.path.join(warm, "snackshift", "art"), "XDG_CACHE_HOME": warm})
        bare = self.bare([ART], BARE_PICTURES).wait().peak_mb
        self.note("memory_shift", "peak memory, warm caches, twenty seconds of a played level-10 shift in the window",
                  self.last_peak_mb, bare, "MB",
                  "snack_bench --benchmark_filter=PlayedShiftPacing (the game and the benchmark's own few MB)",
                  "bare_sdl_pictures assets/art: every picture held as a texture", "≤ 1.25×")
        for r in by.get("BM_SdlPlayedShiftPacing/iterations:1/real_time", []):
            self.note("shift_pictures", "pictures held at the end of that shift", r["picture_mb"], None, "MB",
                      "snack_bench --benchmark_filter=PlayedShiftPacing (picture_mb)", "-")
            for counter, what in (("mean_ms", "mean"), ("p99_ms", "99th percentile"), ("max_ms", "longest")):
                self.note("pacing_" + counter, f"frame interval in the window over that shift: {what}", r[counter],
                          16.667, "ms", "snack_bench --benchmark_filter=PlayedShiftPacing", "the 60 Hz period")
            self.note("pacing_late", "frames more than 25 ms after the one before", r["late"], None, "frames",
                      "snack_bench --benchmark_filter=PlayedShiftPacing", "-", "0")

    def engine(self):
        by = self.benchmarks(["ShiftMinute"], self.args.rounds)
        for r in by.get("BM_ShiftMinute/iterations:6/real_time", []):
            self.note("engine", "a headless level-10 shift in the engine, times real time", r["x_real_time"], 20000,
                      "×", "snack_bench --benchmark_filter=ShiftMinute", "the aim", "≥ 20,000×")

    # ---- report -----------------------------------------------------------

    @staticmethod
    def number(v):
        if v == 0 or not v == v:
            return f"{v:g}"
        if abs(v) >= 10000:
            return f"{v:,.0f}"
        return f"{v:.3g}"

    def report(self):
        load = os.getloadavg()
        print(f"Measured on cores {self.cores}, medians of {self.args.rounds} interleaved rounds (range in "
              f"parentheses); load average at the end {load[0]:.1f} {load[1]:.1f} {load[2]:.1f} on "
              f"{os.cpu_count()} cores.\n")
        print("| what | game | yardstick | ratio | aim | command |")
        print("| --- | --- | --- | --- | --- | --- |")
        for row in self.rows.values():
            k = row["scale"]
            values = [v * k for v in row["game"]]
            game = statistics.median(values)
            bare = statistics.median(row["bare"]) * k if row["bare"] else None
            ratio = f"{game / bare:.2f}" if bare else "-"
            unit = row["unit"]
            spread = f" ({self.number(min(values))} to {self.number(max(values))})" if len(values) > 1 else ""
            bare_text = f"{self.number(bare)} {unit}: {row['bare_what']}" if bare is not None else row["bare_what"]
            print(f"| {row['what']} | {self.number(game)} {unit}{spread} | {bare_text} | {ratio} | {row['aim'] or '-'}"
                  f" | `{row['command']}` |")

    def close(self):
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--cores", default="0,1")
    parser.add_argument("--idle-seconds", type=float, default=20)
    parser.add_argument("--only", default=",".join(PARTS))
    args = parser.parse_args()
    if args.rounds < 5:
        print("figures: fewer than five rounds make no figure for the README", file=sys.stderr)
    for program in (GAME, BENCH, BARE, BARE_PICTURES):
        if not os.access(program, os.X_OK):
            sys.exit(f"figures: {program} is not built (see the top of this file)")
    parts = args.only.split(",")
    unknown = [p for p in parts if p not in PARTS]
    if unknown:
        sys.exit(f"figures: no part named {', '.join(unknown)} (the parts: {', '.join(PARTS)})")
    figures = Figures(args)
    try:
        figures.start_display()
        # The interleaved parts once a round, in this order; the benchmarks'
        # parts, which take their own repetitions, once after them.
        for _ in range(args.rounds):
            for part in ("start", "memory", "pictures", "screens", "pacing"):
                if part in parts:
                    getattr(figures, part)()
        for part in ("paint", "engine"):
            if part in parts:
                getattr(figures, part)()
        figures.report()
    finally:
        figures.close()


if __name__ == "__main__":
    main()
