#!/usr/bin/python3
# Looks at other applications the way a user would, for the checking tests: their text over
# the accessibility bus, where a word stands on screen, and the screen's pixels.
#   probe.py text PID NAME             the text of the object named NAME in process PID (NAME
#                                      @focus: the editable text that has the keyboard focus)
#   probe.py extents PID NAME WORD     x y w h (screen) of the first WORD in that text
#   probe.py frame PID NAME            x y w h (screen) of that text object
#   probe.py caret PID NAME            x y w h (screen) of the caret in that text, one pixel wide
#   probe.py caret-offset PID NAME     the caret's offset in that text
#   probe.py focus PID NAME            gives that object the keyboard focus
#   probe.py focused PID NAME          fails unless that object has the keyboard focus
#   probe.py document PID              the text of the largest editable text on show in PID (an
#                                      editor's document); document-extents PID WORD and
#                                      document-frame PID as extents and where above, and
#                                      document-selection PID its selected text;
#                                      document-letters PID WORD x y w h of WORD from the boxes
#                                      of its first and last characters
#   probe.py names PID                 the names of every showing object of process PID, a line each
#   probe.py where PID NAME            x y w h (screen) of the showing object named NAME
#   probe.py wheres PID NAME           x y w h of each showing object named NAME, a line each
#   probe.py button PID NAME           x y w h (screen) of the showing button named NAME
#   probe.py buttons PID NAME          x y w h of each showing button named NAME, a line each
#   probe.py clipboard                 the clipboard's text
#   probe.py shot X Y W H FILE         saves that part of the screen as PNG
#   probe.py pixels X Y W H RRGGBB     how many pixels of that part are near the colour
#   probe.py rows X Y W H RRGGBB       the screen rows of that part holding a pixel near the colour
#   probe.py ink-rows X Y W H          the screen rows of that part holding a dark pixel (text)
#   probe.py diff BEFORE AFTER X Y BOX...  of two shots of one part of the screen taken at X Y, how
#                                      many pixels changed within each BOX (x,y,w,h on screen),
#                                      then how many changed outside them all
#   probe.py serve                     runs commands read from stdin, one a line: the asker's id for
#                                      it and the arguments, tab-separated; after each answer a
#                                      line of "\x1e", that id, a space and its status
# Serving spares a loaded machine the start of Python and its libraries at every look.
import contextlib
import io
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
gi.require_version("Gdk", "3.0")
gi.require_version("GdkPixbuf", "2.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Atspi, Gdk, GdkPixbuf, Gtk  # noqa: E402


warnings.simplefilter("ignore", DeprecationWarning)

# A call to an application, its bus or the registry waits this long for the answer. The library's
# own limit is 0.8 s, and a call it gives up on answers nothing, silently: no name, no children.
# A loaded machine stops any of those processes for seconds, and a look would then take a part of
# the tree for the whole.
CALL_TIMEOUT_MS = 20000
Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)


def nodes(pid):
    """Every accessible object of the applications of that process, depth first."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_process_id() != pid:
            continue
        todo = [app]
        while todo:
            node = todo.pop()
            yield node
            todo.extend(children(node))


def children(node):
    """The children still there: a window changing under the walk removes some between the count
    and the look (no object then), or after it (no count)."""
    found = (node.get_child_at_index(j) for j in range(max(node.get_child_count(), 0)))
    return [child for child in found if child is not None]


def find(pid, name):
    for node in (focus_candidates(pid) if name == "@focus" else nodes(pid)):
        if node.get_text_iface() is not None and (node.get_name() == name or name == "@focus" and focused_editable(node)):
            return node
    sys.exit(f"no object {name} in {pid}")


def focus_candidates(pid):
    """The objects on show of that process, depth first: a closed menu holds nothing focused, and
    an office suite's menus are thousands of objects."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_process_id() != pid:
            continue
        todo = children(app)
        while todo:
            node = todo.pop()
            if node.get_state_set().contains(Atspi.StateType.SHOWING):
                yield node
                todo.extend(children(node))


def focused_editable(node):
    states = node.get_state_set()
    return states.contains(Atspi.StateType.FOCUSED) and states.contains(Atspi.StateType.EDITABLE)


def showing(pid):
    return (node for node in nodes(pid) if node.get_state_set().contains(Atspi.StateType.SHOWING))


