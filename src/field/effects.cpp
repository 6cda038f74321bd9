/*
 * Runs the particle effects of the field from constant tables. defineEffectTemplates must come
 * first: it fills effectTemplates, and until then they have no sprite or particle counts.
 * spawnEffect builds a slot from a template and copies it into a free place in effectSlots;
 * updateEffects then emits and moves particles and frees the slot when none is left, while
 * drawEffects draws what is active. Slots point to their template instead of copying it, so
 * changing a template also changes effects already running.
 */
#include "field/effects.h"
#include "field/actors.h"
#include "field/draw.h"
#include "assets/assets.h"
#include "shell/shell.h"
#include "common/helpers.h"

#include <cmath>
#include <cstring>
#include <SFML/Graphics/RenderStates.hpp>

EffectTemplate effectTemplates[effectTemplateCount] = {};
// A fixed pool. An index returned by spawnEffect may belong to another effect once its slot has
// been freed, which is why the stop and remove functions can check a name as well.
EffectSlot effectSlots[effectSlotCount] = {};
int32_t timeStopEffectSlot = 0;

namespace {

// Units differ by column: emitRate is particles per 60 updates, life is in updates, positions are
// pixels, angles degrees and scales hundredths. A totalCount of -1 means emission goes on until
// stopped.
struct TemplateRow {
  int32_t id;
  SpriteRole sprite;
  int32_t initialCount;
  float emitRate;
  int32_t life, totalCount;
  int32_t xMin, xMax, yMin, yMax, angleMin, angleMax, scaleMin, scaleMax, alphaMin, alphaMax;
  int32_t blend;
  uint8_t mapRelative;
  uint8_t red, green, blue;
};

// The screen-space twins (4, 9) are copies of 3 and 8 with the differences written in.
const TemplateRow templateRows[] = {
//  id                       sprite                init rate life tot   x          y          angle      scale     alpha     bl map colour
  {EffectSlash,             SpritePartAttack,     5, 30, 20, 10,  10, 22,   -1, 11,    0, 0,   20, 30,  255, 255,  0, 1, 255, 255, 255},
  {EffectStrongSlash,       SpritePartAttack,     5, 30, 20, 16,  10, 22,   -1, 11,    0, 0,   30, 40,  255, 255,  0, 1, 255, 255, 200},
  {EffectTackle,            SpritePartAttack,     3, 40, 13, -1,  10, 22,   15, 27,    0, 0,   30, 40,  255, 255,  0, 1, 255, 255, 255},
  {EffectColdBarrier,       SpritePartIce,        6,  8, 50, -1,  -4, 36,   15, 27,    0, 0,   30, 40,  200, 200,  0, 1, 255, 255, 255},
  {EffectScriptColdBarrier, SpritePartIce,        6,  8, 50, -1, -40, 40,   12, 12,    0, 0,   60, 70,  200, 200,  0, 0, 255, 255, 255},
  {EffectHealPointAura,     SpritePartHeal,       3, 12, 90, -1, -30, 30,  -20, 20,    0, 0,   30, 40,  255, 255,  0, 1, 255, 255, 255},
  {EffectHeal,              SpritePartHeal,       6, 16, 40, 20,  -4, 36,    1, 31,    0, 0,   30, 40,  255, 255,  0, 1, 255, 255, 255},
  {EffectWind,              SpritePartWind,       2, 16, 40,  5,  46, 56,    6, 26,  160, 180, 50, 60,  200, 200,  0, 1, 255, 255, 255},
  {EffectTimeStop,          SpritePartTime,       1,  0, 180, 1,  16, 16,   16, 16,    0, 0,   40, 40,  255, 255,  0, 1, 255, 255, 255},
  {EffectScriptTimeStop,    SpritePartTime,       1,  0, 180, 1,   0, 0,     0, 0,     0, 0,   40, 40,  255, 255,  0, 0, 255, 255, 255},
  {EffectFirePillar,        SpritePartFlame,      1, 16, 40,  6,   0, 32,   32, 42,    0, 0,   50, 60,  255, 255,  1, 1, 255, 96, 0},
  {EffectSplash,            SpritePartBallHit,    5,  0, 20,  5,  10, 22,   -1, 11,    0, 0,   20, 30,  255, 255,  0, 1, 255, 255, 255},
  {EffectWarpAura,          SpritePartWarp,       5, 10, 40, -1,   0, 32,   -7, 17,    0, 0,   20, 30,  255, 255,  0, 1, 255, 255, 255},
  {EffectSpin,              SpritePartWiseAttack, 1,  0, 35,  1,  16, 16,   16, 16,    0, 0,   40, 40,  120, 120,  0, 1, 255, 255, 255},
  {EffectEnding,            SpritePartSpirit,     1,  2, 90, -1, -280, 280, -200, 200, -30, 30, 40, 50,   0, 0,    0, 0, 255, 255, 255},
};

// Ages must not fall within one template's rows, because a particle looks only at its next change
// and an earlier age behind a later one would be applied late.
struct ChangeRow {
  int32_t id;
  int32_t age;
  ParticleChangeKind kind;
  // Their use depends on kind: a and b are x and y for velocity or acceleration, a to c is the
  // degree range of RandomPolarVelocity, and e is the single value for speed, alpha, scale or
  // angle steps.
  float a, b, c, d, e;
};

// In the order each template applies them; a template's changes are consecutive rows.
const ChangeRow changeRows[] = {
  {EffectSlash,             0,   RandomPolarVelocity, 0, 0, 360, 0, 1.0f},
  {EffectStrongSlash,       0,   RandomPolarVelocity, 0, 0, 360, 0, 1.0f},
  {EffectColdBarrier,       0,   SetVelocity,         0, -0.5f, 0, 0, 0},
  {EffectColdBarrier,       25,  SetAlphaStep,        0, 0, 0, 0, -7},
  {EffectScriptColdBarrier, 0,   SetVelocity,         0, -1.0f, 0, 0, 0},
  {EffectScriptColdBarrier, 25,  SetAlphaStep,        0, 0, 0, 0, -7},
  {EffectHealPointAura,     0,   SetVelocity,         0.25f, -1.0f, 0, 0, 0},
  {EffectHealPointAura,     20,  SetAcceleration,     -0.06f, 0, 0, 0, 0},
  {EffectHealPointAura,     30,  SetScaleStep,        0, 0, 0, 0, -0.0125f},
  {EffectHealPointAura,     40,  SetAcceleration,     0.08f, 0, 0, 0, 0},
  {EffectHeal,              0,   SetVelocity,         0, -1.0f, 0, 0, 0},
  {EffectHeal,              20,  SetScaleStep,        0, 0, 0, 0, -0.05f},
  {EffectWind,              0,   VelocityFromAngle,   0, 0, 0, 0, 1.2f},
  {EffectWind,              30,  SetScaleStep,        0, 0, 0, 0, -0.2f},
  {EffectTimeStop,          0,   SetAngleStep,        0, 0, 0, 0, 5},
  {EffectTimeStop,          1,   SetScaleStep,        0, 0, 0, 0, 0.004f},
  {EffectTimeStop,          140, SetScaleStep,        0, 0, 0, 0, -0.025f},
  {EffectScriptTimeStop,    0,   SetAngleStep,        0, 0, 0, 0, 5},
  {EffectScriptTimeStop,    1,   SetScaleStep,        0, 0, 0, 0, 0.004f},
  {EffectScriptTimeStop,    140, SetScaleStep,        0, 0, 0, 0, -0.025f},
  {EffectFirePillar,        0,   SetVelocity,         0.05f, 0, 0, 0, 0},
  {EffectFirePillar,        15,  SetVelocity,         -0.05f, 0, 0, 0, 0},
  {EffectFirePillar,        20,  SetAlphaStep,        0, 0, 0, 0, -12},
  {EffectFirePillar,        30,  SetVelocity,         0.05f, 0, 0, 0, 0},
  {EffectSplash,            0,   VelocityFromAngle,   0, 0, 0, 0, 1.4f},
  {EffectWarpAura,          0,   SetVelocity,         0, -1.0f, 0, 0, 0},
  {EffectSpin,              0,   SetAngleStep,        0, 0, 0, 0, 7},
  {EffectSpin,              1,   SetScaleStep,        0, 0, 0, 0, 0.004f},
  {EffectSpin,              25,  SetAlphaStep,        0, 0, 0, 0, -12},
  {EffectEnding,            0,   SetAlphaStep,        0, 0, 0, 0, 2},
  {EffectEnding,            45,  SetAlphaStep,        0, 0, 0, 0, -2},
};

// Set on the shared sprites once, so each template using a picture gets the same origin.
struct OriginRow {
  SpriteRole sprite;
  float x, y;
};

// Particles are placed, scaled and turned about these points of their pictures.
const OriginRow particleOrigins[] = {
  {SpritePartAttack, 20, 20}, {SpritePartIce, 20, 20}, {SpritePartHeal, 20, 20},
  {SpritePartWind, 30, 20}, {SpritePartTime, 160, 160}, {SpritePartFlame, 48, 96},
  {SpritePartBallHit, 20, 25}, {SpritePartWarp, 15, 50}, {SpritePartWiseAttack, 80, 80},
  {SpritePartSpirit, 80, 80},
};

// Built here and copied in whole only once a free slot is found.
EffectSlot newSlot;

void applyTemplateRow(EffectTemplate& t, const TemplateRow& row)
{
  t.initialCount = row.initialCount;
  t.emitRate = row.emitRate;
  t.life = row.life;
  t.totalCount = row.totalCount;
  t.xMin = row.xMin; t.xMax = row.xMax;
  t.yMin = row.yMin; t.yMax = row.yMax;
  t.angleMin = row.angleMin; t.angleMax = row.angleMax;
  t.scaleMin = row.scaleMin; t.scaleMax = row.scaleMax;
  t.alphaMin = row.alphaMin; t.alphaMax = row.alphaMax;
  t.blend = row.blend;
  t.mapRelative = row.mapRelative;
  t.colour[0] = row.red; t.colour[1] = row.green; t.colour[2] = row.blue; t.colour[3] = 255;
  // Several templates share one sprite, for example the slash and the tackle. That works because
  // drawParticle sets position, scale, rotation and colour before each draw.
  t.sprite = &spriteBank[row.sprite];
}

// Appends at changeCount, so the order of the rows is the order of application. Rows beyond
// maxParticleChanges are dropped.
void addTemplateChange(EffectTemplate& t, const ChangeRow& row)
{
  int32_t k = t.changeCount;
  if (k >= maxParticleChanges) return;
  t.changeTimes[k] = row.age;
  t.changeKinds[k] = row.kind;
  t.changeA[k] = row.a;
  t.changeB[k] = row.b;
  t.changeC[k] = row.c;
  t.changeD[k] = row.d;
  t.changeE[k] = row.e;
  t.changeCount = k + 1;
}

void applyParticleChange(Particle& p, const EffectTemplate& t, int32_t k)
{
  float a = t.changeA[k], b = t.changeB[k], c = t.changeC[k], d = t.changeD[k], e = t.changeE[k];
  switch (t.changeKinds[k]) {
  case SetVelocity:
    p.vx = a;
    p.vy = b;
    break;
  case SetAcceleration:
    p.ax = a;
    p.ay = b;
    break;
  case RandomVelocity:
    // The bounds are cut to whole numbers, so fractional limits have no effect for this kind.
    p.vx = static_cast<float>(randomBetween(static_cast<int32_t>(c), static_cast<int32_t>(a)));
    p.vy = static_cast<float>(randomBetween(static_cast<int32_t>(d), static_cast<int32_t>(b)));
    break;
  case RandomPolarVelocity: {
    int32_t deg = randomBetween(static_cast<int32_t>(a), static_cast<int32_t>(c));
    if (deg < 0) deg += 360;
    if (deg > 360) deg -= 360;
    float r = static_cast<float>(deg) * 3.1415f / 180.0f;
    p.vx = std::cos(r) * e;
    p.vy = -std::sin(r) * e;   // 90 degrees points up the screen
    break;
  }
  case SetAlpha:
    p.alpha = static_cast<int32_t>(e);
    break;
  case SetAlphaStep:
    p.alphaStep = static_cast<int32_t>(e);
    break;
  case SetScaleStep:
    p.scaleStep = e;
    break;
  case SetAngleStep:
    p.angleStep = e;
    break;
  case VelocityFromAngle: {
    // Needs the angle the particle was emitted with, hence its use at age 0. Wind at 170 degrees
    // and speed 1.2 gives vx of about -1.18 and vy of about 0.21: left and slightly down.
    float r = degreesToRadians(static_cast<int32_t>(p.angle));
    p.vx = std::cos(r) * e;
    p.vy = std::sin(r) * e;    // along the drawn rotation, screen y downwards
    break;
  }
  default:
    break;
  }
}

void updateParticle(Particle& p, const EffectTemplate& t)
{
  // An expired particle still takes this frame's steps; nothing shows them any more.
  if (p.age >= t.life) p.active = 0;
  // At most one change is applied per update, so two changes with the same age would fall on
  // successive updates. Those at age 0 take effect before the first movement.
  if (p.nextChange < t.changeCount && p.nextChange >= 0 && p.age >= t.changeTimes[p.nextChange]) {
    applyParticleChange(p, t, p.nextChange);
    p.nextChange += 1;
  }
  // Acceleration enters the velocity before the velocity moves the particle, so a new acceleration
  // already shows in the same update.
  p.vx += p.ax;
  p.vy += p.ay;
  p.x += p.vx;
  p.y += p.vy;
  p.scale += p.scaleStep;
  // A negative scale would mirror the picture. Wind starting at 0.5 shrinks to 0.3, then 0.1, and
  // is then held at 0.
  if (p.scale < 0) p.scale = 0;
  p.angle += p.angleStep;
  // One turn is corrected per update, which is enough for steps smaller than 360 degrees.
  if (p.angle < 0) p.angle += 360;
  if (p.angle >= 360) p.angle -= 360;
  // The ending particles start at 0 and gain 2 for 45 updates, reaching 90, then lose 2 for 45
  // more and are back at 0 just as their life of 90 runs out.
  p.alpha += p.alphaStep;
  if (p.alpha < 0) p.alpha = 0;
  p.age += 1;
}

// Hundredths of a particle the slot gains each frame, in the single precision of the rate.
int32_t emitStep(const EffectTemplate& t)
{
  // The rate is divided by -60 and the sign turned back, and the cast drops the fraction: rate 30
  // gives 50, rate 8 gives 13 instead of 13.33.
  return -static_cast<int32_t>(t.emitRate / -60.0f * 100.0f);
}

void updateSlot(EffectSlot& slot)
{
  EffectTemplate& t = *slot.effectTemplate;
  // The remainder carries over between updates. At 50 a step, one particle comes out every second
  // update.
  slot.emitAccumulator += emitStep(t);
  if (slot.emitAccumulator >= 100) {
    // Emission comes before the loop, so a particle born now keeps the slot alive and already
    // takes its first step.
    emitParticles(slot, slot.emitAccumulator / 100);
    slot.emitAccumulator %= 100;
  }
  bool alive = false;
  for (Particle& p : slot.particles) {
    if (!p.active) continue;
    alive = true;
    updateParticle(p, t);
  }
  // Particles are counted before their update, so the slot is freed one update after its last
  // particle expires. Clearing the name keeps an old index from matching it.
  if (!alive) {
    slot.active = 0;
    slot.name[0] = '\0';
  }
}

void drawParticle(const Particle& p, const EffectTemplate& t)
{
  sf::Sprite& sprite = *t.sprite;
  float x = p.x, y = p.y;
  // Map pixels become screen pixels here. drawField sets cameraOffset, so effects drawn before it
  // in a frame would lag one frame behind the map.
  if (t.mapRelative) {
    x += cameraOffset.x;
    y += cameraOffset.y;
  }
  sprite.setPosition(x, y);
  sprite.setScale(p.scale, p.scale);
  sprite.setRotation(p.angle);
  sprite.setColor(sf::Color(t.colour[0], t.colour[1], t.colour[2], static_cast<sf::Uint8>(p.alpha & 0xFF)));
  // Additive blending brightens what lies beneath; other blend values use the normal alpha
  // blending of SFML.
  if (t.blend == 1) currentTarget->draw(sprite, sf::RenderStates(sf::BlendAdd));
  else currentTarget->draw(sprite);
}

} // namespace

