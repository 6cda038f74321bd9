// Xlib's names clash with the game's own (Screen among them), so this file includes no game header.
#include "assets/titlewatch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

// Holds an X connection of its own, apart from the game's, and a running total that is never
// reset.
struct TitleWatch {
  Display* display;
  Window window;
  Atom name, utf8;
  int changes;
};

namespace {

// Takes every event the server has for the watch so far.
void drainEvents(TitleWatch* watch)
{
  // The round trip brings in the events the server has already sent, so the loop does not miss one
  // still on its way.
  XSync(watch->display, False);
  while (XPending(watch->display)) {
    XEvent event;
    XNextEvent(watch->display, &event);
    if (event.type == PropertyNotify && event.xproperty.atom == watch->name) watch->changes++;
  }
}

} // namespace

TitleWatch* watchTitle(unsigned long window)
{
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  TitleWatch* watch = new TitleWatch{display, window, XInternAtom(display, "_NET_WM_NAME", False),
                                     XInternAtom(display, "UTF8_STRING", False), 0};
  // The mask reports changes to any property, hence the atom test in drainEvents. The sync after
  // it puts the selection in force before the caller can change the title.
  XSelectInput(display, window, PropertyChangeMask);
  XSync(display, False);
  return watch;
}

int titleChanges(TitleWatch* watch)
{
  drainEvents(watch);
  return watch->changes;
}

std::string shownTitle(TitleWatch* watch)
{
  drainEvents(watch);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string title;
  // The length counts 32-bit units, so up to 16384 bytes are read; a failed call leaves the title
  // empty.
  if (XGetWindowProperty(watch->display, watch->window, watch->name, 0, 4096, False, watch->utf8, &type, &format,
                         &count, &after, &data) == Success && data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return title;
}

void endTitleWatch(TitleWatch* watch)
{
  if (!watch) return;
  XCloseDisplay(watch->display);
  delete watch;
}
