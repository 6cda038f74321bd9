// Tileset 2: the settlement and the fields around it: houses whose upper roof the party walks
// behind, trees whose crowns hang over the actors, fences, flowers, the cliff with the cave
// mouth, a wooden bridge.
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace {

const Pixel ink = hex(0x2c1c14);          // outline of wood, stone and roofs
const Pixel leafInk = hex(0x1c3416);      // outline of foliage

// house() uses light for the top line of a shingle row, mid for its body, dark for joints and the
// shaded eave, and ridge for the strip along the top. The palettes below are filled by position,
// so reordering the fields would swap their colours.
struct RoofColours {
  Pixel light, mid, dark, ridge;
};
const RoofColours redRoof = {hex(0xe0674a), hex(0xc04a36), hex(0x8e3026), hex(0xf08a64)};
const RoofColours tealRoof = {hex(0x4aa0a8), hex(0x35808c), hex(0x225a66), hex(0x70c2c4)};
const RoofColours brownRoof = {hex(0xb68a4e), hex(0x96703c), hex(0x6a4c28), hex(0xd2a864)};

const Pixel plaster = hex(0xf0e2c2), plasterShade = hex(0xd8c6a0);
const Pixel beam = hex(0x7a5030), beamDark = hex(0x5a3820);
const Pixel stone = hex(0x9a948a), stoneDark = hex(0x6e6a62), stoneLight = hex(0xbab4a8);

// (x, y) is the top left of the 12 by 12 glass, not of the whole window. The frame, sill and
// flowers reach from x - 2 to x + 13 and from y - 1 to y + 14, so the caller has to leave that
// room.
void paintWindow(Art& a, int x, int y)
{
  // Painted larger than the glass and before it, so that one pixel of frame remains showing round
  // the pane.
  a.rect(x - 1, y - 1, 14, 14, beamDark);
  a.rect(x, y, 12, 12, hex(0x5a8ac8));
  a.rect(x, y, 12, 4, hex(0x86b6e6));
  a.rect(x + 1, y + 1, 3, 2, hex(0xcfe6fa));
  a.rect(x + 5, y, 2, 12, beam);
  a.rect(x, y + 5, 12, 2, beam);
  a.rect(x - 2, y + 12, 16, 2, beam);                 // sill
  // A flower box under the sill.
  for (int i = 0; i < 14; i += 3) a.put(x - 1 + i, y + 14, (i / 3) % 2 ? hex(0xf05a6a) : hex(0xf6d84a));
}

// (x, y) is the top left of the 16 by 28 door leaf; the frame adds two pixels at the left, right
// and top.
void paintDoor(Art& a, int x, int y)
{
  // Thirty rows from y - 2 end level with the leaf, so no strip of frame shows under the door.
  a.rect(x - 2, y - 2, 20, 30, beamDark);
  a.rect(x, y, 16, 28, hex(0x8a5a34));
  for (int i = 0; i < 16; i += 4) a.rect(x + i, y, 1, 28, hex(0x6e4426));
  a.rect(x, y, 16, 2, hex(0xa87446));
  a.rect(x + 12, y + 14, 2, 2, hex(0xe8c060));       // knob
}

// A house w tiles wide and four tiles tall: two rows of roof, two of wall.
Art house(int tilesWide, const RoofColours& roof, bool chimney, int seed)
{
  const int w = tilesWide * 32, h = 128;
  // The eave falls on the border between the second and third tile rows. The walls start two
  // pixels lower, and the four rows under floor hold the doorstep and leave a margin.
  const int eave = 64, wallTop = 66, floor = 124;
  Art a(w, h);
  // Walls, then the timber frame.
  a.rect(4, wallTop, w - 8, floor - wallTop, plaster);
  // Speckles the bare plaster before the timber goes on, so the beams cover the specks that fall
  // under them.
  for (int y = wallTop; y < floor; y++)
    for (int x = 4; x < w - 4; x++)
      if (chance(x, y, seed) < 0.06f) a.put(x, y, plasterShade);
  a.rect(4, wallTop, w - 8, 4, beamDark);
  a.rect(4, wallTop + 26, w - 8, 3, beam);
  for (int x = 4; x < w - 4; x += 32) a.rect(x, wallTop, 4, floor - wallTop, beam);
  // The loop above starts at 4 and steps by 32, so it does not reach the right-hand end; on a 128
  // pixel house its last post is at 100 and this one stands at 120.
  a.rect(w - 8, wallTop, 4, floor - wallTop, beam);
  a.rect(4, floor - 4, w - 8, 4, stone);
  for (int x = 4; x < w - 4; x += 6) a.put(x, floor - 4, stoneDark);
  a.rect(4, floor - 1, w - 8, 1, stoneDark);
  // Windows in the upper wall row, the door in the middle of the lower one.
  int door = (w / 2) - 8;
  // One window between each pair of posts, except that odd widths drop the one above the door. At
  // three tiles x takes 14 and 46; 46 + 6 is 4 from the middle at 48, so it is skipped. At four
  // tiles 14, 46 and 78 are all painted.
  for (int x = 14; x + 12 < w - 8; x += 32)
    if (std::abs(x + 6 - w / 2) > 12 || tilesWide % 2 == 0) paintWindow(a, x + 2, wallTop + 8);
  // Has to follow the timber frame: on a four-tile house the leaf spans x 56 to 71 and hides the
  // post at 68 to 71.
  paintDoor(a, door, floor - 30);
  a.rect(door - 2, floor, 20, 3, stoneLight);         // doorstep
  // Roof: staggered shingle rows, a ridge at the top, a dark eave at the bottom.
  for (int y = 2; y < eave; y++)
    for (int x = 0; x < w; x++) {
      // Shingles are 8 wide and 6 tall, with odd rows shifted by 4. At (4, 9) row is 1, ry is 1
      // and sx is 0, so it is a joint, while in row 0 the joints are at x 0, 8, 16 and so on.
      int row = (y - 2) / 6, ry = (y - 2) % 6;
      int sx = (x + (row % 2) * 4) % 8;
      Pixel c = roof.mid;
      if (ry == 0) c = roof.light;
      else if (ry == 5 || sx == 0) c = roof.dark;
      // Darkens the last nine rows, 55 to 63, toward the eave.
      if (y > eave - 10) c = mixPixel(c, roof.dark, 0.35f);
      a.put(x, y, c);
    }
  a.rect(0, 2, w, 4, roof.ridge);
  // Overwrites the lowest of the four ridge rows just painted, to set the ridge off from the
  // shingles.
  a.rect(0, 5, w, 1, roof.dark);
  a.rect(0, eave - 2, w, 2, darken(roof.dark, 0.3f));
  // Fills rows 64 and 65, which neither the roof nor the walls cover.
  a.rect(4, eave, w - 8, 2, hex(0x4a3020));           // shadow under the eave
  if (chimney) {
    // Placed from the right edge, so the chimney keeps its distance from that end at any width. It
    // starts at y 0, two rows above the roof, and therefore stands out over the ridge.
    int cx = w - 30;
    a.rect(cx, 0, 12, 18, hex(0xa05a44));
    for (int y = 0; y < 18; y += 4) a.rect(cx, y, 12, 1, hex(0x7a4030));
    a.rect(cx - 1, 0, 14, 3, hex(0x5a4a44));
  }
  a.outline(ink);
  return a;
}

// The crown is 70 rows tall and the trunk starts at 56, so the two overlap by up to 14 rows and no
// gap can open between them.
Art bigTree()
{
  Art a(64, 96);
  // Trunk with roots, drawn first so the crown overlaps its top.
  a.rect(26, 56, 12, 34, hex(0x7a5232));
  a.rect(22, 84, 20, 6, hex(0x7a5232));
  a.rect(19, 88, 6, 3, hex(0x6a4428));
  a.rect(39, 88, 6, 3, hex(0x6a4428));
  for (int y = 58; y < 90; y++) {
    a.put(28, y, hex(0x9a6e44));
    // Every fifth row gets a dark dot, which makes a broken groove between the two unbroken bark
    // lines.
    if (y % 5 == 0) a.put(33, y, hex(0x5a3a22));
    a.put(36, y, hex(0x5a3a22));
  }
  Art crown = roundTree(64, 70, hex(0x8ccc4e), hex(0x4e9a36), hex(0x2e6a26), leafInk, 3);
  a.paste(crown, 0, 0);
  a.outline(ink);
  return a;
}

// Both kinds share one crown and trunk; the fruit is painted on the crown before it is pasted.
Art smallTree(bool fruit)
{
  Art a(32, 64);
  a.rect(13, 30, 6, 30, hex(0x7a5232));
  a.rect(11, 56, 10, 4, hex(0x7a5232));
  for (int y = 30; y < 60; y++) a.put(14, y, hex(0x9a6e44));
  Art crown = roundTree(32, 38, hex(0x96d252), hex(0x58a23a), hex(0x346e28), leafInk, 7);
  if (fruit)
    for (int i = 0; i < 6; i++) {
      // Hashing the index gives fixed spots with x from 6 to 25 and y from 8 to 27, so the tree
      // looks the same on every run.
      int x = 6 + int(hashOf(i, 1, 77) % 20), y = 8 + int(hashOf(i, 2, 77) % 20);
      // Tests two opposite corners of the 2 by 2 fruit so that none hangs in the air beside the
      // leaves. Spots that fail are dropped, so there may be fewer than six.
      if (crown.solid(x, y) && crown.solid(x + 1, y + 1)) {
        crown.rect(x, y, 2, 2, hex(0xe8402e));
        crown.put(x, y, hex(0xff8a70));
      }
    }
  a.paste(crown, 0, 0);
  a.outline(ink);
  return a;
}

Art pine()
{
  Art a(32, 64);
  a.rect(13, 44, 6, 16, hex(0x6a4428));
  for (int tier = 0; tier < 4; tier++) {
    // Tiers start at y 2, 13, 24 and 35 and are 16 tall, so each one overlaps the tier above by
    // five rows. The half width grows from 6 to 15, and the widest tier covers x 1 to 31, which
    // just fits the tile.
    int top = 2 + tier * 11, height = 16, half = 6 + tier * 3;
    for (int y = 0; y < height; y++) {
      // Widens from the tip to the full half width in the last row: the top tier goes from 0 at y
      // 0 to 6 at y 15.
      int span = half * (y + 1) / height;
      for (int x = -span; x <= span; x++) {
        Pixel c = x < -span / 3 ? hex(0x3e8a44) : x > span / 2 ? hex(0x1e5030) : hex(0x2e6e3a);
        // The bottom row of a tier is dark throughout and the row above it about half so, which
        // gives a ragged shadow between tiers. tier * 20 gives each tier its own pattern.
        if (y == height - 1 || (y > height - 3 && chance(x, y + tier * 20, 61) < 0.5f)) c = hex(0x1a4428);
        a.put(16 + x, top + y, c);
      }
    }
  }
  a.outline(leafInk);
  return a;
}

Art bush(bool flowering)
{
  Art a(32, 32);
  a.ellipse(16, 19, 14, 11, hex(0x4e9a36));
  a.ellipse(9, 16, 7, 7, hex(0x4e9a36));
  a.ellipse(23, 15, 7, 7, hex(0x4e9a36));
  // One shading pass over all three ellipses makes them read as a single mass. The blossoms come
  // after it and so keep their own colours.
  a.shadeBall(15, 17, 14, hex(0x86c64c), hex(0x2e6a26), flowering ? 5 : 2);
  if (flowering)
    for (int i = 0; i < 9; i++) {
      int x = 5 + int(hashOf(i, 3, 93) % 22), y = 9 + int(hashOf(i, 4, 93) % 16);
      // Skips a blossom unless there are leaves on both sides of its centre, so fewer than nine
      // may appear.
      if (!a.solid(x - 1, y) || !a.solid(x + 1, y)) continue;
      a.put(x, y, hex(0xfff0f4));
      a.put(x - 1, y, hex(0xf08cb0));
      a.put(x + 1, y, hex(0xf08cb0));
      a.put(x, y - 1, hex(0xf08cb0));
      a.put(x, y + 1, hex(0xf08cb0));
    }
  a.outline(leafInk);
  return a;
}

void fencePost(Art& a, int x)
{
  a.rect(x, 6, 5, 22, hex(0xa8784a));
  a.rect(x, 6, 5, 2, hex(0xc8986a));
  a.rect(x + 4, 8, 1, 20, hex(0x7a5232));
}

// left and right tell whether the fence ends on that side. An open side runs its rails to the
// tile's edge, where the next piece takes them up.
Art fence(bool left, bool right)
{
  Art a(32, 32);
  int x0 = left ? 6 : 0, x1 = right ? 26 : 32;
  for (int y : {11, 19}) {
    a.rect(x0, y, x1 - x0, 4, hex(0xb88a58));
    a.rect(x0, y + 3, x1 - x0, 1, hex(0x7a5232));
  }
  // Posts are drawn over the rails. At a closed end they hide the rail ends: the left rail starts
  // at x 6 under a post covering 4 to 8, and the right one stops at 25 under a post covering 23 to
  // 27.
  fencePost(a, left ? 4 : 2);
  if (right) fencePost(a, 23);
  else fencePost(a, 18);
  a.outline(ink);
  return a;
}

Art fenceVertical(bool top, bool bottom)
{
  Art a(32, 32);
  // The same rule as in fence(), turned upright: a closed end stops the rails short, and the
  // crosspiece painted below covers where they stop.
  int y0 = top ? 8 : 0, y1 = bottom ? 26 : 32;
  a.rect(12, y0, 3, y1 - y0, hex(0xb88a58));
  a.rect(18, y0, 3, y1 - y0, hex(0xb88a58));
  a.rect(14, y0, 1, y1 - y0, hex(0x7a5232));
  a.rect(20, y0, 1, y1 - y0, hex(0x7a5232));
  for (int y : {top ? 4 : 8, bottom ? 22 : 24}) {
    a.rect(13, y, 7, 6, hex(0xa8784a));
    a.rect(13, y, 7, 1, hex(0xc8986a));
  }
  a.outline(ink);
  return a;
}

// The seed moves the blooms about, so the four colours do not share one arrangement. There is no
// outline, unlike on the solid objects.
Art flowers(Pixel petal, Pixel centre, int seed)
{
  Art a(32, 32);
  const int spots[5][2] = {{8, 9}, {21, 7}, {14, 17}, {25, 21}, {7, 24}};
  for (auto& s : spots) {
    // Shifts each spot by -1, 0 or 1 both ways. Even at the largest shift the petals and leaves
    // stay within x 5 to 27 and y 5 to 30, so nothing is cut at the tile's edge.
    int x = s[0] + int(hashOf(s[0], seed, 5) % 3) - 1, y = s[1] + int(hashOf(s[1], seed, 6) % 3) - 1;
    a.rect(x, y + 2, 1, 4, hex(0x3a7a2e));
    a.put(x + 1, y + 4, hex(0x4e9a36));
    a.put(x - 1, y + 5, hex(0x4e9a36));
    a.put(x, y - 1, petal);
    a.put(x - 1, y, petal);
    a.put(x + 1, y, petal);
    a.put(x, y + 1, petal);
    a.put(x, y, centre);
  }
  return a;
}

Art grassTuft(int seed)
{
  Art a(32, 32);
  for (int k = 0; k < 3; k++) {
    int bx = 6 + int(hashOf(k, seed, 7) % 20), by = 10 + int(hashOf(k, seed, 8) % 14);
    for (int i = -3; i <= 3; i++) {
      // The middle blade is 6 tall and the outermost ones 3.
      int height = 6 - std::abs(i);
      // Above the third pixel a blade leans one pixel outward, away from the middle one, and its
      // top two pixels are light. The outermost blades are too short to lean.
      for (int j = 0; j < height; j++) a.put(bx + i + (j > 2 ? (i < 0 ? -1 : i > 0 ? 1 : 0) : 0), by - j, j > height - 3 ? hex(0x9bd45a) : hex(0x3f8a34));
    }
  }
  return a;
}

Art pebbles()
{
  Art a(32, 32);
  const int spots[4][3] = {{8, 10, 3}, {20, 8, 2}, {15, 21, 3}, {25, 24, 2}};
  for (auto& s : spots) {
    a.ellipse(s[0], s[1], s[2] + 0.5f, s[2], stone);
    a.put(s[0] - 1, s[1] - 1, stoneLight);
  }
  a.outline(stoneDark);
  return a;
}

Art mushrooms()
{
  Art a(32, 32);
  for (auto [x, y] : {std::pair{10, 16}, {20, 22}, {17, 11}}) {
    // The stalk goes first so that the cap covers its upper part.
    a.rect(x - 1, y, 3, 4, hex(0xf0e6d0));
    a.ellipse(x + 0.5f, y, 4.5f, 3, hex(0xd84a3a));
    a.put(x - 1, y - 1, hex(0xffffff));
    a.put(x + 2, y, hex(0xffffff));
  }
  a.outline(ink);
  return a;
}

Art boulder(int seed)
{
  Art a(32, 32);
  a.ellipse(16, 18, 14, 11, stone);
  a.ellipse(12, 14, 8, 7, stone);
  // Shades both ellipses together as one stone; the cracks follow so that they stay crisp.
  a.shadeBall(14, 14, 15, stoneLight, stoneDark, seed);
  a.line(10, 20, 15, 17, stoneDark);
  a.line(15, 17, 17, 22, stoneDark);
  a.outline(ink);
  return a;
}

Art crate()
{
  Art a(32, 32);
  a.rect(5, 6, 22, 22, hex(0xb88a58));
  a.rect(5, 6, 22, 3, hex(0xd4a872));
  for (int y : {13, 20}) a.rect(5, y, 22, 1, hex(0x8a6038));
  // The brace ends at x 6 and 26, under the two side battens painted next, so its ends look tucked
  // in.
  a.line(6, 27, 26, 7, hex(0x8a6038));
  a.rect(5, 6, 2, 22, hex(0x8a6038));
  a.rect(25, 6, 2, 22, hex(0x8a6038));
  a.outline(ink);
  return a;
}

Art barrel()
{
  Art a(32, 32);
  a.rect(8, 7, 16, 21, hex(0xa06a3c));
  a.ellipse(16, 7, 8, 3, hex(0xc08a54));
  // The smaller dark ellipse leaves a light rim of the lid showing round it.
  a.ellipse(16, 7, 5, 1.5f, hex(0x6a4428));
  for (int y : {11, 23}) a.rect(8, y, 16, 2, hex(0x5a5a60));
  for (int y = 9; y < 28; y++) a.put(10, y, hex(0xc08a54));
  a.outline(ink);
  return a;
}

Art hay()
{
  Art a(32, 32);
  a.ellipse(16, 18, 13, 10, hex(0xe0c060));
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++)
      if (a.solid(x, y) && (x + y / 3) % 4 == 0) a.put(x, y, hex(0xc0a040));
  a.rect(3, 17, 26, 2, hex(0x9a6a30));
  a.outline(ink);
  return a;
}

