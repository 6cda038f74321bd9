// Every character of every text literal in the program has a glyph in font.ttf, so no text the
// game draws shows a blank box, and none is a blank other than the ASCII space: the script
// reader ends a field at an ASCII blank, and the other blanks are what a stray full-width space
// in a message turns into. Texts are found by a small scanner over the string literals of
// src/ (comments and character literals skipped); only literals holding non-ASCII text count,
// plus the printable ASCII range, which every text may use. The few fixed texts of the game
// that are written with a blank of their own are listed below; their blanks need only a glyph.
#include "validate.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace {

// Fixed texts of the game written with a full-width blank, each as a whole: the Hard title of
// the difficulty page ends in one. A blank anywhere else, a message line above all, is refused.
const char* const textsWithTheirOwnBlanks[] = {
  "ハード\u3000",
};

struct Literal {
  std::string text;
  std::string where;          // file:line
};

bool isIdentifierChar(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The string literals of one source file, escapes left out.
void scanLiterals(const std::string& path, const std::string& shown, std::vector<Literal>& out)
{
  std::ifstream in(path, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int line = 1;
  size_t i = 0, n = s.size();
  while (i < n) {
    char c = s[i];
    if (c == '\n') { line++; i++; continue; }
    if (c == '/' && i + 1 < n && s[i + 1] == '/') {
      while (i < n && s[i] != '\n') i++;
      continue;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      i += 2;
      while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) line += s[i++] == '\n';
      i += 2;
      continue;
    }
    if (c == '\'' && !(i > 0 && isIdentifierChar(s[i - 1]) && s[i - 1] >= '0' && s[i - 1] <= '9')) {
      for (i++; i < n && s[i] != '\'' && s[i] != '\n'; i++)
        if (s[i] == '\\') i++;
      i++;
      continue;
    }
    if (c == 'R' && i + 1 < n && s[i + 1] == '"' && (i == 0 || !isIdentifierChar(s[i - 1]) ||
                                                     (i >= 2 && s.compare(i - 2, 2, "u8") == 0))) {
      size_t open = s.find('(', i + 2);
      if (open == std::string::npos) break;
      std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
      size_t end = s.find(close, open + 1);
      if (end == std::string::npos) end = n;
      Literal lit{s.substr(open + 1, end - open - 1), shown + ":" + std::to_string(line)};
      line += int(std::count(s.begin() + long(i), s.begin() + long(std::min(end, n)), '\n'));
      out.push_back(std::move(lit));
      i = end + close.size();
      continue;
    }
    if (c == '"') {
      Literal lit{std::string(), shown + ":" + std::to_string(line)};
      for (i++; i < n && s[i] != '"' && s[i] != '\n'; i++) {
        if (s[i] == '\\') { i++; continue; }
        lit.text.push_back(s[i]);
      }
      i++;
      out.push_back(std::move(lit));
      continue;
    }
    i++;
  }
}

// UTF-8 to code points; false on a malformed sequence.
bool decodeUtf8(const std::string& text, std::vector<char32_t>& points)
{
  for (size_t i = 0; i < text.size();) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= text.size() + (extra == 0)) return false;
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; k++) {
      unsigned char c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    points.push_back(cp);
    i += size_t(extra) + 1;
  }
  return true;
}

// The blanks of Unicode and the invisible spaces; the font may draw them all as nothing.
bool isBlankCharacter(char32_t cp)
{
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0 || cp == 0x1680 || cp == 0x180E ||
         (cp >= 0x2000 && cp <= 0x200B) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
         cp == 0x2060 || cp == 0x3000 || cp == 0xFEFF;
}

// A glyph with nothing to draw: a blank as far as the screen goes, whatever its code point.
bool glyphIsEmpty(FT_Face face, FT_UInt index)
{
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0) return false;
  FT_GlyphSlot glyph = face->glyph;
  if (glyph->format == FT_GLYPH_FORMAT_OUTLINE) return glyph->outline.n_points == 0;
  if (glyph->format == FT_GLYPH_FORMAT_BITMAP) return glyph->bitmap.width == 0 || glyph->bitmap.rows == 0;
  return false;
}

