// yk_fieldbench GAME_DIR [REPEATS] [BLOCKS] [FRAMES] [--window-context]
//
// How long the game's frames take on this machine, all in one process:
//   loading   every loading frame of REPEATS start-ups (wall clock, ms): median and worst;
//   field     the real frame loop's field frame against a bare SFML program drawing the same
//             layers, sprites, status display, overlay and smoothed screen, the two taking
//             turns in blocks of FRAMES frames, BLOCKS blocks per repeat; per repeat the
//             medians of both (process CPU time, so the software renderer's threads count,
//             and wall clock) and their ratio, then the median of the repeats. Twice: Town
//             with every actor table full, and the last boss fight in Ruin11, the boss
//             fighting among its spirits;
//   entry     for every map, the frame that enters it and the three frames after (wall clock,
//             ms), median of REPEATS rounds; the new map's music starts in the entry frame
//             wherever it changes, as it does for a player;
//   memory    peak resident size, and the resident size after each part.
// With --window-context the layer pictures are drawn in the window's context instead of one of
// their own: the figures of two runs side by side tell what that context is worth. It takes a
// run of its own: once the window's context has drawn the pictures during frames, the software
// renderer keeps a batch naming them and every later frame pays for it, whichever context
// draws the pictures afterwards, so the two cannot take turns in one process.
// The game's logic runs in the field frames: no scene holds the field, the enemies walk their
// own patterns, shots fly and bounce. Between frames (outside the timing) the tables are filled
// up again and the hero's hit points restored, so the frames stay as busy as they began.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>

#include <SFML/Graphics.hpp>

#include "shell/shell.h"
#include "shell/input.h"
#include "assets/assets.h"
#include "assets/pack.h"
#include "assets/sound.h"
#include "content/patterns.h"
#include "screens/save.h"
#include "field/field.h"
#include "field/actors.h"
#include "field/map.h"
#include "field/draw.h"
#include "field/movement.h"
#include "field/combat.h"
#include "events/entities.h"
#include "events/events.h"
#include "common/types.h"