def document(pid):
    best, area = None, -1
    for node in nodes(pid):
        if node.get_editable_text_iface() is not None and node.get_state_set().contains(Atspi.StateType.SHOWING):
            rect = node.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
            if rect.width * rect.height > area:
                best, area = node, rect.width * rect.height
    if best is None:
        sys.exit(f"no document in {pid}")
    return best


def word_extents(node, word):
    text = text_of(node)
    index = text.index(word)
    start, end = offset(node, text, index), offset(node, text, index + len(word))
    return box(node.get_text_iface().get_range_extents(start, end, Atspi.CoordType.SCREEN), word)


def box(rect, what):
    """The box, unless it is empty: a busy application answers -1 -1 -1 -1, a failed look rather
    than a place to point at."""
    if rect.width <= 0 or rect.height <= 0:
        sys.exit(f"no box for {what} yet")
    return rect


def letters_extents(node, word):
    """The box of a word from its first and last characters' own boxes: a toolkit's range box
    may reach past the word."""
    text = text_of(node)
    index = text.index(word)
    iface = node.get_text_iface()
    first = iface.get_character_extents(offset(node, text, index), Atspi.CoordType.SCREEN)
    last = iface.get_character_extents(offset(node, text, index + len(word) - 1), Atspi.CoordType.SCREEN)
    return first.x, first.y, last.x + last.width - first.x, first.height


def rows_where(x, y, w, h, matches):
    """The screen rows of the region holding at least one pixel that matches."""
    pixbuf = region(x, y, w, h)
    data, stride, channels = pixbuf.get_pixels(), pixbuf.get_rowstride(), pixbuf.get_n_channels()
    return [y + row for row in range(pixbuf.get_height())
            if any(matches(data[row * stride + col * channels:row * stride + col * channels + 3])
                   for col in range(pixbuf.get_width()))]


def near(colour):
    want = [int(colour[i:i + 2], 16) for i in (0, 2, 4)]
    return lambda pixel: sum(abs(pixel[k] - want[k]) for k in range(3)) < 90


def button(pid, name):
    for node in buttons(pid, name):
        return node
    sys.exit(f"no button {name} in {pid}")


def buttons(pid, name):
    return (node for node in showing(pid) if node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name() == name)


def offset(node, text, index):
    # Qt's bridge counts UTF-16 units, the others characters.
    if node.get_application().get_toolkit_name() == "Qt":
        return len(text[:index].encode("utf-16-le")) // 2
    return index


def text_of(node):
    text = node.get_text_iface()
    return text.get_text(0, text.get_character_count())


def region(x, y, w, h):
    return Gdk.pixbuf_get_from_window(Gdk.get_default_root_window(), x, y, w, h)


def changed(before_file, after_file, x0, y0, boxes):
    before = GdkPixbuf.Pixbuf.new_from_file(before_file)
    after = GdkPixbuf.Pixbuf.new_from_file(after_file)
    if (before.get_width(), before.get_height()) != (after.get_width(), after.get_height()):
        sys.exit("the two shots differ in size")
    old, new = before.get_pixels(), after.get_pixels()
    stride, channels = before.get_rowstride(), before.get_n_channels()
    inside, outside = [0] * len(boxes), 0
    width = before.get_width()
    for row in range(before.get_height()):
        if old[row * stride:row * stride + width * channels] == new[row * stride:row * stride + width * channels]:
            continue
        for col in range(width):
            at = row * stride + col * channels
            if old[at:at + 3] == new[at:at + 3]:
                continue
            x, y = x0 + col, y0 + row
            hits = [i for i, (bx, by, bw, bh) in enumerate(boxes) if bx <= x < bx + bw and by <= y < by + bh]
            for i in hits:
                inside[i] += 1
            outside += not hits
    return inside + [outside]


