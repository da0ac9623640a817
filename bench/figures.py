#!/usr/bin/env python3
"""The figures README.md quotes, each beside its bare SDL yardstick from the same run.

Everything (the game, the bare programs and the X server, a private Xvfb) runs
on the same cores, two by default, and the runs are interleaved: round after
round, each measurement once, so a burst of load elsewhere on the machine hits
the game and its yardstick alike. Medians over the rounds are printed with
their ratio.

    bench/figures.py [--rounds N] [--cores 0,1] [--only start,memory,idle,paint,pacing,engine]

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
ART = os.path.join(ROOT, "assets", "art")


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

    def __init__(self, argv, env, cores):
        self.start = time.monotonic()
        self.proc = subprocess.Popen(["taskset", "-c", cores] + argv, env=env, stdout=subprocess.DEVNULL,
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

    def game(self, extra, cache):
        data = tempfile.mkdtemp(dir=self.tmp)
        run = Run([GAME, "--quiet", "--data-dir", data, "--seed", "7"] + extra, self.env(cache), self.cores)
        run.log = os.path.join(data, "log.txt")
        return run

    @staticmethod
    def first_frame(run):
        """When the game says its first frame was on screen, in seconds from
        the process's start."""
        with open(run.log) as f:
            for line in f:
                m = re.search(r"first frame shown ([0-9.]+) s after start", line)
                if m:
                    return float(m.group(1))
        return float("nan")

    def bare(self, extra, program=BARE):
        return Run([program] + extra, self.env(os.path.join(self.tmp, "bare-cache")), self.cores)

    def note(self, key, what, game, bare, unit, command, bare_command):
        row = self.rows.setdefault(key, {"what": what, "game": [], "bare": [], "unit": unit, "command": command,
                                         "bare_command": bare_command})
        row["game"].append(game)
        if bare is not None:
            row["bare"].append(bare)

    # ---- measurements -----------------------------------------------------

    def warm_up(self):
        """Fills the warm caches: the sounds, and every picture at its own
        size (the game rasterises them into the cache in the background
        within a few seconds of its first start)."""
        warm = os.path.join(self.tmp, "warm-cache")
        if not os.path.isdir(warm):
            self.cpu_share(self.game([], warm), 10, 0.1)
        return warm

    def start_and_memory(self):
        warm = self.warm_up()
        bare_start = self.bare([]).wait()
        warm_start = self.game(["--frames", "1"], warm).wait()
        cold_cache = tempfile.mkdtemp(dir=self.tmp)
        cold_start = self.game(["--frames", "1"], cold_cache).wait()
        shutil.rmtree(cold_cache, ignore_errors=True)
        pictures = self.bare([ART], BARE_PICTURES).wait()
        self.note("first_warm", "first frame on screen, warm caches (the game's log line)", self.first_frame(warm_start),
                  bare_start.seconds, "s", "snackshift --frames 1", "bare_sdl_window, start to exit")
        self.note("first_cold", "first frame on screen, empty caches", self.first_frame(cold_start),
                  bare_start.seconds, "s", "snackshift --frames 1 (XDG_CACHE_HOME empty)",
                  "bare_sdl_window, start to exit")
        self.note("start_warm", "start-up, warm caches: whole process to exit after one frame", warm_start.seconds,
                  bare_start.seconds, "s", "snackshift --frames 1", "bare_sdl_window")
        self.note("start_cold", "start-up, empty caches", cold_start.seconds, bare_start.seconds, "s",
                  "snackshift --frames 1 (XDG_CACHE_HOME empty)", "bare_sdl_window")
        self.note("memory_warm", "peak memory, warm start, main menu", warm_start.peak_mb, pictures.peak_mb, "MB",
                  "snackshift --frames 1", "bare_sdl_pictures assets/art")
        self.note("memory_cold", "peak memory, cold start, main menu", cold_start.peak_mb, pictures.peak_mb, "MB",
                  "snackshift --frames 1 (XDG_CACHE_HOME empty)", "bare_sdl_pictures assets/art")

    def cpu_share(self, run, settle, seconds):
        time.sleep(settle)
        a = cpu_seconds(run.proc.pid)
        t = time.monotonic()
        time.sleep(seconds)
        b = cpu_seconds(run.proc.pid)
        share = 100 * (b - a) / (time.monotonic() - t)
        run.stop()
        return share

    def idle(self):
        warm = os.path.join(self.tmp, "warm-cache")
        seconds = self.args.idle_seconds
        # The showcase plays its sounds one by one for about 15 s, then rests.
        showcase = self.cpu_share(self.game(["--scene", "Showcase"], warm), 18, seconds)
        bare = self.cpu_share(self.bare(["idle", str(seconds + 30)]), 1, seconds)
        menu = self.cpu_share(self.game([], warm), 3, seconds)
        self.note("idle", "idle screen (the showcase after its sounds), % of a core", showcase, bare, "%",
                  "snackshift --scene Showcase", "bare_sdl_window idle (polls and sleeps at 60 Hz)")
        self.note("menu", "the animated first screen of a fresh start (the terms panel), % of a core", menu, bare,
                  "%", "snackshift",
                  "bare_sdl_window idle (polls and sleeps at 60 Hz)")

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
        pairs = [
            ("paint_shift", "a played level-10 burger shift frame, repainted where it changed and shown",
             "BM_SdlPlayedShiftFrame/real_time", "BM_SdlPlayedShiftFrameBare/real_time",
             "bare SDL repainting each frame whole"),
            ("paint_busiest", "its busiest frame repainted whole (the painter's overhead)",
             "BM_SdlBusiestRestaurant/0/real_time", "BM_SdlBusiestRestaurantBare/0/real_time",
             "bare SDL drawing the same copies"),
            ("paint_busy", "a synthetic busy frame (340 pictures and labels) repainted whole",
             "BM_SdlBusyFrame/0/real_time", "BM_SdlBareSdlSameCopies/0/real_time", "bare SDL drawing the same copies"),
            ("paint_gl", "the busiest frame with opengl (software GL)", "BM_SdlBusiestRestaurant/1/real_time",
             "BM_SdlBusiestRestaurantBare/1/real_time", "bare SDL drawing the same copies"),
        ]
        by = self.benchmarks(["PlayedShiftFrame", "BusiestRestaurant", "BusyFrame/0", "SameCopies/0"],
                             self.args.rounds)
        for key, what, game, bare, bare_what in pairs:
            for g, b in zip(by.get(game, []), by.get(bare, [])):
                # CPU time of the process: the X server's share of showing
                # the frame runs on the same cores but is not counted here.
                self.note(key, what, g["cpu_time"], b["cpu_time"], "ms CPU",
                          "snack_bench --benchmark_filter=" + game.split("/")[0], bare_what)
            for g, b in zip(by.get(game, []), by.get(bare, [])):
                self.note(key + "_wall", what + " (wall clock, X server included)", g["real_time"], b["real_time"],
                          "ms", "snack_bench --benchmark_filter=" + game.split("/")[0], bare_what)

    def pacing(self):
        warm = self.warm_up()
        by = self.benchmarks(["PlayedShiftPacing"], 1,
                             {"SNACK_BENCH_ART_CACHE": os.path.join(warm, "snackshift", "art")})
        bare = self.rows.get("memory_warm", {}).get("bare") or [self.bare([ART], BARE_PICTURES).wait().peak_mb]
        self.note("memory_shift", "peak memory, warm caches, twenty seconds of a played level-10 shift in the window",
                  self.last_peak_mb, statistics.median(bare), "MB",
                  "snack_bench --benchmark_filter=PlayedShiftPacing (the game and the benchmark's own few MB)",
                  "bare_sdl_pictures assets/art")
        for r in by.get("BM_SdlPlayedShiftPacing/iterations:1/real_time", []):
            for counter, what in (("mean_ms", "mean"), ("p99_ms", "99th percentile"), ("max_ms", "longest"),
                                  ("late", "frames more than 25 ms apart")):
                self.note("pacing_" + counter, f"frame interval in the window, played shift: {what}", r[counter],
                          16.667 if counter != "late" else 0, "ms" if counter != "late" else "frames",
                          "snack_bench --benchmark_filter=PlayedShiftPacing", "the 60 Hz period")

    def engine(self):
        by = self.benchmarks(["ShiftMinute"], self.args.rounds)
        for r in by.get("BM_ShiftMinute/iterations:6/real_time", []):
            self.note("engine", "headless level-10 shift, times real time", r["x_real_time"], 20000, "x",
                      "snack_bench --benchmark_filter=ShiftMinute", "the target")

    # ---- report -----------------------------------------------------------

    def report(self):
        load = os.getloadavg()
        print(f"cores {self.cores}, {self.args.rounds} rounds, load average at the end "
              f"{load[0]:.1f} {load[1]:.1f} {load[2]:.1f}")
        print("| what | game (median) | yardstick (median) | ratio | command |")
        print("|---|---|---|---|---|")
        for row in self.rows.values():
            game = statistics.median(row["game"])
            bare = statistics.median(row["bare"]) if row["bare"] else None
            ratio = f"{game / bare:.2f}" if bare else "-"
            spread = f" ({min(row['game']):.3g} to {max(row['game']):.3g})" if len(row["game"]) > 1 else ""
            bare_text = f"{bare:.3g} {row['unit']}: {row['bare_command']}" if bare is not None else "-"
            print(f"| {row['what']} | {game:.3g} {row['unit']}{spread} | {bare_text} | {ratio} | `{row['command']}` |")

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
    parser.add_argument("--only", default="start,idle,paint,pacing,engine")
    args = parser.parse_args()
    for program in (GAME, BENCH, BARE, BARE_PICTURES):
        if not os.access(program, os.X_OK):
            sys.exit(f"figures: {program} is not built (see the top of this file)")
    figures = Figures(args)
    try:
        figures.start_display()
        parts = args.only.split(",")
        for _ in range(args.rounds):
            if "start" in parts:
                figures.start_and_memory()
            if "idle" in parts:
                figures.idle()
        if "paint" in parts:
            figures.paint()
        if "pacing" in parts:
            for _ in range(max(1, args.rounds // 2)):
                figures.pacing()
        if "engine" in parts:
            figures.engine()
        figures.report()
    finally:
        figures.close()


if __name__ == "__main__":
    main()
