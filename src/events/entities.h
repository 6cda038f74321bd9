// What stands on a map besides the party: characters, enemies, items, map objects, trigger areas.
#pragma once
#include <cstdint>
#include <string>

namespace sf { class Sprite; }
struct Actor;
struct BehaviourStep;

const int32_t rectEventCapacity = 10;

// A trigger area in tiles; the hero is inside from x0 to x1 + 1 and from y0 to y1 + 1.
struct RectEvent {
  float x0, x1, y0, y1;
  std::string eventName;
};

extern RectEvent rectEvents[rectEventCapacity]; // the map's trigger areas, appended
extern int32_t rectEventCount;                  // trigger areas placed on this map

// Every adder returns the table index it used, or -1 when its table is full.
int32_t spawnNpc(const std::string& kind, const std::string& eventName, int32_t facing, float x, float y);
int32_t spawnNpcAtPoint(int32_t facing, const std::string& kind, const std::string& point,
                        const std::string& eventName);
int32_t addRectEvent(const std::string& point, const std::string& eventName);
int32_t spawnEnemy(int32_t facing, const BehaviourStep* pattern, float x, float y, int32_t hp,
                   int32_t attack, const std::string& kind);
int32_t spawnEnemyAtPoint(int32_t facing, const BehaviourStep* pattern, int32_t hp, int32_t attack,
                          const std::string& kind, const std::string& point);
int32_t addMapObjectAtPoint(sf::Sprite* sprite, const std::string& point);
// Flag -1 sets no story flag when the item is taken.
int32_t placeItem(sf::Sprite* sprite, int32_t flag, float x, float y, const std::string& kind);
int32_t placeItemAtPoint(sf::Sprite* sprite, int32_t flag, const std::string& kind, const std::string& point);