bool isEffectSlot(int32_t slot)
{
  return slot >= 0 && slot < effectSlotCount;
}

// Leaves the sprite pointer alone. Resetting changeCount matters most: without it, defining the
// templates again would append every change a second time.
void resetEffectTemplate(EffectTemplate& t)
{
  t.initialCount = 1;
  t.emitRate = 0;
  t.life = 30;
  t.totalCount = -1;
  t.xMin = t.xMax = 0;
  t.yMin = t.yMax = 0;
  t.angleMin = t.angleMax = 0;
  t.scaleMin = t.scaleMax = 100;
  t.alphaMin = t.alphaMax = 255;
  t.changeCount = 0;
  t.blend = 0;
  t.mapRelative = 0;
  t.colour[0] = t.colour[1] = t.colour[2] = t.colour[3] = 255;
}

void defineEffectTemplates()
{
  for (const TemplateRow& row : templateRows) {
    EffectTemplate& t = effectTemplates[row.id];
    resetEffectTemplate(t);
    applyTemplateRow(t, row);
  }
  // Must follow the loop above, whose reset would empty the change lists.
  for (const ChangeRow& row : changeRows) addTemplateChange(effectTemplates[row.id], row);
  for (const OriginRow& o : particleOrigins) spriteBank[o.sprite].setOrigin(o.x, o.y);
}

