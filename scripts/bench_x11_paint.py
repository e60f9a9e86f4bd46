#!/usr/bin/env python3
"""First paint and key-to-repaint from the X11 driver's own timestamps
(QUIPSY_TIMING): from the start of the program to its first present, and
from each key press (End and Home in turn) to the present after it.
   bench_x11_paint.py RUNS QUIPSY TAGFILE TIMINGFILE   (DISPLAY set)"""
import os, statistics, subprocess, sys, time

runs, quipsy, tags, timing = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
first, keys = [], []


def record():
    try:
        return [l.split() for l in open(timing).read().splitlines() if len(l.split()) == 2]
    except FileNotFoundError:
        return []


for _ in range(max(1, runs // 5)):
    start_us = time.clock_gettime(time.CLOCK_MONOTONIC) * 1e6
    p = subprocess.Popen([quipsy, tags], env=dict(os.environ, QUIPSY_TIMING=timing),
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.time() + 5
    while time.time() < deadline and not any(name == "first-present" for name, _ in record()):
        time.sleep(0.01)
    time.sleep(0.3)
    # Without a window manager the window gets the focus from us.
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ".", "windowfocus"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for i in range(10):
        subprocess.run(["xdotool", "key", "End" if i % 2 == 0 else "Home"])
        time.sleep(0.05)
    time.sleep(0.2)
    p.kill()
    p.wait()
    pending = None
    for name, t in record():
        if name == "first-present":
            first.append((int(t) - start_us) / 1000)
        elif name == "input":
            pending = int(t)
        elif name == "present" and pending is not None:
            keys.append((int(t) - pending) / 1000)
            pending = None
if first:
    print(f"X11 first paint (start to first present, median of {len(first)})  {statistics.median(first):8.2f} ms")
if keys:
    print(f"X11 key to repaint (median of {len(keys)}, max {max(keys):.2f} ms)  {statistics.median(keys):8.2f} ms")
else:
    print("X11 key to repaint: no key reached the window")
