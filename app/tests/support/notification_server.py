#!/usr/bin/python3
# A desktop notification server for the end-to-end tests, on the session bus: it takes the
# org.freedesktop.Notifications name, writes each notification it is sent as a JSON line to the
# file given, and clicks one when told: "Click" (a number) on app.quillmore.TestNotifications sends
# that notification's default action, as a user's click does.
#   notification_server.py <file>
import json
import sys

from gi.repository import Gio, GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
INTERFACES = """
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg direction="out" type="as"/></method>
    <method name="Notify">
      <arg direction="in" type="s"/><arg direction="in" type="u"/><arg direction="in" type="s"/>
      <arg direction="in" type="s"/><arg direction="in" type="s"/><arg direction="in" type="as"/>
      <arg direction="in" type="a{sv}"/><arg direction="in" type="i"/><arg direction="out" type="u"/>
    </method>
    <method name="CloseNotification"><arg direction="in" type="u"/></method>
    <method name="GetServerInformation">
      <arg direction="out" type="s"/><arg direction="out" type="s"/><arg direction="out" type="s"/>
      <arg direction="out" type="s"/>
    </method>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
  </interface>
  <interface name="app.quillmore.TestNotifications">
    <method name="Click"><arg direction="in" type="u"/></method>
  </interface>
</node>
"""

log_path = sys.argv[1]
last_id = 0


def call(connection, sender, path, interface, method, args, invocation):
    global last_id
    if method == "GetCapabilities":
        invocation.return_value(GLib.Variant("(as)", (["actions", "sound"],)))
    elif method == "GetServerInformation":
        invocation.return_value(GLib.Variant("(ssss)", ("test", "quillmore", "1", "1.2")))
    elif method == "Notify":
        app, replaces, icon, summary, body, actions, hints, timeout = args.unpack()
        last_id = replaces or last_id + 1
        with open(log_path, "a") as out:
            out.write(json.dumps({"id": last_id, "app": app, "summary": summary, "body": body,
                                  "actions": actions, "sound": hints.get("sound-name", "")}) + "\n")
        invocation.return_value(GLib.Variant("(u)", (last_id,)))
    elif method == "CloseNotification":
        connection.emit_signal(None, PATH, NAME, "NotificationClosed", GLib.Variant("(uu)", (args[0], 3)))
        invocation.return_value(None)
    elif method == "Click":
        connection.emit_signal(None, PATH, NAME, "ActionInvoked", GLib.Variant("(us)", (args[0], "default")))
        invocation.return_value(None)


def acquired(connection, name):
    for interface in Gio.DBusNodeInfo.new_for_xml(INTERFACES).interfaces:
        connection.register_object(PATH, interface, call, None, None)


loop = GLib.MainLoop()
Gio.bus_own_name(Gio.BusType.SESSION, NAME, Gio.BusNameOwnerFlags.NONE, acquired, None, lambda *_: loop.quit())
loop.run()
