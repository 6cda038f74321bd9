/*
 * Checks the field picture by reading pixels, sprite settings and draw-list globals back after
 * frames have run. Tests set up shared actor and map globals, run the game's frame, then compare
 * what it left behind with positions worked out by hand. Where the status display or effects would
 * cover the map, the field is drawn once more alone before the screen is read. The sprites in the
 * bank are shared, so they hold whatever the last draw gave them, and each check has to follow the
 * draw it is about.
 */
#include "field/fieldscene.h"
#include "field/draw.h"
#include "assets/assets.h"
#include "assets/chargraphics.h"
#include "screens/draw.h"
#include "support/pictures.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <set>

namespace {

using DrawTest = TownTest;

// The last frame's field picture drawn again on its own, without the effects and the status
// display the frame lays over it.
void redrawFieldAlone()
{
  // Black is the base the expected picture is blended over too, so see-through pixels agree in
  // both.
  renderTargets[Screen]->clear(sf::Color::Black);
  currentTarget = renderTargets[Screen];
  // Drawing also steps the actors' animations and the overlay's cycle, so a redraw moves them on
  // once more after the frame itself.
  drawField();
  // An SFML render texture must be displayed before its texture is read, otherwise the new drawing
  // may be missing from it.
  renderTargets[Screen]->display();
}

// Blends one colour over an opaque one, rounding to the nearest level. With source 200 at alpha
// 128 over 100: (200 * 128 + 100 * 127) / 255 = 150.2, giving 150. The result is opaque, so it can
// be the base for the next layer.
sf::Color over(sf::Color dst, sf::Color src)
{
  auto mix = [&](sf::Uint8 s, sf::Uint8 d) {
    return static_cast<sf::Uint8>(std::lround((s * src.a + d * (255 - src.a)) / 255.0));
  };
  return sf::Color(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), 255);
}

// The map as the camera should show it: the four layer pictures over black, cut at the view.
// Returns how many of the view's pixels differ from the screen by more than a rounding step.
int pixelsOffTheMap(const sf::Image& screen, const FieldView& view)
{
  // Listed from bottom to top, since the blend below depends on the order. Each texture is copied
  // out once here, because fetching it per pixel would be very slow.
  sf::Image layers[4] = {
    renderTargets[MapGround]->getTexture().copyToImage(),
    renderTargets[FrozenTiles]->getTexture().copyToImage(),
    renderTargets[MapUpper]->getTexture().copyToImage(),
    renderTargets[MapOverhead]->getTexture().copyToImage(),
  };
  // getPixel does no range check, so a negative view origin would read outside the image.
  int left = std::max(view.viewLeft, 0), top = std::max(view.viewTop, 0);
  int off = 0;
  for (int y = 0; y < view.viewHeight; y++) {
    for (int x = 0; x < view.viewWidth; x++) {
      sf::Color expected(0, 0, 0, 255);
      for (const sf::Image& layer : layers) expected = over(expected, layer.getPixel(left + x, top + y));
      sf::Color got = screen.getPixel(x, y);
      // The Uint8 channels widen to int before the subtraction, so a negative difference survives
      // until abs. Up to 2 levels are let through because four blends in a row can each round
      // differently.
      if (std::abs(got.r - expected.r) > 2 || std::abs(got.g - expected.g) > 2 || std::abs(got.b - expected.b) > 2) off++;
    }
  }
  return off;
}

int distinctColours(const sf::Image& image, int w, int h)
{
  std::set<uint32_t> colours;
  // Every fourth pixel each way is enough to tell a drawn map from a blank one: 160 * 120 samples
  // for a full screen.
  for (int y = 0; y < h; y += 4)
    for (int x = 0; x < w; x += 4) colours.insert(image.getPixel(x, y).toInteger());
  return static_cast<int>(colours.size());
}