Art sign()
{
  Art a(32, 32);
  a.rect(14, 16, 4, 14, hex(0x7a5232));
  a.rect(4, 6, 24, 12, hex(0xc8986a));
  a.rect(4, 6, 24, 2, hex(0xe0b482));
  // Three strokes of 12, 16 and 12 pixels at y 10, 13 and 16 stand in for writing.
  for (int i = 0; i < 3; i++) a.rect(8, 10 + i * 3, 12 + (i % 2) * 4, 1, hex(0x6a4428));
  a.outline(ink);
  return a;
}

Art well()
{
  Art a(32, 64);
  // Roof on two posts over a stone ring.
  a.rect(5, 12, 3, 36, hex(0x7a5232));
  a.rect(24, 12, 3, 36, hex(0x7a5232));
  for (int y = 2; y < 16; y++) {
    int half = 6 + (y - 2);
    for (int x = 16 - half; x < 16 + half; x++) a.put(x, y, (y % 4 == 0) ? redRoof.dark : redRoof.mid);
  }
  a.rect(3, 16, 26, 2, redRoof.dark);
  a.rect(8, 22, 16, 2, hex(0x6a4428));               // windlass
  a.rect(15, 24, 2, 14, hex(0x9a8a6a));              // rope
  // The order builds the ring: its rim, then the front wall, which covers the rim's lower half,
  // then the dark opening on top of both.
  a.ellipse(16, 46, 13, 6, stone);
  a.rect(3, 46, 26, 12, stone);
  a.ellipse(16, 46, 9, 3.5f, hex(0x2a4a6a));
  for (int y = 48; y < 58; y += 4)
    for (int x = 3 + (y / 4 % 2) * 3; x < 29; x += 6) a.rect(x, y, 1, 4, stoneDark);
  a.rect(3, 56, 26, 2, stoneDark);
  a.outline(ink);
  return a;
}