std::string codeText(char32_t cp)
{
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", unsigned(cp));
  return buffer;
}

std::string utf8(char32_t cp)
{
  std::string s;
  if (cp < 0x80) s += char(cp);
  else if (cp < 0x800) { s += char(0xC0 | (cp >> 6)); s += char(0x80 | (cp & 0x3F)); }
  else if (cp < 0x10000) { s += char(0xE0 | (cp >> 12)); s += char(0x80 | ((cp >> 6) & 0x3F)); s += char(0x80 | (cp & 0x3F)); }
  else { s += char(0xF0 | (cp >> 18)); s += char(0x80 | ((cp >> 12) & 0x3F)); s += char(0x80 | ((cp >> 6) & 0x3F)); s += char(0x80 | (cp & 0x3F)); }
  return s;
}

} // namespace

void checkGlyphs(const ValidateSettings& settings)
{
  std::vector<Literal> literals;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(settings.sourceDir, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::string ext = it->path().extension().string();
    if (it->is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(it->path());
  }
  if (ec || files.empty()) {
    problem(settings.sourceDir + ": no program sources to take the texts from");
    return;
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files)
    scanLiterals(file.string(), std::filesystem::relative(file, settings.sourceDir).string(), literals);

  std::map<char32_t, std::string> firstSeen;
  std::map<char32_t, std::string> ownBlanks;  // blanks of the listed texts: a glyph is enough
  for (char32_t cp = 0x20; cp < 0x7F; cp++) firstSeen[cp] = "printable ASCII";
  for (const Literal& lit : literals) {
    if (std::all_of(lit.text.begin(), lit.text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      continue;
    std::vector<char32_t> points;
    if (!decodeUtf8(lit.text, points)) {
      problem(lit.where + ": a text that is not UTF-8");
      continue;
    }
    const bool listed = std::find(std::begin(textsWithTheirOwnBlanks), std::end(textsWithTheirOwnBlanks),
                                  lit.text) != std::end(textsWithTheirOwnBlanks);
    for (char32_t cp : points) {
      if (listed && isBlankCharacter(cp)) ownBlanks.emplace(cp, lit.where);
      else if (cp >= 0x20 || isBlankCharacter(cp)) firstSeen.emplace(cp, lit.where);
    }
  }

  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) != 0) {
    problem("FreeType does not start");
    return;
  }
  if (FT_New_Face(library, "font.ttf", 0, &face) != 0) {
    problem("font.ttf: missing or not a font");
    FT_Done_FreeType(library);
    return;
  }
  std::string missing, blanks;
  int count = 0, blankCount = 0;
  for (const auto& [cp, where] : firstSeen) {
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(cp));
    if (cp != 0x20 && (isBlankCharacter(cp) || (index != 0 && glyphIsEmpty(face, index)))) {
      if (blankCount++ < 40) blanks += "\n  " + codeText(cp) + " (first in " + where + ")";
    } else if (index == 0) {
      if (count++ < 40) missing += "\n  " + utf8(cp) + " (first in " + where + ")";
    }
  }
  for (const auto& [cp, where] : ownBlanks)
    if (!firstSeen.count(cp) && FT_Get_Char_Index(face, FT_ULong(cp)) == 0)
      if (count++ < 40) missing += "\n  " + codeText(cp) + " (first in " + where + ")";
  if (count > 0) problem("font.ttf has no glyph for " + std::to_string(count) + " character(s) the program draws:" + missing);
  if (blankCount > 0)
    problem(std::to_string(blankCount) + " blank character(s) other than the ASCII space in the texts the program draws:" + blanks);
  std::printf("glyphs: %zu distinct characters in %zu texts checked against font.ttf\n", firstSeen.size(), literals.size());
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}
