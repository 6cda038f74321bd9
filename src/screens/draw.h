// Drawing primitives and the sliding window panels every screen is built from.
#pragma once
#include <cstdint>
#include <string_view>
#include <SFML/Graphics.hpp>

enum PanelState : int32_t {
  PanelHidden = 0, PanelShown = 1, PanelSlidingIn = 2, PanelSlidingOut = 3, PanelBlinking = 4,
  PanelBlinkMidpoint = 5
};
enum SlideFrom : int32_t { SlideFromLeft = 0, SlideFromRight = 1, SlideFromTop = 2 };
enum TextAlign : int32_t { AlignLeft = 0, AlignCentre = 1, AlignRight = 2 };

const int32_t slideNoLimit = -999;     // initPanel: a panel from the right starts past x 640
const int32_t headingBarToEnd = -999;  // headingBarEnd: the bar runs to the end of the text

struct WindowPanel {
  uint8_t selected;     // has the cursor: a highlight frame is drawn around it
  uint8_t enabled;      // its entry can be chosen (only the screens read it)
  int32_t state;        // PanelState
  int32_t x, y, width, height;
  int32_t dx, dy;       // movement per frame while sliding
  int32_t steps;        // slide frames left
  int32_t alpha;        // alpha of the panel's contents; the frame is always opaque
  int32_t blinkCount;   // frames into the blink
  int32_t pageTurn;     // kept by the title screen during a page-turn blink
};

extern sf::Vector2i drawOrigin;  // added to every drawText and drawSprite position
extern int32_t drawAlpha;        // alpha of every drawText and drawSprite, low byte used
extern bool headingBarOnce;      // the next drawText draws a heading bar behind its text
extern int32_t headingBarStart;  // bar start, pixels from the text's left edge
extern int32_t headingBarEnd;    // bar end, or headingBarToEnd
extern bool anyPanelVisible;     // set by updatePanel for every panel that is not hidden

// Places the panel's target rectangle and starts it sliding in from outside the given edge.
void initPanel(WindowPanel& panel, int32_t x, int32_t y, int32_t width, int32_t height,
               SlideFrom from, int32_t limit = slideNoLimit);
void updatePanel(WindowPanel& panel);        // one frame of slide or blink
bool drawPanel(const WindowPanel& panel);    // false (nothing drawn) while hidden

// Text in UTF-8; centred and right-aligned by its width in the old two-byte code.
void drawText(sf::Color colour, std::string_view text, int32_t size, TextAlign align, float x, float y);
// Every sf::Text the game shows goes through here: it draws as SFML would, except that a
// character whose glyph is empty (the full-width space and the other blanks) stays blank.
void drawTextRuns(const sf::Text& text);
void drawSprite(sf::Sprite& sprite, float x, float y, float scale);
void fillRect(sf::Color colour, int32_t width, int32_t height, float x, float y);
// The kind's portrait cell for expression 0..2, centred on (x, y), always opaque.
void drawFacePortrait(std::string_view kind, int32_t expression, float x, float y, float scale);
