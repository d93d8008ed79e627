#!/usr/bin/python3
"""Reads the running program over the accessibility bus as a screen reader
does, and checks a table of rows; every row is tried and reported, and the
status is 1 if any failed.

Usage: a11y_reader.py <pid of the program> <its journal>
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

PID = int(sys.argv[1])
JOURNAL = sys.argv[2]
CONSOLE = "Virtual Quorvix\u00ae "
TIPS = "Tips For Using Virtual Quorvix"
SPLASH = "Emotionally, So Right; Behaviorally, So Wrong"
HELP_BOX = "No Cause for Panic. . .Yet"
ABOUT = "About Virtual Quorvix"
PITCH = "Real Bliss with a real Quorvix\u2122 !"

# The sentiment the reader chooses after the demonstration's first step; its
# second step sets only the style, and keeps the choice.
CHOICE = "Latin"
# The lists' choices at the end of each step of the demonstration.
DEMO_STEPS = [
    ("Icon Quorvix", "Litterati"),
    ("Attitude Quorvix", CHOICE),
    ("Lady Quorvix", "Irish & Scot"),
    ("Medium Quorvix", "Latin"),
    ("B&W Quorvix", "Non-Verbal--Bone Alone"),
]

# Console controls: (role, name) of the control, and what a hit test at its
# centre must find: itself, or the control painted over that point.
HIT_TESTS = [
    (("list", "Bone Image"), None),
    (("list", "Bone Sentiment"), None),
    (("image", "B&W Quorvix, Non-Verbal--Bone Alone"), None),
    (("push button", "System Tray Icon Only"), None),
    (("push button", "Flip the Quorvix\u00ae"), None),
    (("push button", "Quit"), None),
    (("radio button", "Learn More?"), None),
    (("radio button", "Healthy"), None),
    (("radio button", "Amputation"), None),
    (("radio button", "Infestation"), None),
    (("radio button", "Infection"), None),
    (("radio button", "Leprosy"), None),
    (("radio button", "Pox"), None),
    (("radio button", "Gentry"), None),
    (("radio button", "Plebian"), None),
    (("radio button", "Barbarian"), None),
    (("label", "Bone Image"), None),
    (("label", "Bone Sentiment"), None),
    (("label", "Beta"), None),
    (("label", "Free in the Public Service"), None),
    (("label", "Virtual Quorvix\u00ae"), None),
    (("label", '"The Killer App for Everyone whose Balls Are Bigger than Their Brains"'), None),
    (("label", "A Quorvix Desk Accessory \u2022 No Feelings Were Spared in Its Making"), None),
    # The frames' middles are covered by their option buttons, and the
    # licence line's by the style list, which are drawn above them.
    (("panel", "Finger Nails"), ("radio button", "Plebian")),
    (("panel", "Health"), ("radio button", "Infection")),
    (("label", "Licensed to Everyone Who Has Had It"), ("list", "Bone Image")),
    (("menu item", "File"), None),
    (("menu item", "Help"), None),
]

results = []
announced = []  # names of windows that announced themselves (window:activate)
stamp_names = []  # accessible-name changes of the console's image


def row(name, ok, detail=""):
    results.append((name, ok, detail))
    print(f"{'PASS' if ok else 'FAIL'}  {name}" + (f"  ({detail})" if detail and not ok else ""), flush=True)


def pump():
    ctx = GLib.MainContext.default()
    while ctx.pending():
        ctx.iteration(False)


def until(seconds, fn):
    end = time.monotonic() + seconds
    while True:
        pump()
        try:
            value = fn()
        except GLib.Error:
            value = None
        if value or time.monotonic() > end:
            return value
        time.sleep(0.05)


def on_event(event):
    try:
        if event.type.startswith("window:activate"):
            announced.append(event.source.name)
        elif event.source.getRoleName() == "image":
            stamp_names.append(event.source.name)
    except GLib.Error:
        pass


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.get_process_id() == PID:
            return a
    return None


def windows(app):
    app.clear_cache()
    return [w for w in app if w is not None and w.getState().contains(pyatspi.STATE_SHOWING)]


def window(app, title):
    return next((w for w in windows(app) if w.name == title), None)


def walk(acc):
    yield acc
    for child in acc:
        if child is not None:
            yield from walk(child)


def find(root, role, name):
    return next((a for a in walk(root) if a.getRoleName() == role and a.name == name), None)


def press(acc):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            return action.doAction(i)
    raise RuntimeError(f"{acc.name!r} has no Press action")


def act(acc, names):
    """Runs the first of the named actions the object offers, as a screen
    reader's "activate" does; the seconds the call took, None if none is
    offered."""
    action = acc.queryAction() if "Action" in acc.get_interfaces() else None
    offered = [action.getName(i) for i in range(action.nActions)] if action else []
    name = next((n for n in names if n in offered), None)
    if name is None:
        return None
    Atspi.set_timeout(3000, 15000)
    began = time.monotonic()
    try:
        action.doAction(offered.index(name))
    except GLib.Error:
        pass
    took = time.monotonic() - began
    Atspi.set_timeout(10000, 15000)
    return took


def within(took, seconds=0.5):
    return took is not None and took < seconds


def seconds(took):
    return "no action" if took is None else f"{took:.2f} s"


def cues(name):
    with open(JOURNAL, encoding="utf-8", errors="replace") as f:
        return sum(1 for line in f if line.rstrip("\n") == f"quorvix.sound: cue {name}")


def answering(acc):
    # A call returns once the program's thread is free again (a cue played).
    acc.clear_cache()
    return acc.name is not None


def selected(lst):
    return next((i.name for i in lst if i is not None and i.getState().contains(pyatspi.STATE_SELECTED)), None)


def centre(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width // 2, e.y + e.height // 2


def inside(hit, acc):
    while hit is not None:
        if hit == acc:
            return True
        hit = hit.parent
    return False


def check_buttons(root, where):
    doubled = [
        b.name
        for b in walk(root)
        if b.getRoleName() == "push button" and any(c is not None and c.name == b.name for c in b)
    ]
    row(f"{where}: no button has a child of its own name", not doubled, f"doubled: {doubled}")


def main():
    # A program busy playing a cue answers late; a call waits for it.
    Atspi.set_timeout(10000, 15000)

    app = until(30, application)
    if app is None:
        row("the program is on the accessibility bus", False)
        return

    tips = until(20, lambda: window(app, TIPS))
    # Events go to the listeners registered on the registry: a window that
    # activates, a name that changes. They are registered once the program
    # answers: one registered while it is joining the bus can be missed.
    pyatspi.Registry.registerEventListener(on_event, "window:activate", "object:property-change:accessible-name")
    row("the tip window is a frame", tips is not None and tips.getRoleName() == "frame",
        tips.getRoleName() if tips else "not found")
    if tips is not None:
        check_buttons(tips, "tip window")
        press(find(tips, "push button", "OK"))

    splash = until(20, lambda: window(app, SPLASH))
    row("the splash, modal, is a dialog", splash is not None and splash.getRoleName() in ("dialog", "alert"),
        splash.getRoleName() if splash else "not found")

    console = until(30, lambda: window(app, CONSOLE))
    if console is None:
        row("the console is up", False)
        return
    row("the console is a frame", console.getRoleName() == "frame", console.getRoleName())

    lists = [a for a in walk(console) if a.getRoleName() == "list"]
    names = sorted(a.name for a in lists)
    row("the lists are named by their labels", names == ["Bone Image", "Bone Sentiment"], str(names))
    style = next((a for a in lists if a.name == "Bone Image"), lists[0] if lists else None)
    sentiment = next((a for a in lists if a.name == "Bone Sentiment"), lists[1] if len(lists) > 1 else None)
    labelled = []
    for text in ("Bone Image", "Bone Sentiment"):
        label = find(console, "label", text)
        targets = [
            r.getTarget(i)
            for r in (label.getRelationSet() if label else [])
            if r.getRelationType() == pyatspi.RELATION_LABEL_FOR
            for i in range(r.getNTargets())
        ]
        labelled.append(any(t is not None and t.getRoleName() == "list" for t in targets))
    row("each list's label is a label for it", all(labelled), str(labelled))

    # The demonstration: after each step the stamp's name says what the lists
    # show.
    stamp = next((a for a in walk(console) if a.description == "Drag 'n Drop using right click."), None)
    seen, wrong = [], []

    def snapshot():
        console.clear_cache()
        return selected(style), selected(sentiment), stamp.name

    def step():
        # The program may take a step between two reads: a snapshot counts
        # when two reads in a row agree.
        first = snapshot()
        if snapshot() != first:
            return False
        now, name = first[:2], first[2]
        if None not in now and (not seen or seen[-1][0] != now):
            seen.append((now, name))
            if name != f"{now[0]}, {now[1]}":
                wrong.append((now, name))
        return not style.getState().contains(pyatspi.STATE_ENABLED) and len(seen) > 0

    # After the first step a choice of the reader's own, through the entry's
    # action: the call returns at once, then the handler runs as for a click.
    until(30, lambda: step() or any(s == DEMO_STEPS[0] for s, _ in seen))
    entry = next((i for i in (sentiment or []) if i is not None and i.name == CHOICE), None)
    took = act(entry, ("Toggle", "Press", "Click")) if entry is not None else None
    row(f"choosing {CHOICE!r} through its entry's action returns within 0.5 s", within(took), seconds(took))

    def chosen():
        console.clear_cache()
        return selected(sentiment) == CHOICE and stamp.name == f"{selected(style)}, {CHOICE}"

    row(f"then the stamp's name names the choice {CHOICE!r}", until(10, chosen),
        f"selected {selected(sentiment)!r}, stamp {stamp.name!r}")

    until(90, step)
    shown = [s for s, _ in seen]
    row("after each step of the demonstration the stamp is named by the style and sentiment shown",
        [s for s in shown if s in DEMO_STEPS] == DEMO_STEPS and not wrong, f"seen {seen}")

    # The lists are greyed out once the demonstration is over: an entry's
    # action changes nothing.
    before = snapshot()
    entry = next((i for i in style if i is not None and i.name == "Pink Quorvix"), None)
    act(entry, ("Toggle", "Press", "Click"))
    answering(console)  # answered once a click put off by the call has run
    after = snapshot()
    row("a greyed-out list takes no choice from a screen reader", after == before, f"{before} became {after}")
    row("the stamp is an image with its tool tip as description",
        stamp is not None and stamp.getRoleName() == "image"
        and stamp.description == "Drag 'n Drop using right click.", stamp.getRoleName() if stamp else "not found")
    until(2, lambda: False)
    wanted = [f"{s}, {t}" for s, t in DEMO_STEPS]
    row("each load of a stamp tells a screen reader its new name",
        all(n in stamp_names for n in wanted), f"name changes heard: {stamp_names}")
    row("the console announced itself as it opened", CONSOLE in announced, f"announced: {announced}")

    # Pointing at the centre of each control finds that control.
    component = console.queryComponent()
    # A control is found by its role and name, or, should it have neither
    # (unnamed lists, a stamp that is no image), by its place.
    fallback = {("list", "Bone Image"): style, ("list", "Bone Sentiment"): sentiment}
    fallback[HIT_TESTS[2][0]] = stamp

    def locate(role, name):
        return find(console, role, name) or fallback.get((role, name))

    for (role, name), expected in HIT_TESTS:
        target = locate(role, name)
        want = locate(*expected) if expected else target
        if target is None or want is None:
            row(f"hit test at the centre of {role} {name!r}", False, "not found")
            continue
        x, y = centre(target)
        hit = component.getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        got = f"{hit.getRoleName()} {hit.name!r}" if hit is not None else "nothing"
        row(f"hit test at the centre of {role} {name!r} finds {want.getRoleName()} {want.name!r}",
            inside(hit, want), f"found {got}")

    check_buttons(console, "console")

    # The option button's Press is a click: it is selected and its handler
    # plays the cue, after the call has returned.
    option = find(console, "radio button", "Learn More?")
    cue = "00015 brains & gonads.wav"
    heard = cues(cue)
    took = act(option, ("Press", "Click", "Toggle"))
    row("Press on the option 'Learn More?' returns within 0.5 s", within(took), seconds(took))
    played = until(10, lambda: cues(cue) > heard)
    until(10, lambda: answering(console))
    option.clear_cache()
    row("then it is selected and its click plays its cue",
        played and option.getState().contains(pyatspi.STATE_CHECKED),
        f"cue {'played' if played else 'not played'}, "
        f"{'selected' if option.getState().contains(pyatspi.STATE_CHECKED) else 'not selected'}")

    # Press on Help returns before the box's own loop runs, with the box up.
    help_item = find(console, "menu item", "Help ")
    Atspi.set_timeout(3000, 15000)
    began = time.monotonic()
    try:
        press(help_item)
    except GLib.Error:
        pass
    took = time.monotonic() - began
    Atspi.set_timeout(10000, 15000)
    box = until(10, lambda: window(app, HELP_BOX))
    row("Press on 'Help ' returns within 0.5 s with the box open", took < 0.5 and box is not None,
        f"{took:.2f} s, box {'open' if box else 'not open'}")
    if box is not None:
        row("the Help box is a dialog", box.getRoleName() in ("dialog", "alert"), box.getRoleName())
        row("the Help box reads its text",
            any(a.name and a.name.startswith("No cause for panic") for a in walk(box)))
        until(2, lambda: box.name in announced)
        row("the Help box announced itself as it opened", box.name in announced, f"announced: {announced}")
        check_buttons(box, "Help box")
        press(find(box, "push button", "OK"))
        row("the Help box closes with its OK", until(10, lambda: window(app, HELP_BOX) is None) is True)

    # About, from the Help menu.
    try:
        press(find(console, "menu item", "About Virtual Quorvix Jr."))
    except GLib.Error:
        pass
    about = until(10, lambda: window(app, ABOUT))
    row("the About window is a frame", about is not None and about.getRoleName() == "frame",
        about.getRoleName() if about else "not found")
    if about is not None:
        check_buttons(about, "About window")
        press(find(about, "push button", "OK"))
        until(10, lambda: window(app, ABOUT) is None)

    # A pitch window, from the View menu: a frame whose every control is
    # found where it is drawn.
    press(find(console, "menu item", "Reasons You Need a  Rubber Quorvix\u00ae"))
    pitch = until(10, lambda: window(app, PITCH))
    row("the pitch window is a frame", pitch is not None and pitch.getRoleName() == "frame",
        pitch.getRoleName() if pitch else "not found")
    if pitch is not None:
        check_buttons(pitch, "pitch window")
        component = pitch.queryComponent()
        missed = []
        controls = [
            a for a in walk(pitch)
            if a.getRoleName() in ("push button", "label", "image") and a.getState().contains(pyatspi.STATE_SHOWING)
        ]
        for control in controls:
            hit = component.getAccessibleAtPoint(*centre(control), pyatspi.DESKTOP_COORDS)
            if not inside(hit, control):
                missed.append((control.getRoleName(), control.name[:30], hit.getRoleName() if hit else None))
        row(f"hit tests at the centres of the pitch window's {len(controls)} controls find them",
            len(controls) >= 5 and not missed, f"missed: {missed}")

    # A push button whose handler plays a cue (and hides the console): Press
    # returns before the handler runs.
    took = act(find(console, "push button", "System Tray Icon Only"), ("Press",))
    row("Press on 'System Tray Icon Only' returns within 0.5 s", within(took), seconds(took))
    row("then the console hides", until(10, lambda: window(app, CONSOLE) is None) is True)


if __name__ == "__main__":
    try:
        main()
    except Exception as e:  # a broken step is a failed row, not a silent pass
        row("the reader ran to its end", False, repr(e))
    failed = [r for r in results if not r[1]]
    print(f"{len(results) - len(failed)} of {len(results)} rows passed", flush=True)
    sys.exit(1 if failed else 0)
