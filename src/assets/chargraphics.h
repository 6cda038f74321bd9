// The graphics record of every character kind.
#pragma once

void releaseCharGraphics();
