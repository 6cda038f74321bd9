#include "content/names.h"

std::string areaNames[areaNameCount];
std::string difficultyNames[difficultyNameCount];
std::string menuTabNames[menuTabNameCount];

namespace {

// One name per area; a row covers every map of that area, boss rooms included.
struct AreaRow { int32_t firstMap, lastMap; const char* name; };
const AreaRow areaRows[] = {
  {0, 0, "集落"},
  {1, 2, "集落周辺"},
  {3, 3, "池"},
  {4, 12, "洞窟"},
  {13, 20, "森"},
  {21, 33, "遺跡"},
};

const char* const difficultyRows[difficultyNameCount] = {"イージー", "ノーマル", "ハード"};
const char* const menuTabRows[menuTabNameCount] = {"状態", "仲間", "難易度変更", "プレイ中断", "セーブ"};

const std::string noName;

// The tables are filled before main runs, like every other global table of the game.
struct NameTablesBuilder {
  NameTablesBuilder()
  {
    buildAreaNames();
    buildDifficultyNames();
    buildMenuTabNames();
  }
};
const NameTablesBuilder nameTablesBuilder;

} // namespace

void buildAreaNames()
{
  for (int32_t id = 0; id < areaNameCount; id++) {
    areaNames[id].clear();
    for (const AreaRow& row : areaRows)
      if (id >= row.firstMap && id <= row.lastMap) areaNames[id] = row.name;
  }
}

void buildDifficultyNames()
{
  for (int32_t i = 0; i < difficultyNameCount; i++) difficultyNames[i] = difficultyRows[i];
}

void buildMenuTabNames()
{
  for (int32_t i = 0; i < menuTabNameCount; i++) menuTabNames[i] = menuTabRows[i];
}

const std::string& areaNameOf(int32_t mapId)
{
  return mapId >= 0 && mapId < areaNameCount ? areaNames[mapId] : noName;
}

const std::string& difficultyNameOf(int32_t difficulty)
{
  return difficulty >= 0 && difficulty < difficultyNameCount ? difficultyNames[difficulty] : noName;
}
