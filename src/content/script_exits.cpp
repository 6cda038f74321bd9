// The ways out of the maps, written once for every script: the map numbers come from the map
// table's names, so an exit names the map it leads to.
#include "content/scripts.h"

#include "events/events.h"

#include <string>

namespace {

void addLabelAndFadeOut(const std::string& label)
{
  addScriptLine("*" + label);
  addScriptLine("FADEOUT");
}

// Runs on the new map: the party turns the way it walked in, then the screen comes back.
void addArrival(char facing)
{
  addScriptLine(std::string("DIR : 仲間全員 : ") + facing);
  addScriptLine("FADEIN");
}

void addWarpStart()
{
  addScriptLine("*ワープ");
  addScriptLine("PLAYSE : ワープ");
  addScriptLine("FADEOUT");
}

} // namespace

void addMapLine(MapId map, const char* entryPoint)
{
  addScriptLine("MAP : " + std::to_string(map) + " : " + entryPoint);
}

void addMapChange(MapId map, const char* entryPoint, char facing)
{
  addMapLine(map, entryPoint);
  addArrival(facing);
}

void addExit(const char* label, MapId map, const char* entryPoint, char facing)
{
  addLabelAndFadeOut(label);
  addMapChange(map, entryPoint, facing);
}

void addExits(std::initializer_list<ExitRow> exits)
{
  bool first = true;
  for (const ExitRow& exit : exits) {
    if (!first) addScriptLine("-------------------");
    addExit(exit.label, exit.map, exit.entryPoint, exit.facing);
    first = false;
  }
}

void addBranchingExit(const char* label, StoryFlag flag, MapId whileClear, MapId whenSet,
                      const char* entryPoint, char facing)
{
  addLabelAndFadeOut(label);
  addScriptLine("IFNUM : FLAG : " + std::to_string(flag) + " : 0");
  addMapLine(whileClear, entryPoint);
  addScriptLine("ELSE");
  addMapLine(whenSet, entryPoint);
  addScriptLine("ENDIF");
  addArrival(facing);
}

void addWarp(MapId map, const char* entryPoint, char facing)
{
  addWarpStart();
  addMapChange(map, entryPoint, facing);
}

void addWarp(MapId map, const char* entryPoint, char facing, StoryFlag opensFarEnd)
{
  addWarpStart();
  addScriptLine("FLAG : " + std::to_string(opensFarEnd) + " : 1");
  addMapChange(map, entryPoint, facing);
}
