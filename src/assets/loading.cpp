#include "assets/assets.h"
#include "shell/shell.h"

#include <cstdio>

sf::Sprite spriteBank[spriteBankSize];
int32_t loadingStep = 0;

namespace {
bool failed = false;
}

void runLoadingStep() {}

void reportLoadingFailure(const std::string& message)
{
  std::fprintf(stderr, "%s\n", message.c_str());
  failed = true;
}

bool loadingFailed() { return failed; }
void releaseTextures() {}
void releaseLoadedTargets() {}
