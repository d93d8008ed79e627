#!/usr/bin/env python3
"""Checks that a test run leaves the machine as it found it.

  machine_state.py snapshot FILE   records the state before the run
  machine_state.py compare FILE    fails (exit 1) if the run changed it

The state: every file under /etc/cups, the system print scheduler's default
printer and printers, the desktop servers running (print, sound, X, tray,
window managers, buses ...) and the temporary files and folders of the
project's programs in /tmp and /dev/shm (quorvix-*, tst_*, fuzz_* ...).
Processes of this run carry QUORVIX_RUN=<id> in their environment (the test
script exports it); any such process still alive afterwards was left behind.

Other test runs on a shared machine come and go meanwhile: a process or
temporary folder of ours (or a server with a temporary runtime
folder) and belongs to no process of this run is theirs and is not counted
against this one; a server that appeared without this run's mark is noted,
not counted.
"""
import hashlib
import json
import os
import re
import subprocess
import sys
import time

WATCHED = {
    "cupsd", "cups-browsed", "pulseaudio", "pipewire", "pipewire-pulse", "pacat", "parecord",
    "Xvfb", "Xwayland", "weston", "trayer", "stalonetray", "openbox", "xfwm4", "dbus-daemon",
    "dbus-launch", "xclip", "quorvix", "quorvix-browser", "QtWebEngineProc",
    "parcellite", "clipit", "diodon", "xfce4-clipman", "wl-copy", "wl-paste",
}
# Servers of a machine or a desktop session: one that ends during the run may
# have been ended by it. (X servers for tests, tray hosts of tests and the
# program itself come and go with other test runs on a shared machine.)
SESSION_SERVERS = {
    "cupsd", "cups-browsed", "pulseaudio", "pipewire", "pipewire-pulse", "dbus-daemon", "Xwayland",
    "weston", "openbox", "xfwm4", "parcellite", "clipit", "diodon", "xfce4-clipman",
}
FOREIGN_MARKS = (b"/tmp/quorvix-", b"QUORVIX_BIN=", b"QUORVIX_RUN=")


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def etc_cups():
    state = {}
    for root, dirs, files in os.walk("/etc/cups"):
        dirs.sort()
        for name in dirs:
            p = os.path.join(root, name)
            state[p] = "dir %o" % os.stat(p).st_mode
        for name in sorted(files):
            p = os.path.join(root, name)
            data = read(p)
            st = os.lstat(p)
            state[p] = "%o %s" % (st.st_mode, hashlib.sha256(data).hexdigest() if data is not None else "unreadable")
    return state


def system_lpstat(*args):
    # The machine's own scheduler and defaults: nothing a test exported.
    env = {k: v for k, v in os.environ.items() if k not in ("CUPS_SERVER", "PRINTER", "LPDEST")}
    env["LC_ALL"] = "C"
    try:
        r = subprocess.run(["lpstat", *args], env=env, capture_output=True, text=True, timeout=20)
        return (r.stdout + r.stderr).strip()
    except (OSError, subprocess.TimeoutExpired) as e:
        return "lpstat: %s" % e


def processes():
    procs = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        stat = read("/proc/%s/stat" % pid)
        if stat is None:
            continue
        stat = stat.decode("utf-8", "replace")
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        fields = stat[stat.rindex(")") + 2:].split()
        ppid, start = int(fields[1]), fields[19]
        environ = read("/proc/%s/environ" % pid) or b""
        cmdline = read("/proc/%s/cmdline" % pid) or b""
        procs[pid] = {
            "pid": int(pid), "ppid": ppid, "name": name, "start": start,
            "cmd": cmdline.replace(b"\0", b" ").decode("utf-8", "replace")[:200],
            "run": next((e[len(b"QUORVIX_RUN="):].decode() for e in environ.split(b"\0")
                         if e.startswith(b"QUORVIX_RUN=")), ""),
            "foreign": any(m in environ or m in cmdline for m in FOREIGN_MARKS) or throwaway(environ),
        }
    return procs


def throwaway(environ):
    """A private server some test started: its runtime folder is a temporary one."""
    for e in environ.split(b"\0"):
        if e.startswith(b"XDG_RUNTIME_DIR=/tmp/"):
            return True
    return False


def ancestors():
    pids, pid = set(), os.getpid()
    while pid > 1:
        pids.add(pid)
        stat = read("/proc/%d/stat" % pid)
        if stat is None:
            break
        stat = stat.decode("utf-8", "replace")
        pid = int(stat[stat.rindex(")") + 2:].split()[1])
    return pids


# Temporary folders and files of this project's programs: the program, its
# browser, the tests, fuzzers and benchmarks (QTemporaryDir names them after
# the program).
TEMP_DIRS = ("/tmp/", "/dev/shm/")
TEMP_PREFIXES = ("quorvix", "tst_", "fuzz_", "e2e_", "bench_", "clip_owner", "delivery_droptarget",
                 "fake_browser")
