#include "assets/assets.h"
#include "assets/pack.h"
#include "assets/sound.h"
#include "assets/titlewatch.h"
#include "assets/childrun.h"
#include "common/helpers.h"
#include "shell/shell.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Pixels of the screen target in a rectangle that are clearly lit (the loading text is white).
int brightPixels(int left, int top, int width, int height)
{
  sf::Image shot = renderTargets[Screen]->getTexture().copyToImage();
  int count = 0;
  for (int y = top; y < top + height; y++)
    for (int x = left; x < left + width; x++) {
      sf::Color c = shot.getPixel(x, y);
      if (c.r > 128 && c.g > 128 && c.b > 128) count++;
    }
  return count;
}

// Whether the process has the named file mapped into memory.
bool fileMapped(const std::string& name)
{
  // The path comes last in a line of this list, so comparing line endings finds the file in
  // whatever directory it lies.
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.size() >= name.size() && line.compare(line.size() - name.size(), name.size(), name) == 0) return true;
  return false;
}

int occurrences(const std::string& text, const std::string& word)
{
  int n = 0;
  // Moving on by one character also counts overlapping matches: "aa" occurs twice in "aaa".
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) n++;
  return n;
}

// The order of the entries matters, since a name the archive lacks falls back to the first one.
// ASSERT_TRUE needs a void function and returns from this helper alone.
void writePack(const fs::path& file, const std::vector<std::pair<std::string, std::vector<char>>>& entries)
{
  std::vector<char> image;
  std::string error;
  ASSERT_TRUE(buildPackImage(entries, image, error)) << error;
  std::ofstream out(file, std::ios::binary);
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
}

} // namespace

TEST(Loading, TitleBeginsInTheTwentyNinthFrameUnderTheLoadingText)
{
  TempGameDir dir;
  ASSERT_TRUE(startHeadlessGame());
  for (int frame = 1; frame <= 28; frame++) {
    ASSERT_EQ(runFrames(1), 1);
    ASSERT_EQ(gameState, Loading) << "frame " << frame;
    ASSERT_GT(brightPixels(8, 440, 120, 30), 20) << "no loading text in frame " << frame;
  }
  // After 28 frames the step that enters the title is due but has not run yet; the next frame runs
  // it.
  EXPECT_EQ(loadingStep, StepEnterTitle);
  ASSERT_EQ(runFrames(1), 1);
  EXPECT_EQ(gameState, Title);
  EXPECT_FALSE(loadingFailed());
  // The frame that enters the title still shows the loading text.
  EXPECT_GT(brightPixels(8, 440, 120, 30), 20);
  shutdownGame();
}

TEST(Loading, TexturesComeInSixPerFrameOverNineFrames)
{
  TempGameDir dir;
  ASSERT_TRUE(startHeadlessGame());
  // Three frames pass before the first texture. At six a frame, 52 textures take eight full
  // frames, which make 48, and a ninth for the last four; only then does the step move on.
  runFrames(3);
  EXPECT_EQ(loadingStep, StepTextures);
  EXPECT_EQ(textureListCount, 52);
  for (int frame = 1; frame <= 8; frame++) {
    runFrames(1);
    EXPECT_EQ(texturesLoaded, 6 * frame);
    EXPECT_EQ(loadingStep, StepTextures);
  }
  runFrames(1);
  EXPECT_EQ(texturesLoaded, 52);
  EXPECT_EQ(loadingStep, StepCharGraphicsTable);
  shutdownGame();
}

