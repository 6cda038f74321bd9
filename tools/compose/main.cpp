// yk_compose LAYOUT OUT.png|OUT.jpg
// yk_compose --contact [--scale N] LAYOUT OUT.png
// Builds one picture from a layout of instructions (see README.md next to this file): a canvas,
// SVG drawings rasterised by rsvg-convert, PNG pastes, and a few pixel operations that derive
// frames from frames already laid down. --contact writes an enlarged sheet with grid and labels
// for looking at the result instead of the picture itself.
#include <SFML/Graphics/Image.hpp>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Turns a text layout into one picture. Each line is split into words and run at once against a
// single shared canvas, so later instructions see and can rework what earlier ones drew, and a
// canvas must be made before anything else runs. Drawings and pastes are loaded into a separate
// image and blended on, while the pixel operations read and write the canvas directly. The first
// failing line stops the run with a message naming it. Only after the whole layout succeeds is the
// canvas saved, or redrawn as an enlarged sheet with the collected grid and labels.
extern char** environ;

namespace fs = std::filesystem;

// The rectangle is in canvas pixels; the contact sheet multiplies it by the scale when drawing.
struct Label {
  int x, y, w, h;
  std::string text;
};

static sf::Image canvas;              // the picture being built
static bool haveCanvas = false;       // a canvas instruction has run
static std::vector<Label> labels;     // label lines, for the contact sheet only
static int gridW = 0, gridH = 0;      // grid cell of the contact sheet, 0 for none
static fs::path layoutDir;            // paths in the layout are relative to this
static fs::path workDir;              // private temporary folder for rasteriser output
static std::string where;             // "LAYOUT:LINE" of the instruction running

// Returns false in every case, so a caller can report and give up in one statement, as in "return
// fail(...)". The message starts with the current value of where, so that must be set before an
// instruction runs.
static bool fail(const std::string& why)
{
  std::fprintf(stderr, "%s: %s\n", where.c_str(), why.c_str());
  return false;
}

