// The ending sequence.
#pragma once

void startEnding();
void updateEnding();
