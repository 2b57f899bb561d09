// Starting the real game binary from a test: one argument vector, stdout into a pipe the
// test reads, stderr wherever the test wants it.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace reliability {

/// Runs `args` (args[0] the program) in a child with stdout on `out`, and stderr on `out`
/// too when `errFile` is empty, else in that file; `readEnd` (the test's end of the pipe) is
/// closed in the child. Returns the child's pid (-1 on failure).
inline pid_t Spawn(std::vector<std::string> args, int out, int readEnd, const std::string& errFile = "") {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  dup2(out, STDOUT_FILENO);
  const int err = errFile.empty() ? out : open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (err >= 0) dup2(err, STDERR_FILENO);
  close(readEnd);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

}  // namespace reliability
