// Reading built scripts back in the content tests.
#pragma once
#include "events/events.h"
#include "events/scriptline.h"
#include "support/harness.h"

#include <string>
#include <vector>

// Runs the running event to its end, confirming every message; the number of messages confirmed.
inline int runEventConfirming(int limit)
{
  int confirmed = 0;
  for (int i = 0; i < limit && currentEventLabel != -1; i++) {
    if (mainScript.commandKind == LineMessage && mainScript.messagePhase == MessageWaitConfirm) {
      tapKeys({sf::Keyboard::Enter});
      confirmed++;
    } else {
      runFrames(1);
    }
  }
  return confirmed;
}

// The fields of a script line, split at every separator.
inline std::vector<std::string> splitFields(const std::string& line, const std::string& separator)
{
  std::vector<std::string> fields;
  size_t from = 0;
  for (size_t at; (at = line.find(separator, from)) != std::string::npos; from = at + separator.size())
    fields.push_back(line.substr(from, at - from));
  fields.push_back(line.substr(from));
  return fields;
}
