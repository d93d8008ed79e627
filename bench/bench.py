#!/usr/bin/env python3
"""Runs every figure beside its reference, alternating, and prints a table.

Started by bench/run.sh, which builds the programs and starts the desktop
services (X server, sound server, tray host, web server). Everything is
measured from outside the program: X events, /proc, perf and xclip.
"""

import argparse
import datetime
import html.parser
import os
import platform
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import wave
from pathlib import Path

PRODUCT_TIP_CAPTION = "Tips For Using Virtual Quorvix"
PITCH_CAPTION = "^Real Bliss with a real Quorvix"
CONSOLE_CAPTION = "^Virtual Quorvix"
BARE_CAPTION = "Bare Window"
CLOCK_TICK_MS = 1000.0 / os.sysconf("SC_CLK_TCK")
QUIET_S = 5.0  # longer than any pause between the demonstration's steps
BUY_CUE = "0002 Yes Yes Yes Quickie.wav"
TIP_CUE = "92 Whistle.wav"
README_PAGE = "READMEREG.htm"  # the Help menu's "Help from Website"
PLAYWAV_SOUNDS = ["0006 POP.wav", "4 Stamp.wav", "0002 Yes Yes Yes Quickie.wav"]


def log(*a):
    print(*a, file=sys.stderr, flush=True)


class Unavailable(Exception):
    pass


# ---------------------------------------------------------------- /proc ---

