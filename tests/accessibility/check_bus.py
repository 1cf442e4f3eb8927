"""What a screen reader learns from the running program over the accessibility bus.

Run by run_bus_check.sh, which starts the program in a private X and D-Bus session.
Each check prints PASS or FAIL; the exit status is the number of failures.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(what, ok, detail=""):
    print(("PASS " if ok else "FAIL ") + what + ("" if ok else ": " + str(detail)))
    if not ok:
        failures.append(what)


def app():
    for _ in range(150):
        for candidate in pyatspi.Registry.getDesktop(0):
            if candidate is not None and candidate.name == "Quillbox电子版":
                return candidate
        time.sleep(0.2)
    sys.exit("the program never appeared on the accessibility bus")


def walk(node, skip_lists=True):
    yield node
    if skip_lists and node.getRoleName() in ("list", "tree", "tree table", "table"):
        return
    for child in node:
        if child is not None:
            yield from walk(child, skip_lists)


def find(root, role, name=None):
    for node in walk(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def states(node):
    return node.getState()


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, -1)
    except NotImplementedError:
        return None


def click(node):
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], check=True)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True)


def run_loop(seconds, actions, done):
    """Runs actions while listening to the bus, until done() holds or the time is up."""
    deadline = time.monotonic() + seconds

    def poll():
        if done() or time.monotonic() > deadline:
            pyatspi.Registry.stop()
            return False
        return True
    GLib.timeout_add(300, lambda: (actions(), False)[1])
    GLib.timeout_add(200, poll)
    pyatspi.Registry.start()


def wait_until(condition, seconds=30):
    """Polls until the condition holds (its value is returned) or the time is up."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.2)


ROW_ROLES = ("tree item", "table cell", "list item")


def need(what, node):
    """A control the later steps work on: without it they cannot run, and the check ends."""
    if node is None:
        check(what + " is on the bus", False, "not found")
        sys.exit(len(failures))
    return node


def focused():
    """(role, name, control) of every node that reports focus; a row's control is its view."""
    return [(n.getRoleName(), n.name, n.parent.name if n.getRoleName() in ROW_ROLES else n.name)
            for n in walk(window, skip_lists=False) if states(n).contains(pyatspi.STATE_FOCUSED)]


def focus_only_in(control):
    """Whether the control, and rows of its own, are all that report focus."""
    now = focused()
    return any(name == control for _, name, _ in now) and all(c == control for _, _, c in now)


program = app()
# The splash comes first; the main window appears once the start-up has filled the tree.
window = wait_until(lambda: next((f for f in program if f is not None and f.getRoleName() == "frame"
                                  and f.name == "Quillbox电子版 2007"), None), seconds=30)
if window is None:
    sys.exit("the main window never appeared on the accessibility bus")
keyword = find(window, "combo box", "关键字查询")
initials = find(window, "combo box", "首字母查询")
check("both search boxes are on the bus by their names", keyword is not None and initials is not None)
keyword_box = need("the keyword box", keyword)

# The hit count: the status line's text changes, and its notification shows anew, which is
# what a screen reader speaks (a text change of a label it does not speak).
changed_text = []
notified = []


def on_text(event):
    if "查询结果" in str(event.any_data):
        changed_text.append((event.source.getRoleName(), event.any_data))


def on_showing(event):
    if event.detail1 == 1 and "查询结果" in (event.source.name or ""):
        notified.append((event.source.getRoleName(), event.source.name))


pyatspi.Registry.registerEventListener(on_text, "object:text-changed:insert")
pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")


def search_keyword(text):
    """Enters the text into the keyword box and presses Enter there. The text is set over
    the bus: xdotool types Chinese by remapping a key for a moment, and a busy machine can
    read the key after the remapping is undone."""
    click(keyword_box)
    edit = wait_until(lambda: next((c for c in keyword_box if c is not None
                                    and c.getRoleName() == "text"
                                    and states(c).contains(pyatspi.STATE_FOCUSED)), None))
    if edit is None:
        check("the keyword box's edit field takes the keys", False, focused())
        return
    edit.queryEditableText().setTextContents(text)
    wait_until(lambda: text_of(edit) == text)
    keys("Return")


def search_for_chang():
    search_keyword("长")


run_loop(30, search_for_chang,
         lambda: any("查询结果：2" in str(a[1]) for a in changed_text)
         and any("查询结果：2" in a[1] for a in notified))
pyatspi.Registry.deregisterEventListener(on_text, "object:text-changed:insert")
pyatspi.Registry.deregisterEventListener(on_showing, "object:state-changed:showing")
check("the status line's text changes to the hit count",
      any("查询结果：2 条成语符合" in str(a[1]) for a in changed_text), changed_text)
check("the hit count is announced: its notification shows anew",
      ("notification", "查询结果：2 条成语符合") in notified, notified)

# The box keeps its name; the text entered is its edit field's text.
keyword = find(window, "combo box", "关键字查询")
check("the keyword box keeps its name after a text is entered", keyword is not None,
      [n.name for n in walk(window) if n.getRoleName() == "combo box"])