Art sunflower()
{
  Art a(32, 64);
  a.rect(15, 18, 2, 42, hex(0x3a7a2e));
  a.ellipse(10, 40, 5, 2.5f, hex(0x4e9a36));
  a.ellipse(22, 32, 5, 2.5f, hex(0x4e9a36));
  a.ellipse(16, 14, 11, 11, hex(0xf6c828));
  for (int i = 0; i < 12; i++) {
    // 0.5236 is a twelfth of a full turn in radians, so the twelve lighter petal tips go once
    // round the rim.
    float ang = i * 0.5236f;
    a.put(16 + int(std::cos(ang) * 11), 14 + int(std::sin(ang) * 11), hex(0xffe060));
  }
  a.ellipse(16, 14, 5, 5, hex(0x6a3e1a));
  a.put(14, 12, hex(0x8a5a2a));
  a.outline(ink);
  return a;
}

Art cabbages()
{
  Art a(32, 32);
  for (auto [x, y] : {std::pair{9, 10}, {23, 10}, {9, 24}, {23, 24}}) {
    a.ellipse(x, y, 6, 5, hex(0x6ab848));
    a.ellipse(x, y - 1, 3, 2.5f, hex(0xa6dc78));
    a.line(x, y - 3, x, y + 3, hex(0x4a8a34));
  }
  a.outline(leafInk);
  return a;
}

