#!/usr/bin/python3
"""A small StatusNotifierItem tray for the tests, on the session bus of
DBUS_SESSION_BUS_ADDRESS.

  sni_host.py serve            the watcher and a host; logs items coming and
                               going on stdout ("registered <service>",
                               "unregistered <service>")
  sni_host.py items            the registered items, one a line
  sni_host.py props            the item's Title, ToolTip and icon sizes
  sni_host.py icon FILE        the item's largest icon as a PNG
  sni_host.py activate X Y     a left click, as a panel sends it
  sni_host.py context X Y      a right click: the item shows its menu at X, Y
"""
import asyncio
import os
import struct
import sys
import zlib

from dbus_next import BusType, Message, Variant
from dbus_next.aio import MessageBus
from dbus_next.constants import PropertyAccess
from dbus_next.service import ServiceInterface, dbus_property, method, signal

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"


class Watcher(ServiceInterface):
    def __init__(self, bus):
        super().__init__(WATCHER)
        self.bus = bus
        self.items = []

    @method()
    def RegisterStatusNotifierItem(self, service: "s"):
        if service not in self.items:
            self.items.append(service)
            print("registered", service, flush=True)
            self.StatusNotifierItemRegistered(service)

    @method()
    def RegisterStatusNotifierHost(self, service: "s"):
        pass

    @dbus_property(access=PropertyAccess.READ)
    def RegisteredStatusNotifierItems(self) -> "as":
        return self.items

    @dbus_property(access=PropertyAccess.READ)
    def IsStatusNotifierHostRegistered(self) -> "b":
        return True

    @dbus_property(access=PropertyAccess.READ)
    def ProtocolVersion(self) -> "i":
        return 0

    @signal()
    def StatusNotifierItemRegistered(self, service) -> "s":
        return service

    @signal()
    def StatusNotifierItemUnregistered(self, service) -> "s":
        return service

    @signal()
    def StatusNotifierHostRegistered(self):
        pass

    def owner_gone(self, name):
        for service in list(self.items):
            if service.split("/", 1)[0] == name:
                self.items.remove(service)
                print("unregistered", service, flush=True)
                self.StatusNotifierItemUnregistered(service)


async def serve():
    bus = await MessageBus(bus_type=BusType.SESSION).connect()
    watcher = Watcher(bus)
    bus.export(WATCHER_PATH, watcher)

    def on_message(msg):
        if msg.member == "NameOwnerChanged" and msg.interface == "org.freedesktop.DBus":
            name, old, new = msg.body
            if old and not new:
                watcher.owner_gone(name)
        return None

    bus.add_message_handler(on_message)
    await bus.call(Message(destination="org.freedesktop.DBus", path="/org/freedesktop/DBus",
                           interface="org.freedesktop.DBus", member="AddMatch", signature="s",
                           body=["type='signal',sender='org.freedesktop.DBus',member='NameOwnerChanged'"]))
    await bus.request_name(WATCHER)
    await bus.request_name("org.kde.StatusNotifierHost-%d" % os.getpid())
    print("ready", flush=True)
    await bus.wait_for_disconnect()


async def client(command, args):
    bus = await MessageBus(bus_type=BusType.SESSION).connect()

    async def prop(dest, path, iface, name):
        reply = await bus.call(Message(destination=dest, path=path, interface="org.freedesktop.DBus.Properties",
                                       member="Get", signature="ss", body=[iface, name]))
        if reply.message_type.name == "ERROR":
            raise RuntimeError("%s: %s" % (name, reply.body))
        return reply.body[0].value

    items = await prop(WATCHER, WATCHER_PATH, WATCHER, "RegisteredStatusNotifierItems")
    if command == "items":
        for i in items:
            print(i)
        return 0
    if not items:
        print("no item registered", file=sys.stderr)
        return 1
    service, _, path = items[0].partition("/")
    path = "/" + (path or "StatusNotifierItem")
    if command == "props":
        print("Title:", await prop(service, path, ITEM, "Title"))
        tip = await prop(service, path, ITEM, "ToolTip")
        print("ToolTip:", tip[2], "|", tip[3])
        print("Icon:", " ".join("%dx%d" % (w, h) for w, h, _ in await prop(service, path, ITEM, "IconPixmap")))
        return 0
    if command == "icon":
        pixmaps = await prop(service, path, ITEM, "IconPixmap")
        w, h, data = max(pixmaps, key=lambda p: p[0] * p[1])
        write_png(args[0], w, h, data)
        return 0
    if command in ("activate", "context"):
        member = "Activate" if command == "activate" else "ContextMenu"
        reply = await bus.call(Message(destination=service, path=path, interface=ITEM, member=member,
                                       signature="ii", body=[int(args[0]), int(args[1])]))
        if reply.message_type.name == "ERROR":
            print(member, "failed:", reply.body, file=sys.stderr)
            return 1
        return 0
    print(__doc__, file=sys.stderr)
    return 2


def write_png(path, w, h, argb):
    # IconPixmap rows are ARGB32 in network byte order.
    rows = b"".join(b"\0" + bytes(c for i in range(w) for c in (
        argb[(y * w + i) * 4 + 1], argb[(y * w + i) * 4 + 2], argb[(y * w + i) * 4 + 3], argb[(y * w + i) * 4]))
        for y in range(h))
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    if sys.argv[1] == "serve":
        asyncio.run(serve())
        return 0
    return asyncio.run(client(sys.argv[1], sys.argv[2:]))


if __name__ == "__main__":
    sys.exit(main())