TEST(Loading, RegistersTheTextureListWithItsSpritesSmoothingAndOrigins)
{
  TempGameDir dir;
  ASSERT_TRUE(startHeadlessGame());
  runUntil([] { return gameState == Title; }, 40);
  ASSERT_EQ(gameState, Title);
  ASSERT_EQ(textureMap.size(), 52u);
  // The comparison below depends on order too: textureMap has to yield the names alphabetically,
  // as they are listed.
  std::vector<std::string> smooth;
  for (auto& [name, texture] : textureMap)
    if (texture.isSmooth()) smooth.push_back(name);
  EXPECT_EQ(smooth, (std::vector<std::string>{"bg_ruin", "icon_mp", "mstn_face", "mstn_face_motion", "select_circle"}));

  struct Row { int entry; const char* file; int sprite; };
  // List position and sprite number are separate numberings that agree only in places: entry 15
  // uses sprite 15, but entry 16 uses sprite 53.
  const Row rows[] = {{0, "bg_title.jpg", 0}, {15, "TileSet.png", 15}, {16, "window.png", 53},
                      {19, "part_attack.png", 25}, {47, "ending1.png", 20}, {51, "ending_logo.png", 24}};
  for (const Row& r : rows) {
    EXPECT_STREQ(textureList[r.entry].fileName, r.file);
    EXPECT_EQ(textureList[r.entry].sprite, &spriteBank[r.sprite]);
    EXPECT_EQ(textureList[r.entry].sprite->getTexture(), textureList[r.entry].texture);
  }
  EXPECT_EQ(spriteBank[SpriteMobCursor].getOrigin(), sf::Vector2f(25, 25));
  EXPECT_EQ(spriteBank[SpriteMobCursor].getScale(), sf::Vector2f(0.5f, 0.5f));
  EXPECT_EQ(spriteBank[SpriteObjectIce].getOrigin(), sf::Vector2f(8, 18));
  EXPECT_EQ(spriteBank[SpriteSelectCircle].getOrigin(), sf::Vector2f(64, 64));

  // The five targets made by loading: four map layers and the plain white one.
  for (int slot = MapUpper; slot <= FrozenTiles; slot++) {
    ASSERT_NE(renderTargets[slot], nullptr);
    EXPECT_EQ(renderTargets[slot]->getSize(), sf::Vector2u(1600, 1600));
    EXPECT_FALSE(renderTargets[slot]->isSmooth());
  }
  ASSERT_NE(renderTargets[PlainWhite], nullptr);
  EXPECT_EQ(plainSprite().getTexture(), &renderTargets[PlainWhite]->getTexture());
  sf::Image white = renderTargets[PlainWhite]->getTexture().copyToImage();
  EXPECT_EQ(white.getPixel(0, 0), sf::Color::White);
  EXPECT_EQ(white.getPixel(639, 639), sf::Color::White);
  EXPECT_EQ(uiColours[ColourLayerClear], sf::Color(255, 254, 255, 0));
  EXPECT_EQ(uiColours[ColourHeadingBar], sf::Color(156, 214, 114, 200));
  EXPECT_EQ(soundCueCount, 23);
  shutdownGame();
}

class MissingRequiredFile : public testing::TestWithParam<const char*> {};

TEST_P(MissingRequiredFile, StopsLoadingNamesTheFileAndStillCloses)
{
  TempGameDir dir;
  fs::remove(dir.path / GetParam());
  testing::internal::CaptureStderr();
  ASSERT_TRUE(startHeadlessGame());
  runFrames(3);
  EXPECT_TRUE(loadingFailed());
  // A whole loading takes 29 frames, so still being in Loading after 40 more shows that it has
  // stopped and is not merely slow.
  runFrames(40);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(gameState, Loading);
  EXPECT_TRUE(loadingFailed());
  EXPECT_NE(err.find(GetParam()), std::string::npos) << err;
  ASSERT_FALSE(loadingProblems.empty());
  EXPECT_NE(loadingProblems[0].find(GetParam()), std::string::npos);
  // With the font there, the problem is written on the screen instead of the loading text.
  if (std::string(GetParam()) != "font.ttf") {
    EXPECT_GT(brightPixels(8, 8, 300, 60), 20);
    EXPECT_EQ(brightPixels(8, 440, 120, 30), 0);
  }
  // A failed loading must still obey a request to close: runFrame returns false and the window is
  // shut.
  scriptedClose = true;
  EXPECT_FALSE(runFrame());
  EXPECT_FALSE(gameWindow->isOpen());
  shutdownGame();
}

