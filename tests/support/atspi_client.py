#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader sees of the program, and its "press" action.

The tests (tests/support/AtSpiClient.h) run this once and ask it one line at
a time on stdin; each answer is one line on stdout, tab-separated key=value
fields (tabs, newlines and backslashes in values escaped as \\t, \\n, \\\\):

  state PID
      apps=N            applications of that process on the bus
      main=0|1          its main window ("Form1") is there and showing
      label1=... label2=...   the labels' captions (found by their descriptions)
      edit.rus=... edit.eng=...   the text boxes' text (found by their names)
      boxes=N           its error boxes (alerts) showing
      box.title=... box.text=... box.active=0|1
      ok.focused=0|1 ok.default=0|1 ok.x= ok.y= ok.w= ok.h=   (screen pixels)
      for the first box, when there is one
  press PID box|main CAPTION
      does the "Press" action of the push button CAPTION in the error box or
      the main window, as a screen reader does: ok=1, or error=...

It walks the tree through the accessibility bus the session bus names
(DBUS_SESSION_BUS_ADDRESS), like any screen reader.
"""
import sys

import pyatspi


EDITS = {"Русский текст": "edit.rus", "English text": "edit.eng"}


def escape(value):
    return str(value).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def answer(**fields):
    sys.stdout.write("\t".join(f"{k}={escape(v)}" for k, v in fields.items()) + "\n")
    sys.stdout.flush()


def children(accessible):
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield child


def walk(accessible):
    yield accessible
    # The voice list holds every installed voice: nothing looked for is in it.
    if accessible.getRole() in (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LIST):
        return
    for child in children(accessible):
        yield from walk(child)


def applications(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    found = []
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                found.append(app)
        except Exception:  # an application that went meanwhile
            pass
    return found


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def windows(pid):
    """The error boxes and the main windows of the process, as showing."""
    boxes, mains = [], []
    apps = applications(pid)
    for app in apps:
        for window in children(app):
            if not showing(window):
                continue
            if window.getRole() == pyatspi.ROLE_ALERT:
                boxes.append(window)
            elif window.name == "Form1":
                mains.append(window)
    return apps, boxes, mains


def button(window, caption):
    for accessible in walk(window):
        if accessible.getRole() == pyatspi.ROLE_PUSH_BUTTON and accessible.name == caption:
            return accessible
    return None


def state(pid):
    apps, boxes, mains = windows(pid)
    fields = {"apps": len(apps), "main": int(bool(mains)), "boxes": len(boxes)}
    if mains:
        for accessible in walk(mains[0]):
            if accessible.getRole() == pyatspi.ROLE_LABEL:
                if accessible.description == "Число слогов":
                    fields["label1"] = accessible.name
                elif accessible.description == "Слово":
                    fields["label2"] = accessible.name
            elif accessible.getRole() == pyatspi.ROLE_TEXT and accessible.name in EDITS:
                fields[EDITS[accessible.name]] = accessible.queryText().getText(0, -1)
    if boxes:
        box = boxes[0]
        fields["box.title"] = box.name
        fields["box.active"] = int(box.getState().contains(pyatspi.STATE_ACTIVE))
        texts = [a.name for a in walk(box) if a.getRole() == pyatspi.ROLE_LABEL and a.name]
        fields["box.text"] = "\n".join(texts)
        ok = button(box, "OK")
        if ok is not None:
            states = ok.getState()
            fields["ok.focused"] = int(states.contains(pyatspi.STATE_FOCUSED))
            fields["ok.default"] = int(states.contains(pyatspi.STATE_IS_DEFAULT))
            extents = ok.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            fields.update({"ok.x": extents.x, "ok.y": extents.y, "ok.w": extents.width, "ok.h": extents.height})
    answer(**fields)


def press(pid, where, caption):
    _, boxes, mains = windows(pid)
    targets = boxes if where == "box" else mains
    if len(targets) != 1:
        answer(error=f"{len(targets)} {where} windows showing")
        return
    target = button(targets[0], caption)
    if target is None:
        answer(error=f"no button {caption!r} in the {where} window")
        return
    action = target.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        answer(error=f"the button's actions are {names}")
        return
    if not action.doAction(names.index("Press")):
        answer(error="the press was refused")
        return
    answer(ok=1)


def main():
    for line in sys.stdin:
        words = line.rstrip("\n").split(" ", 3)
        try:
            if words[0] == "state" and len(words) == 2:
                state(int(words[1]))
            elif words[0] == "press" and len(words) == 4:
                press(int(words[1]), words[2], words[3])
            else:
                answer(error=f"unknown request {line.strip()!r}")
        except Exception as e:  # the bus or the program went: say so, and go on
            answer(error=f"{type(e).__name__}: {e}")


if __name__ == "__main__":
    main()
