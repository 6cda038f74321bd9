#include "assets/assets.h"
#include "assets/chargraphics.h"
#include "assets/pack.h"
#include "assets/predecode.h"
#include "assets/sound.h"
#include "shell/shell.h"
#include "screens/draw.h"
#include "screens/options.h"
#include "screens/title.h"
#include "field/field.h"
#include "field/map.h"
#include "events/events.h"
#include "common/helpers.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <SFML/System/InputStream.hpp>

sf::Sprite spriteBank[spriteBankSize];
int32_t loadingStep = 0;
int32_t texturesLoaded = 0;
std::map<std::string, sf::Texture> textureMap;
TextureEntry textureList[textureListCapacity];
int32_t textureListCount = 0;
sf::Color uiColours[7];
std::vector<std::string> loadingProblems;

namespace {

struct TextureRow {
  const char* name;        // key in textureMap
  const char* fileName;    // entry in Graphic.dat
  int32_t sprite;
  bool smooth;
  float originX, originY;
  float scale;             // 0: left as it is
};

// Row order is loading order. The 52 rows fit textureListCapacity, which is 60; a row beyond that
// would be dropped by registerTexture with only a message.
const TextureRow textureRows[] = {
  {"bg_title",         "bg_title.jpg",          SpriteBgTitle,        false,  0,  0, 0},
  {"bg_transition",    "bg_transition.jpg",     SpriteBgTransition,   false,  0,  0, 0},
  {"bg_forest",        "bg_forest.png",         SpriteBgForest,       false,  0,  0, 0},
  {"bg_cave",          "bg_cave.png",           SpriteBgCave,         false,  0,  0, 0},
  {"bg_ruin",          "bg_ruin.png",           SpriteBgRuin,         true,   0,  0, 0},
  {"mstn_face",        "mstn_face.png",         SpriteFace,           true,   0,  0, 0},
  {"mstn_face_motion", "mstn_face_motion.png",  SpriteFaceMotion,     true,   0,  0, 0},
  {"mstn_slime",       "mstn_set_slime.png",    SpriteSheetSlime,     false,  0,  0, 0},
  {"mstn_eye",         "mstn_set_eye.png",      SpriteSheetEye,       false,  0,  0, 0},
  {"mstn_leaf",        "mstn_set_leaf.png",     SpriteSheetLeaf,      false,  0,  0, 0},
  {"mstn_golem",       "mstn_set_golem.png",    SpriteSheetGolem,     false,  0,  0, 0},
  {"mstn_flame",       "mstn_set_flame.png",    SpriteSheetFlame,     false,  0,  0, 0},
  {"mstn_time",        "mstn_set_time.png",     SpriteSheetTime,      false,  0,  0, 0},
  {"mstn_wise",        "mstn_set_wise.png",     SpriteSheetWise,      false,  0,  0, 0},
  {"spirit",           "spirit.png",            SpriteSheetSpirit,    false,  0,  0, 0},
  {"tile_set",         "TileSet.png",           SpriteTileSet,        false,  0,  0, 0},
  {"window",           "window.png",            SpriteWindow,         false,  0,  0, 0},
  {"window_talk",      "window_talk.png",       SpriteWindowTalk,     false,  0,  0, 0},
  {"window_magic",     "window_magic.png",      SpriteWindowMagic,    false,  0,  0, 0},
  {"part_attack",      "part_attack.png",       SpritePartAttack,     false,  0,  0, 0},
  {"part_heal",        "part_heal.png",         SpritePartHeal,       false,  0,  0, 0},
  {"part_ice_barrier", "part_ice.png",          SpritePartIce,        false,  0,  0, 0},
  {"part_time",        "part_time.png",         SpritePartTime,       false,  0,  0, 0},
  {"part_wind",        "part_wind.png",         SpritePartWind,       false,  0,  0, 0},
  {"part_flame",       "part_flame.png",        SpritePartFlame,      false,  0,  0, 0},
  {"part_ball_hit",    "part_ball_hit.png",     SpritePartBallHit,    false,  0,  0, 0},
  {"part_warp",        "part_warp.png",         SpritePartWarp,       false,  0,  0, 0},
  {"part_wise_attack", "part_wise_attack.png",  SpritePartWiseAttack, false,  0,  0, 0},
  {"part_spirit",      "part_spirit.png",       SpritePartSpirit,     false,  0,  0, 0},
  {"item_hp",          "item_hp.png",           SpriteItemHp,         false,  0,  0, 0},
  {"item_mp",          "item_mp.png",           SpriteItemMp,         false,  0,  0, 0},
  {"item_mp_max",      "item_mp_max.png",       SpriteItemMpMax,      false,  0,  0, 0},
  {"ball_slime",       "ball_slime.png",        SpriteBallSlime,      false,  0,  0, 0},
  {"ball_fire",        "ball_fire.png",         SpriteBallFire,       false,  0,  0, 0},
  {"ball_golem_a",     "ball_golem_a.png",      SpriteBallGolemA,     false,  0,  0, 0},
  {"ball_golem_b",     "ball_golem_b.png",      SpriteBallGolemB,     false,  0,  0, 0},
  {"ball_lazer",       "ball_lazer.png",        SpriteBallLazer,      false, 16, 16, 0},
  {"virtual_cursor",   "virtual_cursor.png",    SpriteVirtualCursor,  false, 60, 60, 0},
  {"page_cursor",      "page_cursor.png",       SpritePageCursor,     false, 40, 40, 0},
  {"select_circle",    "select_circle.png",     SpriteSelectCircle,   true,  64, 64, 0},
  {"icon_hp",          "icon_hp.png",           SpriteIconHp,         false,  0,  0, 0},
  {"icon_mp",          "icon_mp.png",           SpriteIconMp,         true,   0,  0, 0},
  {"mob_cursor",       "mob_cursor.png",        SpriteMobCursor,      false, 25, 25, 0.5f},
  {"ice_box",          "ice_box.png",           SpriteIceBox,         false,  0,  0, 0},
  {"object_warp",      "object_warp.png",       SpriteObjectWarp,     false,  8,  8, 0},
  {"object_ice",       "object_ice.png",        SpriteObjectIce,      false,  8, 18, 0},
  {"object_ice_big",   "object_ice_big.png",    SpriteObjectIceBig,   false,  0,  0, 0},
  {"ending1",          "ending1.png",           SpriteEnding1,        false,  0,  0, 0},
  {"ending2",          "ending2.png",           SpriteEnding2,        false,  0,  0, 0},
  {"ending3",          "ending3.png",           SpriteEnding3,        false,  0,  0, 0},
  {"ending_frame",     "ending_frame.jpg",      SpriteEndingFrame,    false,  0,  0, 0},
  {"ending_logo",      "ending_logo.png",       SpriteEndingLogo,     false,  0,  0, 0},
};

// At 6 a call, the 52 rows take nine calls of loadPendingTextures, the last one loading 4.
const int32_t texturesPerFrame = 6;
const int32_t soundSubSteps = 6;
const int32_t layerTargetSize = 1600;

bool failed = false;
bool fontLoaded = false;
size_t problemsInTitle = 0;   // how many of loadingProblems the window title shows
// The font file is read as its glyphs are first needed, straight from the file with plain reads.
// Loaded by name, the font library would map the whole 4 MB file, and every page it ever touched
// would stay among the game's resident memory; read, the pages stay in the system's file cache.
class FontFile : public sf::InputStream {
public:
  ~FontFile() override { close(); }
  // Empty when the file opened; else why not. Never waits: a special file of that name (a FIFO)
  // is refused rather than opened for reading.
  std::string open(const char* path)
  {
    close();
    fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::string("cannot open it: ") + std::strerror(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close();
      return "not a regular file";
    }
    size = st.st_size;
    position = 0;
    return "";
  }
  int descriptor() const { return fd; }
  sf::Int64 read(void* data, sf::Int64 wanted) override
  {
    char* out = static_cast<char*>(data);
    sf::Int64 copied = 0;
    wanted = std::min(wanted, size - position);
    while (copied < wanted) {
      ssize_t got = ::pread(fd, out + copied, static_cast<size_t>(wanted - copied), position);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      copied += got;
      position += got;
    }
    return copied > 0 || wanted <= 0 ? copied : -1;
  }
  sf::Int64 seek(sf::Int64 to) override
  {
    if (to < 0 || to > size) return -1;
    position = to;
    return position;
  }
  sf::Int64 tell() override { return position; }
  sf::Int64 getSize() override { return size; }

private:
  void close()
  {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int fd = -1;
  sf::Int64 size = 0, position = 0;
};
FontFile fontFile;

// Reads a whole entry of the graphics pack; empty (with a line on stderr) when it cannot.
std::vector<char> readGraphicEntry(const char* fileName)
{
  if (!packHasEntry(graphicPack, fileName))
    std::fprintf(stderr, "Graphic.dat: no entry \"%s\"; entry 0 is used instead\n", fileName);
  // For an unknown name this delivers entry 0, which is why the message above does not end the
  // function.
  std::vector<char> bytes = readPackEntryBytes(graphicPack, fileName);
  if (bytes.empty()) std::fprintf(stderr, "Graphic.dat: cannot read \"%s\"\n", fileName);
  return bytes;
}

void reportFontLibraryFailure(const char* what)
{
  fontLoaded = false;
  reportLoadingFailure(std::string("font.ttf: the font library failed on it (") + what + ")");
}

// The loading text, and the problems instead of it once loading has stopped. The font library
// may throw on damage the file's own check cannot see; that font is then given up.
void drawLoadingText(const std::string& text, float x, float y, unsigned size)
{
  try {
    sf::Text shown(toSfString(text), *font, size);
    shown.setPosition(x, y);
    drawTextRuns(shown);
  } catch (const std::exception& e) {
    reportFontLibraryFailure(e.what());
  } catch (...) {
    reportFontLibraryFailure("unknown error");
  }
}

// The problems go to the window title, which keeps them from then on (the frame loop's frame
// rate no longer replaces it), and on the screen too when the font can draw them.
void showLoadingFailure()
{
  if (problemsInTitle != loadingProblems.size()) {
    problemsInTitle = loadingProblems.size();
    std::string title = "雪灯りの小径: ";
    for (size_t i = 0; i < loadingProblems.size(); i++) title += (i ? "; " : "") + loadingProblems[i];
    gameWindow->setTitle(toSfString(title));
  }
  if (!fontLoaded || !font) return;
  drawLoadingText("読み込みに失敗しました", 8, 8, 21);
  for (size_t i = 0; fontLoaded && i < loadingProblems.size(); i++)
    drawLoadingText(loadingProblems[i], 8, 44 + 24 * static_cast<float>(i), 16);
}

void requireArchive(const char* path)
{
  // Reports and returns, so that a check of the next archive still runs and both can be listed.
  if (packIsMissing(path)) reportLoadingFailure(std::string(path) + ": cannot open the archive");
}

void readRequiredPack(PackIndex& index, const char* path)
{
  if (packIsMissing(path)) reportLoadingFailure(std::string(path) + ": cannot open the archive");
  else if (!readPackIndex(index, path)) reportLoadingFailure(std::string(path) + ": the archive is broken");
}

void makeLayerTarget(RenderTargetSlot slot)
{
  // Frees the target of an earlier run; deleting a null slot is harmless. The new object stays in
  // the slot even if create fails, and releaseLoadedTargets deletes it.
  delete renderTargets[slot];
  renderTargets[slot] = new sf::RenderTexture;
  forgetLayerExtents();
  if (!renderTargets[slot]->create(layerTargetSize, layerTargetSize, sf::ContextSettings()))
    reportLoadingFailure("cannot create a 1600x1600 map layer target (largest texture "
                         + std::to_string(sf::Texture::getMaximumSize()) + ")");
}

void makeWhiteTarget()
{
  delete renderTargets[PlainWhite];
  renderTargets[PlainWhite] = new sf::RenderTexture;
  sf::RenderTexture& white = *renderTargets[PlainWhite];
  if (!white.create(640, 640, sf::ContextSettings())) {
    reportLoadingFailure("cannot create the 640x640 plain target");
    return;
  }
  white.clear(sf::Color(255, 255, 255, 255));
  // display finishes the drawing, after which the target's texture holds the white picture.
  white.display();
  // The sprite stores only a pointer to the texture inside the target, so the target must live as
  // long as plainSprite is drawn. The true resets the rect to the full 640x640.
  plainSprite().setTexture(white.getTexture(), true);
}

void resetBossGaugePanel()
{
  // Starts from a fresh panel so that nothing set during an earlier game survives in the fields
  // not listed below.
  bossGaugePanel = WindowPanel{};
  bossGaugePanel.x = 20;
  bossGaugePanel.y = 432;
  bossGaugePanel.width = 600;
  bossGaugePanel.height = 36;
  bossGaugePanel.selected = false;
  bossGaugePanel.enabled = true;
  bossGaugePanel.alpha = 255;
  bossGaugePanel.state = PanelHidden;
}

// The pictures of the table and the sound effects are decoded on workers from the first frame
// on, so that the texture and sound steps only hand them over.
void startPredecoding()
{
  // Runs before the index of Graphic.dat has been read, so the workers get the archive by file
  // name; StepGraphicPack confirms the work against the index afterwards.
  std::vector<std::string> names;
  for (const TextureRow& row : textureRows) names.push_back(row.fileName);
  predecodePictures("Graphic.dat", names);
  startSoundPredecoding();
}

// One texture of the list from its decoded picture: the same messages, in the same order, as
// reading and decoding it here. False when nothing was decoded ahead for it.
bool loadPredecodedTexture(TextureEntry& entry)
{
  std::unique_ptr<sf::Image> image;
  bool bytes = false, decoded = false;
  // False sends the caller to its own reading and decoding. Past this line the answer is true even
  // for a bad picture, which is reported once and not tried again.
  if (!takeDecodedPicture(entry.fileName, image, bytes, decoded)) return false;
  if (!packHasEntry(graphicPack, entry.fileName))
    std::fprintf(stderr, "Graphic.dat: no entry \"%s\"; entry 0 is used instead\n", entry.fileName);
  if (!bytes) std::fprintf(stderr, "Graphic.dat: cannot read \"%s\"\n", entry.fileName);
  else if (!decoded || !entry.texture->loadFromImage(*image))
    std::fprintf(stderr, "Graphic.dat: \"%s\" does not decode; it stays empty\n", entry.fileName);
  return true;
}

// Runs the current step; false when the step must run again next frame.
bool runStep(int32_t step)
{
  switch (step) {
  case StepFont:
    loadFontAndColours();
    // Missing archives are named now rather than halfway through, and all together.
    requireArchive("Graphic.dat");
    requireArchive("Data.dat");
    if (!failed) startPredecoding();
    return true;
  case StepGraphicPack:
    readRequiredPack(graphicPack, "Graphic.dat");
    if (!failed) loadWindowIcon();
    confirmPicturePredecoding(graphicPack);
    return true;
  case StepTextureList:
    registerTextureList();
    texturesLoaded = 0;
    return true;
  case StepTextures:
    loadPendingTextures();
    if (texturesLoaded >= textureListCount) stopPicturePredecoding();
    return texturesLoaded >= textureListCount;
  case StepCharGraphicsTable:
    defineCharGraphicsTable();
    texturesLoaded = 0;
    return true;
  case StepSoundTable:
    loadSoundTableStep(texturesLoaded);
    texturesLoaded += 1;
    return texturesLoaded >= soundSubSteps;
  case StepUpperLayerTarget:
    makeLayerTarget(MapUpper);
    return true;
  case StepGroundLayerTarget: makeLayerTarget(MapGround); return true;
  case StepOverheadLayerTarget: makeLayerTarget(MapOverhead); return true;
  case StepFrozenTileTarget: makeLayerTarget(FrozenTiles); return true;
  case StepWhiteTarget: makeWhiteTarget(); return true;
  case StepFaceSlots:
    clearAllFaceSlots();
    buildFacePositions();
    resetBossGaugePanel();
    return true;
  case StepDataPack:
    readRequiredPack(dataPack, "Data.dat");
    if (!failed) loadMapPass();
    return true;
  case StepOptionFile:
    loadOptions();
    return true;
  case StepEffects:
    clearEffectSlots();
    defineEffectTemplates();
    return true;
  case StepEnterTitle:
    enterTitleScreen();
    return true;
  default:
    return true;
  }
}

} // namespace

void beginLoading()
{
  loadingStep = 0;
  failed = false;
  fontLoaded = false;
  problemsInTitle = 0;
  loadingProblems.clear();
}

void runLoadingStep()
{
  // failed is tested twice: before the step, so that none runs after a failure, and after it,
  // because a step can report a failure and still return true.
  if (!failed && runStep(loadingStep) && !failed) loadingStep += 1;
  if (failed) {
    // Repeated on each call, so the problems stay visible frame after frame.
    showLoadingFailure();
    return;
  }
  if (fontLoaded)
    drawLoadingText("読み込み中...", 8, static_cast<float>(gameWindow->getSize().y) - 40, 21);
}

void reportLoadingFailure(const std::string& message)
{
  // Nothing will take the decoded results any more, so the workers are stopped first.
  stopPredecoding();
  std::fprintf(stderr, "%s\n", message.c_str());
  loadingProblems.push_back(message);
  // The function returns to its caller, which must itself skip whatever depends on the part that
  // failed. Several problems can add up before the next check.
  failed = true;
}

bool loadingFailed() { return failed; }

namespace {

// A font file the library takes may still lack what the game draws: a font without Japanese
// gives every missing character its one placeholder glyph, so the loading text must come out in
// real glyphs, each different from the placeholder of a character no font has.
bool fontDrawsLoadingText(const sf::Font& f)
{
  // The size drawLoadingText uses for the loading text, so the very glyphs it will show are
  // tested.
  const unsigned size = 21;
  const sf::Glyph& placeholder = f.getGlyph(0x10FFFD, size, false);
  sf::FloatRect none = placeholder.bounds;
  float noneAdvance = placeholder.advance;
  for (sf::Uint32 c : {0x8AADu, 0x307Fu, 0x8FBCu, 0x4E2Du}) {   // 読み込中
    const sf::Glyph& g = f.getGlyph(c, size, false);
    if (g.bounds.width <= 0 || g.bounds.height <= 0) return false;
    // Both box and advance must match to count as the placeholder, as a real glyph may share one
    // of them.
    if (g.bounds == none && g.advance == noneAdvance) return false;
  }
  return true;
}

// Why the font cannot serve, or empty: the file is checked whole before the library reads it.
std::string fontProblem()
{
  if (!font) return "no font object";
  std::string why = fontFile.open("font.ttf");
  if (!why.empty()) return why;
  why = fontFileDamage(fontFile.descriptor(), fontFile.getSize());
  if (!why.empty()) return "the file is damaged: " + why;
  if (!font->loadFromStream(fontFile)) return "cannot load the font";
  if (!fontDrawsLoadingText(*font)) return "the font is damaged or has no Japanese glyphs (no glyph for \"読み込み中\")";
  return "";
}

} // namespace

void resetLoadingState()
{
  beginLoading();
  texturesLoaded = 0;
  // Empties the texture list by its count; the old entries remain but are no longer looked at.
  textureListCount = 0;
}

void loadFontAndColours()
{
  std::string why;
  try {
    why = fontProblem();
  } catch (const std::exception& e) {
    why = std::string("the font library failed on it (") + e.what() + ")";
  } catch (...) {
    why = "the font library failed on it (unknown error)";
  }
  fontLoaded = why.empty();
  if (!fontLoaded) reportLoadingFailure("font.ttf: " + why);
  uiColours[ColourText] = sf::Color(80, 80, 200, 255);
  uiColours[ColourLabel] = sf::Color(180, 80, 180, 255);
  uiColours[ColourEmphasis] = sf::Color(200, 80, 80, 255);
  uiColours[ColourDisabled] = sf::Color(200, 200, 200, 255);
  uiColours[ColourLayerClear] = sf::Color(255, 254, 255, 0);
  uiColours[ColourSelectedFrame] = sf::Color(234, 186, 134, 200);
  uiColours[ColourHeadingBar] = sf::Color(156, 214, 114, 200);
}

void registerTexture(const char* fileName, sf::Texture* texture, sf::Sprite* sprite)
{
  if (textureListCount >= textureListCapacity) {
    std::fprintf(stderr, "texture list full; \"%s\" dropped\n", fileName);
    return;
  }
  TextureEntry& entry = textureList[textureListCount];
  entry.texture = texture;
  entry.sprite = sprite;
  std::memset(entry.fileName, 0, sizeof entry.fileName);
  // Copies at most 31 bytes into the zeroed field, so the name always ends in a zero; a longer one
  // is cut.
  std::strncpy(entry.fileName, fileName, sizeof entry.fileName - 1);
  textureListCount += 1;
}

void registerTextureList()
{
  // A second run overwrites the list instead of adding to it.
  textureListCount = 0;
  for (const TextureRow& row : textureRows) {
    // Creates the texture on first use. std::map never moves its elements, so the pointers kept in
    // the list and the sprites hold until releaseTextures.
    sf::Texture& texture = textureMap[row.name];
    sf::Sprite& sprite = spriteBank[row.sprite];
    registerTexture(row.fileName, &texture, &sprite);
    // Set before any image arrives: the setting carries over to the loaded picture.
    if (row.smooth) texture.setSmooth(true);
    // Zero origins and scales leave the sprite as it is, not reset.
    if (row.originX != 0 || row.originY != 0) sprite.setOrigin(row.originX, row.originY);
    if (row.scale != 0) sprite.setScale(row.scale, row.scale);
  }
}

void loadPendingTextures()
{
  // The archive was there a moment ago; losing it now must not leave the loading screen waiting.
  if (packIsMissing(graphicPack.path)) {
    reportLoadingFailure(std::string(graphicPack.path[0] ? graphicPack.path : "Graphic.dat") +
                         ": cannot open the archive");
    return;
  }
  for (int32_t loaded = 0; texturesLoaded < textureListCount && loaded < texturesPerFrame; loaded++) {
    TextureEntry& entry = textureList[texturesLoaded];
    // Falls back to reading and decoding on the spot when no worker result exists for the entry.
    if (!loadPredecodedTexture(entry)) {
      std::vector<char> bytes = readGraphicEntry(entry.fileName);
      if (!bytes.empty() && !entry.texture->loadFromMemory(bytes.data(), bytes.size()))
        std::fprintf(stderr, "Graphic.dat: \"%s\" does not decode; it stays empty\n", entry.fileName);
    }
    // Comes after the picture is loaded, because a sprite without a texture so far takes its rect
    // from the texture's size at this moment.
    entry.sprite->setTexture(*entry.texture);
    // Counts unreadable pictures too; otherwise StepTextures would repeat the same entry forever.
    texturesLoaded += 1;
  }
}

void loadWindowIcon()
{
  std::vector<char> bytes = readGraphicEntry("icon.png");
  sf::Image icon;
  if (bytes.empty() || !icon.loadFromMemory(bytes.data(), bytes.size())) {
    // A missing icon is not worth stopping for: it gets a message and loading goes on.
    std::fprintf(stderr, "Graphic.dat: \"icon.png\" unusable; the default icon stays\n");
    return;
  }
  gameWindow->setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}

void releaseTextures()
{
  // The workers end before the textures go. Sprites of spriteBank still point at the cleared
  // textures, so they must not be drawn until loaded again.
  stopPredecoding();
  textureMap.clear();
}

void releaseLoadedTargets()
{
  // Counting down relies on PlainWhite being the highest and MapUpper the lowest slot number of
  // the targets made here. The null lets a later run delete the slot again without harm.
  for (int32_t slot = PlainWhite; slot >= MapUpper; slot--) {
    delete renderTargets[slot];
    renderTargets[slot] = nullptr;
  }
}
