// Particle effects: the fifteen fixed templates and the twelve running slots of twenty particles.
#pragma once
#include <cstdint>
#include <SFML/Graphics/Sprite.hpp>
#include "field/field.h"

struct Actor;

enum EffectTemplateId : int32_t {
  EffectSlash = 0, EffectStrongSlash = 1, EffectTackle = 2, EffectColdBarrier = 3,
  EffectScriptColdBarrier = 4, EffectHealPointAura = 5, EffectHeal = 6, EffectWind = 7,
  EffectTimeStop = 8, EffectScriptTimeStop = 9, EffectFirePillar = 10, EffectSplash = 11,
  EffectWarpAura = 12, EffectSpin = 13, EffectEnding = 14
};

enum ParticleChangeKind : int32_t {
  SetVelocity = 0, SetAcceleration = 1, RandomVelocity = 2, RandomPolarVelocity = 3, SetAlpha = 4,
  SetAlphaStep = 5, SetScaleStep = 6, SetAngleStep = 7, VelocityFromAngle = 8
};

const int32_t effectTemplateCount = 15;
const int32_t effectSlotCount = 12;
const int32_t particlesPerSlot = 20;
const int32_t maxParticleChanges = 8;
const int32_t effectNameSize = 32;   // the longest starter's name is five full-width characters

struct EffectTemplate {
  int32_t initialCount;   // emitted at once when the effect starts
  float emitRate;         // particles per second afterwards
  int32_t life;           // frames a particle lives
  int32_t totalCount;     // particles in all, the initial ones included; -1 endless
  int32_t xMin, xMax;     // emission offset ranges in pixels, ends in either order
  int32_t yMin, yMax;
  int32_t angleMin, angleMax; // initial rotation, degrees
  int32_t scaleMin, scaleMax; // initial scale, percent
  int32_t alphaMin, alphaMax;
  int32_t changeCount;    // keyed changes in use
  int32_t changeTimes[maxParticleChanges]; // particle age at which each change applies
  int32_t changeKinds[maxParticleChanges]; // ParticleChangeKind
  float changeA[maxParticleChanges];
  float changeB[maxParticleChanges];
  float changeC[maxParticleChanges];
  float changeD[maxParticleChanges];
  float changeE[maxParticleChanges];
  int32_t blend;          // 1 additive, anything else alpha blending
  uint8_t mapRelative;    // 1 map pixels drawn through the camera, 0 screen pixels
  uint8_t colour[4];      // tint red, green, blue; each particle's alpha replaces the fourth
  sf::Sprite* sprite;     // sprite-bank picture of every particle
};

struct Particle {
  uint8_t active;
  float x, y;             // pixels, map or screen space by the template
  float vx, vy;           // pixels per frame
  float ax, ay;           // pixels per frame per frame
  int32_t age;            // frames lived
  int32_t nextChange;     // the template's next keyed change
  int32_t alpha;          // never below 0; its low byte is drawn
  int32_t alphaStep;
  float scale;            // 1.0 the picture's size, never below 0
  float scaleStep;
  float angle;            // degrees, kept in [0, 360)
  float angleStep;
};

struct EffectSlot {
  uint8_t active;
  uint8_t endless;        // no total; clearing it stops the emission
  int32_t x, y;           // emission point in pixels when there is no owner
  int32_t emitAccumulator; // hundredths of a particle
  int32_t emittedCount;   // counted only while not endless
  int32_t particleCursor; // ring index written last
  char name[effectNameSize]; // the starter's name for it, empty when the slot ends
  Particle particles[particlesPerSlot];
  EffectTemplate* effectTemplate;
  Actor* owner;           // emission point follows this actor's position when set
};

extern EffectTemplate effectTemplates[effectTemplateCount]; // by EffectTemplateId, fixed after loading
extern EffectSlot effectSlots[effectSlotCount];             // the running effects

void resetEffectTemplate(EffectTemplate& t);
void emitParticles(EffectSlot& slot, int32_t count);
bool isEffectSlot(int32_t slot);   // a kept index that names one of the twelve slots