void emitParticles(EffectSlot& slot, int32_t count)
{
  const EffectTemplate& t = *slot.effectTemplate;
  // Also what halts a stopped endless slot: its emittedCount is still 0 and its totalCount -1, so
  // the test holds at once.
  if (!slot.endless && slot.emittedCount >= t.totalCount) return;
  for (int32_t n = 0; n < count; n++) {
    // The particles form a ring. When more are emitted than particlesPerSlot can hold, the oldest
    // is overwritten even if it is still alive.
    slot.particleCursor = (slot.particleCursor + 1) % particlesPerSlot;
    Particle& p = slot.particles[slot.particleCursor];
    p = Particle{};
    p.active = 1;
    int32_t baseX = slot.x, baseY = slot.y;
    // The owner replaces the slot's own x and y and is read at each emission, so new particles
    // follow a moving actor while older ones stay on their course. An owner at x 10.5 gives 336,
    // and a splash then starts between 346 and 358. The actor must outlive the slot.
    if (slot.owner) {
      baseX = static_cast<int32_t>(slot.owner->x * 32);
      baseY = static_cast<int32_t>(slot.owner->y * 32);
    }
    p.x = static_cast<float>(randomBetween(t.xMin + baseX, t.xMax + baseX));
    p.y = static_cast<float>(randomBetween(t.yMin + baseY, t.yMax + baseY));
    int32_t angle = randomBetween(t.angleMin, t.angleMax);
    // Ranges may reach below zero, as the ending's -30 to 30 does; -30 becomes 330.
    if (angle < 0) angle += 360;
    p.angle = static_cast<float>(angle);
    p.scale = static_cast<float>(randomBetween(t.scaleMin, t.scaleMax)) / 100.0f;
    p.alpha = randomBetween(t.alphaMin, t.alphaMax);
    // Endless slots are not counted. For the others the break ends a batch early once the quota is
    // reached.
    if (!slot.endless) {
      slot.emittedCount += 1;
      if (slot.emittedCount >= t.totalCount) break;
    }
  }
}

