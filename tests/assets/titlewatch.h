// The game window's title as another X client sees it (a window manager, a task bar).
#pragma once
#include <string>

struct TitleWatch;

TitleWatch* watchTitle(unsigned long window);  // from now on, changes of the title are counted
int titleChanges(TitleWatch* watch);           // changes seen since the watch began
std::string shownTitle(TitleWatch* watch);     // the title (UTF-8) as it stands
void endTitleWatch(TitleWatch* watch);