// The landscape camera worked out from the focus and the map size, independently of the game.
FieldView expectedView(float x, float y)
{
  float w = static_cast<float>(mapWidth), h = static_cast<float>(mapHeight);
  // The lower bound is applied last, so it wins when the map is too narrow for both. On a map 50
  // wide the centre stays within 10.5 to 40.5; at 40.5 the window starts at 40.5 * 32 - 320 - 16 =
  // 960 and ends at 1600, the map's last pixel.
  float cx = std::max(std::min(x, w - 9.5f), 10.5f);
  float cy = std::max(std::min(y, h - 7.5f), 7.5f);
  FieldView v{cx, cy, 10, 7, 640, 480, 0, 0};
  // The fraction is dropped before the 16 comes off. For a centre of 17.3: 553.6 - 320 = 233.6,
  // cut to 233, less 16 is 217.
  v.viewLeft = static_cast<int32_t>(cx * 32 - 320) - 16;
  v.viewTop = static_cast<int32_t>(cy * 32 - 224) - 16;
  return v;
}

// On a map 50 cells wide, an x of -1.5 stands for 48.5.
struct CameraSpot {
  const char* what;
  float x, y;      // the hero's place; a negative value counts from the far edge
};

TEST_F(DrawTest, TheScreenShowsTheMapLayersAtTheCamerasWindow)
{
  // The window covers 20 by 15 cells. At these sizes the clamped window lies wholly inside the
  // map, so the comparison does not read past its edge.
  ASSERT_GE(mapWidth, 21);
  ASSERT_GE(mapHeight, 16);
  // The hero's opening place is copied into the table here, before the loop starts to overwrite
  // it.
  const CameraSpot spots[] = {
    {"opening point", heroActor.x, heroActor.y},
    {"top-left corner", 3.0f, 2.0f},
    {"bottom-right corner", -1.5f, -1.5f},
    {"off the cell grid", 17.3f, 9.8f},
  };
  heroActor.kind = "";   // hidden, so only the map is on the screen
  for (const CameraSpot& spot : spots) {
    heroActor.x = spot.x >= 0 ? spot.x : static_cast<float>(mapWidth) + spot.x;
    heroActor.y = spot.y >= 0 ? spot.y : static_cast<float>(mapHeight) + spot.y;
    runFrames(1);
    redrawFieldAlone();
    FieldView view = expectedView(heroActor.x, heroActor.y);
    sf::Image screen = screenImage();
    // Without this, an empty screen would match four empty layers and the pixel comparison would
    // pass for nothing.
    EXPECT_GT(distinctColours(screen, 640, 480), 20) << spot.what << ": the map is drawn";
    EXPECT_EQ(pixelsOffTheMap(screen, view), 0) << spot.what;
    EXPECT_FLOAT_EQ(cameraOffset.x, (10 - view.cx) * 32) << spot.what;
    EXPECT_FLOAT_EQ(cameraOffset.y, (7 - view.cy) * 32) << spot.what;
  }
}

