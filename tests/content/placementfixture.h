// Placing a map's contents from the real data set's point tables, as map entry does.
#pragma once
#include "assets/pack.h"
#include "assets/chargraphics.h"
#include "common/types.h"
#include "content/content.h"
#include "events/entities.h"
#include "field/actors.h"
#include "field/effects.h"
#include "field/map.h"
#include "screens/save.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <string>

inline int32_t& flag(int n) { return saveBlock.storyFlags[n]; }

// The real data set's point tables, read as map entry reads them, on a fresh game.
class PlacementTest : public ::testing::Test {
protected:
  TempGameDir dir;
  size_t pointsRead = 0;

  void SetUp() override
  {
    ASSERT_TRUE(readPackIndex(dataPack, "Data.dat"));
    defineEffectTemplates();
    defineCharGraphicsTable();
    saveBlock = SaveBlock{};
    clearEffectSlots();
    for (Actor& a : enemyActors) a = Actor{};
    for (Actor& a : itemActors) a = Actor{};
    npcCount = rectEventCount = mapObjectCount = 0;
  }

  // Reads the map's point table and places its contents, as map entry does.
  void enter(MapId id)
  {
    currentMapId = id;
    releaseMapPoints();
    ASSERT_TRUE(readMapPoints((std::string(mapNames[id]) + ".ev").c_str()));
    pointsRead = namedPoints.size();
    clearEffectSlots();
    placeMapContents(true);
  }
};

// The item slots in use.
inline int activeItems()
{
  int n = 0;
  for (const Actor& a : itemActors) n += a.active;
  return n;
}

// The running effects of one template.
inline int runningEffects(int32_t templateId)
{
  int n = 0;
  for (const EffectSlot& s : effectSlots) n += s.active && s.effectTemplate == &effectTemplates[templateId];
  return n;
}

// "kind:event" of every character, in table order; an invisible one shows as "-".
inline std::string characters()
{
  std::string out;
  for (int32_t i = 0; i < npcCount; i++) {
    if (i) out += ",";
    out += (npcActors[i].kind.empty() ? "-" : npcActors[i].kind) + ":" + npcActors[i].eventName;
  }
  return out;
}