Art wheat()
{
  Art a(32, 32);
  for (int x = 3; x < 32; x += 5) {
    int top = 4 + int(hashOf(x, 0, 17) % 4);
    // The height shrinks as top grows, so every stalk ends at y 29: a top of 4 gives 20 rows from
    // y 10, a top of 7 gives 17 rows from y 13.
    a.rect(x, top + 6, 1, 24 - top, hex(0xb89a3a));
    a.rect(x - 1, top, 3, 7, hex(0xe8c860));
    a.put(x, top - 1, hex(0xf6e08a));
  }
  a.outline(ink);
  return a;
}

Art lamp()
{
  Art a(32, 64);
  a.rect(14, 20, 4, 40, hex(0x3e3a40));
  a.rect(11, 56, 10, 4, hex(0x3e3a40));
  a.rect(9, 6, 14, 14, hex(0x3e3a40));
  // Ten pixels of glass inside a housing of fourteen leave a two-pixel frame on all sides.
  a.rect(11, 8, 10, 10, hex(0xffe48a));
  a.rect(12, 9, 3, 3, hex(0xfffae0));
  a.rect(7, 4, 18, 3, hex(0x2e2a30));
  a.outline(ink);
  return a;
}

Art bench()
{
  Art a(32, 32);
  a.rect(3, 12, 26, 5, hex(0xb88a58));
  a.rect(3, 12, 26, 1, hex(0xd4a872));
  a.rect(3, 19, 26, 4, hex(0xa07444));
  a.rect(5, 23, 3, 6, hex(0x6a4428));
  a.rect(24, 23, 3, 6, hex(0x6a4428));
  a.outline(ink);
  return a;
}

