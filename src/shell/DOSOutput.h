// Runs one console program to its end and hands its console output, piece
// by piece, to whoever started it.
//
// The program is started from an argument list (program first), never
// through a shell: a path or argument with blanks, quotes or shell
// characters stays one argument and can't turn into another command.
// Standard output and standard error come back merged through one pipe, in
// the order the program writes them; the program gets no standard input
// unless the caller gives a text for it (then it reads that and end of
// file). Every piece is at most 256 bytes; the last event of a run carries
// an empty piece, so a handler knows the output is complete. A piece never
// ends inside a UTF-8 character: the bytes of a split character wait for
// the next piece.
//
// The instance keeps nothing between runs except how the last one ended.
// The call blocks the calling thread; the ReceiveOutputs handler runs on
// that thread between two reads (a window may process its events there).
#pragma once

#include "platform/ProcessRunner.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class DOSOutput {
public:
  // Longest piece handed to ReceiveOutputs, in bytes.
  static constexpr std::size_t kPieceLen = 256;

  struct RunOptions {
    // Folder the program runs in; empty: the caller's current folder.
    std::string sWorkDir;
    // Text for the program's standard input; without one it reads nothing.
    std::optional<std::string> sStdin;
    // Zero: no limit. A program still running then is stopped.
    std::chrono::milliseconds timeout{0};
    // Asked several times a second; true stops the program.
    std::function<bool()> cancelRequested;
  };

  // The event: one piece of the child's output (CommandOutputs).
  std::function<void(const std::string &CommandOutputs)> ReceiveOutputs;

  // Runs sCommandLine (program first, then its arguments) to its end.
  // True when the program ran and ended by itself; its exit code, which
  // may be non-zero, is then LastExitCode() (front ends judge a run by its
  // code, its output and its files). False, with sErrStr set, when:
  //   the list is empty or its program is "": "Command Line empty";
  //   the program can't be found or started: "File or command not found";
  //   the time limit passed: "The program did not finish within N seconds
  //   and was stopped.";
  //   the caller cancelled: "The program was cancelled.";
  //   the program was killed by a signal: "The program ended abnormally
  //   (signal N).".
  // sErrStr is left alone on success. With bGetOutput every piece is
  // appended to sOut (never cleared here). No event is raised when the
  // program could not be started.
  bool ExecuteCommand(const std::vector<std::string> &sCommandLine, std::string &sErrStr, bool bGetOutput,
                      std::string &sOut, const RunOptions &opt);
  bool ExecuteCommand(const std::vector<std::string> &sCommandLine, std::string &sErrStr, bool bGetOutput,
                      std::string &sOut) {
    return ExecuteCommand(sCommandLine, sErrStr, bGetOutput, sOut, RunOptions());
  }

  // How the last run ended.
  ProcessRunner::Outcome LastOutcome() const { return lastOutcome_; }
  // The exit code of the last run; -1 unless it ended by itself.
  int LastExitCode() const { return lastExitCode_; }

private:
  ProcessRunner::Outcome lastOutcome_ = ProcessRunner::Outcome::StartFailed;
  int lastExitCode_ = -1;
};
