#!/usr/bin/python3
# Another application for the checking tests: a GTK 3 window with a multi-line field
# (GtkTextView), a one-line field (GtkEntry) and a password entry, seen over the accessibility
# bus like any GTK program (started with GTK_MODULES=gail:atk-bridge).
#   fields_gtk.py [--wm-class NAME] [--title TEXT]
import argparse
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk, Pango  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--wm-class", default="fields-gtk")
parser.add_argument("--title", default="Quillmore GTK fields")
args = parser.parse_args()

# The window's WM_CLASS comes from the program name GTK is given.
Gtk.init([args.wm_class] + sys.argv[1:])
window = Gtk.Window(title=args.title)
window.set_wmclass(args.wm_class, args.wm_class)
window.set_default_size(640, 360)
window.move(60, 60)
box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=6)
font = Pango.FontDescription("DejaVu Sans 14")

area = Gtk.TextView()
area.set_wrap_mode(Gtk.WrapMode.WORD)
area.modify_font(font)
area.get_accessible().set_name("area")
scroller = Gtk.ScrolledWindow()
scroller.set_vexpand(True)
scroller.add(area)

line = Gtk.Entry()
line.modify_font(font)
line.get_accessible().set_name("line")

password = Gtk.Entry()
password.set_visibility(False)
password.modify_font(font)
password.get_accessible().set_name("password")

box.pack_start(scroller, True, True, 0)
box.pack_start(line, False, False, 0)
box.pack_start(password, False, False, 0)
window.add(box)
window.connect("destroy", Gtk.main_quit)
window.show_all()
area.grab_focus()
Gtk.main()