Art flowerPot()
{
  Art a(32, 32);
  a.rect(10, 18, 12, 10, hex(0xc0643c));
  a.rect(9, 16, 14, 3, hex(0xd87a4e));
  // The leaves are painted after the rim and spill over it.
  a.ellipse(16, 12, 8, 6, hex(0x4e9a36));
  // The places are fixed and lie well within the leaves, so no solid test is needed as there is in
  // bush().
  for (auto [x, y] : {std::pair{12, 10}, {19, 9}, {16, 14}}) {
    a.put(x, y, hex(0xf6d84a));
    a.put(x - 1, y, hex(0xf05a6a));
    a.put(x + 1, y, hex(0xf05a6a));
    a.put(x, y - 1, hex(0xf05a6a));
    a.put(x, y + 1, hex(0xf05a6a));
  }
  a.outline(ink);
  return a;
}

Pixel rockPixel(int x, int y)
{
  float n = tiledNoise(float(x), float(y), 32, 4, 301);
  Pixel c = n < 0.35f ? hex(0x7a6a5a) : n < 0.7f ? hex(0x8e7c68) : hex(0xa29078);
  // Dark ledges nine rows apart. Every strip of six columns has its own offset of 0 to 5, which
  // breaks the ledges into steps instead of straight lines.
  if ((y + int(hashOf(x / 6, 0, 302) % 6)) % 9 == 0) c = hex(0x5a4c40);
  if (chance(x, y, 303) < 0.03f) c = hex(0xb8a68c);
  return c;
}