if keyword is not None:
    edit = [c for c in keyword if c is not None and c.getRoleName() == "text"]
    check("the text entered is the value of the box's edit field",
          len(edit) == 1 and text_of(edit[0]) == "长" and edit[0].name == "关键字查询",
          [(c.name, text_of(c)) for c in edit])

# Only the widget with the keys reports the focus.
entry = need("the entry view", find(window, "text", "详细解释"))
wait_until(lambda: (text_of(entry) or "").startswith("长年累月"))
check("after the search only the keyword box's edit field reports focus",
      [(role, name) for role, name, _ in focused()] == [("text", "关键字查询")], focused())

# The toolbar lists its working buttons and nothing else.
toolbar = need("the toolbar", find(window, "tool bar", "工具栏"))
buttons = [c for c in toolbar if c is not None]
check("the toolbar lists only its eight named, shown buttons",
      len(buttons) == 8 and all(b.name and b.getRoleName() == "push button"
                                and states(b).contains(pyatspi.STATE_SHOWING) for b in buttons),
      [(b.getRoleName(), b.name) for b in buttons])

# A message box says what kind of message it is.
search_keyword("不存在")
alert = wait_until(lambda: next((n for n in program if n is not None
                                 and n.getRoleName() in ("alert", "dialog")), None))
icons = [n for n in walk(alert)] if alert is not None else []
check("the no-hit message is an alert whose icon is named 警告",
      alert is not None and alert.getRoleName() == "alert"
      and any(n.getRoleName() == "image" and n.name == "警告" for n in icons),
      [(n.getRoleName(), n.name) for n in icons])
keys("Return")
wait_until(lambda: not any(n is not None and n.getRoleName() == "alert" for n in program))

# Choosing a tree row through the accessibility interface shows the entry, as a click does.
tree = need("the browse tree", find(window, "tree", "浏览全部"))
letter_a = need("the tree's letter A",
                next((c for c in tree if c is not None and c.name == "A"), None))
click(letter_a)
keys("Right")


def tree_rows():
    return [c for c in tree if c is not None
            and c.getRoleName() in ("tree item", "table cell", "list item")]


cells = wait_until(lambda: [c for c in tree_rows() if c.name == "哀兵必胜"] and tree_rows())
first_idiom = next((i for i, c in enumerate(cells or []) if c.name == "哀兵必胜"), None)
check("the tree shows the idioms under A", first_idiom is not None, [c.name for c in cells or []][:6])
if first_idiom is not None:
    # Selected through the tree's table interface: the selection changes, not the
    # current row.
    table = tree.queryTable()
    row = table.getRowAtIndex(cells[first_idiom].getIndexInParent())
    check("the idiom's row is selected over the bus", table.addRowSelection(row), row)
    shown = wait_until(lambda: (text_of(entry) or "").startswith("哀兵必胜"))
    check("selecting a tree row over the bus shows its entry", shown, text_of(entry))


# Only the control with the keys reports focus, wherever the keys went before: a list or
# tree keeps its chosen row after it loses the keys, but the row must not claim focus.
notes = need("the notes box", find(window, "text", "个人见解"))
results = need("the result list", find(window, "list", "查询结果"))
search_keyword("长")
hits = wait_until(lambda: [c for c in results if c is not None]
                  if results.childCount == 2 else None)
check("the search lists its two hits", bool(hits) and len(hits) == 2, results.childCount)
# Each step needs its row: a row that is missing has failed above, and its steps are left out.
tree_row = cells[first_idiom] if first_idiom is not None else None
result_row = hits[1] if hits and len(hits) == 2 else None
focus_walk = [
    ("a tree row clicked", tree_row, "浏览全部"),
    ("then the keyword box", keyword_box, "关键字查询"),
    ("the notes box", notes, "个人见解"),
    ("a tree row again", tree_row, "浏览全部"),
    ("then the notes box", notes, "个人见解"),
    ("a result row clicked", result_row, "查询结果"),
    ("then the keyword box", keyword_box, "关键字查询"),
    ("then the notes box", notes, "个人见解"),
]
for what, target, owner in focus_walk:
    if target is None:
        continue
    click(target)
    check("only the control with the keys reports focus: " + what,
          wait_until(lambda: focus_only_in(owner), seconds=20), focused())

# A row below a letter chosen by the row's own action, while the keys are elsewhere: its
# entry shows and the focus stays where the keys are.
if first_idiom is not None and first_idiom + 1 < len(cells):
    second = cells[first_idiom + 1]
    actions = second.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    check("a tree row offers the toggle action", "Toggle" in names, names)
    if "Toggle" in names:
        actions.doAction(names.index("Toggle"))
        shown = wait_until(lambda: (text_of(entry) or "").startswith(second.name))
        check("toggling the second idiom under A over the bus shows its entry", shown,
              (second.name, (text_of(entry) or "")[:10]))
        check("toggling a row over the bus leaves the focus with the notes box",
              wait_until(lambda: focus_only_in("个人见解")), focused())

sys.exit(len(failures))
