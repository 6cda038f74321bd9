// The map editor's files made from the painted sheet.
#pragma once
#include <string>

#include "paint.h"

sf::Image tilesetPreview(const Sheet& sheet, int tileset);
std::string tilesetJson(const Sheet& sheet, int tileset);
std::string catalogueText(const Sheet& sheet);
bool writeTiledFiles(const Sheet& sheet, const std::string& dir);
