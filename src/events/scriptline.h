// Reading the fields of a script line the way its scan pattern reads them.
#pragma once
#include <cstdint>
#include <string>

const int32_t scanFieldLimit = 6;     // the most fields any line form has

// The fields of one line. A field the line leaves out stays empty or 0, so a command that
// reads it sees a harmless value; count says how many were read.
struct ScannedLine {
  std::string text[scanFieldLimit];
  int32_t number[scanFieldLimit] = {};
  float real[scanFieldLimit] = {};
  int32_t count = 0;
};

// The line must begin with the keyword; then each field is introduced by the separator (with
// blanks around it) and typed by types: 's' a blank-free word, 'd' an integer, 'f' a real.
// A separator of 0 reads the first field right after the keyword ("*%s"). Reading stops at the
// first field that does not match, as a formatted scan would.
ScannedLine scanLine(const std::string& line, const char* keyword, char separator, const char* types);
std::string scanLabelName(const std::string& line); // the first word after "*"
