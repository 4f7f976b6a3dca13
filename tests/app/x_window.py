#!/usr/bin/python3
"""Does to the program's main window what another X client can: `destroy` it, or ask it to
`close` as a window manager's close box does; `find` only waits for it. The window is found by
its title, "Trenquil"."""
import sys
import time

from Xlib import X, display, protocol

screen = display.Display()


def find(title):
    for _ in range(100):
        for window in screen.screen().root.query_tree().children:
            if window.get_wm_name() == title and window.get_wm_class():
                return window
        time.sleep(0.05)
    sys.exit(f"no window titled {title}")


window = find("Trenquil")
if sys.argv[1] == "destroy":
    window.destroy()
elif sys.argv[1] == "close":
    protocols = screen.intern_atom("WM_PROTOCOLS")
    delete = screen.intern_atom("WM_DELETE_WINDOW")
    message = protocol.event.ClientMessage(window=window, client_type=protocols,
                                           data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(message)
screen.sync()