TEMP_PATH = re.compile(rb"(?:/tmp|/dev/shm)/(?:%s)[^/\0: =;]*" % b"|".join(re.escape(p.encode()) for p in TEMP_PREFIXES))


def references(procs, run):
    """The temporary folders of ours some live process is using, and whether
    a process of this run is among them."""
    used = {}
    for pid, p in procs.items():
        texts = [read("/proc/%s/environ" % pid) or b"", read("/proc/%s/cmdline" % pid) or b""]
        for link in ("cwd",):
            try:
                texts.append(os.readlink("/proc/%s/%s" % (pid, link)).encode())
            except OSError:
                pass
        try:
            for fd in os.listdir("/proc/%s/fd" % pid):
                try:
                    texts.append(os.readlink("/proc/%s/fd/%s" % (pid, fd)).encode())
                except OSError:
                    pass
        except OSError:
            pass
        for m in TEMP_PATH.finditer(b"\0".join(texts)):
            used.setdefault(m.group().decode("utf-8", "replace"), set()).add(p["run"] == run and run != "")
    return used


def tmp_entries():
    entries = []
    for d in TEMP_DIRS:
        try:
            entries += [d + n for n in os.listdir(d) if n.startswith(TEMP_PREFIXES)]
        except OSError:
            pass
    return sorted(entries)


def snapshot():
    procs = processes()
    run = os.environ.get("QUORVIX_RUN", "")
    used = references(procs, run)
    return {
        "etc_cups": etc_cups(),
        "lpstat_d": system_lpstat("-d"),
        "lpstat_p": system_lpstat("-p"),
        "procs": {k: p for k, p in procs.items() if p["name"] in WATCHED},
        "tmp": {t: (False in used.get(t, ())) for t in tmp_entries()},
    }


def compare(before):
    run = os.environ.get("QUORVIX_RUN", "")
    mine = ancestors()
    problems = []
    # Processes of this run may take a moment to go after their parent ended.
    for _ in range(50):
        procs = processes()
        left = [p for k, p in procs.items()
                if run and p["run"] == run and p["pid"] not in mine and k not in before["procs"]]
        if not left:
            break
        time.sleep(0.1)
    for p in left:
        problems.append("left running by this run: pid %d %s (%s)" % (p["pid"], p["name"], p["cmd"]))

    after = snapshot()
    key = lambda p: (p["pid"], p["start"])
    before_keys = {key(p): p for p in before["procs"].values()}
    after_keys = {key(p): p for p in after["procs"].values()}
    notes = []
    for k, p in after_keys.items():
        if k in before_keys or p["pid"] in mine or p["run"] == run and run:
            continue  # this run's own processes were checked above
        if not p["foreign"]:
            # Not started by this run (it would carry the mark): another
            # program's, told so that a person can judge.
            notes.append("started meanwhile, not by this run: pid %d %s (%s)" % (p["pid"], p["name"], p["cmd"]))
    for k, p in before_keys.items():
        if k not in after_keys and not p["foreign"] and p["name"] in SESSION_SERVERS:
            problems.append("ended during the run: pid %d %s (%s)" % (p["pid"], p["name"], p["cmd"]))

    a, b = after["etc_cups"], before["etc_cups"]
    for path in sorted(set(a) | set(b)):
        if a.get(path) != b.get(path):
            what = "added" if path not in b else "removed" if path not in a else "changed"
            problems.append("/etc/cups: %s %s" % (what, path))
    for what in ("lpstat_d", "lpstat_p"):
        if after[what] != before[what]:
            problems.append("system printers changed: lpstat %s was %r, is %r"
                            % (what[-2:], before[what], after[what]))

    for t in sorted(set(after["tmp"]) - set(before["tmp"])):
        # Still in use by another run's live process: theirs.
        if not after["tmp"][t]:
            problems.append("left behind: %s" % t)
    for t in sorted(set(before["tmp"]) - set(after["tmp"])):
        if not before["tmp"][t]:
            problems.append("removed, though another run's or left from before: %s" % t)
    return problems, notes


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("snapshot", "compare"):
        print(__doc__, file=sys.stderr)
        return 2
    if sys.argv[1] == "snapshot":
        with open(sys.argv[2], "w") as f:
            json.dump(snapshot(), f)
        return 0
    with open(sys.argv[2]) as f:
        problems, notes = compare(json.load(f))
    for n in notes:
        print("machine state (note): " + n, file=sys.stderr)
    for p in problems:
        print("machine state: " + p, file=sys.stderr)
    if problems:
        print("FAIL: the run did not leave the machine as it found it", file=sys.stderr)
        return 1
    print("machine state: as found")
    return 0


if __name__ == "__main__":
    sys.exit(main())