def main(args):
    command = args[0]
    if command == "text":
        print(text_of(find(int(args[1]), args[2])))
    elif command == "extents":
        rect = word_extents(find(int(args[1]), args[2]), args[3])
        print(rect.x, rect.y, rect.width, rect.height)
    elif command == "document":
        print(text_of(document(int(args[1]))))
    elif command == "document-extents":
        rect = word_extents(document(int(args[1])), args[2])
        print(rect.x, rect.y, rect.width, rect.height)
    elif command == "document-letters":
        print(*letters_extents(document(int(args[1])), args[2]))
    elif command == "rows":
        print(*rows_where(*map(int, args[1:5]), near(args[5])))
    elif command == "ink-rows":
        print(*rows_where(*map(int, args[1:5]), lambda pixel: max(pixel) < 110))
    elif command == "document-selection":
        text = document(int(args[1])).get_text_iface()
        if text.get_n_selections() > 0:
            span = text.get_selection(0)
            print(text.get_text(span.start_offset, span.end_offset))
    elif command == "document-frame":
        rect = box(document(int(args[1])).get_component_iface().get_extents(Atspi.CoordType.SCREEN), "the document")
        print(rect.x, rect.y, rect.width, rect.height)
    elif command == "frame":
        rect = find(int(args[1]), args[2]).get_component_iface().get_extents(Atspi.CoordType.SCREEN)
        print(rect.x, rect.y, rect.width, rect.height)
    elif command == "caret":
        text = find(int(args[1]), args[2]).get_text_iface()
        at, count = text.get_caret_offset(), text.get_character_count()
        # At the end of the text the caret stands after the last character.
        rect = text.get_character_extents(at if at < count else at - 1, Atspi.CoordType.SCREEN)
        print(rect.x if at < count else rect.x + rect.width, rect.y, 1, rect.height)
    elif command == "caret-offset":
        print(find(int(args[1]), args[2]).get_text_iface().get_caret_offset())
    elif command == "focus":
        find(int(args[1]), args[2]).get_component_iface().grab_focus()
    elif command == "focused":
        if not find(int(args[1]), args[2]).get_state_set().contains(Atspi.StateType.FOCUSED):
            sys.exit(f"{args[2]} has not the keyboard focus")
    elif command == "names":
        for node in showing(int(args[1])):
            if node.get_name():
                print(node.get_name())
    elif command == "where":
        for node in showing(int(args[1])):
            if node.get_name() == args[2] and node.get_component_iface() is not None:
                rect = node.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
                print(rect.x, rect.y, rect.width, rect.height)
                return
        sys.exit(f"no showing object {args[2]} in {args[1]}")
    elif command == "wheres":
        for node in showing(int(args[1])):
            if node.get_name() == args[2] and node.get_component_iface() is not None:
                rect = node.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
                print(rect.x, rect.y, rect.width, rect.height)
    elif command == "button":
        rect = button(int(args[1]), args[2]).get_component_iface().get_extents(Atspi.CoordType.SCREEN)
        print(rect.x, rect.y, rect.width, rect.height)
    elif command == "buttons":
        for node in buttons(int(args[1]), args[2]):
            rect = node.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
            print(rect.x, rect.y, rect.width, rect.height)
    elif command == "clipboard":
        print(Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).wait_for_text() or "")
    elif command == "shot":
        region(*map(int, args[1:5])).savev(args[5], "png", [], [])
    elif command == "pixels":
        pixbuf = region(*map(int, args[1:5]))
        matches = near(args[5])
        data, stride, channels = pixbuf.get_pixels(), pixbuf.get_rowstride(), pixbuf.get_n_channels()
        print(sum(matches(data[row * stride + col * channels:row * stride + col * channels + 3])
                  for row in range(pixbuf.get_height()) for col in range(pixbuf.get_width())))
    elif command == "diff":
        print(*changed(*args[1:3], int(args[3]), int(args[4]), [tuple(map(int, b.split(","))) for b in args[5:]]))
    else:
        sys.exit(f"unknown command {command}")


def serve():
    for line in sys.stdin:
        asker, *args = line.rstrip("\n").split("\t")
        out = io.StringIO()
        status = 0
        # Each look sees the objects as they are now, not as an earlier look cached them.
        Atspi.get_desktop(0).clear_cache()
        with contextlib.redirect_stdout(out):
            try:
                main(args)
            except SystemExit as stop:
                status = stop.code if isinstance(stop.code, int) else 1
                if isinstance(stop.code, str):
                    print(stop.code, file=sys.stderr)
            except Exception as error:  # noqa: BLE001  a failed look is an answer, not the end
                status = 1
                print(f"{type(error).__name__}: {error}", file=sys.stderr)
        sys.stdout.write(out.getvalue())
        print(f"\x1e{asker} {status}", flush=True)


if sys.argv[1:] == ["serve"]:
    serve()
else:
    main(sys.argv[1:])