INSTANTIATE_TEST_SUITE_P(EachFile, MissingRequiredFile,
                         testing::Values("Graphic.dat", "Data.dat", "font.ttf"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "Graphic.dat" becomes "Graphicdat". The cast is needed
                           // because isalnum is undefined for negative values, which a plain char
                           // can have.
                           std::string name;
                           for (const char* c = info.param; *c; c++)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// Once loading has failed, the window title names the problem and keeps it: the frame rate no
// longer replaces it each frame. With the font, the message on the screen stays where it is.
TEST(Loading, AFailureKeepsItsReasonInTheWindowTitle)
{
  for (const char* missing : {"font.ttf", "Data.dat"}) {
    TempGameDir dir;
    fs::remove(dir.path / missing);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(startHeadlessGame());
    TitleWatch* watch = watchTitle(gameWindow->getSystemHandle());
    ASSERT_NE(watch, nullptr);
    runUntil([] { return loadingFailed(); }, 20);
    ASSERT_TRUE(loadingFailed()) << missing;
    int changes = titleChanges(watch);
    int shownAt[3];
    for (int sample = 0; sample < 3; sample++) {
      runFrames(61);   // past the frame that refreshes the frame rate
      EXPECT_NE(shownTitle(watch).find(missing), std::string::npos) << missing << ": " << shownTitle(watch);
      shownAt[sample] = brightPixels(8, 8, 300, 60);
    }
    EXPECT_EQ(titleChanges(watch), changes) << missing << ": the title changed after the failure";
    EXPECT_LE(changes, 2) << missing;
    if (std::string(missing) != "font.ttf") {
      EXPECT_GT(shownAt[0], 20);
      EXPECT_EQ(shownAt[0], shownAt[1]);
      EXPECT_EQ(shownAt[1], shownAt[2]);
    }
    endTitleWatch(watch);
    testing::internal::GetCapturedStderr();
    shutdownGame();
  }
}

// A font file that opens but cannot draw the game's text is as good as none: a cut copy of the
// game's font, and a font without Japanese.
TEST(Loading, AFontThatCannotDrawTheLoadingTextStopsLoadingLikeAMissingOne)
{
  std::vector<char> whole = readFileBytes(std::string(YK_GAME_DIR) + "/font.ttf");
  ASSERT_GT(whole.size(), 100000u);
  std::vector<char> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
  std::vector<char> latin = readFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  struct { const char* what; const std::vector<char>* bytes; const char* told; } cases[] = {
    {"cut in half", &cut, "font.ttf: the file is damaged: table "},
    {"no Japanese", &latin, "font.ttf: the font is damaged or has no Japanese glyphs"}};
  for (const auto& c : cases) {
    if (c.bytes->empty()) continue;   // no Latin-only font on this machine
    TempGameDir dir;
    fs::remove(dir.path / "font.ttf");
    writeFileBytes("font.ttf", *c.bytes);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(startHeadlessGame());
    runFrames(40);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(loadingFailed()) << c.what;
    EXPECT_EQ(gameState, Loading) << c.what;
    EXPECT_NE(err.find(c.told), std::string::npos) << c.what << err;
    ASSERT_FALSE(loadingProblems.empty());
    EXPECT_NE(loadingProblems.back().find("font.ttf"), std::string::npos) << c.what;
    // As with a missing font, nothing is drawn in it: the problem goes to the window title.
    EXPECT_EQ(brightPixels(8, 430, 200, 40), 0) << c.what;
    shutdownGame();
  }
}

namespace {

uint32_t fontWord(const std::vector<char>& f, size_t at)
{
  auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(f[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

void setFontWord(std::vector<char>& f, size_t at, uint32_t v)
{
  for (int i = 0; i < 4; i++) f[at + size_t(i)] = static_cast<char>(v >> (24 - 8 * i));
}

// Where a table's directory entry is in a font file (0 when it has no such table).
size_t fontEntry(const std::vector<char>& f, const char* tag)
{
  int tables = static_cast<unsigned char>(f[4]) << 8 | static_cast<unsigned char>(f[5]);
  for (int i = 0; i < tables; i++)
    if (std::memcmp(&f[12 + 16 * size_t(i)], tag, 4) == 0) return 12 + 16 * size_t(i);
  return 0;
}

uint32_t wordSum(const std::vector<char>& f, size_t at, size_t length)
{
  std::vector<char> padded(f.begin() + std::ptrdiff_t(at), f.begin() + std::ptrdiff_t(at + length));
  padded.resize((length + 3) / 4 * 4, 0);
  uint32_t sum = 0;
  for (size_t i = 0; i < padded.size(); i += 4) sum += fontWord(padded, i);
  return sum;
}

// A font file whose integrity data is made right again after a change, as a font editor would.
void resealFont(std::vector<char>& f)
{
  size_t head = fontWord(f, fontEntry(f, "head") + 8);
  setFontWord(f, head + 8, 0);
  int tables = static_cast<unsigned char>(f[4]) << 8 | static_cast<unsigned char>(f[5]);
  for (int i = 0; i < tables; i++) {
    size_t entry = 12 + 16 * size_t(i);
    setFontWord(f, entry + 4, wordSum(f, fontWord(f, entry + 8), fontWord(f, entry + 12)));
  }
  setFontWord(f, head + 8, 0xB1B0AFBA - wordSum(f, 0, f.size()));
}

std::string damageOf(const std::vector<char>& bytes)
{
  fs::path file = fs::temp_directory_path() / ("yk-font-" + std::to_string(getpid()) + ".ttf");
  writeFileBytes(file.string(), bytes);
  int fd = open(file.c_str(), O_RDONLY);
  std::string why = fd >= 0 ? fontFileDamage(fd, static_cast<int64_t>(bytes.size())) : "not written";
  if (fd >= 0) close(fd);
  fs::remove(file);
  return why;
}

struct DamagedFont {
  const char* what;
  std::vector<char> bytes;
  const char* told;           // what the reason says; empty: the font is whole
};

// The game's font, and copies of it damaged as a disk, a download or a fuzzer would.
std::vector<DamagedFont> damagedFonts()
{
  std::vector<char> whole = readFileBytes(std::string(YK_GAME_DIR) + "/font.ttf");
  std::vector<DamagedFont> list;
  list.push_back({"fixture: a damaged outline", readFileBytes(std::string(YK_FIXTURES) + "/fonts/font_glyph_damaged.ttf"), "lies past the end of the file"});
  std::vector<char> glyph = whole;
  size_t glyf = fontEntry(glyph, "glyf");
  glyph[fontWord(glyph, glyf + 8) + fontWord(glyph, glyf + 12) / 2] ^= 0x40;
  list.push_back({"a byte changed in glyf", glyph, "table 'glyf' fails its checksum"});
  std::vector<char> cut = whole;
  cut.resize(fontWord(cut, glyf + 8) + fontWord(cut, glyf + 12) / 3);
  list.push_back({"a table cut short", cut, "lies past the end of the file"});
  std::vector<char> past = whole;
  setFontWord(past, fontEntry(past, "cmap") + 8, static_cast<uint32_t>(past.size()) - 8);
  list.push_back({"a directory entry past the end", past, "table 'cmap' lies past the end of the file"});
  return list;
}

} // namespace

TEST(FontCheck, WholeFontsPassAndEveryKindOfDamageIsNamed)
{
  std::vector<char> whole = readFileBytes(std::string(YK_GAME_DIR) + "/font.ttf");
  ASSERT_GT(whole.size(), 100000u);
  std::vector<DamagedFont> cases = damagedFonts();
  cases.push_back({"the game's font", whole, ""});
  std::vector<char> latin = readFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  if (!latin.empty()) cases.push_back({"another maker's font", latin, ""});
  std::vector<char> renamed = whole;
  size_t name = fontWord(renamed, fontEntry(renamed, "name") + 8);
  renamed[name + 40] ^= 0x01;
  std::vector<char> changedOnly = renamed;
  resealFont(renamed);
  cases.push_back({"a changed font sealed again", renamed, ""});
  cases.push_back({"a changed font not sealed again", changedOnly, "table 'name' fails its checksum"});
  std::vector<char> adjusted = whole;
  size_t head = fontWord(adjusted, fontEntry(adjusted, "head") + 8);
  setFontWord(adjusted, head + 8, fontWord(adjusted, head + 8) + 1);
  cases.push_back({"the whole-file adjustment changed", adjusted, "the whole file fails the checksum"});
  cases.push_back({"the directory cut", std::vector<char>(whole.begin(), whole.begin() + 100), "the table directory runs past the end"});
  cases.push_back({"empty", {}, "too short"});
  cases.push_back({"not a font", std::vector<char>(64, 'x'), "not a TrueType font file"});
  std::vector<char> noTables = whole;
  noTables[4] = noTables[5] = 0;
  cases.push_back({"no tables", noTables, "the table directory is empty"});
  for (const DamagedFont& c : cases) {
    std::string why = damageOf(c.bytes);
    if (*c.told == 0) EXPECT_EQ(why, "") << c.what;
    else EXPECT_NE(why.find(c.told), std::string::npos) << c.what << ": " << why;
  }
}

// A font of another make with the game's glyphs serves as well as the game's own.
TEST(Loading, AnyWholeFontWithTheGamesGlyphsLoads)
{
  std::vector<char> other = readFileBytes("/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf");
  if (other.empty()) GTEST_SKIP() << "no second Japanese font on this machine";
  ASSERT_NE(other, readFileBytes(std::string(YK_GAME_DIR) + "/font.ttf"));
  TempGameDir dir;
  fs::remove(dir.path / "font.ttf");
  writeFileBytes("font.ttf", other);
  ASSERT_TRUE(startHeadlessGame());
  runUntil([] { return gameState == Title; }, 40);
  EXPECT_EQ(gameState, Title);
  EXPECT_FALSE(loadingFailed());
  shutdownGame();
}

// Run by the next test in a process of its own: the game with the font file named by
// YK_CHILD_FONT, closed after 30 frames, exiting with the game's own status.
TEST(FontChild, DISABLED_RunsTheGameWithTheGivenFont)
{
  const char* fontPath = std::getenv("YK_CHILD_FONT");
  ASSERT_NE(fontPath, nullptr);
  std::vector<char> bytes = readFileBytes(fontPath);
  TempGameDir dir;
  fs::remove(dir.path / "font.ttf");
  writeFileBytes("font.ttf", bytes);
  if (!startHeadlessGame()) _exit(3);
  runFrames(30);
  std::fprintf(stderr, "child: state %s\n", loadingFailed() && gameState == Loading ? "failed" : "running");
  scriptedClose = true;
  runFrame();
  int status = loadingFailed() ? 1 : 0;
  shutdownGame();
  std::fflush(stderr);
  _exit(status);
}

// The library once threw or read wild memory on these, differently from run to run: now each
// run ends in the failure state with the problem named, and exits 1, never by a signal.
TEST(Loading, ADamagedFontIsRefusedInEveryRunWithoutASignal)
{
  TempGameDir dir(false);
  for (const DamagedFont& c : damagedFonts()) {
    ASSERT_FALSE(c.bytes.empty()) << c.what;
    writeFileBytes("font.ttf", c.bytes);
    for (int run = 0; run < 3; run++) {
      ChildRun child = runCaseAlone("YK_CHILD_FONT='" + (dir.path / "font.ttf").string() + "'",
                                    "FontChild.DISABLED_RunsTheGameWithTheGivenFont");
      int status = child.status;
      const std::string& err = child.err;
      ASSERT_NE(status, -1);
      ASSERT_FALSE(WIFSIGNALED(status)) << c.what << ": signal " << WTERMSIG(status) << "\n" << err;
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.what << ": status " << status << "\n" << err;
      EXPECT_NE(err.find("child: state failed"), std::string::npos) << c.what << "\n" << err;
      EXPECT_EQ(occurrences(err, "font.ttf"), 1) << c.what << "\n" << err;
      EXPECT_NE(err.find(c.told), std::string::npos) << c.what << "\n" << err;
    }
  }
}

// The font file is read as glyphs are needed, not mapped whole: a mapped file's pages would stay
// resident for as long as the game runs, most of its 4 MB after a play.
TEST(Loading, TheFontIsReadAsNeededAndNotMappedWhole)
{
  TempGameDir dir;
  ASSERT_TRUE(startHeadlessGame());
  runUntil([] { return gameState == Title; }, 40);
  ASSERT_EQ(gameState, Title);
  // Text the loading did not draw, so that glyphs are read from the file now.
  sf::Text text(toSfString("雪灯りの小径を歩く"), *font, 30);
  // Asking for the bounds lays out the string, which makes the font load these glyphs before the
  // mappings are examined.
  EXPECT_GT(text.getLocalBounds().width, 100);
  EXPECT_FALSE(fileMapped("/font.ttf"));
  shutdownGame();
}

TEST(Loading, BrokenGraphicPackStopsLoading)
{
  TempGameDir dir;
  fs::remove(dir.path / "Graphic.dat");
  {
    // The index promises more data than the file holds.
    std::ifstream in(fs::path(YK_GAME_DIR) / "Graphic.dat", std::ios::binary);
    // 118 bytes hold the four-byte count, still that of the full archive, and three index records
    // of 38 bytes, so the file ends inside its own index.
    std::vector<char> head(4 + 38 * 3);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // The end of this block closes out and so writes its data to disk before the game opens the
    // archive.
    std::ofstream out(dir.path / "Graphic.dat", std::ios::binary);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
  }
  testing::internal::CaptureStderr();
  ASSERT_TRUE(startHeadlessGame());
  runFrames(5);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(loadingFailed());
  EXPECT_EQ(loadingStep, StepGraphicPack);
  EXPECT_NE(err.find("Graphic.dat"), std::string::npos) << err;
  shutdownGame();
}

TEST(Loading, MissingSoundAndMusicOnlyWarn)
{
  TempGameDir dir;
  fs::remove(dir.path / "Sound.dat");
  fs::remove(dir.path / "Music.dat");
  testing::internal::CaptureStderr();
  ASSERT_TRUE(startHeadlessGame());
  runFrames(29);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(gameState, Title);
  EXPECT_FALSE(loadingFailed());
  EXPECT_NE(err.find("Sound.dat"), std::string::npos) << err;
  EXPECT_NE(err.find("Music.dat"), std::string::npos) << err;
  // Asking for a sound without its archive must not disturb the game, and the frames that follow
  // let it act on the request.
  playSound("決定");
  runFrames(5);
  shutdownGame();
}

TEST(Loading, EntryMissingFromAPresentArchiveWarnsOnceAndLoadingGoesOn)
{
  TempGameDir dir;
  fs::remove(dir.path / "Graphic.dat");
  sf::Image picture;
  picture.create(8, 8, sf::Color(10, 200, 30));
  std::string png;
  {
    fs::path file = dir.path / "tmp.png";
    // saveToFile picks the format from the extension, so the picture goes through a .png file to
    // get encoded bytes for the archive.
    ASSERT_TRUE(picture.saveToFile(file.string()));
    std::ifstream in(file, std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove(file);
  }
  std::vector<char> bytes(png.begin(), png.end());
  // Both entries hold the same PNG bytes, even the one named .jpg, because SFML recognises a
  // picture by its content.
  writePack(dir.path / "Graphic.dat", {{"bg_title.jpg", bytes}, {"icon.png", bytes}});
  testing::internal::CaptureStderr();
  ASSERT_TRUE(startHeadlessGame());
  runFrames(29);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(gameState, Title);
  EXPECT_FALSE(loadingFailed());
  // The quotes are part of the searched text, so a longer name that merely ends in icon.png does
  // not count. window.png is reported once, and icon.png, which is present, not at all.
  EXPECT_EQ(occurrences(err, "\"window.png\""), 1) << err;
  EXPECT_EQ(occurrences(err, "\"icon.png\""), 0) << err;
  // A name the archive lacks reads its first entry.
  EXPECT_EQ(textureMap["window"].getSize(), sf::Vector2u(8, 8));
  shutdownGame();
}

// Not a check: how long the slowest loading frame takes. Run with --gtest_also_run_disabled_tests.
TEST(LoadingBenchmark, DISABLED_SlowestStep)
{
  TempGameDir dir;
  ASSERT_TRUE(startHeadlessGame());
  double slowest = 0;
  int slowestStep = -1;
  for (int frame = 1; frame <= 29; frame++) {
    // The step is read before the frame runs, because the frame itself may move it on.
    int step = loadingStep;
    auto start = std::chrono::steady_clock::now();
    runFrames(1);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("frame %2d step %2d: %7.2f ms\n", frame, step, ms);
    if (ms > slowest) {
      slowest = ms;
      slowestStep = step;
    }
  }
  std::printf("slowest: step %d, %.2f ms\n", slowestStep, slowest);
  shutdownGame();
}

// Not a check: the resident memory after loading and after a great deal of text (every kanji of
// the common block at three sizes), and how long that text took to lay out. Run with
// --gtest_also_run_disabled_tests; repeat the binary for a median.
TEST(LoadingBenchmark, DISABLED_FontMemory)
{
  auto residentKb = [] {
    std::ifstream status("/proc/self/status");
    std::string word;
    long kb = 0;
    while (status >> word)
      if (word == "VmRSS:") status >> kb;
    return kb;
  };
  TempGameDir dir;
  ASSERT_TRUE(startHeadlessGame());
  runUntil([] { return gameState == Title; }, 40);
  ASSERT_EQ(gameState, Title);
  long loaded = residentKb();
  auto start = std::chrono::steady_clock::now();
  for (unsigned size : {16u, 21u, 30u})
    for (sf::Uint32 first = 0x4E00; first < 0x9FA0; first += 64) {
      sf::String line;
      for (sf::Uint32 c = first; c < first + 64; c++) line += c;
      sf::Text text(line, *font, size);
      ASSERT_GT(text.getLocalBounds().width, 0);
    }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("resident after loading %.1f MB, after the text %.1f MB (+%.1f MB), text laid out in %.0f ms\n",
              loaded / 1024.0, residentKb() / 1024.0, (residentKb() - loaded) / 1024.0, ms);
  shutdownGame();
}

TEST(TextureList, RegistrationsBeyondSixtyAreDropped)
{
  sf::Texture texture;
  testing::internal::CaptureStderr();
  // The names run from extra0 to extra60. Finding extra59 in place 59 needs a table that was empty
  // at the start, and extra60, the sixty-first, is turned away with a message.
  for (int i = 0; i < 61; i++) registerTexture(("extra" + std::to_string(i) + ".png").c_str(), &texture, &spriteBank[56]);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(textureListCount, 60);
  EXPECT_STREQ(textureList[59].fileName, "extra59.png");
  EXPECT_NE(err.find("extra60.png"), std::string::npos);
  // The list is filled again from the front: 52 entries are overwritten and the count is set to
  // match, so extra52 still stands behind them.
  registerTextureList();
  EXPECT_EQ(textureListCount, 52);
  EXPECT_STREQ(textureList[52].fileName, "extra52.png");   // the rest of the table is untouched
}

TEST(Loading, ShutdownStopsTheMusicBeforeItsBufferGoes)
{
  TempGameDir dir;
  ASSERT_TRUE(startHeadlessGame());
  runUntil([] { return gameState == Title; }, 40);
  playMusic("森");
  playSound("決定");
  runFrames(3);
  // Music has to be playing here, or the checks after the shutdown would hold without anything
  // having been stopped.
  ASSERT_TRUE(musicPlaying());
  shutdownGame();
  EXPECT_FALSE(musicPlaying());
  EXPECT_EQ(busySoundChannels(), 0);
}
