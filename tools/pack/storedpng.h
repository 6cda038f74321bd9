// PNG re-encoding without compression.
#pragma once
#include <vector>

// The same pixels as the PNG in `png`, written as RGBA with no filter and stored (uncompressed)
// deflate blocks. The media library decodes such a file several times faster than a compressed
// one, which keeps every frame of the loading screen within its 60 fps budget. Empty when `png`
// does not decode.
std::vector<char> storedPng(const std::vector<char>& png);