namespace {

const int loadingFrames = 29;
const int warmupFrames = 30;

double cpuMicros()
{
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

double wallMicros()
{
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

double median(std::vector<double> v)
{
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double worst(const std::vector<double>& v)
{
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

long residentKb()
{
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  return 0;
}

long peakKb()
{
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void reportMemory(const char* after)
{
  // The heap's share tells what the game holds from what the graphics library keeps for itself.
  struct mallinfo2 heap = mallinfo2();
  std::printf("memory after %s: resident %.1f MB, peak %.1f MB, heap in use %.1f MB of %.1f MB held\n",
              after, residentKb() / 1024.0, peakKb() / 1024.0, (heap.uordblks + heap.hblkhd) / 1048576.0,
              (heap.arena + heap.hblkhd) / 1048576.0);
}

// ---- the game side ----------------------------------------------------------------------

struct Busy {
  int32_t enemyKindCount;
  const char* enemyKinds[2];
  const BehaviourStep* enemyPatterns[2];
  bool fillEnemies;
};

float spreadX(int i) { return heroActor.x - 9 + static_cast<float>(i % 19); }
float spreadY(int i) { return heroActor.y - 6 + static_cast<float>((i / 19) % 5) * 2.5f; }

// Every table full again: the enemies that fell, the shots that burst, the items taken.
void topUpTables(const Busy& busy, int& counter)
{
  saveBlock.hp = saveBlock.hpMax;
  for (int n = 0; n < 3; n++) saveBlock.mp[n] = saveBlock.mpMax[n];
  if (busy.fillEnemies)
    for (int i = 0; i < enemyCapacity; i++)
      if (!enemyActors[i].active) {
        int k = counter % busy.enemyKindCount;
        spawnEnemy(FacingDown, busy.enemyPatterns[k], spreadX(counter), spreadY(counter), 100000, 1,
                   busy.enemyKinds[k]);
        counter++;
      }
  for (int i = 0; i < projectileCapacity; i++)
    if (!projectileActors[i].active) {
      float a = static_cast<float>(counter) * 0.7f;
      spawnProjectile("泥玉", 0, spreadX(counter), spreadY(counter), &spriteBank[SpriteBallGolemA],
                      0.08f * std::cos(a), 0.08f * std::sin(a), 100000);
      counter++;
    }
  for (int i = 0; i < itemCapacity; i++)
    if (!itemActors[i].active) {
      placeItem(&spriteBank[SpriteItemHp], -1, spreadX(counter), spreadY(counter) + 1, "HP回復");
      counter++;
    }
}

void fillFixedTables()
{
  for (int n = 0; n < partyCapacity; n++) saveBlock.memberPresent[n] = 1;
  for (int n = 0; n < partyCapacity; n++) placeFollowerOnHero(n);
  while (npcCount < npcCapacity) {
    int i = npcCount;
    if (spawnNpc("ワイズ", "", FacingDown, spreadX(i + 40), spreadY(i + 40)) < 0) break;
  }
  for (int i = mapObjectCount; i < mapObjectCapacity; i++) {
    Actor& a = mapObjectActors[i];
    a = Actor{};
    a.kind = "マップオブジェクト";
    a.category = CategoryMapObject;
    a.active = 1;
    a.alpha = 255;
    a.deathTimer = -1;
    a.spinFrames = -1;
    a.sprite = &spriteBank[SpriteObjectWarp];
    a.x = spreadX(i + 60);
    a.y = spreadY(i + 60);
  }
  mapObjectCount = mapObjectCapacity;
}

void enterForBench(int32_t map, float x, float y, std::initializer_list<int> flags)
{
  startNewGame();
  for (int f : flags) saveBlock.storyFlags[f] = 1;
  saveBlock.magicLearned = 1;
  resetEventState();
  currentMapId = map;
  entryPointName = "";
  heroActor.x = x;
  heroActor.y = y;
  enterMap();
  // In the middle of the map, so that the camera need not clamp and the crowd stays in view.
  heroActor.x = static_cast<float>(mapWidth / 2) + 0.5f;
  heroActor.y = static_cast<float>(mapHeight / 2) + 0.5f;
  gameStartFade = -1;
  screenFadeCounter = -1;
}

// What the boss did over the field frames: a fight is a boss in play that runs its pattern.
struct BossWatch {
  int framesSeen = 0, framesInPlay = 0, stepChanges = 0;
  int32_t lastStep = -1, hpFirst = -1, hpLast = -1;
};

void watchBoss(BossWatch& w)
{
  w.framesSeen++;
  for (const Actor& a : enemyActors) {
    if (!a.active || !a.isBoss) continue;
    w.framesInPlay++;
    if (a.stepIndex != w.lastStep) w.stepChanges++;
    w.lastStep = a.stepIndex;
    if (w.hpFirst < 0) w.hpFirst = bossHp;
    w.hpLast = bossHp;
    return;
  }
}

// ---- the bare program ----------------------------------------------------------------------

// What the bare program draws: the same pictures, drawn the plain way with SFML alone.
struct BareScene {
  sf::RenderWindow window;
  sf::RenderTexture screen;
  sf::RenderTexture layers[4];
  sf::Texture sheet, item, shot, cursor, icon, overlay;
  sf::Font font;
  sf::Sprite layerSprites[4], screenSprite, sheetSprite, itemSprite, shotSprite, cursorSprite, iconSprite,
      overlaySprite;
  sf::IntRect view;
  sf::Vector2f offset, heroAt;   // the game's camera offset and the hero's screen position
  int32_t overlay_ = OverlayNone, overlayCounter = 0;
  int actors = 0, enemies = 0, tick = 0;
};

bool loadEntry(sf::Texture& texture, const char* name)
{
  std::vector<char> bytes = readPackEntryBytes(graphicPack, name);
  return !bytes.empty() && texture.loadFromMemory(bytes.data(), bytes.size());
}

// Copies the game's layer pictures and counts, so both sides draw the same amount.
bool buildBare(BareScene& b)
{
  b.window.create(sf::VideoMode(640, 480, 32), "bare", sf::Style::Titlebar | sf::Style::Close,
                  sf::ContextSettings(0, 0, 0, 2, 0));
  b.window.setPosition({660, 0});
  b.screen.create(640, 640, sf::ContextSettings());
  b.screen.setSmooth(true);
  const int32_t slots[4] = {MapGround, FrozenTiles, MapUpper, MapOverhead};
  // Drawn in a context that goes when they are done, as a program drawing them once would have
  // it: the renderer's finished work on them would otherwise make every frame that samples them
  // wait (the game keeps its own layer contexts clear of that work).
  sf::Context* building = new sf::Context;
  for (int k = 0; k < 4; k++) {
    sf::Texture copy;
    copy.loadFromImage(renderTargets[slots[k]]->getTexture().copyToImage());
    b.layers[k].create(1600, 1600, sf::ContextSettings());
    b.layers[k].clear(sf::Color(255, 254, 255, 0));
    sf::Sprite s(copy);
    b.layers[k].draw(s, sf::RenderStates(sf::BlendNone));
    b.layers[k].display();
    b.layerSprites[k].setTexture(b.layers[k].getTexture());
  }
  delete building;
  b.window.setActive(true);
  const char* overlayName = overlayKind == OverlayForest ? "bg_forest.png"
                            : overlayKind == OverlayCave ? "bg_cave.png"
                                                         : "bg_ruin.png";
  if (!loadEntry(b.sheet, "mstn_set_slime.png") || !loadEntry(b.item, "item_hp.png") ||
      !loadEntry(b.shot, "ball_golem_a.png") || !loadEntry(b.cursor, "mob_cursor.png") ||
      !loadEntry(b.icon, "icon_hp.png") || !loadEntry(b.overlay, overlayName) || !b.font.loadFromFile("font.ttf")) {
    std::fprintf(stderr, "the bare program cannot read its pictures\n");
    return false;
  }
  if (overlayKind == OverlayRuins) b.overlay.setSmooth(true);
  b.screenSprite.setTexture(b.screen.getTexture(), true);
  b.sheetSprite.setTexture(b.sheet);
  b.itemSprite.setTexture(b.item);
  b.shotSprite.setTexture(b.shot);
  b.cursorSprite.setTexture(b.cursor);
  b.cursorSprite.setOrigin(25, 25);
  b.cursorSprite.setScale(0.5f, 0.5f);
  b.iconSprite.setTexture(b.icon);
  b.iconSprite.setScale(0.4f, 0.4f);
  b.overlaySprite.setTexture(b.overlay);
  FieldView v = cameraView();
  b.view = sf::IntRect(std::max(v.viewLeft, 0), std::max(v.viewTop, 0), v.viewWidth, v.viewHeight);
  b.offset = cameraOffset;
  b.heroAt = sf::Vector2f((v.halfWidth + heroActor.x - v.cx) * 32, (v.halfHeight + heroActor.y - v.cy) * 32);
  b.overlay_ = overlayKind;
  b.actors = drawListCount;
  b.enemies = 0;
  for (int i = 0; i < drawListCount; i++)
    if (drawList[i]->category == CategoryEnemy) b.enemies++;
  return true;
}

void drawBareText(BareScene& b, const char* utf8, unsigned size, float x, float y)
{
  std::string s = utf8;
  sf::Text text(sf::String::fromUtf8(s.begin(), s.end()), b.font, size);
  text.setFillColor(sf::Color::White);
  text.setPosition(x, y);
  b.screen.draw(text);
}

// The status display: backings, faces, four texts and two gauges of eight segments, twice over.
void drawBareStatus(BareScene& b)
{
  sf::RectangleShape backing;
  backing.setFillColor(sf::Color(80, 80, 80, 180));
  const float panelY[3] = {12, 70, 114};
  for (int p = 0; p < 3; p++) {
    backing.setSize({p == 0 ? 184.0f : 128.0f, p == 0 ? 52.0f : 38.0f});
    backing.setPosition(12, panelY[p]);
    b.screen.draw(backing);
    b.sheetSprite.setTextureRect(sf::IntRect(0, 0, 32, 32));
    b.sheetSprite.setColor(sf::Color::White);
    b.sheetSprite.setPosition(18, panelY[p] + 6);
    b.screen.draw(b.sheetSprite);
  }
  drawBareText(b, "レベル", 15, 58, 14);
  drawBareText(b, "1", 20, 70, 40);
  drawBareText(b, ".", 20, 78, 40);
  drawBareText(b, "00", 17, 86, 43);
  const float gaugeY[4] = {18, 40, 80, 124};
  for (float gy : gaugeY)
    for (int pass = 0; pass < 2; pass++)
      for (int i = 0; i < 8; i++) {
        b.iconSprite.setTextureRect(sf::IntRect(i % 2 ? 25 : 0, 0, 25, 50));
        b.iconSprite.setColor(pass ? sf::Color::White : sf::Color(128, 128, 128, 255));
        b.iconSprite.setPosition(112 + 10.0f * i, gy);
        b.screen.draw(b.iconSprite);
      }
}

// As the game draws it: the forest fixed to the map, the cave's darkness on the hero, the ruins'
// two copies drifting and fading through their cycle (both drawn every frame, faded out or not).
void drawBareOverlay(BareScene& b)
{
  sf::Sprite& o = b.overlaySprite;
  switch (b.overlay_) {
  case OverlayForest:
    o.setScale(4, 4);
    o.setPosition(b.offset);
    b.screen.draw(o);
    break;
  case OverlayCave:
    o.setOrigin(320, 240);
    o.setScale(2, 2);
    o.setPosition(b.heroAt);
    b.screen.draw(o);
    break;
  case OverlayRuins:
    b.overlayCounter = (b.overlayCounter + 1) % ruinsCycle;
    o.setScale(4, 4);
    for (int32_t copy = 0; copy < 2; copy++) {
      OverlayCopy place = ruinsOverlayCopy(b.overlayCounter, copy);
      o.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(place.alpha)));
      o.setPosition(place.x + b.offset.x, place.y + b.offset.y);
      b.screen.draw(o);
    }
    break;
  default:
    break;
  }
}

void bareFrame(BareScene& b)
{
  sf::Event event;
  while (b.window.pollEvent(event)) {
  }
  b.window.clear(sf::Color(0, 0, 0, 255));
  b.screen.clear(sf::Color(0, 0, 0, 255));
  b.tick++;
  // The layers in their order, the actors between the upper and the overhead one.
  for (int k = 0; k < 3; k++) {
    b.layerSprites[k].setTextureRect(b.view);
    b.screen.draw(b.layerSprites[k]);
  }
  for (int i = 0; i < b.actors; i++) {
    float px = static_cast<float>(i % 19) * 32 + 16, py = static_cast<float>(i / 19) * 80 + 40;
    sf::Sprite& s = i < 40 ? b.sheetSprite : (i < 60 ? b.shotSprite : b.itemSprite);
    if (i < 40) s.setTextureRect(sf::IntRect(384 + (b.tick / 8 % 4) * 32, 0, 32, 32));
    s.setColor(sf::Color(255, 255, 255, 255));
    s.setPosition(px, py - 5);
    b.screen.draw(s);
    if (i < b.enemies) {
      b.cursorSprite.setPosition(px + 16, py - 16);
      b.screen.draw(b.cursorSprite);
    }
  }
  b.layerSprites[3].setTextureRect(b.view);
  b.screen.draw(b.layerSprites[3]);
  drawBareOverlay(b);
  drawBareStatus(b);
  b.screen.display();
  b.window.draw(b.screenSprite);
  b.window.display();
}

// ---- the figures -----------------------------------------------------------------------------

// The map layer targets and what follows them are large and live for one start-up. Left to
// itself the heap keeps such blocks once the first is freed, in pieces the next start-up in
// this process does not fit into again, so each start-up would seem to cost more than the one
// before; from the layer targets to the title, every block of 8 MB or more gets a mapping of its
// own that goes back whole when freed. Not earlier: the pictures' steps got slower with their
// blocks mapped. A player starts the game once, so the game itself leaves the heap alone.
void mapLargeBlocksApart(bool loading)
{
  mallopt(M_MMAP_THRESHOLD, loading ? 8 * 1024 * 1024 : 32 * 1024 * 1024);
}

void benchLoading(int repeats)
{
  std::vector<std::vector<double>> frames(loadingFrames);
  for (int r = 0; r < repeats; r++) {
    if (!startGame()) return;
    for (int f = 0; f < loadingFrames; f++) {
      if (loadingStep == StepUpperLayerTarget) mapLargeBlocksApart(true);
      double t0 = wallMicros();
      runFrame();
      frames[f].push_back((wallMicros() - t0) / 1000);
    }
    mapLargeBlocksApart(false);
    if (gameState != Title) std::printf("start-up %d: the title did not come in frame %d\n", r + 1, loadingFrames);
    // A player starts the game once: the first start-up's memory is the game's own.
    if (r == 0) reportMemory("the first start-up's loading");
    else {
      char after[64];
      std::snprintf(after, sizeof after, "start-up %d's loading", r + 1);
      reportMemory(after);
    }
    if (r + 1 < repeats) shutdownGame();
  }
  std::printf("\nloading frames (wall ms, %d start-ups; the first start-up is the cold one)\n", repeats);
  int over = 0;
  double worstAll = 0;
  for (int f = 0; f < loadingFrames; f++) {
    std::printf("  frame %2d: median %6.2f  worst %6.2f  first %6.2f\n", f + 1, median(frames[f]), worst(frames[f]),
                frames[f][0]);
    if (median(frames[f]) > 16.7) over++;
    worstAll = std::max(worstAll, median(frames[f]));
  }
  std::printf("loading: %d frames over 16.7 ms by their median, longest median %.2f ms\n", over, worstAll);
}

void benchField(const char* name, int repeats, int blocks, int frames, const Busy& busy)
{
  int counter = 0;
  fillFixedTables();
  topUpTables(busy, counter);
  for (int f = 0; f < warmupFrames; f++) {
    topUpTables(busy, counter);
    runFrame();
  }
  BareScene* bare = new BareScene;
  if (!buildBare(*bare)) {
    delete bare;
    return;
  }
  for (int f = 0; f < warmupFrames; f++) bareFrame(*bare);
  std::printf("\nfield frame, %s: %d actors drawn (%d enemies), overlay %d\n", name, bare->actors, bare->enemies,
              overlayKind);
  std::vector<double> ratiosCpu, ratiosWall, gameCpuAll, bareCpuAll;
  BossWatch boss;
  for (int r = 0; r < repeats; r++) {
    std::vector<double> gameCpu, gameWall, bareCpu, bareWall;
    for (int k = 0; k < blocks; k++) {
      for (int f = 0; f < frames; f++) {
        topUpTables(busy, counter);
        double c0 = cpuMicros(), w0 = wallMicros();
        runFrame();
        gameCpu.push_back(cpuMicros() - c0);
        gameWall.push_back(wallMicros() - w0);
        watchBoss(boss);
      }
      for (int f = 0; f < frames; f++) {
        double c0 = cpuMicros(), w0 = wallMicros();
        bareFrame(*bare);
        bareCpu.push_back(cpuMicros() - c0);
        bareWall.push_back(wallMicros() - w0);
      }
    }
    double rc = median(gameCpu) / median(bareCpu), rw = median(gameWall) / median(bareWall);
    std::printf("  repeat %d: game cpu %7.0f us wall %7.0f us | bare cpu %7.0f us wall %7.0f us | ratio cpu %.3f wall %.3f\n",
                r + 1, median(gameCpu), median(gameWall), median(bareCpu), median(bareWall), rc, rw);
    ratiosCpu.push_back(rc);
    ratiosWall.push_back(rw);
    gameCpuAll.push_back(median(gameCpu));
    bareCpuAll.push_back(median(bareCpu));
  }
  std::printf("field %s: median of %d repeats: game cpu %.0f us, bare cpu %.0f us, ratio cpu %.3f, ratio wall %.3f\n",
              name, repeats, median(gameCpuAll), median(bareCpuAll), median(ratiosCpu), median(ratiosWall));
  if (boss.framesInPlay > 0)
    std::printf("  the boss: in play %d of %d frames, %d changes of its pattern step, fight %s, shared hit points "
                "%d -> %d of %d\n",
                boss.framesInPlay, boss.framesSeen, boss.stepChanges, bossFightActive ? "on" : "off", boss.hpFirst,
                boss.hpLast, bossHpMax);
  if (gameState != Field || gameOverTimer >= 0 || currentEventLabel >= 0)
    std::printf("  note: the field did not stay in play (state %d, game over %d, event %d)\n", gameState,
                gameOverTimer, currentEventLabel);
  delete bare;
}

const int entryFollowers = 3;   // frames after the entry frame that are measured

void benchEntry(int repeats)
{
  std::vector<std::vector<double>> entry(MapCount), next[entryFollowers];
  for (auto& n : next) n.resize(MapCount);
  std::vector<int> musicChanged(MapCount, 0);
  for (int r = 0; r < repeats; r++) {
    enterForBench(Town, 10.5f, 8.5f, {0});
    for (int f = 0; f < 5; f++) runFrame();
    for (int32_t map = 0; map < MapCount; map++) {
      // The entry frame: the old map's field frame, then the map change its script asks for,
      // with the new map's music.
      std::string musicBefore = musicPlaying() ? currentBgmName : "";
      double t0 = wallMicros();
      runFrame();
      currentMapId = map;
      entryPointName = "";
      heroActor.x = 10.5f;
      heroActor.y = 8.5f;
      enterMap();
      storeResumePoint();
      double t1 = wallMicros();
      entry[map].push_back((t1 - t0) / 1000);
      for (int f = 0; f < entryFollowers; f++) {
        double a = wallMicros();
        runFrame();
        next[f][map].push_back((wallMicros() - a) / 1000);
      }
      std::string musicAfter = musicPlaying() ? currentBgmName : "";
      if (r == 0) musicChanged[map] = musicAfter != musicBefore;
      // Settle before the next change, as a player would walk a few steps.
      for (int f = 0; f < 3; f++) runFrame();
    }
  }
  std::printf("\nmap entry (wall ms, median of %d rounds; * the music changed)\n", repeats);
  double worstEntry = 0, worstNext = 0;
  int over = 0, changes = 0;
  for (int32_t map = 0; map < MapCount; map++) {
    double e = median(entry[map]);
    double n[entryFollowers];
    for (int f = 0; f < entryFollowers; f++) n[f] = median(next[f][map]);
    std::printf("  %-10s%s entry %6.2f  next %6.2f %6.2f %6.2f\n", mapNames[map], musicChanged[map] ? "*" : " ", e,
                n[0], n[1], n[2]);
    worstEntry = std::max(worstEntry, e);
    bool mapOver = e > 16.7;
    for (double x : n) {
      worstNext = std::max(worstNext, x);
      mapOver = mapOver || x > 16.7;
    }
    over += mapOver;
    changes += musicChanged[map];
  }
  std::printf("entry: longest entry frame %.2f ms, longest of the next %d frames %.2f ms, %d maps over 16.7 ms, "
              "music changed on %d entries\n",
              worstEntry, entryFollowers, worstNext, over, changes);
}

} // namespace

int main(int argc, char** argv)
{
  if (argc < 2) {
    std::fprintf(stderr, "usage: yk_fieldbench GAME_DIR [REPEATS] [BLOCKS] [FRAMES] [--window-context]\n");
    return 2;
  }
  std::vector<int> numbers;
  for (int i = 2; i < argc; i++) {
    if (std::string(argv[i]) == "--window-context") layerContextWanted = false;
    else numbers.push_back(std::max(1, std::atoi(argv[i])));
  }
  int repeats = numbers.size() > 0 ? numbers[0] : 3;
  int blocks = numbers.size() > 1 ? numbers[1] : 10;
  int frames = numbers.size() > 2 ? numbers[2] : 30;
  std::printf("layer pictures drawn in %s\n", layerContextWanted ? "a context of their own" : "the window's context");
  std::filesystem::current_path(argv[1]);
  frameLimiterOn = false;
  inputScripted = true;

  benchLoading(repeats);
  if (gameState != Title) return 1;
  reportMemory("loading");

  // Before the bare program exists, so that the peak is the game's own.
  benchEntry(repeats);
  reportMemory("map entry");

  enterForBench(Town, 24.5f, 20.5f, {0});
  Busy town = {2, {"スライム", "アイ"}, {slimePatternA, eyePatternB}, true};
  benchField("Town", repeats, blocks, frames, town);
  reportMemory("Town (with the bare program's copies)");

  // The last fight under way: the boss and, in the rest of the table, its spirits.
  enterForBench(Ruin11, 20.5f, 20.5f, {0, 37});
  Busy boss = {1, {"人魂"}, {spiritPattern}, true};
  benchField("Ruin11 boss fight", repeats, blocks, frames, boss);
  reportMemory("Ruin11 (with the bare program's copies)");
  shutdownGame();
  return 0;
}
