// Runs outside programs as child processes.
//
// A program is always started from an argument list (program first), never
// through a shell, so file names with blanks or shell characters stay one
// argument each. Standard output and standard error come back merged
// through one pipe, chunk by chunk as the program writes them; the runner
// waits for the program, reports how it ended, can stop it after a time
// limit or when the caller asks, and never leaves a zombie behind.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ProcessRunner {

struct Request {
  // Program first, then its arguments. A program name without "/" is looked
  // up in $PATH.
  std::vector<std::string> args;
  // Folder the program runs in; empty: the caller's current folder.
  std::string sWorkDir;
  // Text fed to the program's standard input, which is then closed; without
  // a value the program reads from /dev/null.
  std::optional<std::string> sStdin;
  // Time limit; zero means none. On expiry the whole process group is
  // killed.
  std::chrono::milliseconds timeout{0};
  // Called with each piece of output as it arrives (may be empty).
  std::function<void(std::string_view)> onOutput;
  // Asked several times a second; returning true kills the process group.
  std::function<bool()> cancelRequested;
  // Keep all output in Result::sOutput.
  bool bCollect = true;
  // When set, standard output goes into this file (emptied, or created
  // with mode 0600) instead of the pipe; standard error still comes through the
  // pipe. For programs that write their result to standard output.
  std::string sStdoutFile;
};

enum class Outcome {
  Exited,      // ended by itself; see iExitCode
  Crashed,     // ended by a signal; see iSignal
  TimedOut,    // killed after Request::timeout
  Cancelled,   // killed because cancelRequested said so
  NotFound,    // the program does not exist (or is not in $PATH)
  StartFailed, // it exists but could not be started (permissions, bad folder...)
};

struct Result {
  Outcome outcome = Outcome::StartFailed;
  int iExitCode = -1; // valid for Outcome::Exited
  int iSignal = 0;    // valid for Outcome::Crashed
  std::string sOutput;
  // Why the start failed (NotFound, StartFailed), in words.
  std::string sError;

  bool Started() const { return outcome != Outcome::NotFound && outcome != Outcome::StartFailed; }
  bool Succeeded() const { return outcome == Outcome::Exited && iExitCode == 0; }
};

// Runs the program and waits for it to end.
Result Run(const Request &req);

// The time limit of an outside analysis that is expected to take about
// dWorkMs milliseconds (each caller estimates it from the size of its
// data): ten minutes more than that, at most a day. A run on degenerate
// data that never ends is then stopped after minutes, not a day, while a
// large search keeps its time; every run can also be cancelled.
std::chrono::milliseconds LimitForWork(double dWorkMs);

// Starts the program and returns at once; the program runs on by itself
// (reparented, so it never becomes a zombie of ours), with standard input,
// output and error on /dev/null. outcome is Exited (with exit code 0) when
// the program was started, NotFound or StartFailed otherwise.
Result StartDetached(const std::vector<std::string> &args, const std::string &sWorkDir = "");

// The full path that Run would start for a program name, or empty when
// there is none.
std::string FindProgram(const std::string &sProgram);

// The argument list joined with blanks, for messages only (not a command
// to be parsed again).
std::string JoinForDisplay(const std::vector<std::string> &args);

} // namespace ProcessRunner
