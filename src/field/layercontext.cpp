// The GL context the map's layer pictures are drawn in.
//
// The software renderer keeps each batch of drawing it has finished, with the picture it drew
// into, until it takes that batch slot up again; it looks for a free slot from the first, so a
// slot taken while the others were busy may keep its batch for good. While any batch of any
// context still names a picture as drawn into, every draw that samples the picture makes the
// renderer finish the whole screen drawn so far and wait for it: three times a field frame.
// So the layer pictures are drawn in a context of their own that never holds more than one
// batch: its batch is finished before it turns to another picture, and the last batch of every
// stretch of drawing goes into a one-pixel park that nothing samples. Measured side by side
// (yk_fieldbench against yk_fieldbench --window-context), the field frame takes about a fifth
// less processor time in Town and a tenth less in the last boss fight than with the pictures
// drawn in the window's context.
//
// Two contexts see each other's drawing only as far as GL promises it: what the window's context
// has read from a picture is waited for (a fence) before the layer context draws over it; the
// layer context's drawing is finished before the window's context goes on, and each picture it
// changed is bound again in the window's context, so that the new contents are the ones sampled.
// When the context cannot be made or made current, the pictures are drawn in the window's own
// context, which gives the same pixels.
#include "field/map.h"
#include "shell/shell.h"

#include <SFML/Graphics.hpp>
#define GL_GLEXT_PROTOTYPES
#include <SFML/OpenGL.hpp>
#include <GL/glext.h>

#include <cstdio>

bool layerContextWanted = true;

namespace {

sf::Context* layerContext = nullptr;           // made with the window; null before, after and without one
sf::RenderTexture* layerContextPark = nullptr; // one pixel that each stretch's last batch goes into
int32_t layerDrawingDepth = 0;
int32_t layerSlotDrawn = -1;     // the picture this stretch of drawing last drew into; -1 none
uint32_t layerSlotsChanged = 0;  // bit (slot - MapUpper) for each picture this stretch drew into
GLsync layerParkDone = nullptr;  // passed once the last park batch is through

void finishLayerBatch()
{
  glFinish();
}

// After a failure: the pictures are drawn in the window's context from now on.
void dropLayerContext(const char* why)
{
  std::fprintf(stderr, "%s; the map layers are drawn in the window's context\n", why);
  layerContextWanted = false;
  delete layerContextPark;
  layerContextPark = nullptr;
  delete layerContext;
  layerContext = nullptr;
  layerParkDone = nullptr;
  layerSlotDrawn = -1;
  layerSlotsChanged = 0;
  if (gameWindow && !gameWindow->setActive(true)) std::fprintf(stderr, "cannot make the window's context current\n");
}

bool returnToWindowContext()
{
  bool back = gameWindow ? gameWindow->setActive(true) : layerContext->setActive(false);
  if (!back) std::fprintf(stderr, "cannot leave the map layers' context\n");
  return back;
}

// What the layer context changed is complete (the finish); binding each changed picture again
// in the window's context makes sure it samples the new contents, not a copy of the old.
void rebindChangedPictures()
{
  if (!gameWindow || layerSlotsChanged == 0) return;
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  for (int32_t slot = MapUpper; slot <= FrozenTiles; slot++)
    if ((layerSlotsChanged >> (slot - MapUpper)) & 1u)
      if (sf::RenderTexture* picture = renderTargets[slot])
        glBindTexture(GL_TEXTURE_2D, picture->getTexture().getNativeHandle());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  layerSlotsChanged = 0;
}

// The park's batch is handed over with a fence: it is through long before the next stretch of
// drawing, which makes sure of it before it takes the one batch again.
void parkLayerContext()
{
  finishLayerBatch();
  layerContextPark->clear(sf::Color(0, 0, 0, 0));
  layerParkDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  layerSlotDrawn = -1;
}

void awaitLayerPark()
{
  if (!layerParkDone) return;
  glClientWaitSync(layerParkDone, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000);
  glDeleteSync(layerParkDone);
  layerParkDone = nullptr;
}

// The renderer builds its code for each kind of draw the first time it meets it in a context:
// the kinds the pictures are drawn with (clears, pieces of an RGBA sheet) are met in the park,
// which nothing samples.
void warmUpLayerContext()
{
  sf::RectangleShape clear(sf::Vector2f(1, 1));
  clear.setFillColor(sf::Color(255, 254, 255, 0));
  layerContextPark->draw(clear, sf::RenderStates(sf::BlendNone));
  sf::Image white;
  white.create(2, 2, sf::Color(255, 255, 255, 255));
  sf::Texture sheet;
  if (!sheet.loadFromImage(white)) return;
  sf::Vertex piece[4] = {sf::Vertex({0, 0}, {0, 0}), sf::Vertex({0, 1}, {0, 1}), sf::Vertex({1, 1}, {1, 1}),
                         sf::Vertex({1, 0}, {1, 0})};
  sf::RenderStates states;
  states.texture = &sheet;
  layerContextPark->draw(piece, 4, sf::Quads, states);
}

// The hand-overs between the two contexts need fences: core from OpenGL 3.2, an extension before.
bool syncObjectsAvailable()
{
  const sf::ContextSettings settings = layerContext->getSettings();
  bool core = settings.majorVersion > 3 || (settings.majorVersion == 3 && settings.minorVersion >= 2);
  return core || sf::Context::isExtensionAvailable("GL_ARB_sync");
}

} // namespace

