// Reading built scripts back in the content tests.
#pragma once
#include <string>
#include <vector>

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
