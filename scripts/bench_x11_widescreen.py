#!/usr/bin/env python3
"""Key-to-repaint of WideScreen (Ctrl+W), which doubles the tagline, pressed
until the program refuses it (a beep, no repaint), from the X11 driver's own
timestamps (QUIPSY_TIMING). Prints the tagline's length and the time from
each press to the present after it.
   bench_x11_widescreen.py QUIPSY TIMINGFILE   (DISPLAY set)"""
import os, subprocess, sys, tempfile, time

quipsy, timing = sys.argv[1], sys.argv[2]
tagline = "A tagline of exactly sixty-four bytes, doubled by each press...."
tags = tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False)
tags.write(tagline + "\n")
tags.close()


def record():
    try:
        return [l.split() for l in open(timing).read().splitlines() if len(l.split()) == 2]
    except FileNotFoundError:
        return []


if os.path.exists(timing):
    os.unlink(timing)
p = subprocess.Popen([quipsy, tags.name], env=dict(os.environ, QUIPSY_TIMING=timing),
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
deadline = time.time() + 5
while time.time() < deadline and not any(name == "first-present" for name, _ in record()):
    time.sleep(0.01)
time.sleep(0.3)
subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ".", "windowfocus"],
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
length = len(tagline)
times = []
for press in range(1, 40):
    before = len(record())
    subprocess.run(["xdotool", "key", "ctrl+w"])
    # The input and the present after it; a refused press presents nothing.
    deadline = time.time() + float(os.environ.get("REFUSED_AFTER", "20"))
    got = None
    while time.time() < deadline and got is None:
        rows = record()[before:]
        presents = [int(t) for name, t in rows if name == "present"]
        # Ctrl is pressed first: the key that repaints is the last one before the present.
        inputs = [int(t) for name, t in rows if name == "input" and (not presents or int(t) <= presents[0])]
        if inputs and presents:
            got = (presents[0] - inputs[-1]) / 1000
        time.sleep(0.02)
    if got is None:
        print(f"press {press:2d}: refused (tagline {length} bytes)")
        break
    length *= 2
    times.append(got)
    print(f"press {press:2d}: tagline {length:>10d} bytes, key to repaint {got:9.2f} ms")
p.kill()
p.wait()
os.unlink(tags.name)
if times:
    print(f"WideScreen key to repaint: max {max(times):.2f} ms over {len(times)} presses")