void makeLayerContext()
{
  if (layerContext || !layerContextWanted) return;
  layerContext = new sf::Context;
  if (!layerContext->setActive(true)) {
    dropLayerContext("cannot make the map layers' context current");
    return;
  }
  if (!syncObjectsAvailable()) {
    dropLayerContext("the OpenGL driver has no sync objects for the map layers' context");
    return;
  }
  layerContextPark = new sf::RenderTexture;
  if (!layerContextPark->create(1, 1, sf::ContextSettings())) {
    dropLayerContext("cannot make the map layers' park");
    return;
  }
  warmUpLayerContext();
  parkLayerContext();
  if (!returnToWindowContext()) dropLayerContext("cannot go back from the map layers' context");
}

void selectLayerContext(int32_t slot)
{
  if (!layerContext) makeLayerContext();
  if (!layerContext) return;
  if (layerSlotDrawn == slot) return;
  if (layerSlotDrawn >= 0) {
    finishLayerBatch();
  } else {
    // The field frames drawn so far may still be reading the pictures: the layer context waits
    // for them before it draws over any.
    GLsync windowReads = nullptr;
    if (sf::Context::getActiveContextId() != 0) {
      windowReads = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
      glFlush();
    }
    if (!layerContext->setActive(true)) {
      if (windowReads) glDeleteSync(windowReads);
      dropLayerContext("cannot make the map layers' context current");
      return;
    }
    if (windowReads) {
      glWaitSync(windowReads, 0, GL_TIMEOUT_IGNORED);
      glDeleteSync(windowReads);
    }
    awaitLayerPark();
  }
  layerSlotDrawn = slot;
  layerSlotsChanged |= 1u << (slot - MapUpper);
}

LayerDrawing::LayerDrawing()
{
  layerDrawingDepth++;
}

LayerDrawing::~LayerDrawing()
{
  if (layerDrawingDepth <= 0 || --layerDrawingDepth > 0) return;
  if (!layerContext || layerSlotDrawn < 0) return;
  parkLayerContext();
  if (!returnToWindowContext()) {
    dropLayerContext("cannot go back from the map layers' context");
    return;
  }
  rebindChangedPictures();
}

void releaseLayerContext()
{
  if (layerContext) {
    // The context lets go of the park's framebuffer and fence while it is current.
    if (layerContext->setActive(true)) awaitLayerPark();
    delete layerContextPark;
    layerContextPark = nullptr;
    delete layerContext;
    layerContext = nullptr;
    layerParkDone = nullptr;
    if (gameWindow) gameWindow->setActive(true);
  }
  layerSlotDrawn = -1;
  layerSlotsChanged = 0;
  layerDrawingDepth = 0;
}
