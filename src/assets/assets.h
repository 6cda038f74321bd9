// The loading sequence, the texture list, the sprite bank and the UI colours.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include <SFML/Graphics.hpp>

enum LoadingStep : int32_t {
  StepFont = 0, StepGraphicPack = 1, StepTextureList = 2, StepTextures = 3,
  StepCharGraphicsTable = 4, StepSoundTable = 5, StepUpperLayerTarget = 6,
  StepGroundLayerTarget = 7, StepOverheadLayerTarget = 8, StepFrozenTileTarget = 9,
  StepWhiteTarget = 10, StepFaceSlots = 11, StepDataPack = 12, StepOptionFile = 13,
  StepEffects = 14, StepEnterTitle = 15
};

// Fixed roles of the sprite bank; 56 and 60 have none.
enum SpriteRole : int32_t {
  SpriteBgTitle = 0, SpriteBgTransition = 1, SpriteBgForest = 2, SpriteBgCave = 3,
  SpriteBgRuin = 4, SpriteFace = 5, SpriteFaceMotion = 6, SpriteSheetSlime = 7,
  SpriteSheetEye = 8, SpriteSheetLeaf = 9, SpriteSheetGolem = 10, SpriteSheetFlame = 11,
  SpriteSheetTime = 12, SpriteSheetWise = 13, SpriteSheetSpirit = 14, SpriteTileSet = 15,
  SpriteMapUpper = 16, SpriteMapGround = 17, SpriteMapOverhead = 18, SpriteFrozenTiles = 19,
  SpriteEnding1 = 20, SpriteEnding2 = 21, SpriteEnding3 = 22, SpriteEndingFrame = 23,
  SpriteEndingLogo = 24, SpritePartAttack = 25, SpritePartHeal = 26, SpritePartIce = 27,
  SpritePartTime = 28, SpritePartWind = 29, SpritePartFlame = 30, SpritePartBallHit = 31,
  SpritePartWarp = 32, SpritePartWiseAttack = 33, SpritePartSpirit = 34, SpriteItemHp = 35,
  SpriteItemMp = 36, SpriteItemMpMax = 37, SpriteBallSlime = 38, SpriteBallFire = 39,
  SpriteBallGolemA = 40, SpriteBallGolemB = 41, SpriteBallLazer = 42, SpriteVirtualCursor = 43,
  SpritePageCursor = 44, SpriteSelectCircle = 45, SpriteIconHp = 46, SpriteIconMp = 47,
  SpriteMobCursor = 48, SpriteIceBox = 49, SpriteObjectWarp = 50, SpriteObjectIce = 51,
  SpriteObjectIceBig = 52, SpriteWindow = 53, SpriteWindowTalk = 54, SpriteWindowMagic = 55,
  SpriteScreen = 57, SpriteMenuBackdrop = 58, SpritePlain = 59
};

// Roles of uiColours.
enum UiColour : int32_t {
  ColourText = 0, ColourLabel = 1, ColourEmphasis = 2, ColourDisabled = 3, ColourLayerClear = 4,
  ColourSelectedFrame = 5, ColourHeadingBar = 6
};

struct TextureEntry {
  sf::Texture* texture;    // the texture in textureMap
  sf::Sprite* sprite;      // the sprite-bank sprite that shows it
  char fileName[32];       // entry name in Graphic.dat
};

const int32_t spriteBankSize = 61;
const int32_t textureListCapacity = 60;

extern sf::Sprite spriteBank[spriteBankSize];   // every picture the game draws, by fixed role
extern int32_t loadingStep;                      // the next loading step to run
extern int32_t texturesLoaded;                   // textures loaded so far; the sound sub-step after
extern std::map<std::string, sf::Texture> textureMap; // every texture by name, for the whole run
extern TextureEntry textureList[textureListCapacity];  // what the Textures step loads, in order
extern int32_t textureListCount;                 // entries registered in textureList
extern sf::Color uiColours[7];                   // text, frame and layer-clearing colours (UiColour)
extern std::vector<std::string> loadingProblems; // why loading stopped, shown until the window closes

inline sf::Sprite& screenSprite() { return spriteBank[SpriteScreen]; }
inline sf::Sprite& menuBackdropSprite() { return spriteBank[SpriteMenuBackdrop]; }
inline sf::Sprite& plainSprite() { return spriteBank[SpritePlain]; }

void beginLoading();               // loading starts again from its first step, no problem known
void runLoadingStep();
// Stops loading for good: the message goes to stderr and stays on screen until the window closes.
void reportLoadingFailure(const std::string& message);
bool loadingFailed();
// Loading as it stands before the first start-up: nothing failed, no font, no texture registered.
void resetLoadingState();
void registerTexture(const char* fileName, sf::Texture* texture, sf::Sprite* sprite);
void registerTextureList();
void loadPendingTextures();
void loadWindowIcon();
void loadFontAndColours();
// Why the font file open at fd is not a whole TrueType file (its table directory, each table
// inside the file with its checksum, the whole file's sum), or empty when it is.
std::string fontFileDamage(int fd, int64_t fileSize);
void releaseTextures();
void releaseLoadedTargets();
