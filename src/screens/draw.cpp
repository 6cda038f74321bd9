#include "screens/draw.h"
#include "assets/assets.h"
#include "assets/chargraphics.h"
#include "shell/shell.h"
#include "common/helpers.h"

#include <cassert>

sf::Vector2i drawOrigin = {0, 0};
int32_t drawAlpha = 0;
bool headingBarOnce = false;
int32_t headingBarStart = 0;
int32_t headingBarEnd = 0;
bool anyPanelVisible = false;

namespace {

const int32_t slideStride = 40;     // pixels a panel moves per frame while sliding
const int32_t blinkMidpoint = 7;    // blink frame at which the panel is all but invisible
const int32_t blinkEnd = 14;

sf::Uint8 lowByte(int32_t value)
{
  return static_cast<sf::Uint8>(value & 0xff);
}

void drawSkinPiece(sf::Sprite& skin, int32_t left, int32_t top, int32_t width, int32_t height,
                   int32_t x, int32_t y)
{
  skin.setTextureRect(sf::IntRect(left, top, width, height));
  skin.setPosition(static_cast<float>(x), static_cast<float>(y));
  currentTarget->draw(skin);
}

// The blanks of Unicode besides ' ' and '\t', which SFML lays out itself. A font may lack some
// of them and offer its box glyph instead; they stay blank all the same.
bool isOtherBlank(sf::Uint32 c)
{
  return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 || c == 0x180E ||
         (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x2060 || c == 0x3000 || c == 0xFEFF;
}

void drawHeadingBar(const sf::Text& text, float textX, float textY)
{
  headingBarOnce = false;
  sf::FloatRect bounds = text.getLocalBounds();
  int32_t end = headingBarEnd == headingBarToEnd ? static_cast<int32_t>(bounds.width) + 6 : headingBarEnd + 6;
  int32_t width = end - headingBarStart;
  sf::Sprite& bar = plainSprite();
  bar.setTextureRect(sf::IntRect(0, 0, width, 12));
  bar.setColor(uiColours[ColourHeadingBar]);
  bar.setPosition(textX + static_cast<float>(headingBarStart) - 3.0f, textY + bounds.height - 4.0f);
  currentTarget->draw(bar);
}

} // namespace

void initPanel(WindowPanel& panel, int32_t x, int32_t y, int32_t width, int32_t height,
               SlideFrom from, int32_t limit)
{
  panel.x = x;
  panel.y = y;
  panel.width = width;
  panel.height = height;
  panel.selected = false;
  panel.enabled = true;
  panel.state = PanelSlidingIn;
  panel.alpha = 255;
  // The panel starts just beyond its edge and lands on its target after exactly `steps` frames.
  switch (from) {
  case SlideFromLeft:
    panel.steps = (x + width) / slideStride + 1;
    panel.x = x - slideStride * panel.steps;
    panel.dx = slideStride;
    panel.dy = 0;
    break;
  case SlideFromRight: {
    int32_t right = limit == slideNoLimit ? 640 : limit;
    panel.steps = (right - x) / slideStride + 1;
    panel.x = x + slideStride * panel.steps;
    panel.dx = -slideStride;
    panel.dy = 0;
    break;
  }
  case SlideFromTop:
    panel.steps = (y + height) / slideStride + 1;
    panel.y = y - slideStride * panel.steps;
    panel.dx = 0;
    panel.dy = slideStride;
    break;
  default:
    break;
  }
}

void updatePanel(WindowPanel& panel)
{
  if (panel.state == PanelHidden) return;
  anyPanelVisible = true;
  if (panel.steps > 0) {
    panel.x += panel.dx;
    panel.y += panel.dy;
    panel.steps -= 1;
    if (panel.steps == 0) {
      if (panel.state == PanelSlidingIn) panel.state = PanelShown;
      else if (panel.state == PanelSlidingOut) panel.state = PanelHidden;
    }
  } else if (panel.state == PanelBlinking) {
    panel.blinkCount += 1;
    int32_t n = panel.blinkCount;
    if (n == blinkMidpoint) {
      panel.state = PanelBlinkMidpoint;
      panel.alpha = 255 - 36 * blinkMidpoint;
    } else if (n == blinkEnd) {
      panel.state = PanelShown;
      panel.alpha = 36 * blinkEnd - 252;
    } else {
      panel.alpha = n < blinkMidpoint ? 255 - 36 * n : 36 * n - 252;
    }
  } else if (panel.state == PanelBlinkMidpoint) {
    // One still frame at the midpoint: the screens swap the panel's contents here.
    panel.state = PanelBlinking;
  }
}

bool drawPanel(const WindowPanel& panel)
{
  if (panel.state == PanelHidden) return false;
  // The skin is 640x640 with a 4-pixel border; larger panels would sample outside it.
  assert(panel.width <= 644 && panel.height <= 644);
  int32_t x = panel.x, y = panel.y, w = panel.width, h = panel.height;
  if (panel.selected) {
    sf::Sprite& frame = plainSprite();
    frame.setTextureRect(sf::IntRect(0, 0, w + 14, h + 14));
    frame.setColor(uiColours[ColourSelectedFrame]);
    frame.setPosition(static_cast<float>(x - 7), static_cast<float>(y - 7));
    currentTarget->draw(frame);
  }
  sf::Sprite& skin = spriteBank[SpriteWindow];
  skin.setColor(sf::Color(255, 255, 255, 255));
  // Top edge from the right end of the top row and right edge from the bottom of the right
  // column, so all four corners come out of the skin's own corners.
  drawSkinPiece(skin, 0, 0, 4, h - 4, x, y);
  drawSkinPiece(skin, 644 - w, 0, w - 4, 4, x + 4, y);
  drawSkinPiece(skin, 0, 636, w - 4, 4, x, y + h - 4);
  drawSkinPiece(skin, 636, 644 - h, 4, h - 4, x + w - 4, y + 4);
  drawSkinPiece(skin, 4, 4, w - 8, h - 8, x + 4, y + 4);
  return true;
}

void drawText(sf::Color colour, std::string_view text, int32_t size, TextAlign align, float x, float y)
{
  if (!font) return;
  sf::Text shown(toSfString(text), *font, static_cast<unsigned>(size));
  shown.setFillColor(sf::Color(colour.r, colour.g, colour.b, lowByte(drawAlpha)));
  float textX = static_cast<float>(drawOrigin.x) + x;
  float textY = static_cast<float>(drawOrigin.y) + y;
  // A full-width character counts two units of about size/2 pixels each, ASCII one.
  unsigned units = static_cast<unsigned>(displayWidth(text)) * static_cast<unsigned>(size);
  if (align == AlignCentre) textX -= static_cast<float>(units / 4);
  else if (align == AlignRight) textX -= static_cast<float>(units / 2);
  shown.setPosition(textX, textY);
  if (headingBarOnce) drawHeadingBar(shown, textX, textY);
  drawTextRuns(shown);
}

// SFML 2.5 gives a character with an empty glyph (any blank but ' ' and '\t') a small quad
// anyway, and that quad samples the white block in the corner of the glyph page: a dot on
// the baseline. So the text is cut at such characters and each run between them is drawn on
// its own, at the pen position the whole text gives it.
void drawTextRuns(const sf::Text& text)
{
  const sf::Font* shownFont = text.getFont();
  const sf::String& whole = text.getString();
  unsigned size = text.getCharacterSize();
  bool bold = (text.getStyle() & sf::Text::Bold) != 0;
  auto cutsHere = [&](std::size_t i) {
    sf::Uint32 c = whole[i];
    if (c == ' ' || c == '\t') return false;
    if (isOtherBlank(c)) return true;
    sf::FloatRect box = shownFont->getGlyph(c, size, bold).bounds;
    return box.width <= 0 || box.height <= 0;
  };
  std::size_t n = whole.getSize();
  std::size_t firstCut = 0;
  while (shownFont && firstCut < n && !cutsHere(firstCut)) firstCut++;
  if (!shownFont || firstCut == n) {
    currentTarget->draw(text);
    return;
  }
  sf::Text run(text);
  run.setOrigin(0, 0);
  sf::Transform inverse = text.getInverseTransform();
  for (std::size_t start = 0; start < n;) {
    std::size_t end = start;
    while (end < n && !cutsHere(end)) end++;
    if (end > start) {
      // findCharacterPos leaves out the kerning before the run's first character; add it back.
      sf::Vector2f pen = inverse.transformPoint(text.findCharacterPos(start));
      if (start > 0) pen.x += shownFont->getKerning(whole[start - 1], whole[start], size);
      run.setString(whole.substring(start, end - start));
      run.setPosition(text.getTransform().transformPoint(pen));
      currentTarget->draw(run);
    }
    start = end + 1;
  }
}

void drawSprite(sf::Sprite& sprite, float x, float y, float scale)
{
  sprite.setColor(sf::Color(255, 255, 255, lowByte(drawAlpha)));
  sprite.setPosition(static_cast<float>(drawOrigin.x) + x, static_cast<float>(drawOrigin.y) + y);
  sprite.setScale(scale, scale);
  currentTarget->draw(sprite);
}

void fillRect(sf::Color colour, int32_t width, int32_t height, float x, float y)
{
  sf::Sprite& plain = plainSprite();
  plain.setTextureRect(sf::IntRect(0, 0, width, height));
  plain.setPosition(x, y);
  plain.setColor(colour);
  currentTarget->draw(plain);
}

void drawFacePortrait(std::string_view kind, int32_t expression, float x, float y, float scale)
{
  if (expression < 0 || expression > 2) return;
  sf::Sprite& sheet = spriteBank[expression == 0 ? SpriteFace : SpriteFaceMotion];
  int32_t cell = charGraphicsOf(kind).faceCells[expression];
  sheet.setScale(scale, scale);
  sheet.setPosition(x, y);
  sheet.setOrigin(100, 80);
  sheet.setTextureRect(sf::IntRect((cell % 5) * 200, (cell / 5) * 160, 200, 160));
  currentTarget->draw(sheet);
}
