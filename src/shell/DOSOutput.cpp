#include "shell/DOSOutput.h"

#include <string_view>

namespace {

// Number of bytes at the end of s that begin a UTF-8 character whose
// remaining bytes have not arrived yet (0 when s ends on a whole
// character). Bytes that are not UTF-8 at all are passed on as they are.
std::size_t IncompleteUtf8Tail(std::string_view s) {
  std::size_t n = s.size();
  for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
    unsigned char c = static_cast<unsigned char>(s[n - back]);
    if ((c & 0xC0) == 0x80)
      continue; // continuation byte: look further back for the lead byte
    std::size_t need = 0;
    if ((c & 0xE0) == 0xC0)
      need = 2;
    else if ((c & 0xF0) == 0xE0)
      need = 3;
    else if ((c & 0xF8) == 0xF0)
      need = 4;
    return need > back ? back : 0;
  }
  return 0;
}

// Cuts the incoming output into pieces of at most kPieceLen bytes that do
// not split a UTF-8 character, and hands each one on.
class Piecer {
public:
  Piecer(DOSOutput &owner, bool bGetOutput, std::string &sOut) : owner_(owner), get_(bGetOutput), out_(sOut) {}

  void Add(std::string_view chunk) {
    pending_.append(chunk);
    std::size_t keep = IncompleteUtf8Tail(pending_);
    std::size_t ready = pending_.size() - keep;
    std::size_t pos = 0;
    while (ready - pos >= DOSOutput::kPieceLen) {
      std::size_t len = DOSOutput::kPieceLen;
      std::size_t cut = IncompleteUtf8Tail(std::string_view(pending_).substr(pos, len));
      if (cut < len)
        len -= cut;
      Emit(pending_.substr(pos, len));
      pos += len;
    }
    // Whatever is left short of a full piece goes out now too, so a slow
    // program's output is seen as soon as it arrives.
    if (ready > pos)
      Emit(pending_.substr(pos, ready - pos));
    pending_.erase(0, ready);
  }

  void Finish() {
    if (!pending_.empty())
      Emit(pending_);
    pending_.clear();
    Emit(std::string());
  }

private:
  void Emit(const std::string &piece) {
    if (get_)
      out_ += piece;
    if (owner_.ReceiveOutputs)
      owner_.ReceiveOutputs(piece);
  }

  DOSOutput &owner_;
  bool get_;
  std::string &out_;
  std::string pending_;
};

} // namespace

bool DOSOutput::ExecuteCommand(const std::vector<std::string> &sCommandLine, std::string &sErrStr, bool bGetOutput,
                               std::string &sOut, const RunOptions &opt) {
  lastOutcome_ = ProcessRunner::Outcome::StartFailed;
  lastExitCode_ = -1;
  if (sCommandLine.empty() || sCommandLine.front().empty()) {
    sErrStr = "Command Line empty";
    return false;
  }

  // The events must not start before we know the program runs; the runner
  // reports a start failure before any output, so pieces only ever arrive
  // from a started program.
  Piecer piecer(*this, bGetOutput, sOut);
  ProcessRunner::Request req;
  req.args = sCommandLine;
  req.sWorkDir = opt.sWorkDir;
  req.sStdin = opt.sStdin;
  req.timeout = opt.timeout;
  req.cancelRequested = opt.cancelRequested;
  req.bCollect = false;
  req.onOutput = [&piecer](std::string_view chunk) {
    if (!chunk.empty())
      piecer.Add(chunk);
  };
  ProcessRunner::Result res = ProcessRunner::Run(req);
  lastOutcome_ = res.outcome;
  if (!res.Started()) {
    sErrStr = "File or command not found";
    return false;
  }
  piecer.Finish();
  switch (res.outcome) {
  case ProcessRunner::Outcome::Exited:
    lastExitCode_ = res.iExitCode;
    return true;
  case ProcessRunner::Outcome::TimedOut:
    sErrStr = "The program did not finish within " + std::to_string((opt.timeout.count() + 999) / 1000) +
              " seconds and was stopped.";
    return false;
  case ProcessRunner::Outcome::Cancelled:
    sErrStr = "The program was cancelled.";
    return false;
  case ProcessRunner::Outcome::Crashed:
    sErrStr = "The program ended abnormally (signal " + std::to_string(res.iSignal) + ").";
    return false;
  default:
    sErrStr = "File or command not found";
    return false;
  }
}
