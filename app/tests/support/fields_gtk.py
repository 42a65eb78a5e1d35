#!/usr/bin/python3
# Another application for the checking tests: a GTK 3 window with a multi-line field
# (GtkTextView), a one-line field (GtkEntry) and a password entry, seen over the accessibility
# bus like any GTK program (started with GTK_MODULES=gail:atk-bridge).
#   fields_gtk.py [--wm-class NAME] [--title TEXT]
import argparse
import sys
import warnings

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk, Pango  # noqa: E402

warnings.simplefilter("ignore", DeprecationWarning)
parser = argparse.ArgumentParser()
parser.add_argument("--wm-class", default="fields-gtk")
parser.add_argument("--title", default="Quillmore GTK fields")
args = parser.parse_args()

# The window's WM_CLASS comes from the program's name and class.
GLib.set_prgname(args.wm_class)
Gdk.set_program_class(args.wm_class)
Gtk.init(sys.argv)
window = Gtk.Window(title=args.title)
window.set_default_size(640, 360)
window.move(60, 60)
box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=6)
font = Pango.FontDescription("DejaVu Sans 14")

area = Gtk.TextView()
area.set_wrap_mode(Gtk.WrapMode.WORD)
area.override_font(font)
area.get_accessible().set_name("area")
scroller = Gtk.ScrolledWindow()
scroller.set_vexpand(True)
scroller.add(area)

line = Gtk.Entry()
line.override_font(font)
line.get_accessible().set_name("line")

password = Gtk.Entry()
password.set_visibility(False)
password.override_font(font)
password.get_accessible().set_name("password")

box.pack_start(scroller, True, True, 0)
box.pack_start(line, False, False, 0)
box.pack_start(password, False, False, 0)
window.add(box)
window.connect("destroy", Gtk.main_quit)
window.show_all()
area.grab_focus()
Gtk.main()