// Finds the hero by difference: the same place is drawn with and without it, and the box around
// the changed pixels is compared with the inked part of its frame.
TEST_F(DrawTest, TheHeroIsDrawnWhereTheCameraPutsItsCell)
{
  heroActor.x = 17.5f;
  heroActor.y = 9.5f;
  std::string kind = heroActor.kind;
  heroActor.kind = "";
  runFrames(1);
  redrawFieldAlone();
  sf::Image without = screenImage();
  heroActor.kind = kind;
  runFrames(1);
  redrawFieldAlone();
  sf::Image with = screenImage();
  FieldView view = expectedView(heroActor.x, heroActor.y);
  // When no map edge holds the camera, the centre equals the hero's place and the cell lands at 10
  // * 32 = 320, 7 * 32 = 224.
  int px = static_cast<int>((10 + heroActor.x - view.cx) * 32), py = static_cast<int>((7 + heroActor.y - view.cy) * 32);
  // Where the frame just drawn has any ink, lifted 5 pixels above its cell.
  const CharGraphics& g = charGraphicsOf(heroActor.kind);
  sf::Image sheet = g.sheet->getTexture()->copyToImage();
  // The sheet still carries the rectangle of the last draw, so this must be read before anything
  // else draws the same kind.
  sf::IntRect frame = g.sheet->getTextureRect();
  // The bounds start outside the 0 to 31 range, so the first inked pixel sets all four, and a
  // right edge still at -1 means none was found.
  int inkLeft = 99, inkTop = 99, inkRight = -1, inkBottom = -1;
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++)
      if (sheet.getPixel(frame.left + x, frame.top + y).a > 0) {
        inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
        inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
      }
  ASSERT_GE(inkRight, 0) << "the hero's frame has no ink";
  int changed = 0, left = 9999, top = 9999, right = -1, bottom = -1;
  for (int y = 0; y < 480; y++) {
    for (int x = 0; x < 640; x++) {
      if (with.getPixel(x, y) == without.getPixel(x, y)) continue;
      changed++;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  EXPECT_GT(changed, 80);
  EXPECT_NEAR(left, px + inkLeft, 1);
  EXPECT_NEAR(right, px + inkRight, 1);
  EXPECT_NEAR(top, py - 5 + inkTop, 1);
  EXPECT_NEAR(bottom, py - 5 + inkBottom, 1);
}

// Only the camera arithmetic runs here, with no frame drawn, so the map size can be set without
// loading a map to fit. Portrait swaps the margins: 7.5 cells across and 10.5 or 9.5 down.
TEST_F(DrawTest, CameraBoundsFollowTheMapEdges)
{
  struct Case { const char* what; int32_t w, h; bool portrait; float x, y; float cx, cy; int32_t left, top; };
  const Case cases[] = {
    {"left edge", 50, 50, false, 3.0f, 20.0f, 10.5f, 20.0f, 0, 20 * 32 - 224 - 16},
    {"right edge", 50, 50, false, 45.0f, 20.0f, 40.5f, 20.0f, 960, 20 * 32 - 224 - 16},
    {"bottom edge", 50, 50, false, 20.0f, 49.0f, 20.0f, 42.5f, 20 * 32 - 336, 1120},
    {"narrow map", 15, 50, false, 12.0f, 20.0f, 10.5f, 20.0f, 0, 20 * 32 - 224 - 16},
    {"low map", 50, 10, false, 20.0f, 8.0f, 20.0f, 7.5f, 20 * 32 - 336, 0},
    {"portrait left edge", 50, 50, true, 3.0f, 3.0f, 7.5f, 10.5f, 0, 0},
    {"portrait far corner", 50, 50, true, 49.0f, 49.0f, 42.5f, 40.5f, 1120, 960},
  };
  for (const Case& c : cases) {
    mapWidth = c.w;
    mapHeight = c.h;
    portraitMode = c.portrait;
    heroActor.x = c.x;
    heroActor.y = c.y;
    FieldView view = cameraView();
    EXPECT_FLOAT_EQ(view.cx, c.cx) << c.what;
    EXPECT_FLOAT_EQ(view.cy, c.cy) << c.what;
    EXPECT_EQ(view.viewLeft, c.left) << c.what;
    EXPECT_EQ(view.viewTop, c.top) << c.what;
    EXPECT_EQ(view.viewWidth, c.portrait ? 480 : 640) << c.what;
  }
  // The checks in the loop are EXPECTs, which carry on after a failure, so this reset is reached
  // whichever case fails.
  portraitMode = false;
}

// Map objects sort as if ten cells higher: y 10.4 gives 1040 less 1000, which is 40, ahead of the
// hero's 50 at y 0.5.
TEST_F(DrawTest, AMapObjectTenTilesHigherSortsBeneathTheHero)
{
  Actor& object = mapObjectActors[0];
  object = Actor{};
  object.kind = "マップオブジェクト";
  object.category = CategoryMapObject;
  object.y = 10.4f;
  mapObjectCount = 1;
  heroActor.y = 0.5f;
  // Single precision: 10.4 * 100 is 1040 exactly here, so the key is 40, not 39.
  EXPECT_EQ(depthKeyOf(object), 40);
  EXPECT_EQ(depthKeyOf(heroActor), 50);
  // The length is asserted first, as entries past it would not belong to this list.
  ASSERT_EQ(buildDrawList(), 2);
  EXPECT_EQ(drawList[0], &object);
  EXPECT_EQ(drawList[1], &heroActor);
}

// Pins an unstable order. Bringing the 0.03 actor to the front swaps it with the first 0.05 actor,
// which lands behind the second, so the equal pair comes out as 1, 0. A stable sort would give 0,
// 1 and fail here.
TEST_F(DrawTest, EqualKeysMayComeOutOfTheExchangeSortSwapped)
{
  heroActor.y = 30.0f;
  const float ys[3] = {0.05f, 0.05f, 0.03f};
  for (int i = 0; i < 3; i++) {
    npcActors[i] = Actor{};
    npcActors[i].kind = "ビアード";
    npcActors[i].y = ys[i];
  }
  npcCount = 3;
  ASSERT_EQ(buildDrawList(), 4);
  EXPECT_EQ(drawList[0], &npcActors[2]);
  EXPECT_EQ(drawList[1], &npcActors[1]);
  EXPECT_EQ(drawList[2], &npcActors[0]);
  EXPECT_EQ(drawList[3], &heroActor);
}

TEST_F(DrawTest, AKindWithoutGraphicsIsDrawnAsNothingFrameAfterFrame)
{
  heroActor.x = 17.5f;
  heroActor.y = 9.5f;
  heroActor.kind = "";
  runFrames(1);
  sf::Image empty = screenImage();
  Actor& stranger = npcActors[0];
  stranger = Actor{};
  stranger.kind = "名簿にない者";
  stranger.x = 18.5f;
  stranger.y = 9.5f;
  stranger.alpha = 255;
  // A running flash gives the actor a second reason to be drawn, so that pass has to cope with the
  // unknown kind as well.
  stranger.flashFrames = 8;
  stranger.spellLabel = 0;
  npcCount = 1;
  // The state is changed before each frame, going through 0, 1 and 2 in turn.
  for (int f = 0; f < 100; f++) stranger.animState = f % 3, runFrames(1);
  EXPECT_EQ(gameState, Field);
  sf::Image after = screenImage();
  // The status display's glass is blended anew each frame: a driver may round it by a level.
  PictureDifference d = comparePictures(after, empty, sf::IntRect(0, 0, 640, 480));
  EXPECT_EQ(d.beyondRounding, 0) << d;
  EXPECT_EQ(stranger.animFrame, 0);
}

TEST_F(DrawTest, EveryActorOfFullTablesIsDrawn)
{
  heroActor.x = 17.5f;
  heroActor.y = 9.5f;
  // Own sprites for shots, objects and items, so each one's drawing position can be read back.
  std::vector<sf::Sprite> sprites(20 + 15 + 10, spriteBank[SpriteItemHp]);
  // Counts up through the 45 sprites. The vector is sized in full beforehand and does not grow, so
  // the pointers handed to actors stay valid.
  size_t nextSprite = 0;
  std::vector<Actor*> characters = {&heroActor}, pictures;
  auto place = [&](Actor& a, int i, int32_t category, const char* kind, bool ownSprite) {
    a = Actor{};
    a.kind = kind;
    a.category = category;
    a.active = 1;
    a.alpha = 255;
    a.deathTimer = -1;
    a.spinFrames = -1;
    // Lays the actors out in rows of 19, half a cell apart. Number 20 goes to x 9.5, y 4.0.
    a.x = 8.5f + static_cast<float>(i % 19);
    a.y = 3.5f + static_cast<float>(i / 19) * 0.5f;
    if (ownSprite) {
      a.sprite = &sprites[nextSprite++];
      pictures.push_back(&a);
    } else {
      characters.push_back(&a);
    }
  };
  int i = 0;
  for (int n = 0; n < 3; n++) {
    saveBlock.memberPresent[n] = 1;
    // A copy is needed because place resets the actor before it assigns the kind.
    std::string kind = partyActors[n].kind;
    place(partyActors[n], i++, CategoryCharacter, kind.c_str(), false);
  }
  for (Actor& a : npcActors) place(a, i++, CategoryCharacter, "ワイズ", false);
  for (Actor& a : enemyActors) place(a, i++, CategoryEnemy, "スライム", false);
  for (Actor& a : projectileActors) place(a, i++, CategoryProjectile, "泥玉", true);
  for (Actor& a : mapObjectActors) place(a, i++, CategoryMapObject, "マップオブジェクト", true);
  for (Actor& a : itemActors) place(a, i++, CategoryItem, "HP回復", true);
  npcCount = npcCapacity;
  mapObjectCount = mapObjectCapacity;
  // Cleared just before the single frame, so a tick of 1 proves one step: 0 would mean skipped, 2
  // drawn twice.
  for (Actor* a : characters) a->animTick = 0;

  runFrames(1);
  ASSERT_EQ(drawListCount, 79);
  std::set<Actor*> listed(drawList, drawList + drawListCount);
  // A set of the same size as the list shows that no actor was listed twice in place of another.
  EXPECT_EQ(listed.size(), 79u);
  FieldView view = cameraView();
  for (Actor* a : characters) EXPECT_EQ(a->animTick, 1) << a->kind << " was stepped once as it was drawn";
  for (Actor* a : pictures) {
    sf::Vector2f at = a->sprite->getPosition();
    EXPECT_FLOAT_EQ(at.x, (10 + a->x - view.cx) * 32) << a->kind;
    EXPECT_FLOAT_EQ(at.y, (7 + a->y - view.cy) * 32) << a->kind;
  }
  // Equal neighbours are allowed, since actors in one row share their y.
  for (int k = 1; k < drawListCount; k++) EXPECT_LE(drawKeys[k - 1], drawKeys[k]);
}

TEST_F(DrawTest, TheEnemyMarkerFadesWithItsEnemyAndFrozenOnesWearTheIceBox)
{
  Actor& enemy = enemyActors[0];
  enemy = Actor{};
  enemy.kind = "スライム";
  enemy.category = CategoryEnemy;
  enemy.active = 1;
  enemy.alpha = 100;
  enemy.deathTimer = -1;
  enemy.spinFrames = -1;
  enemy.freezeFrames = 50;
  enemy.animFrame = 2;
  enemy.x = heroActor.x + 2;
  enemy.y = heroActor.y;
  runFrames(1);
  // Taken after the frame, so it matches the camera the sprites were placed with. With the camera
  // free, the enemy two cells to the right has px = 384.
  FieldView view = cameraView();
  float px = (10 + enemy.x - view.cx) * 32, py = (7 + enemy.y - view.cy) * 32;
  EXPECT_EQ(spriteBank[SpriteMobCursor].getColor().a, 100);
  EXPECT_EQ(spriteBank[SpriteMobCursor].getPosition(), sf::Vector2f(px + 16, py - 16));
  EXPECT_EQ(spriteBank[SpriteIceBox].getPosition(), sf::Vector2f(px - 9, py - 16));
  EXPECT_EQ(enemy.animFrame, 2) << "a frozen actor keeps its frame";
}

TEST_F(DrawTest, AnimationStatesStepByTheirKindsTicks)
{
  Actor spirit{};
  spirit.kind = "人魂";
  setActorAnimation(spirit, AnimOneShot);
  stepActorAnimation(spirit);
  EXPECT_EQ(spirit.animState, AnimLoop) << "a spirit has no action frames";

  Actor hero{};
  hero.kind = "dovov";   // loop 4 frames of 8, action 5 frames of 6
  // 32 steps make one full loop and return to frame 0; 24 more reach frame 3.
  for (int s = 0; s < 8 * 4; s++) stepActorAnimation(hero);
  EXPECT_EQ(hero.animFrame, 0);
  for (int s = 0; s < 8 * 3; s++) stepActorAnimation(hero);
  EXPECT_EQ(hero.animFrame, 3);

  setActorAnimation(hero, AnimOneShot);
  // The action lasts 5 * 6 = 30 steps. After 29 the last frame, 4, still shows, and the 30th
  // returns to the loop.
  for (int s = 0; s < 29; s++) stepActorAnimation(hero);
  EXPECT_EQ(hero.animState, AnimOneShot);
  EXPECT_EQ(hero.animFrame, 4);
  stepActorAnimation(hero);
  EXPECT_EQ(hero.animState, AnimLoop);
  EXPECT_EQ(hero.animFrame, 0);

  soundLog.clear();
  setActorAnimation(hero, AnimTripleCycle);
  for (int s = 0; s < 29; s++) stepActorAnimation(hero);
  EXPECT_EQ(hero.animState, AnimTripleCycle);
  EXPECT_EQ(hero.animCycles, 2);
  EXPECT_EQ(countSounds("通常攻撃"), 2);
  // The last step ends the state without adding a third sound.
  stepActorAnimation(hero);
  EXPECT_EQ(hero.animState, AnimLoop);
  EXPECT_EQ(countSounds("通常攻撃"), 2);
}

TEST_F(DrawTest, TheFlashPassTakesItsAlphaFromTheTable)
{
  Actor hero{};
  hero.kind = "dovov";
  hero.alpha = 255;
  // A reference to the shared sheet, so each check sees what the draw just before it left there.
  sf::Sprite& sheet = *charGraphicsOf("dovov").sheet;
  for (auto [frames, alpha] : {std::pair{8, 255}, {16, 0}, {1, 32}, {15, 16}}) {
    hero.flashFrames = frames;
    drawActorSprite(hero, nullptr, 100, 100, true);
    EXPECT_EQ(sheet.getColor().a, alpha) << frames;
  }
  // 0x1C8 is 456; its low byte, 0xC8, is 200.
  hero.alpha = 0x1C8;   // only the low byte counts
  drawActorSprite(hero, nullptr, 100, 100, false);
  EXPECT_EQ(sheet.getColor().a, 0xC8);
  EXPECT_EQ(sheet.getPosition(), sf::Vector2f(100, 95));
  // The extra 8 pixels are split evenly, so the sprite starts 4 further left, at 96, and the
  // figure stays centred.
  hero.animState = AnimOneShot;
  drawActorSprite(hero, nullptr, 100, 100, false);
  EXPECT_EQ(sheet.getPosition(), sf::Vector2f(96, 95)) << "action frames are 8 pixels wider";
}

TEST_F(DrawTest, ALaserTurnsAboutItsCentre)
{
  Actor shot{};
  shot.kind = "レーザー";
  shot.vx = 0;
  shot.vy = -0.1f;
  // A copy, so the turn does not stay on the bank's sprite.
  sf::Sprite laser = spriteBank[SpriteBallLazer];
  shot.sprite = &laser;
  drawProjectile(shot, 50, 60);
  // -pi/2 in degrees with pi taken as 3.1415, turned into the library's 0..360.
  EXPECT_NEAR(laser.getRotation(), 360.0f - 90.003f, 1e-3);
  // The laser is placed by the middle of its 32-pixel cell, 16 in from each side; the other kind
  // below is placed by the corner.
  EXPECT_EQ(laser.getPosition(), sf::Vector2f(66, 76));
  shot.kind = "泥玉";
  drawProjectile(shot, 50, 60);
  EXPECT_EQ(laser.getPosition(), sf::Vector2f(50, 60));
}

TEST_F(DrawTest, TheRuinsOverlayDriftsAndFadesOnItsCycle)
{
  overlayKind = OverlayRuins;
  // The last count of a cycle of 90, so one frame wraps it to 0.
  overlayAnimCounter = 89;
  runFrames(1);
  EXPECT_EQ(overlayAnimCounter, 0);
  sf::Sprite& ruin = spriteBank[SpriteBgRuin];
  // The sprite keeps the second copy's place and colour.
  EXPECT_EQ(ruin.getPosition(), cameraOffset + sf::Vector2f(-108, -32));
  EXPECT_EQ(ruin.getColor().a, 180);
  EXPECT_EQ(ruin.getScale(), sf::Vector2f(4, 4));
  overlayAnimCounter = 47;
  runFrames(1);
  EXPECT_EQ(ruin.getColor().a, 255);
}

TEST_F(DrawTest, ACastersPlateSitsAboveItAndLeavesTheDrawStateReset)
{
  Actor& caster = npcActors[0];
  caster = Actor{};
  caster.kind = "ワイズ";
  caster.alpha = 255;
  caster.x = heroActor.x + 1;
  caster.y = heroActor.y;
  npcCount = 1;
  drawOrigin = sf::Vector2i(33, 44);
  drawAlpha = 7;
  for (int32_t label : {3, 11, 42}) {   // 42 is no spell: an empty plate
    caster.spellLabel = label;
    runFrames(1);
    // Spoiled again after the frame, so that the reset values checked below can only come from the
    // redraw.
    drawOrigin = sf::Vector2i(33, 44);
    drawAlpha = 7;
    redrawFieldAlone();
    FieldView view = cameraView();
    float px = (10 + caster.x - view.cx) * 32, py = (7 + caster.y - view.cy) * 32;
    EXPECT_EQ(spriteBank[SpriteWindowMagic].getPosition(), sf::Vector2f(px - 44, py - 32)) << label;
    EXPECT_EQ(drawOrigin, sf::Vector2i(0, 0));
    EXPECT_EQ(drawAlpha, 255);
  }
}

// The focus stands 5 cells right of the hero, so the darkness must sit at (10 + 17.5 - 22.5) * 32
// = 160 across, not at the middle of the screen.
TEST_F(DrawTest, TheCaveDarknessFollowsTheHeroNotTheCamera)
{
  overlayKind = OverlayCave;
  heroActor.x = 17.5f;
  heroActor.y = 9.5f;
  Actor& focus = npcActors[0];
  focus = Actor{};
  focus.x = 22.5f;
  focus.y = 12.5f;
  cameraFocusActor = &focus;
  runFrames(1);
  FieldView view = cameraView();
  EXPECT_FLOAT_EQ(view.cx, 22.5f);
  sf::Sprite& cave = spriteBank[SpriteBgCave];
  EXPECT_EQ(cave.getPosition(), sf::Vector2f((10 + 17.5f - view.cx) * 32, (7 + 9.5f - view.cy) * 32));
  EXPECT_EQ(cave.getOrigin(), sf::Vector2f(320, 240));
  EXPECT_EQ(cave.getScale(), sf::Vector2f(2, 2));
  // The focus pointer is shared, so it is handed back to the hero.
  cameraFocusActor = &heroActor;
}

} // namespace

// The key is let go after one frame so that the next two do not see it held, and the field must
// then be drawn again.
TEST_F(DrawTest, TheMenuKeyLeavesTheScreenAsTheDrawTargetAfterItsFrame)
{
  holdKeys({sf::Keyboard::C});
  runFrames(1);
  holdKeys({});
  EXPECT_EQ(currentTarget, renderTargets[Screen]);
  runFrames(2);
  EXPECT_GT(distinctColours(screenImage(), 640, 480), 20) << "the field is on the screen again";
}