// Takes the whole word or nothing: "12px" fails because parsing stops at the p. The limit of
// 100000 either way also catches what strtol clamps on overflow, and keeps sums such as x + w well
// inside an int. out is untouched on failure.
static bool parseInt(const std::string& word, int& out)
{
  if (word.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  if (*end != 0 || v < -100000 || v > 100000) return false;
  out = static_cast<int>(v);
  return true;
}

// Accepts #RRGGBB or #RRGGBBAA in either letter case. The digits are gathered into one 32-bit
// value with red at the top.
static bool parseColour(const std::string& word, sf::Color& out)
{
  if (word.size() != 7 && word.size() != 9) return false;
  if (word[0] != '#') return false;
  uint32_t v = 0;
  for (size_t i = 1; i < word.size(); i++) {
    char c = word[i];
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    v = v << 4 | uint32_t(d);
  }
  // Six digits mean opaque: #ff8000 becomes ff8000ff, so the four shifts below give 255, 128, 0,
  // 255.
  if (word.size() == 7) v = v << 8 | 0xff;
  out = sf::Color(uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
  return true;
}

// Runs a program without a shell, so file names need no quoting; true when it exits with 0.
static bool runProgram(const std::vector<std::string>& args)
{
  // The pointers borrow the strings held in args, which outlive the call. The closing null pointer
  // is how the spawned program's argument list ends.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // Waiting makes the output file complete before the caller opens it, and leaves no zombie
  // process. A program ended by a signal counts as failed, since it has no exit status.
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The serial number keeps names distinct within a run, and the private folder keeps them distinct
// between runs. workDir must be set first.
static fs::path nextTempFile(const char* extension)
{
  static int serial = 0;
  return workDir / ("part" + std::to_string(serial++) + extension);
}

// Clips a rectangle to the canvas; false when nothing of it is left.
static bool clipRect(int& x, int& y, int& w, int& h)
{
  int cw = int(canvas.getSize().x), ch = int(canvas.getSize().y);
  // Moving the left edge in must also shorten the width, or the right edge would move: x = -3, w =
  // 10 becomes x = 0, w = 7. This comes before the right-edge test, which relies on x not being
  // negative.
  if (x < 0) { w += x; x = 0; }
  if (y < 0) { h += y; y = 0; }
  if (x + w > cw) w = cw - x;
  if (y + h > ch) h = ch - y;
  return w > 0 && h > 0;
}

// Source-over blending that stays right on a transparent canvas (the media library's own
// blending darkens half-transparent edges there).
static sf::Color blendOver(sf::Color src, sf::Color dst)
{
  // These two shortcuts also guarantee that sa is at least 1 further down, so the division by oa
  // can't be by zero.
  if (src.a == 255 || dst.a == 0) return src;
  if (src.a == 0) return dst;
  // da is what still shows of the destination through the source. Half-transparent red (alpha 128)
  // over opaque black gives da = 127 and oa = 255, and red becomes (255 * 128 + 127) / 255 = 128.
  int sa = src.a, da = dst.a * (255 - sa) / 255;
  int oa = sa + da;
  auto mix = [&](int s, int d) { return uint8_t((s * sa + d * da + oa / 2) / oa); };
  return sf::Color(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), uint8_t(oa));
}

// x and y may be negative or beyond the canvas; pixels that fall outside are skipped, so a picture
// may hang over an edge.
static void layOver(const sf::Image& picture, int x, int y)
{
  int cw = int(canvas.getSize().x), ch = int(canvas.getSize().y);
  for (int py = 0; py < int(picture.getSize().y); py++) {
    for (int px = 0; px < int(picture.getSize().x); px++) {
      int tx = x + px, ty = y + py;
      if (tx < 0 || ty < 0 || tx >= cw || ty >= ch) continue;
      canvas.setPixel(tx, ty, blendOver(picture.getPixel(px, py), canvas.getPixel(tx, ty)));
    }
  }
}

static bool loadPicture(const fs::path& file, sf::Image& out)
{
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot read " + file.string());
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty() || !out.loadFromMemory(bytes.data(), bytes.size())) return fail("not a picture: " + file.string());
  return true;
}

// A width of 0 means the drawing's own size, and then h is ignored. Otherwise the result must
// measure exactly w by h, because the layout's positions depend on it.
static bool rasteriseSvg(const fs::path& file, int w, int h, sf::Image& out)
{
  if (!fs::exists(file)) return fail("cannot read " + file.string());
  fs::path png = nextTempFile(".png");
  std::vector<std::string> args = {"rsvg-convert", "-f", "png", "-o", png.string()};
  if (w > 0) {
    args.insert(args.end(), {"-w", std::to_string(w), "-h", std::to_string(h)});
  }
  args.push_back(file.string());
  if (!runProgram(args)) return fail("rsvg-convert failed on " + file.string());
  bool ok = loadPicture(png, out);
  // Removed before the size check, so a picture of the wrong size doesn't leave its file behind
  // either.
  fs::remove(png);
  if (ok && w > 0 && (int(out.getSize().x) != w || int(out.getSize().y) != h))
    return fail("rsvg-convert gave " + std::to_string(out.getSize().x) + "x" + std::to_string(out.getSize().y) + " for " + file.string());
  return ok;
}

// Mirrors the rectangle in place. It must already be clipped, as the pixel calls here do no bounds
// checks of their own.
static void flipRect(int x, int y, int w, int h, bool horizontal)
{
  // Reading from a copy is needed because the loop overwrites pixels it has yet to read. With x =
  // 10 and w = 4, column 10 takes column 13, and later column 13 must still get the old column 10.
  sf::Image copy = canvas;
  for (int py = 0; py < h; py++)
    for (int px = 0; px < w; px++) {
      int sx = horizontal ? x + w - 1 - px : x + px;
      int sy = horizontal ? y + py : y + h - 1 - py;
      canvas.setPixel(x + px, y + py, copy.getPixel(sx, sy));
    }
}

// The limits count arguments only, so the instruction name in words[0] is left out.
static bool needArgs(const std::vector<std::string>& words, size_t least, size_t most)
{
  if (words.size() - 1 < least || words.size() - 1 > most)
    return fail("'" + words[0] + "' takes " + std::to_string(least) + (least == most ? "" : " to " + std::to_string(most)) + " arguments");
  return true;
}

// The caller must have checked that from + count words exist and that out has room for count
// values.
static bool needInts(const std::vector<std::string>& words, size_t from, size_t count, int* out)
{
  for (size_t i = 0; i < count; i++)
    if (!parseInt(words[from + i], out[i])) return fail("not a number: " + words[from + i]);
  return true;
}

static bool needCanvas()
{
  return haveCanvas || fail("no canvas yet");
}

// Runs one line; words must hold at least the instruction name. Bad arguments are reported and
// return false, but a fill, tint, flip or silhouette rectangle lying wholly off the canvas is a
// success that changes nothing.
static bool runInstruction(const std::vector<std::string>& words)
{
  const std::string& op = words[0];
  int n[6] = {};
  sf::Color colour;
  if (op == "canvas") {
    if (!needArgs(words, 2, 3) || !needInts(words, 1, 2, n)) return false;
    if (n[0] < 1 || n[1] < 1 || n[0] > 8192 || n[1] > 8192) return fail("canvas size out of range");
    colour = sf::Color::Transparent;
    if (words.size() == 4 && !parseColour(words[3], colour)) return fail("not a colour: " + words[3]);
    // A second canvas instruction starts over with an empty picture, but labels and grid collected
    // so far stay.
    canvas.create(unsigned(n[0]), unsigned(n[1]), colour);
    haveCanvas = true;
    return true;
  }
  if (!needCanvas()) return false;
  if (op == "svg") {
    if (words.size() != 4 && words.size() != 6) return fail("'svg' takes FILE X Y [W H]");
    if (!needInts(words, 2, words.size() - 2, n)) return false;
    if (words.size() == 6 && (n[2] < 1 || n[3] < 1 || n[2] > 8192 || n[3] > 8192)) return fail("svg size out of range");
    sf::Image picture;
    // With no size given, n[2] and n[3] are still 0 from the initialiser, and the width of 0 asks
    // for the natural size. Joining with layoutDir leaves an absolute file name as it is.
    if (!rasteriseSvg(layoutDir / words[1], words.size() == 6 ? n[2] : 0, n[3], picture)) return false;
    layOver(picture, n[0], n[1]);
    return true;
  }
  if (op == "png") {
    if (!needArgs(words, 3, 3) || !needInts(words, 2, 2, n)) return false;
    sf::Image picture;
    if (!loadPicture(layoutDir / words[1], picture)) return false;
    layOver(picture, n[0], n[1]);
    return true;
  }
  if (op == "fill" || op == "tint") {
    if (!needArgs(words, 5, 5) || !needInts(words, 1, 4, n)) return false;
    if (!parseColour(words[5], colour)) return fail("not a colour: " + words[5]);
    if (!clipRect(n[0], n[1], n[2], n[3])) return true;
    for (int y = n[1]; y < n[1] + n[3]; y++)
      for (int x = n[0]; x < n[0] + n[2]; x++) {
        // fill replaces the pixel, alpha included, without blending, so a transparent colour
        // erases. tint multiplies each channel: 200 tinted by 128 gives 200 * 128 / 255 = 100, and
        // white changes nothing.
        sf::Color c = colour;
        if (op == "tint") {
          sf::Color p = canvas.getPixel(x, y);
          c = sf::Color(uint8_t(p.r * colour.r / 255), uint8_t(p.g * colour.g / 255), uint8_t(p.b * colour.b / 255), uint8_t(p.a * colour.a / 255));
        }
        canvas.setPixel(x, y, c);
      }
    return true;
  }
  if (op == "copy") {
    if (!needArgs(words, 6, 6) || !needInts(words, 1, 6, n)) return false;
    // The snapshot lets source and target overlap: every pixel read is from before this copy
    // began.
    sf::Image source = canvas;
    for (int y = 0; y < n[3]; y++)
      for (int x = 0; x < n[2]; x++) {
        int sx = n[0] + x, sy = n[1] + y, dx = n[4] + x, dy = n[5] + y;
        // Source and target are tested pixel by pixel because clipping one rectangle would shift
        // it against the other. A pixel is copied only when both ends lie on the canvas.
        if (sx < 0 || sy < 0 || sx >= int(canvas.getSize().x) || sy >= int(canvas.getSize().y)) continue;
        if (dx < 0 || dy < 0 || dx >= int(canvas.getSize().x) || dy >= int(canvas.getSize().y)) continue;
        canvas.setPixel(dx, dy, source.getPixel(sx, sy));
      }
    return true;
  }
  if (op == "flipx" || op == "flipy") {
    if (!needArgs(words, 4, 5) || !needInts(words, 1, words.size() - 1, n)) return false;
    bool horizontal = op == "flipx";
    if (!clipRect(n[0], n[1], n[2], n[3])) return true;
    int span = horizontal ? n[2] : n[3];
    // Without a cell size the whole span is one cell. With one, each cell is mirrored in its own
    // place, so a strip of frames keeps its order.
    int cell = words.size() == 6 ? n[4] : span;
    if (cell < 1) return fail("cell size must be at least 1");
    for (int start = 0; start < span; start += cell) {
      // The last cell may be shorter: a span of 40 with cells of 16 is flipped as 16, 16 and 8.
      int len = std::min(cell, span - start);
      if (horizontal) flipRect(n[0] + start, n[1], len, n[3], true);
      else flipRect(n[0], n[1] + start, n[2], len, false);
    }
    return true;
  }
  if (op == "silhouette") {
    if (!needArgs(words, 4, 5) || !needInts(words, 1, 4, n)) return false;
    colour = sf::Color::White;
    if (words.size() == 6 && !parseColour(words[5], colour)) return fail("not a colour: " + words[5]);
    if (!clipRect(n[0], n[1], n[2], n[3])) return true;
    for (int y = n[1]; y < n[1] + n[3]; y++)
      for (int x = n[0]; x < n[0] + n[2]; x++)
        canvas.setPixel(x, y, sf::Color(colour.r, colour.g, colour.b, canvas.getPixel(x, y).a));
    return true;
  }
  if (op == "label") {
    if (words.size() < 6 || !needInts(words, 1, 4, n)) return fail("'label' takes X Y W H TEXT");
    std::string text;
    // The line was split at white space, so runs of blanks in the text come out as single spaces.
    for (size_t i = 5; i < words.size(); i++) text += (i > 5 ? " " : "") + words[i];
    labels.push_back({n[0], n[1], n[2], n[3], text});
    return true;
  }
  if (op == "grid") {
    if (!needArgs(words, 2, 2) || !needInts(words, 1, 2, n)) return false;
    if (n[0] < 1 || n[1] < 1) return fail("grid cell must be at least 1x1");
    gridW = n[0];
    gridH = n[1];
    return true;
  }
  return fail("unknown instruction '" + op + "'");
}

static bool runLayout(const std::string& path)
{
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read the layout\n", path.c_str());
    return false;
  }
  // Empty when the layout is named without a folder, in which case its files are looked up from
  // the current directory.
  layoutDir = fs::path(path).parent_path();
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    number++;
    where = path + ":" + std::to_string(number);
    std::istringstream words(line);
    std::vector<std::string> list;
    std::string word;
    while (words >> word) {
      // A comment is a line starting with '#' or the rest after a lone '#'; any other word
      // starting with '#' is a colour (and a bad one is reported as such).
      if ((list.empty() && word[0] == '#') || word == "#") break;
      list.push_back(word);
    }
    if (list.empty()) continue;
    if (!runInstruction(list)) return false;
  }
  where = path;
  // Catches a layout with no instructions at all, which would otherwise reach saving without a
  // picture.
  return needCanvas();
}