// Returns the slot index, or -1 for an unknown template or a full pool. Without an owner, x and y
// are the base position in pixels, on the map or the screen as the template says.
int32_t spawnEffect(int32_t templateId, int32_t x, int32_t y, Actor* owner)
{
  if (templateId < 0 || templateId >= effectTemplateCount) return -1;
  EffectTemplate& t = effectTemplates[templateId];
  newSlot = EffectSlot{};
  newSlot.active = 1;
  newSlot.endless = t.totalCount == -1;
  newSlot.x = x;
  newSlot.y = y;
  newSlot.effectTemplate = &t;
  newSlot.owner = owner;
  // The initial particles are drawn even when no slot turns out to be free.
  emitParticles(newSlot, t.initialCount);
  for (int32_t i = 0; i < effectSlotCount; i++) {
    if (effectSlots[i].active) continue;
    // Replaces the whole slot, so no particles, name or counters of its last effect remain. A new
    // slot has an empty name until nameEffectSlot is called.
    effectSlots[i] = newSlot;
    return i;
  }
  return -1;
}

void nameEffectSlot(int32_t slot, const char* name)
{
  if (!isEffectSlot(slot)) return;
  // strncpy adds no terminator when the name fills the space, hence the next line. A name cut
  // short here would no longer equal the full one in the comparisons below.
  std::strncpy(effectSlots[slot].name, name, effectNameSize - 1);
  effectSlots[slot].name[effectNameSize - 1] = '\0';
}

