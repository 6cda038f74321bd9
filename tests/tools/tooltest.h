// Running the data-set tools from a test and looking at what they wrote.
#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

struct ToolRun {
  int status;                 // the exit status, -1 when the tool did not run
  std::string output;         // stdout and stderr together
};

inline std::string shellQuoted(const std::string& s) { return "'" + s + "'"; }

inline ToolRun runTool(const std::string& command)
{
  ToolRun run{-1, std::string()};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

inline std::vector<unsigned char> readBytes(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeText(const std::filesystem::path& path, const std::string& text)
{
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::string fixture(const std::string& name) { return std::string(YK_FIXTURES) + "/tools/" + name; }