def proc_ticks(pid):
    """utime + stime of the whole process, in clock ticks."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def proc_switches(pid):
    """Context switches of each thread: {tid: count}. Each one is a wake-up."""
    counts = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                counts[task] = sum(int(line.split()[1]) for line in f
                                   if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")))
        except OSError:
            pass
    return counts


def wakeups_between(before, after):
    """Wake-ups from two snapshots, and how many threads ended between them
    (a thread that ends has woken at least once, to end)."""
    woke = sum(n - before.get(tid, 0) for tid, n in after.items())
    ended = sum(1 for tid in before if tid not in after)
    return woke + ended, ended


def proc_rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise Unavailable("no VmRSS")


def descendants(pid):
    """Every running process below pid (zombies left out)."""
    parents = {}
    for d in os.listdir("/proc"):
        if not d.isdigit():
            continue
        try:
            with open(f"/proc/{d}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[0] != "Z":
            parents.setdefault(int(fields[1]), []).append(int(d))
    out, todo = [], [pid]
    while todo:
        for c in parents.get(todo.pop(), []):
            out.append(c)
            todo.append(c)
    return out


def tree_rss_kb(pid):
    """Resident memory of a process and every process below it."""
    total = proc_rss_kb(pid)
    for c in descendants(pid):
        try:
            total += proc_rss_kb(c)
        except (OSError, Unavailable):
            pass
    return total


def wait_at_rest(proc, settle, cap):
    """Waits at least `settle` s, then until neither CPU time nor context
    switches move for QUIET_S. Returns False if that never happened."""
    t0 = time.monotonic()
    last = None
    since = time.monotonic()
    while True:
        if proc.poll() is not None:
            raise Unavailable(f"the program ended (status {proc.returncode})")
        now = time.monotonic()
        cur = (proc_ticks(proc.pid), sorted(proc_switches(proc.pid).items()))
        if cur != last:
            last, since = cur, now
        if now - t0 >= settle and now - since >= QUIET_S:
            return True
        if now - t0 >= settle + cap:
            return False
        time.sleep(0.25)


def idle_cost(proc, seconds, use_perf):
    """CPU ms, wake-ups and ended threads of the process over `seconds` of rest;
    with perf also its task-clock ms and context switches."""
    ticks0, sw0 = proc_ticks(proc.pid), proc_switches(proc.pid)
    perf = None
    if use_perf:
        r = subprocess.run(["perf", "stat", "-x", ",", "-e", "task-clock,context-switches", "-p", str(proc.pid),
                            "--", "sleep", str(seconds)], capture_output=True, text=True)
        perf = {"task-clock": 0.0, "context-switches": 0.0}
        for line in r.stderr.splitlines():
            parts = line.split(",")
            if len(parts) > 3 and parts[2] in perf:
                try:
                    perf[parts[2]] = float(parts[0])
                except ValueError:  # "<not counted>": nothing ran
                    pass
    else:
        time.sleep(seconds)
    if proc.poll() is not None:
        raise Unavailable("the program ended while at rest")
    cpu_ms = (proc_ticks(proc.pid) - ticks0) * CLOCK_TICK_MS
    wakeups, ended = wakeups_between(sw0, proc_switches(proc.pid))
    return cpu_ms, wakeups, ended, perf


def stop(proc):
    if proc is None or proc.poll() is not None:
        return
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


# ------------------------------------------------------------------ X ---

def xdotool(*args, check=True):
    r = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=20)
    if check and r.returncode != 0:
        raise Unavailable(f"xdotool {' '.join(args)}: {r.stderr.strip() or 'failed'}")
    return r.stdout.split()


def wait_window(pattern, timeout=20, pid=None):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        args = ["search", "--onlyvisible", "--name", pattern]
        ids = xdotool(*args, check=False)
        if ids:
            return ids[0]
        time.sleep(0.1)
    raise Unavailable(f"no window named {pattern!r}")


def focus(win):
    xdotool("windowraise", win, check=False)
    xdotool("windowfocus", "--sync", win)


def visible_windows():
    return [w for w in xdotool("search", "--onlyvisible", "--name", "", check=False)]


def dismiss_others(keep, rounds=5):
    """Answers the windows Copy left open (a message box) with Return."""
    for _ in range(rounds):
        others = [w for w in visible_windows() if w != keep and xdotool("getwindowname", w, check=False)]
        if not others:
            return
        for w in others:
            xdotool("windowfocus", "--sync", w, check=False)
            xdotool("key", "Return", check=False)
        time.sleep(1)


def clipboard_targets(selection):
    r = subprocess.run(["xclip", "-selection", selection, "-t", "TARGETS", "-o"], capture_output=True, text=True,
                       timeout=10)
    return r.stdout.split() if r.returncode == 0 else []


def timed_read(selection, out):
    t = time.perf_counter()
    with open(out, "wb") as f:
        r = subprocess.run(["xclip", "-selection", selection, "-t", "image/png", "-o"], stdout=f,
                           stderr=subprocess.DEVNULL, timeout=20)
    ms = (time.perf_counter() - t) * 1000
    if r.returncode != 0 or os.path.getsize(out) == 0:
        raise Unavailable(f"nothing of type image/png on {selection}")
    return ms


# ------------------------------------------------------------- helpers ---

def sound_length_ms(bindir, name):
    for p in Path(bindir).iterdir():
        if p.name.lower() == name.lower():
            with wave.open(str(p)) as w:
                return w.getnframes() * 1000.0 / w.getframerate()
    raise Unavailable(f"no sound {name}")


class _Title(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.inside, self.title = False, ""

    def handle_starttag(self, tag, attrs):
        self.inside = tag == "title"

    def handle_endtag(self, tag):
        self.inside = False if tag == "title" else self.inside

    def handle_data(self, data):
        if self.inside:
            self.title += data


def page_title(path):
    p = _Title()
    p.feed(Path(path).read_text(errors="replace"))
    return " ".join(p.title.split())


def median(xs):
    return statistics.median(xs) if xs else None


# ---------------------------------------------------------------- bench ---

class Bench:
    def __init__(self, opts):
        self.o = opts
        self.bin = Path(opts.bin)
        self.product = self.bin / "quorvix"
        self.have_product = self.product.is_file() and os.access(self.product, os.X_OK)
        self.tmp = Path(tempfile.mkdtemp(prefix="quorvix-bench."))
        self.use_perf = shutil.which("perf") is not None and subprocess.run(
            ["perf", "stat", "-e", "task-clock,context-switches", "--", "true"],
            capture_output=True).returncode == 0
        self.samples = {}   # key -> list of values
        self.notes = {}     # figure -> why unavailable
        self.whistle = 0.0

    def add(self, key, value):
        self.samples.setdefault(key, []).append(value)
        if self.o.verbose:
            log(f"    {key} {value:.1f}")

    def note(self, fig, why):
        if fig not in self.notes:
            self.notes[fig] = str(why)
            log(f"  figure {fig}: {why}")

    def tool(self, name):
        p = self.bin / name
        if not p.is_file():
            raise Unavailable(f"{name} was not built")
        return str(p)

    def config_home(self, tips):
        d = Path(tempfile.mkdtemp(prefix="cfg.", dir=self.tmp))
        if not tips:
            (d / "quorvix").mkdir()
            (d / "quorvix" / "quorvix.ini").write_text("[Options]\nShow%20Tips%20at%20Startup=0\n")
        return d

    def env(self, tips=True):
        e = dict(os.environ)
        e["XDG_CONFIG_HOME"] = str(self.config_home(tips))
        return e

    # Figure 1 --------------------------------------------------------------
    STARTUP_STEPS = [("main", "exec to main(): loading and linking the libraries"),
                     ("application", "the application object (X connection, platform plugin)"),
                     ("host", "fonts' substitutes, the window icon"),
                     ("window", "the tip window built (its controls and picture)"),
                     ("settings", "the setting \"Show Tips at Startup\" read"),
                     ("whistled", "the whistle, beyond its length"),
                     ("tips", "the tips file read, the first tip shown"),
                     ("map", "then the window shown, to its map as another X client sees it"),
                     ("paint", "then the window shown, to its first paint")]

    def startup(self, who):
        """Milliseconds from exec to the window's map (or Expose), seen from
        another X client; for "log" also the program's own start-up steps."""
        product = who in ("product", "silent", "silent-expose", "log")
        if product and not self.have_product:
            raise Unavailable("bin/quorvix is not built")
        xwatch = self.tool("bench_xwatch")
        env = self.env(tips=True)
        if who in ("silent", "silent-expose", "log"):
            # No sound server: the whistle is silent but still takes its length.
            env["PULSE_SERVER"] = "unix:" + str(self.tmp / "no-sound-server")
        mode = "expose" if who.endswith("-expose") else "map"
        title = PRODUCT_TIP_CAPTION if product else BARE_CAPTION
        watch = [xwatch, mode, "--title", title, "--timeout", "30"]
        if who == "log":
            env["QT_LOGGING_RULES"] = "quorvix.startup.debug=true"
            env["QT_MESSAGE_PATTERN"] = "%{message}"
            watch += ["--stamp", "--grace", "300"]
        if product:
            cmd = [*watch, "--", str(self.product)]
        else:
            cmd = [*watch, "--", self.tool("bench_bare_window"), BARE_CAPTION]
        run_dir = tempfile.mkdtemp(dir=self.tmp)
        r = subprocess.run(cmd, capture_output=True, text=True, env=env, cwd=run_dir, timeout=60)
        if r.returncode != 0:
            raise Unavailable(r.stderr.strip() or f"status {r.returncode}")
        fields = r.stdout.split()
        if who == "log":
            elapsed, spawned = float(fields[0]), float(fields[1])
            at = {"map": elapsed}
            for line in r.stderr.splitlines():
                m = re.match(r"^startup (\w+) ([\d.]+)$", line.strip())
                if m and m.group(1) not in at:
                    at[m.group(1)] = float(m.group(2)) - spawned
            return at
        return float(fields[0])

    def startup_figure(self):
        n = self.o.startups
        self.whistle = self.attempt("1", sound_length_ms, self.bin, TIP_CUE) or 0.0
        log(f"[1] start-up to the tip window's map, {n} runs each (plus one warm-up)")
        sides = ["silent", "bare", "product", "silent-expose", "bare-expose", "log"]
        for i in range(n + 1):
            for who in sides[i % len(sides):] + sides[:i % len(sides)]:
                v = self.attempt("1", self.startup, who)
                if v is None or i == 0:
                    continue
                if who == "log":
                    steps = [k for k, _ in self.STARTUP_STEPS]
                    if all(k in v for k in steps):
                        prev = 0.0
                        for k in ["main", "application", "host", "window", "settings", "whistle", "whistled",
                                  "tips"]:
                            if k in v:
                                d = v[k] - prev - (self.whistle if k == "whistled" else 0.0)
                                if k != "whistle":
                                    self.add(f"step.{k}", d)
                                prev = v[k]
                        self.add("step.map", v["map"] - v["tips"])
                        self.add("step.paint", v["paint"] - v["tips"])
                        self.add("startlog.product", v["map"] - self.whistle)
                    else:
                        self.note("1", "the start-up log lacked steps: " + ", ".join(k for k in steps if k not in v))
                elif who == "bare":
                    self.add("start.ref", v)
                elif who == "bare-expose":
                    self.add("startexpose.ref", v)
                else:
                    # The tip window plays its whistle to the end before it shows.
                    self.add({"silent": "start.product", "product": "startsound.product",
                              "silent-expose": "startexpose.product"}[who], v - self.whistle)

    # Figures 2, 3, 4, 6 for the program: one session each ------------------
    def product_session(self, i):
        if not self.have_product:
            raise Unavailable("bin/quorvix is not built")
        run_dir = tempfile.mkdtemp(dir=self.tmp)
        proc = subprocess.Popen([str(self.product)], env=self.env(tips=False), cwd=run_dir,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            if not wait_at_rest(proc, self.o.settle, 60):
                self.note("3", "the program never came to rest (a timer left running?)")
            self.add("rss.product", proc_rss_kb(proc.pid) / 1024)
            cpu, wake, ended, perf = idle_cost(proc, self.o.idle, self.use_perf)
            self.add("cpu.product", cpu)
            self.add("wake.product", wake)
            self.add("ended.product", ended)
            if perf:
                self.add("perfcpu.product", perf["task-clock"])
                self.add("perfwake.product", perf["context-switches"])
            if "4" in self.figs:
                try:
                    self.clipboard_figure(proc, i)
                except Unavailable as e:
                    self.note("4", e)
            if "6" in self.figs and "6" not in self.notes:  # one wait for a caption that never comes is enough
                try:
                    self.home_page_figure(proc)
                except Unavailable as e:
                    self.note("6", e)
        finally:
            stop(proc)

    def bare_session(self):
        proc = subprocess.Popen([self.tool("bench_bare_window"), BARE_CAPTION], env=self.env(),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_window(BARE_CAPTION)
            wait_at_rest(proc, 1, 30)
            self.add("rss.ref", proc_rss_kb(proc.pid) / 1024)
            cpu, wake, ended, perf = idle_cost(proc, self.o.idle, self.use_perf)
            self.add("cpu.ref", cpu)
            self.add("wake.ref", wake)
            self.add("ended.ref", ended)
            if perf:
                self.add("perfcpu.ref", perf["task-clock"])
                self.add("perfwake.ref", perf["context-switches"])
        finally:
            stop(proc)

    # Figure 4 ---------------------------------------------------------------
    def reference_png(self):
        """The PNG the reference serves when the program has none to give."""
        out = self.tmp / "stamp.png"
        if not out.exists():
            src = Path(self.o.source) / "assets" / "bitmaps" / "128.bmp"
            if not src.exists():
                raise Unavailable("no picture to serve")
            subprocess.run(["convert", str(src), str(out)], check=True, capture_output=True)
        return out

    def serve(self, png):
        return subprocess.Popen(["xclip", "-quiet", "-selection", "secondary", "-t", "image/png", "-i", str(png)],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def wait_served(self, selection, timeout=10):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if "image/png" in clipboard_targets(selection):
                return
            time.sleep(0.05)
        raise Unavailable(f"no image/png on {selection} after {timeout} s")

    def clipboard_figure(self, proc, i):
        console = wait_window(CONSOLE_CAPTION, timeout=5)
        if "image/png" in clipboard_targets("clipboard"):
            raise Unavailable("the clipboard held a picture before Copy")
        focus(console)
        xdotool("key", "--clearmodifiers", "alt+e")
        time.sleep(0.3)
        xdotool("key", "c")
        self.wait_served("clipboard", timeout=30)
        # The reference serves the very file the program gives; both then
        # rest, and the side that reads first alternates from read to read,
        # so that neither always pays for waking the machine.
        got = self.tmp / f"copied{i}.png"
        timed_read("clipboard", got)
        server = self.serve(got)
        reads = []
        try:
            self.wait_served("secondary")
            wait_at_rest(proc, 0, 60)
            for k in range(self.o.reads):
                sides = [("product", "clipboard"), ("ref", "secondary")]
                if (i + k) % 2:
                    sides.reverse()
                for who, selection in sides:
                    reads.append((who, timed_read(selection, self.tmp / f"read-{who}.png")))
        finally:
            stop(server)
        for who, ms in reads:
            self.add(f"clip.{who}", ms)
        dismiss_others(console)
        wait_at_rest(proc, 0, 60)

    def clipboard_reference_only(self):
        server = self.serve(self.reference_png())
        try:
            self.wait_served("secondary")
            for k in range(self.o.reads):
                self.add("clip.ref", timed_read("secondary", self.tmp / "served.png"))
        finally:
            stop(server)

    # Figure 6 ---------------------------------------------------------------
    def home_page(self, file="default.htm"):
        page = Path(self.o.source) / "site" / file
        site = os.environ.get("QUORVIX_SITE")
        if not page.exists() or not site:
            raise Unavailable(f"the site has no page site/{file}")
        name = page_title(page)
        if not name:
            raise Unavailable(f"site/{file} has no title")
        return site.rstrip("/") + "/" + file, name

    def home_page_figure(self, proc):
        """Figure 6, and the memory of figure 2 after browsing: the first
        pitch of the View menu's chain at rest, its buy button clicked, the
        home page's name in the container's caption, the container closed."""
        url, name = self.home_page()
        cue = sound_length_ms(self.bin, BUY_CUE)
        console = wait_window(CONSOLE_CAPTION, timeout=5)
        focus(console)
        # The View menu opens on its one entry, "Reasons You Need a Rubber
        # Quorvix", whose first pitch has the buy button "OK, I want to order!".
        xdotool("key", "--clearmodifiers", "alt+v")
        time.sleep(0.3)
        xdotool("key", "Return")
        pitch = wait_window(PITCH_CAPTION, timeout=20)
        wait_at_rest(proc, 0, 60)
        before = tree_rss_kb(proc.pid)
        r = subprocess.run([self.tool("bench_xwatch"), "title", "--title", name, "--timeout", "40", "--",
                            "xdotool", "mousemove", "--window", pitch, "137", "192", "click", "1"],
                           capture_output=True, text=True, timeout=60)
        if r.returncode != 0:
            raise Unavailable("the page's name never reached a top-level window's caption: "
                              + (r.stderr.strip() or "?"))
        # The buy button plays its cue to the end before it opens the browser.
        self.add("web.product", float(r.stdout) - cue)
        # The close button; pressed again should a press go unanswered.
        end = time.monotonic() + 30
        presses = 0
        while descendants(proc.pid) and time.monotonic() < end:
            if presses * 5 <= 30 - (end - time.monotonic()):
                subprocess.run([self.tool("bench_xwatch"), "close", "--title", name], capture_output=True, timeout=20)
                presses += 1
            time.sleep(0.1)
        self.add("closes.product", presses)
        if presses > 1:
            self.note("2", f"the container's close button had to be pressed {presses} times")
        left = descendants(proc.pid)
        self.add("left.product", len(left))
        if left:
            self.note("2", f"processes left after the container closed: {left}")
        wait_at_rest(proc, 0, 60)
        self.add("rssafter.product", tree_rss_kb(proc.pid) / 1024)
        self.add("rssbefore.product", before / 1024)
        subprocess.run([self.tool("bench_xwatch"), "close", "--title", "Real Bliss"], capture_output=True, timeout=20)
        try:
            self.readme_figure(proc, console)
        except Unavailable as e:
            self.note("6", f"read-me row: {e}")

    def readme_figure(self, proc, console):
        """Informative: a path with no cue, the Help menu's "Help from
        Website", from the key that picks it to the read-me page's name in
        the container's caption; the browser process starts only then."""
        url, name = self.home_page(README_PAGE)
        wait_at_rest(proc, 0, 60)
        focus(console)
        xdotool("key", "--clearmodifiers", "alt+h")
        time.sleep(0.3)
        r = subprocess.run([self.tool("bench_xwatch"), "title", "--title", name, "--timeout", "40", "--",
                            "xdotool", "key", "w"], capture_output=True, text=True, timeout=60)
        if r.returncode != 0:
            raise Unavailable("the read-me page's name never reached a caption: " + (r.stderr.strip() or "?"))
        self.add("webreadme.product", float(r.stdout))
        end = time.monotonic() + 30
        while descendants(proc.pid) and time.monotonic() < end:
            subprocess.run([self.tool("bench_xwatch"), "close", "--title", name], capture_output=True, timeout=20)
            time.sleep(1)

    def home_page_reference(self):
        """The bare web view at its own 800 x 600, and at the size of the
        container the program opened (312 x 213, its restored size: the
        bench's display has no window manager to maximize it)."""
        url, name = self.home_page()
        readme = self.home_page(README_PAGE)
        for key, (url, name), size in (("web.ref", (url, name), []), ("websmall.ref", (url, name), ["312", "213"]),
                                       ("webreadme.ref", readme, [])):
            r = subprocess.run([self.tool("bench_xwatch"), "title", "--title", name, "--timeout", "40", "--",
                                self.tool("bench_bare_web"), url, *size], capture_output=True, text=True,
                               timeout=60, env=self.env())
            if r.returncode != 0:
                raise Unavailable("bare web view: " + (r.stderr.strip() or f"status {r.returncode}"))
            self.add(key, float(r.stdout))

    # Figure 5 ---------------------------------------------------------------
    def playwav(self):
        for key, extra in (("playwav", []), ("playwavcold", ["--cold"])):
            r = subprocess.run([self.tool("bench_playwav"), "-n", str(self.o.plays), *extra, *PLAYWAV_SOUNDS],
                               cwd=self.bin, capture_output=True, text=True, timeout=600)
            if r.returncode != 0 and not r.stdout:
                raise Unavailable(r.stderr.strip() or f"status {r.returncode}")
            for line in r.stdout.splitlines():
                name, length, med, lo, hi = line.split("\t")
                self.add(f"{key}.extra", float(med))
                self.add(f"{key}.length", float(length))
                log(f"  {name}{' (cold)' if extra else ''}: {float(length):.0f} ms long, {float(med):+.1f} ms median "
                    f"extra ({float(lo):+.1f} .. {float(hi):+.1f})")

    # ------------------------------------------------------------------------
    # Figure 7 ---------------------------------------------------------------
    DEMO_STEPS = [(1000, ["94 Auto Advance.wav", "81 France.wav"]),
                  (3500, ["94 Auto Advance.wav"]),
                  (1500, ["94 Auto Advance.wav", "41 bugle in his ass.wav"]),
                  (1500, ["94 Auto Advance.wav", "103 Worried No.wav"]),
                  (1500, ["94 Auto Advance.wav", "91 Gasp.wav"])]
    FLIGHT_MS = 34 * 50

    def timing_session(self):
        """The demonstration's five steps and the flight's landing, read off
        the program's own log with the process clock in every line."""
        if not self.have_product:
            raise Unavailable("bin/quorvix is not built")
        env = self.env(tips=False)
        env["QT_LOGGING_RULES"] = "quorvix.*=true"
        env["QT_MESSAGE_PATTERN"] = "%{time process} %{category} %{message}"
        log_path = Path(tempfile.mkstemp(dir=self.tmp, suffix=".log")[1])
        run_dir = tempfile.mkdtemp(dir=self.tmp)
        with open(log_path, "w") as out:
            proc = subprocess.Popen([str(self.product)], env=env, cwd=run_dir, stdout=subprocess.DEVNULL, stderr=out)
        pat = re.compile(r"^\s*([\d.]+) quorvix\.\w+ (\w+) ?(.*)$")

        def events():
            ev = []
            for line in log_path.read_text(errors="replace").splitlines():
                m = pat.match(line)
                if m:
                    ev.append((float(m.group(1)) * 1000, m.group(2), m.group(3)))
            return ev

        def wait_for(kind, detail, timeout):
            end = time.monotonic() + timeout
            while time.monotonic() < end:
                for t, k, d in events():
                    if k == kind and d == detail:
                        return t
                if proc.poll() is not None:
                    raise Unavailable("the program ended early")
                time.sleep(0.2)
            raise Unavailable(f"the program never logged {kind} {detail}")

        try:
            wait_for("cue", "0002 Yes Yes Yes Quickie.wav", 90)
            ev = events()
            t0 = next(t for t, k, d in ev if k == "unload" and d == "frmSplash")
            starts = [t for t, k, d in ev if k == "cue" and d == "94 Auto Advance.wav"][:5]
            expected, at = [], t0
            for interval, cues in self.DEMO_STEPS:
                at += interval
                expected.append(at)
                at += sum(sound_length_ms(self.bin, c) for c in cues)
            worst = max(abs(m - e) / (e - t0) for m, e in zip(starts, expected))
            self.add("demo.product", worst * 100)

            console = wait_window(CONSOLE_CAPTION)
            # The middle of "Flip the Quorvix®" below the menu bar.
            xdotool("mousemove", "--window", console, "632", "260", "click", "1")
            landed = wait_for("cue", "4 Stamp.wav", 30)
            loaded = next(t for t, k, d in events() if k == "load" and d == "frmBoneflight")
            self.add("flight.product", landed - loaded)
        finally:
            stop(proc)
        self.add("flight.ref", self.plain_ticks())

    def plain_ticks(self):
        """The flight's ticks in a plain loop under the same rule as the
        program's timers (keep to the period, skip a tick that is already
        late): what this machine's own scheduling makes of 1700 ms."""
        period = self.FLIGHT_MS / 34 / 1000
        t0 = time.monotonic()
        due = t0 + period
        for _ in range(34):
            time.sleep(max(0.0, due - time.monotonic()))
            now = time.monotonic()
            due += period
            if due <= now:
                due = now + period
        return (now - t0) * 1000

    def attempt(self, fig, fn, *args):
        try:
            return fn(*args)
        except Unavailable as e:
            self.note(fig, e)
        except subprocess.TimeoutExpired as e:
            self.note(fig, f"timed out: {e.cmd[0]}")
        return None

    def run(self):
        figs = self.figs = set(self.o.only.split(",")) if self.o.only else {"1", "2", "3", "4", "5", "6", "7"}
        n = self.o.runs
        if "1" in figs:
            self.startup_figure()
        if figs & {"2", "3", "4", "6"}:
            log(f"[2,3,4,6] sessions at rest, {n} runs each; {self.o.idle} s idle window")
            for i in range(n):
                order = ["product", "bare"] if i % 2 == 0 else ["bare", "product"]
                for who in order:
                    if who == "product":
                        self.attempt("2", self.product_session, i)
                    else:
                        self.attempt("2", self.bare_session)
                if "4" in figs and not self.samples.get("clip.product"):
                    self.attempt("4", self.clipboard_reference_only)
                if "6" in figs:
                    self.attempt("6", self.home_page_reference)
                log(f"  run {i + 1}/{n} done")
        if "5" in figs:
            log("[5] PlayWav beyond the sound's length")
            self.attempt("5", self.playwav)
        if "7" in figs:
            log(f"[7] the demonstration's steps and the flight's landing, {n} runs")
            for _ in range(n):
                self.attempt("7", self.timing_session)
        return self.table()

    # ------------------------------------------------------------------------
    def table(self):
        s = self.samples
        idle = self.o.idle

        def fmt(v, unit=""):
            return "not available" if v is None else f"{v:.1f}{unit}"

        def ratio_row(label, key, unit, target, fig, pkey=None, rkey=None):
            # target None: an informative row. pkey and rkey name samples
            # other than key.product and key.ref.
            pkey, rkey = pkey or key + ".product", rkey or key + ".ref"
            p, r = median(s.get(pkey, [])), median(s.get(rkey, []))
            ratio = p / r if p is not None and r else None
            if target is None:
                verdict, goal = "", "informative"
            else:
                verdict = "not available" if ratio is None else ("ok" if ratio <= target else "MISSED")
                goal = f"<= {target:.2f}"
            return [label, fmt(p, unit), "" if rkey == "-" else fmt(r, unit), "" if ratio is None else f"{ratio:.2f}", goal,
                    verdict, len(s.get(pkey, [])), len(s.get(rkey, []))]

        rows = [
            ratio_row(f"1 start-up: exec to the tip window's map seen by another X client, less the whistle's "
                      f"length ({self.whistle:.0f} ms), no sound server; reference: the bare window's exec to map",
                      "start", " ms", 1.10, "1"),
            ratio_row("1 the same with the sound server (the whistle's own playback beyond its length included)",
                      "start", " ms", None, "1", pkey="startsound.product"),
            ratio_row("1 the same with no sound server, to the first Expose with the bench as the window manager "
                      "(the method of the runs before)", "startexpose", " ms", None, "1"),
            ratio_row("1 the same to the map, in runs that log their start-up steps", "start", " ms", None, "1",
                      pkey="startlog.product"),
        ]
        for k, label in self.STARTUP_STEPS:
            rows.append(ratio_row(f"1 step: {label}", "step", " ms", None, "1", pkey=f"step.{k}", rkey="-"))
        rows += [
            ratio_row("2 resident memory at rest after the demonstration", "rss", " MB", 1.20, "2"),
            ratio_row("2 memory at rest, with every child process, after the browser was opened on the home page and "
                      "closed; reference: the same program at rest just before", "rssafter", " MB", 1.05, "2",
                      rkey="rssbefore.product"),
        ]
        cpu, cpu_ref = median(s.get("cpu.product", [])), median(s.get("cpu.ref", []))
        noise = CLOCK_TICK_MS
        rows.append([f"3 CPU time over {idle:g} s at rest", fmt(cpu, " ms"), fmt(cpu_ref, " ms"), "",
                     f"<= {noise:.0f} ms (one tick)",
                     "not available" if cpu is None else ("ok" if cpu <= max(noise, cpu_ref or 0) else "MISSED"),
                     len(s.get("cpu.product", [])), len(s.get("cpu.ref", []))])
        if s.get("perfcpu.product") or s.get("perfcpu.ref"):
            pc, pr = median(s.get("perfcpu.product", [])), median(s.get("perfcpu.ref", []))
            rows.append([f"3 CPU time over {idle:g} s at rest (perf task-clock)", fmt(pc, " ms"), fmt(pr, " ms"), "",
                         "informative", "", len(s.get("perfcpu.product", [])), len(s.get("perfcpu.ref", []))])
        wk, wk_ref = median(s.get("wake.product", [])), median(s.get("wake.ref", []))
        ended = max(s.get("ended.product", [0]))
        # The bare window itself wakes now and then: that is the noise floor.
        def wake_verdict(p, r):
            return "not available" if p is None else ("ok" if p <= (r or 0) else "MISSED")

        rows.append([f"3 wake-ups over {idle:g} s at rest (/proc, all threads)",
                     fmt(wk) + (f" (at most {ended} ended threads)" if ended else ""), fmt(wk_ref), "",
                     "no more than the bare window", wake_verdict(wk, wk_ref),
                     len(s.get("wake.product", [])), len(s.get("wake.ref", []))])
        if s.get("perfwake.product") or s.get("perfwake.ref"):
            pw_, pr_ = median(s.get("perfwake.product", [])), median(s.get("perfwake.ref", []))
            rows.append([f"3 wake-ups over {idle:g} s at rest (perf context-switches)", fmt(pw_), fmt(pr_), "",
                         "no more than the bare window", wake_verdict(pw_, pr_),
                         len(s.get("perfwake.product", [])), len(s.get("perfwake.ref", []))])
        rows.append(ratio_row("4 another process reads image/png after Copy", "clip", " ms", 1.20, "4"))
        pw, pl = (max(s["playwav.extra"]) if s.get("playwav.extra") else None), median(s.get("playwav.length", []))
        rows.append(["5 PlayWav beyond the sound's length (worst median of three sounds, cues following each other)",
                     fmt(pw, " ms"), fmt(pl, " ms") + " long", "", "<= 5 ms",
                     "not available" if pw is None else ("ok" if pw <= 5 else "MISSED"),
                     len(s.get("playwav.extra", [])), ""])
        cold = max(s["playwavcold.extra"]) if s.get("playwavcold.extra") else None
        rows.append(["5 the same for the first cue after a rest (connecting to the sound server included)",
                     fmt(cold, " ms"), fmt(pl, " ms") + " long", "", "informative", "",
                     len(s.get("playwavcold.extra", [])), ""])
        left = s.get("left.product", [])
        rows.append(["2 processes left after the browser's container closed", fmt(max(left) if left else None), "0",
                     "", "none", "not available" if not left else ("ok" if max(left) == 0 else "MISSED"),
                     len(left), ""])
        rows.append(ratio_row("6 buy button clicked to the home page's name in the container's caption, starting the "
                              "browser process included; reference: a bare web view started fresh to its load",
                              "web", " ms", 1.20, "6"))
        rows.append(ratio_row("6 the same against the bare web view at the container's size", "web", " ms", None, "6",
                              rkey="websmall.ref"))
        rows.append(ratio_row("6 no cue: the Help menu's \"Help from Website\" to the read-me page's name in the "
                              "caption, the browser process started only then; reference: the bare web view on that "
                              "page", "webreadme", " ms", None, "6"))
        demo, flight = median(s.get("demo.product", [])), median(s.get("flight.product", []))
        rows.append(["7 demonstration steps, worst deviation from their instants", fmt(demo, " %"),
                     "the instants plus the sounds", "", "<= 3 %",
                     "not available" if demo is None else ("ok" if demo <= 3 else "MISSED"),
                     len(s.get("demo.product", [])), ""])
        dev = None if flight is None else abs(flight - self.FLIGHT_MS) / self.FLIGHT_MS * 100
        rows.append(["7 flight window loaded to the landing", fmt(flight, " ms"), f"{self.FLIGHT_MS} ms", "",
                     "within 3 %", "not available" if dev is None else ("ok" if dev <= 3 else "MISSED"),
                     len(s.get("flight.product", [])), ""])
        plain = s.get("flight.ref", [])
        late = sum(1 for v in plain if v > self.FLIGHT_MS * 1.03)
        rows.append(["7 the same 34 ticks in a plain loop after each run (this machine's own timer noise; "
                     f"{late} of {len(plain)} runs over 3 %)", fmt(median(plain), " ms"), f"{self.FLIGHT_MS} ms",
                     "", "informative", "", len(plain), ""])

        rows = [r for r in rows if r[0].split()[0] in self.figs]
        # A figure that could not be measured misses its target too.
        self.missed = [r[0] for r in rows if r[5] in ("MISSED", "not available")]
        stamp = [self.o.machine_tag, self.o.commit, self.o.date]
        head = ["Figure", "Ours", "Reference", "Ratio", "Target", "Verdict", "n", "n ref", "Machine", "Commit", "Date"]
        lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
        for r in rows:
            lines.append("| " + " | ".join(str(c) for c in [*r, *stamp]) + " |")
        notes = [f"- figure {k}: {v}" for k, v in sorted(self.notes.items())]
        return "\n".join(lines), notes


def machine():
    cpu = "unknown CPU"
    try:
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    mem = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") / 2**30
    osname = "Linux"
    try:
        osname = re.search(r'PRETTY_NAME="([^"]*)"', open("/etc/os-release").read()).group(1)
    except (OSError, AttributeError):
        pass
    return f"{cpu}, {os.cpu_count()} cores, {mem:.0f} GiB; {osname}, kernel {platform.release()}"


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--bin", required=True, help="the build's bin folder")
    ap.add_argument("--source", default=str(Path(__file__).resolve().parent.parent))
    ap.add_argument("--runs", type=int, help="runs of each side (default 7, quick 3)")
    ap.add_argument("--startups", type=int, default=15, help="start-ups of each side for figure 1 (default 15)")
    ap.add_argument("--idle", type=float, help="seconds at rest for the CPU figure (default 60, quick 10)")
    ap.add_argument("--settle", type=float, default=15, help="seconds before looking for rest (default 15)")
    ap.add_argument("--reads", type=int, default=3, help="clipboard reads per session and side (default 3)")
    ap.add_argument("--plays", type=int, help="plays of each sound (default 15, quick 8)")
    ap.add_argument("--quick", action="store_true", help="3 runs and a 10 s idle window")
    ap.add_argument("--only", help="comma-separated figures, e.g. 1,5")
    ap.add_argument("--results", help="also write the table to this Markdown file")
    ap.add_argument("--verbose", action="store_true", help="print every sample as it is taken")
    ap.add_argument("--check", action="store_true", help="exit with status 1 when a figure misses its target")
    o = ap.parse_args()
    for name, full, quick in (("runs", 7, 3), ("idle", 60, 10), ("plays", 15, 8)):
        if getattr(o, name) is None:
            setattr(o, name, quick if o.quick else full)
    o.commit = subprocess.run(["git", "-C", o.source, "rev-parse", "--short", "HEAD"], capture_output=True,
                              text=True).stdout.strip() or "?"
    dirty = subprocess.run(["git", "-C", o.source, "status", "--porcelain", "--untracked-files=no"],
                           capture_output=True, text=True).stdout.strip()
    if dirty:
        o.commit += "+changes"
    started = datetime.datetime.now(datetime.timezone.utc)
    o.date = f"{started:%Y-%m-%d %H:%M}"
    o.machine_tag = f"{os.cpu_count()} cores, {os.getloadavg()[0]:.1f} load"
    b = Bench(o)
    try:
        table, notes = b.run()
    finally:
        shutil.rmtree(b.tmp, ignore_errors=True)
    load_end = os.getloadavg()[0]
    mode = (f"{o.runs} runs per side, alternating, {o.startups} start-ups per side; {o.idle:g} s idle window"
            + (" (quick)" if o.quick else ""))
    header = [f"Run {o.date} UTC at commit {o.commit}; {mode}; command: `bench/run.sh {' '.join(sys.argv[5:])}`.",
              f"Machine: {machine()}; load average {o.machine_tag.split(', ')[1].split()[0]} at the start, "
              f"{load_end:.1f} at the end.",
              "Displays, sound and web are the bench's own: Xvfb, a PulseAudio null sink, trayer, "
              "a loopback web server.", "", ""]
    out = "\n".join(header) + table + ("\n\nNot measured:\n" + "\n".join(notes) if notes else "") + "\n"
    print(out)
    if o.results:
        # Between the markers only, so that what is written around the table
        # stays; a file without them is written whole.
        path = Path(o.results)
        old = path.read_text() if path.exists() else ""
        begin, end = "<!-- bench table -->", "<!-- end of bench table -->"
        if begin in old and end in old:
            text = old.split(begin)[0] + begin + "\n" + out + end + old.split(end, 1)[1]
        else:
            text = "# Benchmark results\n\nThe last run of `bench/run.sh`.\n\n" + begin + "\n" + out + end + "\n"
        path.write_text(text)
    if o.check and b.missed:
        log("bench: missed: " + "; ".join(b.missed))
        sys.exit(1)


if __name__ == "__main__":
    main()
