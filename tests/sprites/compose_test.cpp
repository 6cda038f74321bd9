// yk_compose, run as the data build runs it: layouts in, pictures out.
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The tool sits in the build tree next to the data set it helps to build.
const fs::path composeTool = fs::path(YK_GAME_DIR).parent_path() / "tools" / "compose" / "yk_compose";

// A private directory for one test, holding its layouts, its pictures and the tool's error output.
// The destructor removes it with everything in it, so results must be read while the object lives.
struct Scratch {
  fs::path dir;
  Scratch()
  {
    std::string pattern = (fs::temp_directory_path() / "yk-compose-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so it needs the string's own
    // writable buffer. The path copies the name before the string goes away.
    dir = mkdtemp(pattern.data());
  }
  ~Scratch() { fs::remove_all(dir); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the tool is started.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  // Runs the tool through the shell, with options ahead of the two file names, and returns its
  // exit code, or -1 if it did not end normally. Each run overwrites errors.txt, so errors()
  // speaks of the latest run only.
  int compose(const std::string& layout, const std::string& out, const std::string& options = "")
  {
    std::string command = composeTool.string() + " " + options + " " + (dir / layout).string() + " " +
                          (dir / out).string() + " 2>" + (dir / "errors.txt").string();
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string errors()
  {
    std::ifstream in(dir / "errors.txt");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

// A 4x2 drawing: a red pixel at the top-left, a half-transparent green one at the bottom-right.
const char* smallSvg =
  "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='2' shape-rendering='crispEdges'>"
  "<rect x='0' y='0' width='1' height='1' fill='#ff0000'/>"
  "<rect x='3' y='1' width='1' height='1' fill='#00ff00' fill-opacity='0.5'/></svg>";

// The drawings put red at (0,0) and (4,0) and green at (3,1) and (7,1). Flipping in cells of 4
// moves red to x 3 and 7 and green to x 0 and 4. The copy of the first frame to (8,2) then has red
// at (11,2) and green at (8,3), which the silhouette turns white.
TEST(Compose, LaysDrawingsDownAndDerivesFramesFromThem)
{
  ASSERT_TRUE(fs::exists(composeTool)) << composeTool;
  Scratch s;
  s.write("a.svg", smallSvg);
  s.write("a.layout",
          "# two frames side by side\n"
          "canvas 12 4 #00000000\n"
          "svg a.svg 0 0    # the drawing\n"
          "svg a.svg 4 0\n"
          "flipx 0 0 8 2 4  # each frame in its place\n"
          "copy 0 0 4 2 8 2\n"
          "silhouette 8 2 4 2\n"
          "fill 11 0 1 1 #0000ffff\n");
  ASSERT_EQ(s.compose("a.layout", "out.png"), 0) << s.errors();
  sf::Image image;
  ASSERT_TRUE(image.loadFromFile((s.dir / "out.png").string()));
  ASSERT_EQ(image.getSize(), sf::Vector2u(12, 4));
  // Mirrored cell by cell: the red pixel moved to x 3 and x 7, the frames kept their order.
  EXPECT_EQ(image.getPixel(3, 0), sf::Color(255, 0, 0, 255));
  EXPECT_EQ(image.getPixel(7, 0), sf::Color(255, 0, 0, 255));
  EXPECT_EQ(image.getPixel(0, 0).a, 0);
  // An opacity of 0.5 lands on 127 or 128 depending on rounding, hence the tolerance.
  EXPECT_NEAR(image.getPixel(4, 1).a, 128, 2);
  EXPECT_EQ(image.getPixel(4, 1).g, 255);   // blended onto transparency without darkening
  // The white silhouette keeps every alpha of the copied frame.
  EXPECT_EQ(image.getPixel(11, 2), sf::Color(255, 255, 255, 255));
  EXPECT_EQ(image.getPixel(8, 3).r, 255);
  EXPECT_NEAR(image.getPixel(8, 3).a, 128, 2);
  EXPECT_EQ(image.getPixel(9, 2).a, 0);
  EXPECT_EQ(image.getPixel(11, 0), sf::Color(0, 0, 255, 255));
}

// A 4x2 drawing stretched to 8x4 doubles each pixel, so the red one covers x 0 to 1 and y 0 to 1,
// and x 2 is clear again. The canvas line names no colour here, which leaves the background
// transparent.
TEST(Compose, StretchesADrawingToTheSizeAsked)
{
  Scratch s;
  s.write("a.svg", smallSvg);
  s.write("a.layout", "canvas 8 4\nsvg a.svg 0 0 8 4\n");
  ASSERT_EQ(s.compose("a.layout", "out.png"), 0) << s.errors();
  sf::Image image;
  ASSERT_TRUE(image.loadFromFile((s.dir / "out.png").string()));
  EXPECT_EQ(image.getPixel(0, 0), sf::Color(255, 0, 0, 255));
  EXPECT_EQ(image.getPixel(1, 1), sf::Color(255, 0, 0, 255));
  EXPECT_EQ(image.getPixel(2, 0).a, 0);
}

TEST(Compose, WritesJpegForJpgNames)
{
  Scratch s;
  s.write("a.layout", "canvas 16 8 #336699\n");
  ASSERT_EQ(s.compose("a.layout", "out.jpg"), 0) << s.errors();
  std::ifstream in(s.dir / "out.jpg", std::ios::binary);
  // Zeroed first, so a file that is absent or too short fails the comparison with FF D8, the two
  // bytes that open a JPEG.
  unsigned char magic[2] = {};
  in.read(reinterpret_cast<char*>(magic), 2);
  EXPECT_EQ(magic[0], 0xFF);
  EXPECT_EQ(magic[1], 0xD8);
}

// Every refusal must exit with 1, give its reason and leave no picture. Reasons tied to an
// instruction name the layout and its line, counted from 1; a layout with nothing but a comment
// has no such line to name.
TEST(Compose, RefusesBrokenLayoutsAndWritesNothing)
{
  const struct { const char* layout; const char* reason; } cases[] = {
    {"canvas 4 4\nsparkle 1 2\n", "a.layout:2: unknown instruction 'sparkle'"},
    {"canvas 4 4\nsvg missing.svg 0 0\n", "a.layout:2: cannot read"},
    {"svg a.svg 0 0\n", "a.layout:1: no canvas yet"},
    {"canvas 4 4\nfill 0 0 x 1 #ffffff\n", "a.layout:2: not a number: x"},
    {"canvas 4 4\nfill 0 0 1 1 #fffff\n", "a.layout:2: not a colour"},
    {"canvas 0 4\n", "a.layout:1: canvas size out of range"},
    {"canvas 4 4\nsvg bad.svg 0 0\n", "a.layout:2: rsvg-convert failed"},
    {"# nothing\n", "no canvas yet"},
  };
  for (const auto& c : cases) {
    // A new directory for each case, so neither a picture nor a message from an earlier one can be
    // mistaken for this one's.
    Scratch s;
    // The drawing exists in every case, so "svg a.svg 0 0" can fail only for want of a canvas.
    s.write("a.svg", smallSvg);
    s.write("bad.svg", "<svg this is not");
    s.write("a.layout", c.layout);
    EXPECT_EQ(s.compose("a.layout", "out.png"), 1) << c.layout;
    EXPECT_NE(s.errors().find(c.reason), std::string::npos) << c.layout << " said: " << s.errors();
    EXPECT_FALSE(fs::exists(s.dir / "out.png")) << c.layout;
  }
}

// Canvas 8x4 at scale 3 gives 24x12. Only the size is checked, along with the grid and label
// instructions being accepted.
TEST(Compose, ContactSheetIsTheEnlargedPicture)
{
  Scratch s;
  s.write("a.svg", smallSvg);
  s.write("a.layout", "canvas 8 4\nsvg a.svg 0 0\ngrid 4 2\nlabel 0 0 4 2 スライム\n");
  ASSERT_EQ(s.compose("a.layout", "sheet.png", "--contact --scale 3"), 0) << s.errors();
  sf::Image image;
  ASSERT_TRUE(image.loadFromFile((s.dir / "sheet.png").string()));
  EXPECT_EQ(image.getSize(), sf::Vector2u(24, 12));
}

} // namespace
