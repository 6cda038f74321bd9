// One disabled case of this test binary run in a process of its own: for what only a fresh
// process shows (an environment the audio library reads once, a fault that ends the process).
#pragma once
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct ChildRun {
  int status;                 // as waitpid gives it; -1 when the child could not start
  std::string err;            // what it wrote on stderr (its stdout is dropped)
};

// Runs the case named by filter with the given "NAME=value ..." environment added.
inline ChildRun runCaseAlone(const std::string& environment, const std::string& filter)
{
  ChildRun run{-1, std::string()};
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return run;
  self[n] = 0;
  std::string command = "exec env " + environment + " '" + self + "' --gtest_filter=" + filter +
                        " --gtest_also_run_disabled_tests 2>&1 >/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.err.append(buffer, got);
  run.status = pclose(pipe);
  return run;
}