// A cliff three tiles wide and two tall, optionally with a cave mouth in the middle of its foot.
Art cliff(bool caveMouth)
{
  Art a(96, 64);
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 96; x++) {
      Pixel c = rockPixel(x, y);
      // Grass fills the top six rows and hangs three rows lower on about half the columns. The
      // chance is asked with y fixed at 0, so a column gets the same answer in all three rows and
      // its blade has no holes.
      if (y < 6 || (y < 9 && chance(x, 0, 304) < 0.5f)) c = y < 2 ? hex(0x74bd48) : hex(0x4e9a36);
      if (y > 58) c = darken(c, 0.25f);
      a.put(x, y, c);
    }
  if (caveMouth)
    for (int y = 26; y < 64; y++)
      for (int x = 34; x < 62; x++) {
        // Measured from (48, 40) in units of 14, the half width of the mouth. Its columns, 34 to
        // 61, lie within the middle tile, the one marked F in the bottom row of the cave cliff.
        float dx = (x + 0.5f - 48) / 14.0f, dy = (y + 0.5f - 40) / 14.0f;
        // Straight sides from row 40 down, a half circle above.
        bool arch = y >= 40 ? std::fabs(dx) <= 1.0f : dx * dx + dy * dy <= 1.0f;
        if (!arch) continue;
        // Despite its name it grows toward the rim: 0 in the middle and 1 at the edge, so high
        // values get the lighter rock. Below row 40 the sides alone count, which keeps the middle
        // black down to the foot.
        float depth = std::max(std::fabs(dx), y < 40 ? std::sqrt(dx * dx + dy * dy) : 0.0f);
        a.put(x, y, depth > 0.85f ? hex(0x3a3038) : depth > 0.6f ? hex(0x1e1820) : hex(0x0c0a0e));
      }
  return a;
}

