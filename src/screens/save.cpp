#include "screens/save.h"

SaveBlock saveBlock = {};
SaveBlock lastSaveCopy = {};
int32_t currentSaveFile = 0;

void startNewGame() {}
void resetEventState() {}
void storeResumePoint() {}
bool writeSaveSlot(int32_t, const SaveBlock&) { return false; }
std::string saveFileName(int32_t fileIndex) { return "Save/file" + std::to_string(fileIndex + 1) + ".sav"; }