// Lets the effect run out: nothing new is emitted, but living particles finish and updateSlot then
// frees the slot. The name check protects another effect that has taken over the index.
void stopEffectEmission(int32_t slot, const char* name)
{
  if (!isEffectSlot(slot)) return;
  if (std::strcmp(effectSlots[slot].name, name) == 0) effectSlots[slot].endless = 0;
}

// Unlike stopping the emission, this makes the particles vanish at once. The result tells whether
// the slot still carried that name.
bool removeEffectSlotNamed(int32_t slot, const char* name)
{
  if (!isEffectSlot(slot)) return false;
  if (std::strcmp(effectSlots[slot].name, name) != 0) return false;
  effectSlots[slot].name[0] = 0;
  effectSlots[slot].active = 0;
  return true;
}

void removeEffectSlot(int32_t slot)
{
  if (!isEffectSlot(slot)) return;
  // The name and particles stay in the slot until spawnEffect overwrites it, but neither updating
  // nor drawing looks at them.
  effectSlots[slot].active = 0;
}

void clearEffectSlots()
{
  for (EffectSlot& slot : effectSlots) slot.active = 0;
}

void updateEffects()
{
  // Out of focus the effects freeze where they are; the drawing goes on.
  if (!windowFocused) return;
  for (EffectSlot& slot : effectSlots)
    if (slot.active && slot.effectTemplate) updateSlot(slot);
}

void drawEffects()
{
  for (const EffectSlot& slot : effectSlots) {
    // A template that has not been defined has a null sprite, so its slot is passed over. Higher
    // slots are drawn later and lie on top.
    if (!slot.active || !slot.effectTemplate || !slot.effectTemplate->sprite) continue;
    for (const Particle& p : slot.particles)
      if (p.active) drawParticle(p, *slot.effectTemplate);
  }
}
