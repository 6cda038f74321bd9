// Whether an X display can be reached, asked before the window is made. Xlib's names clash with
// the game's own (Screen among them), so this file includes no game header; shell.h declares it.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

// The media library ends the process inside its window code when no display answers; asking
// first lets the game say why and exit with a status instead.
bool displayReachable()
{
  Display* display = XOpenDisplay(nullptr);
  if (display) {
    XCloseDisplay(display);
    return true;
  }
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name)
    std::fprintf(stderr, "cannot open the game window: no X display (DISPLAY is not set)\n");
  else
    std::fprintf(stderr, "cannot open the game window: the X display \"%s\" does not answer\n", name);
  return false;
}