Art bridge(bool acrossX)
{
  Art a(32, 32);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) {
      // Swapping the axes here lets one painter serve both directions; all that follows speaks of
      // along and across.
      int along = acrossX ? x : y, across = acrossX ? y : x;
      Pixel c;
      if (across < 3 || across > 28) c = hex(0x3a78c0);              // water seen past the sides
      else if (across < 6 || across > 25) c = across == 3 || across == 28 ? ink : hex(0x9a6a3c);
      else {
        // Planks are 8 long, light at the leading edge and dark at the joint. 32 is a multiple of
        // 8, so they continue evenly from tile to tile.
        int plank = along % 8;
        c = plank == 7 ? hex(0x6a4428) : plank == 0 ? hex(0xd8a870) : hex(0xc0905a);
        if (chance(x, y, 311) < 0.04f) c = hex(0xa87a4a);
      }
      a.put(x, y, c);
    }
  return a;
}

Art steppingStones()
{
  Art a(32, 32);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) a.put(x, y, ((x + y) % 9 == 0 && chance(x, y, 321) < 0.5f) ? hex(0x8cc6f0) : hex(0x3f84c8));
  for (auto [x, y] : {std::pair{9, 9}, {23, 12}, {12, 24}}) {
    // A layer per stone lets the outline go round that stone alone; on the finished tile there
    // would be no gaps to outline, since water fills it.
    Art s(32, 32);
    s.ellipse(x, y, 6, 5, stone);
    s.shadeBall(x - 1, y - 1, 6, stoneLight, stoneDark, 4);
    s.outline(ink);
    a.paste(s, 0, 0);
  }
  return a;
}

} // namespace

