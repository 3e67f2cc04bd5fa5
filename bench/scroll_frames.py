#!/usr/bin/env python3
"""Runs the feed's scroll bench a few times and tells its frames apart from the machine's stalls.

Every run scrolls the same 200 posts by the same steps, so frame k does the same work in each
run. A frame slowed by the machine (a virtual machine's host can stall a processor for
milliseconds without the guest seeing it) is slow in one run only; a frame whose own work is
slow is slow in every run. The least time of each frame over the runs is its cost without the
stalls; the largest of those is the scroll's slowest frame.

    bench/scroll_frames.py build-rel/bin/kavri_bench [--runs 5]
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bench", help="the kavri_bench executable (a Release build)")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--limit", type=float, default=4.0, help="the frame budget in ms")
    args = ap.parse_args()
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    runs = []
    with tempfile.TemporaryDirectory() as tmp:
        for r in range(args.runs):
            path = os.path.join(tmp, f"frames_{r}.txt")
            out = subprocess.run(
                [args.bench, "bench_desktop_feed", "--benchmark_filter=BM_FeedScrollFrameOf200", "--benchmark_min_time=1",
                 f"--frames-to={path}"],
                env=env, capture_output=True, text=True, check=True).stdout
            probe = re.search(r"probe_worst_stall_ms=([0-9.]+)", out)
            frames = [float(line.split()[0]) for line in open(path)]
            runs.append(frames)
            slow = [k for k, ms in enumerate(frames) if ms >= args.limit]
            print(f"run {r + 1}: {len(frames)} frames, worst {max(frames):.2f} ms, "
                  f"{len(slow)} of {args.limit:g} ms or more (at frames {slow[:8]}), "
                  f"largest stall of the fixed probe {float(probe.group(1)) if probe else 0:.2f} ms")
    n = min(len(f) for f in runs)
    least = [min(f[k] for f in runs) for k in range(n)]
    worst = max(range(n), key=lambda k: least[k])
    print(f"over the {n} frames every run has: each frame's least time, median "
          f"{statistics.median(least):.2f} ms, largest {least[worst]:.2f} ms (frame {worst}: "
          + ", ".join(f"{f[worst]:.2f}" for f in runs) + ")")
    repeated = [k for k in range(n) if sum(f[k] >= args.limit for f in runs) > 1]
    print(f"frames of {args.limit:g} ms or more in more than one run: {repeated if repeated else 'none'}")
    return 0 if least[worst] < args.limit else 1


if __name__ == "__main__":
    sys.exit(main())