// Lets label text stand as element content in the sheet's SVG; a bare & or < would make the
// drawing unreadable.
static std::string escapeXml(const std::string& s)
{
  std::string out;
  for (char c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

// The contact sheet: the picture enlarged on a checkerboard, drawn through rsvg-convert so that
// the labels get a real font without needing a display.
static bool writeContactSheet(const std::string& out, int scale)
{
  int w = int(canvas.getSize().x), h = int(canvas.getSize().y);
  sf::Image big;
  big.create(unsigned(w * scale), unsigned(h * scale));
  for (int y = 0; y < h * scale; y++)
    for (int x = 0; x < w * scale; x++) {
      // The squares are 8 sheet pixels wide whatever the scale, so they don't grow with the
      // picture.
      bool light = ((x / 8) + (y / 8)) % 2 == 0;
      sf::Color back = light ? sf::Color(200, 200, 200) : sf::Color(160, 160, 160);
      big.setPixel(x, y, blendOver(canvas.getPixel(x / scale, y / scale), back));
    }
  fs::path picture = workDir / "picture.png";
  if (!big.saveToFile(picture.string())) return fail("cannot write " + picture.string());
  std::ostringstream svg;
  svg << "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='" << w * scale
      << "' height='" << h * scale << "'>\n<image x='0' y='0' width='" << w * scale << "' height='" << h * scale
      << "' xlink:href='picture.png'/>\n";
  // gridW and gridH are set together and are both at least 1 then, so testing one is enough and
  // both loops advance. The <= draws the closing line when the cells fit the picture exactly.
  if (gridW > 0) {
    for (int x = 0; x <= w; x += gridW)
      svg << "<line x1='" << x * scale << "' y1='0' x2='" << x * scale << "' y2='" << h * scale << "' stroke='#0000ff' stroke-opacity='0.35' stroke-width='1'/>\n";
    for (int y = 0; y <= h; y += gridH)
      svg << "<line x1='0' y1='" << y * scale << "' x2='" << w * scale << "' y2='" << y * scale << "' stroke='#0000ff' stroke-opacity='0.35' stroke-width='1'/>\n";
  }
  for (const Label& l : labels) {
    // The half pixel centres the thin stroke on whole pixels. At scale 2, x = 10 and w = 16 give a
    // rectangle from 20.5 to 51.5, so the frame covers pixel columns 20 and 51, just inside the
    // area.
    svg << "<rect x='" << l.x * scale + 0.5 << "' y='" << l.y * scale + 0.5 << "' width='" << l.w * scale - 1 << "' height='" << l.h * scale - 1
        << "' fill='none' stroke='#e00000' stroke-width='1'/>\n";
    svg << "<text x='" << l.x * scale + 3 << "' y='" << l.y * scale + 13 << "' font-family='VL Gothic, sans-serif' font-size='12' fill='#ffffff' stroke='#000000' stroke-width='2.5' paint-order='stroke'>"
        << escapeXml(l.text) << "</text>\n";
  }
  svg << "</svg>\n";
  fs::path svgFile = workDir / "contact.svg";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before rsvg-convert reads it. The file must sit beside picture.png, as the drawing refers
  // to it by bare name.
  std::ofstream(svgFile) << svg.str();
  if (!runProgram({"rsvg-convert", "-f", "png", "-o", out, svgFile.string()})) return fail("rsvg-convert failed on the contact sheet");
  return true;
}

// Saves through a temporary name in the same folder (keeping the extension, which picks the
// format), so a failed run never leaves a half-written picture under the real name.
static bool savePicture(const std::string& out)
{
  fs::path target(out);
  fs::path temp = target.parent_path() / (".part-" + std::to_string(getpid()) + "-" + target.filename().string());
  if (!canvas.saveToFile(temp.string())) {
    fs::remove(temp);
    return fail("cannot write " + out);
  }
  // With an error code, a failed rename returns here instead of throwing, so the temporary file
  // can be removed and the reason printed.
  std::error_code error;
  fs::rename(temp, target, error);
  if (error) {
    fs::remove(temp);
    return fail("cannot write " + out + ": " + error.message());
  }
  return true;
}

static int usage()
{
  std::fprintf(stderr, "usage: yk_compose LAYOUT OUT.png|OUT.jpg\n       yk_compose --contact [--scale N] LAYOUT OUT.png\n");
  return 2;
}

int main(int argc, char** argv)
{
  std::vector<std::string> args(argv + 1, argv + argc);
  bool contact = false;
  int scale = 2;
  // Options count only before the file names. A scale that is missing, malformed or outside 1 to
  // 16 ends in the usage text.
  while (!args.empty() && args[0].rfind("--", 0) == 0) {
    if (args[0] == "--contact") {
      contact = true;
      args.erase(args.begin());
    } else if (args[0] == "--scale" && args.size() >= 2 && parseInt(args[1], scale) && scale >= 1 && scale <= 16) {
      args.erase(args.begin(), args.begin() + 2);
    } else {
      return usage();
    }
  }
  if (args.size() != 2) return usage();

  // Must be a writable array, since mkdtemp replaces the X characters in place with the name it
  // created.
  char pattern[] = "/tmp/yk_compose.XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("yk_compose: temporary folder");
    return 1;
  }
  workDir = pattern;
  bool ok = runLayout(args[0]);
  if (ok) ok = contact ? writeContactSheet(args[1], scale) : savePicture(args[1]);
  std::error_code ignored;
  // Runs after success and failure alike, so early returns further down needn't clean up the
  // folder. The error is dropped so that a failed clean-up can't change the exit code.
  fs::remove_all(workDir, ignored);
  return ok ? 0 : 1;
}
