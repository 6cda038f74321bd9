// Whether an X display can be reached, asked before the window is made. Xlib's names clash with
// the game's own (Screen among them), so this file includes no game header; shell.h declares it.
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

bool displayAnswered = false;     // asked once per run: the media library keeps its own link open
Display* probe = nullptr;         // held until the window has its own connection

} // namespace

// The media library ends the process inside its window code when no display answers; asking
// first lets the game say why and exit with a status instead. A busy server can turn a
// connection away for a moment (EAGAIN): that is asked again, an absent one is not.
bool displayReachable()
{
  if (displayAnswered) return true;
  for (int attempt = 0; attempt < 50; attempt++) {
    errno = 0;
    probe = XOpenDisplay(nullptr);
    if (probe || errno != EAGAIN) break;
    usleep(20000);
  }
  if (probe) {
    displayAnswered = true;
    return true;
  }
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name)
    std::fprintf(stderr, "cannot open the game window: no X display (DISPLAY is not set)\n");
  else
    std::fprintf(stderr, "cannot open the game window: the X display \"%s\" does not answer\n", name);
  return false;
}

void releaseDisplayProbe()
{
  if (probe) XCloseDisplay(probe);
  probe = nullptr;
}
