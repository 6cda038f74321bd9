/*
 * Runs the defeat sequence one frame per call, with gameOverTimer as its progress. A picture fades
 * in, a black curtain covers it, the party respawns behind full black, and the curtain lifts. Both
 * layers are drawn last, over whatever currentTarget already holds.
 */
#include "field/combat.h"
#include "field/field.h"
#include "field/actors.h"
#include "field/map.h"
#include "shell/shell.h"
#include "assets/assets.h"
#include "assets/sound.h"
#include "screens/save.h"

int32_t gameOverTimer = 0;

namespace {

const int32_t pictureInEnd = 63;     // the picture has faded in
const int32_t curtainInEnd = 127;    // the screen has turned black
const int32_t respawnFrame = 128;
const int32_t curtainHoldEnd = 159;
const int32_t sequenceEnd = 224;

// The party stands again at the area's respawn point with full hit and magic points.
void respawnParty()
{
  saveBlock.hp = saveBlock.hpMax;
  for (int32_t n = 0; n < 3; n++) saveBlock.mp[n] = saveBlock.mpMax[n];
  entryPointName = "";
  currentMapId = respawnPoint.map;
  saveBlock.mapId = respawnPoint.map;
  heroActor.x = respawnPoint.x;
  heroActor.y = respawnPoint.y;
  heroActor.facing = respawnPoint.facing;
  // Comes last, once the destination and the refilled points are in place.
  enterMap();
}

} // namespace

void runGameOver()
{
  if (gameOverTimer == 0) {
    stopMusic();
    playSound("敗北");
    endHeroSpecials();
  }
  gameOverTimer += 1;
  int32_t c = gameOverTimer;
  int32_t picture = 0, curtain = 0;
  if (c <= pictureInEnd) {
    picture = 4 * c;
  } else if (c <= curtainInEnd) {
    picture = 255;
    // Rises from 0 at frame 64 to 252 at frame 127.
    curtain = 4 * c - 256;
  } else if (c == respawnFrame) {
    curtain = 255;
    // The map changes only on a frame whose curtain is fully opaque, which hides the jump.
    respawnParty();
  } else if (c <= curtainHoldEnd) {
    curtain = 255;
  } else if (c < sequenceEnd) {
    // Falls from 255 at frame 160 to 3 at frame 223.
    curtain = 895 - 4 * c;
  } else {
    gameOverTimer = -1;
  }

  sf::Sprite& bg = spriteBank[SpriteBgTransition];
  bg.setPosition(0, 0);
  bg.setScale(1, 1);
  // Peaks at 170 of 255, so the field still shows through.
  bg.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(2 * picture / 3)));
  currentTarget->draw(bg);
  sf::Sprite& plain = plainSprite();
  plain.setTextureRect(sf::IntRect(0, 0, 640, 480));
  plain.setPosition(0, 0);
  plain.setColor(sf::Color(0, 0, 0, static_cast<sf::Uint8>(curtain)));
  currentTarget->draw(plain);
}