// The last argument has one letter per tile, row by row from the top, and has to match the size of
// the art. The numbers fit a sheet eight tiles wide: the house at 0 takes 0 to 3, 8 to 11, 16 to
// 19 and 24 to 27. Tall or wide objects therefore use up numbers further down the list, which new
// entries must avoid.
void paintSettlement(Sheet& s)
{
  const int ts = 2;
  s.object(ts, 0, house(4, redRoof, true, 1), "house, red roof", "OOOO" "BBBB" "BBBB" "BBBB");
  s.object(ts, 4, house(3, tealRoof, false, 2), "house, teal roof", "OOO" "BBB" "BBB" "BBB");
  s.object(ts, 7, well(), "well", "B" "B");
  s.object(ts, 23, sign(), "signpost", "B");
  s.object(ts, 31, barrel(), "barrel", "B");
  s.object(ts, 32, house(5, brownRoof, true, 3), "elder's house, thatched roof", "OOOOO" "BBBBB" "BBBBB" "BBBBB");
  // 64 by 96 pixels make two columns and three rows: four crown tiles marked O over two trunk
  // tiles marked B.
  s.object(ts, 37, bigTree(), "big tree", "OO" "OO" "BB");
  s.object(ts, 39, smallTree(false), "small tree", "O" "B");
  s.object(ts, 55, smallTree(true), "apple tree", "O" "B");
  s.object(ts, 61, bush(false), "bush", "B");
  s.object(ts, 62, bush(true), "flowering bush", "B");
  s.object(ts, 64, fence(true, false), "fence, left end", "B");
  s.object(ts, 65, fence(false, false), "fence", "B");
  s.object(ts, 66, fence(false, true), "fence, right end", "B");
  s.object(ts, 67, fenceVertical(true, false), "fence, upright, top end", "B");
  s.object(ts, 68, fenceVertical(false, false), "fence, upright", "B");
  s.object(ts, 69, fenceVertical(false, true), "fence, upright, bottom end", "B");
  s.object(ts, 70, pine(), "pine", "O" "B");
  s.object(ts, 71, crate(), "crate", "B");
  s.object(ts, 72, flowers(hex(0xf05a6a), hex(0xf6d84a), 1), "red flowers", "F");
  s.object(ts, 73, flowers(hex(0xf6d84a), hex(0xe07a20), 2), "yellow flowers", "F");
  s.object(ts, 74, flowers(hex(0xf8f6f0), hex(0xf0c040), 3), "white flowers", "F");
  s.object(ts, 75, flowers(hex(0x7a9af0), hex(0xf8f6f0), 4), "blue flowers", "F");
  s.object(ts, 76, grassTuft(1), "grass tuft", "F");
  s.object(ts, 77, pebbles(), "pebbles", "F");
  s.object(ts, 79, mushrooms(), "mushrooms", "F");
  s.object(ts, 80, boulder(1), "boulder", "B");
  s.object(ts, 81, hay(), "hay bale", "B");
  s.object(ts, 82, flowerPot(), "flower pot", "B");
  s.object(ts, 83, bench(), "bench", "B");
  s.object(ts, 84, cabbages(), "cabbages", "F");
  s.object(ts, 85, wheat(), "wheat", "F");
  s.object(ts, 86, sunflower(), "sunflower", "O" "B");
  s.object(ts, 87, lamp(), "lamp post", "O" "B");
  // The single F is the lower middle tile, where the cave mouth meets the ground.
  s.object(ts, 96, cliff(true), "cliff with cave mouth", "BBB" "BFB");
  s.object(ts, 99, cliff(false), "cliff", "BBB" "BBB");
  s.object(ts, 112, bridge(true), "wooden bridge, east-west", "F");
  s.object(ts, 113, bridge(false), "wooden bridge, north-south", "F");
  s.object(ts, 114, steppingStones(), "water with stepping stones (no crossing)", "B");
}
