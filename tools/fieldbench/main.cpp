// yk_fieldbench game GAME_DIR [FRAMES] [SHOT.png]
// yk_fieldbench bare STAGE_GRAPHIC_DIR [FRAMES]
//
// Measures the CPU time (process clock, so the software renderer's threads count too) of one
// field frame and prints the median, the 10th and the 90th percentile in microseconds.
//   game  the real game on Town with every actor table full: tick, effects, field drawing,
//         status display, then the screen target into the window;
//   bare  a plain SFML program doing the same drawing work by hand: four 1600x1600 layer
//         pictures shown through a view rectangle, the same number of sprite draws (79 actors
//         and the 15 enemy markers), then the screen target into the window.
// Run both under the same X server; the ratio game / bare tells what the game's own code adds.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <SFML/Graphics.hpp>

#include "shell/shell.h"
#include "shell/input.h"
#include "assets/assets.h"
#include "screens/save.h"
#include "field/field.h"
#include "field/actors.h"
#include "field/map.h"
#include "field/draw.h"
#include "events/events.h"

#include <filesystem>

namespace {

const int actorCount = 79;
const int markerCount = 15;
const int warmupFrames = 60;

double cpuMicros()
{
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

void report(const char* what, std::vector<double> times)
{
  std::sort(times.begin(), times.end());
  auto at = [&](double q) { return times[static_cast<size_t>(q * (times.size() - 1))]; };
  std::printf("%s: %zu frames, median %.1f us, p10 %.1f us, p90 %.1f us\n", what, times.size(), at(0.5),
              at(0.1), at(0.9));
}

// Every table full, everyone inside the view around the hero.
void fillActorTables()
{
  int i = 0;
  auto place = [&](Actor& a, int32_t category, const char* kind, sf::Sprite* sprite) {
    std::string k = kind;
    a = Actor{};
    a.kind = k;
    a.category = category;
    a.active = 1;
    a.alpha = 255;
    a.deathTimer = -1;
    a.spinFrames = -1;
    a.sprite = sprite;
    a.x = heroActor.x - 9 + static_cast<float>(i % 19);
    a.y = heroActor.y - 6 + static_cast<float>(i / 19) * 2.5f;
    i++;
  };
  for (int n = 0; n < partyCapacity; n++) {
    saveBlock.memberPresent[n] = 1;
    place(partyActors[n], CategoryCharacter, partyActors[n].kind.c_str(), nullptr);
  }
  for (Actor& a : npcActors) place(a, CategoryCharacter, "ワイズ", nullptr);
  for (Actor& a : enemyActors) place(a, CategoryEnemy, "スライム", nullptr);
  for (Actor& a : projectileActors) place(a, CategoryProjectile, "泥玉", &spriteBank[SpriteBallGolemA]);
  for (Actor& a : mapObjectActors) place(a, CategoryMapObject, "マップオブジェクト", &spriteBank[SpriteObjectWarp]);
  for (Actor& a : itemActors) place(a, CategoryItem, "HP回復", &spriteBank[SpriteItemHp]);
  npcCount = npcCapacity;
  mapObjectCount = mapObjectCapacity;
}

int runGameBench(const char* gameDir, int frames, const char* shot)
{
  std::filesystem::current_path(gameDir);
  frameLimiterOn = false;
  inputScripted = true;
  if (!startGame()) return 1;
  for (int f = 0; f < 29; f++) runFrame();
  if (gameState != Title) {
    std::fprintf(stderr, "the game did not reach the title\n");
    return 1;
  }
  startNewGame();
  resetEventState();
  enterMap();
  gameStartFade = -1;
  screenFadeCounter = -1;
  fillActorTables();
  // The measured frame is the Field branch of the frame loop plus the display of the picture.
  auto fieldFrame = [] {
    gameWindow->clear(sf::Color(0, 0, 0, 255));
    renderTargets[Screen]->clear(sf::Color(0, 0, 0, 255));
    tickField();
    updateEffects();
    drawField();
    drawEffects();
    drawHud();
    renderTargets[Screen]->display();
    gameWindow->draw(screenSprite());
    gameWindow->display();
  };
  for (int f = 0; f < warmupFrames; f++) fieldFrame();
  std::vector<double> times;
  for (int f = 0; f < frames; f++) {
    double t0 = cpuMicros();
    fieldFrame();
    times.push_back(cpuMicros() - t0);
  }
  std::printf("draw list %d actors\n", drawListCount);
  report("game field frame", times);
  if (shot) renderTargets[Screen]->getTexture().copyToImage().saveToFile(shot);
  shutdownGame();
  return 0;
}

int runBareBench(const std::string& stage, int frames)
{
  sf::RenderWindow window(sf::VideoMode(640, 480, 32), "bare", sf::Style::Titlebar | sf::Style::Close,
                          sf::ContextSettings(0, 0, 0, 2, 0));
  sf::RenderTexture screen;
  screen.create(640, 640, sf::ContextSettings());
  sf::Texture tiles, sheet, item, cursor;
  if (!tiles.loadFromFile(stage + "/TileSet.png") || !sheet.loadFromFile(stage + "/mstn_set_slime.png") ||
      !item.loadFromFile(stage + "/item_hp.png") || !cursor.loadFromFile(stage + "/mob_cursor.png")) {
    std::fprintf(stderr, "cannot read the pictures in %s\n", stage.c_str());
    return 1;
  }
  // Four layer pictures filled with tiles once, as the game's pre-rendering does.
  sf::RenderTexture layers[4];
  for (sf::RenderTexture& layer : layers) {
    layer.create(1600, 1600, sf::ContextSettings());
    layer.clear(sf::Color(255, 254, 255, 0));
    sf::VertexArray quads(sf::Quads);
    for (int y = 0; y < 34; y++)
      for (int x = 0; x < 40; x++) {
        float px = x * 32.0f, py = y * 32.0f, u = static_cast<float>((x * 7 + y) % 8 * 32 + 512), v = 0;
        quads.append(sf::Vertex({px, py}, {u, v}));
        quads.append(sf::Vertex({px, py + 32}, {u, v + 32}));
        quads.append(sf::Vertex({px + 32, py + 32}, {u + 32, v + 32}));
        quads.append(sf::Vertex({px + 32, py}, {u + 32, v}));
      }
    sf::RenderStates states;
    states.texture = &tiles;
    layer.draw(quads, states);
    layer.display();
  }
  sf::Sprite layerSprites[4], screenSprite(screen.getTexture()), sheetSprite(sheet), itemSprite(item),
      cursorSprite(cursor);
  for (int k = 0; k < 4; k++) layerSprites[k].setTexture(layers[k].getTexture());
  cursorSprite.setOrigin(25, 25);
  cursorSprite.setScale(0.5f, 0.5f);
  int tick = 0;
  auto bareFrame = [&] {
    window.clear(sf::Color(0, 0, 0, 255));
    screen.clear(sf::Color(0, 0, 0, 255));
    tick++;
    for (sf::Sprite& layer : layerSprites) {
      layer.setTextureRect(sf::IntRect(304, 272, 640, 480));
      screen.draw(layer);
    }
    for (int i = 0; i < actorCount; i++) {
      float px = static_cast<float>(i % 19) * 32, py = static_cast<float>(i / 19) * 80;
      bool character = i < 34;
      sf::Sprite& s = character ? sheetSprite : itemSprite;
      if (character) s.setTextureRect(sf::IntRect(384 + (tick / 8 % 4) * 32, 0, 32, 32));
      s.setColor(sf::Color(255, 255, 255, 255));
      s.setPosition(px, py - 5);
      screen.draw(s);
      if (i >= 19 && i < 19 + markerCount) {
        cursorSprite.setPosition(px + 16, py - 16);
        screen.draw(cursorSprite);
      }
    }
    screen.display();
    window.draw(screenSprite);
    window.display();
  };
  for (int f = 0; f < warmupFrames; f++) bareFrame();
  std::vector<double> times;
  for (int f = 0; f < frames; f++) {
    double t0 = cpuMicros();
    bareFrame();
    times.push_back(cpuMicros() - t0);
  }
  report("bare SFML frame", times);
  return 0;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc < 3) {
    std::fprintf(stderr, "usage: yk_fieldbench game GAME_DIR [FRAMES] [SHOT.png]\n"
                         "       yk_fieldbench bare STAGE_GRAPHIC_DIR [FRAMES]\n");
    return 2;
  }
  std::string mode = argv[1];
  int frames = argc > 3 ? std::atoi(argv[3]) : 600;
  if (frames < 1) frames = 600;
  if (mode == "game") return runGameBench(argv[2], frames, argc > 4 ? argv[4] : nullptr);
  if (mode == "bare") return runBareBench(argv[2], frames);
  std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
  return 2;
}
