#include "outside/Consense.h"

#include "platform/TempDir.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace Consense {

namespace {

// Removes the run folder whatever way the run ends.
struct RunFolder {
  std::string sPath;
  explicit RunFolder(std::string p) : sPath(std::move(p)) {}
  ~RunFolder() {
    std::error_code ec;
    fs::remove_all(sPath, ec);
  }
  RunFolder(const RunFolder &) = delete;
  RunFolder &operator=(const RunFolder &) = delete;
};

void WriteFile(const std::string &sPath, const std::string &sText) {
  std::ofstream f(sPath, std::ios::binary | std::ios::trunc);
  f.write(sText.data(), static_cast<std::streamsize>(sText.size()));
  f.close();
  if (!f)
    ErrHandler::Raise(ErrHandler::errPathFileAccess, "Consense.Run", "Could not write the trees for consense.");
}

bool ReadFile(const std::string &sPath, std::string &sText) {
  std::ifstream f(sPath, std::ios::binary);
  if (!f)
    return false;
  std::ostringstream ss;
  ss << f.rdbuf();
  sText = ss.str();
  return true;
}

std::string Trim(const std::string &s) {
  std::size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos)
    return "";
  std::size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// The last console lines are what a failing run has to say.
std::string ConsoleTail(const std::string &sConsole) {
  const std::size_t kMax = 1500;
  std::string t = Trim(sConsole);
  if (t.size() > kMax)
    t = "..." + t.substr(t.size() - kMax);
  return t;
}

// Whether a program's tree file holds Newick trees: printable text, each
// tree opening with "(", brackets that never close more than they opened
// and that balance at every ";", and a ";" at the end. A damaged or foreign
// file must not be handed on as a consensus tree.
bool LooksLikeNewick(const std::string &s) {
  int depth = 0;
  bool bInTree = false, bAny = false;
  for (unsigned char c : s) {
    if (c < 32 && c != '\n' && c != '\r' && c != '\t') return false;
    if (c >= 127) return false;
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (!bInTree) {
      if (c != '(') return false;
      bInTree = true;
    }
    if (c == '(') ++depth;
    else if (c == ')' && --depth < 0) return false;
    else if (c == ';') {
      if (depth != 0) return false;
      bInTree = false;
      bAny = true;
    }
  }
  return bAny && !bInTree;
}

// The number of tip labels in the first tree of sTrees (labels after "("
// or ","), the species consense numbers.
int32_t FirstTreeTips(const std::string &sTrees) {
  int32_t n = 0;
  char prev = '(';
  for (std::size_t i = 0; i < sTrees.size() && sTrees[i] != ';'; ++i) {
    char c = sTrees[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
      continue;
    if ((prev == '(' || prev == ',') && c != '(' && c != ')' && c != ',' && c != ':')
      ++n;
    prev = c;
  }
  return n;
}

// The tip labels of the first tree of a text, sorted: the labels after "("
// or "," up to ":", ",", ")" or ";", blanks and [comments] passed over, a
// quoted label taken whole.
std::vector<std::string> FirstTreeTipLabels(const std::string &s) {
  std::vector<std::string> tips;
  char prev = '(';
  std::string cur;
  bool bInLabel = false;
  auto end = [&] {
    if (bInLabel && !cur.empty())
      tips.push_back(cur);
    cur.clear();
    bInLabel = false;
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '[') {
      const std::size_t q = s.find(']', i);
      if (q == std::string::npos)
        break;
      i = q;
      continue;
    }
    if (c == '\'' && (prev == '(' || prev == ',')) {
      bInLabel = true;
      std::size_t q = i + 1;
      for (; q < s.size(); ++q) {
        if (s[q] == '\'' && q + 1 < s.size() && s[q + 1] == '\'') {
          cur += '\'';
          ++q;
        } else if (s[q] == '\'') {
          break;
        } else {
          cur += s[q];
        }
      }
      i = q;
      prev = 'x';
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
      continue;
    if (c == ':' || c == ',' || c == ')' || c == ';' || c == '(') {
      end();
      if (c == ';')
        break;
      prev = c;
      if (c == ':') { // the length up to the next delimiter
        while (i + 1 < s.size() && s[i + 1] != ',' && s[i + 1] != ')' && s[i + 1] != ';')
          ++i;
      }
      continue;
    }
    if (prev == '(' || prev == ',') {
      bInLabel = true;
      cur += c;
      continue;
    }
    if (bInLabel)
      cur += c;
  }
  end();
  std::sort(tips.begin(), tips.end());
  return tips;
}

} // namespace

bool Descriptor::Exists() const {
  std::error_code ec;
  return !sProgram.empty() && fs::is_regular_file(sProgram, ec) && ::access(sProgram.c_str(), X_OK) == 0;
}

std::vector<std::string> Arguments(const Descriptor &prog) { return {prog.sProgram}; }

std::string KeystrokeAnswers(const Options &opt) {
  std::string s = "T\n";
  if (opt.lRootPos != 1)
    s += "O\n" + std::to_string(opt.lRootPos) + "\n";
  s += "Y\n";
  return s;
}

Result Run(const std::string &sTrees, const Options &opt, const Descriptor &prog, const Runner &runner) {
  static const char *kProc = "Consense.Run";
  if (!prog.Exists())
    ErrHandler::Raise(ErrHandler::errFileNotFound, kProc,
                      "The PHYLIP program consense was not found at " + prog.sProgram + ".");
  if (opt.lRootPos < 1)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, kProc,
                      "The tip to root the consensus tree on must be 1 or more.");
  if (sTrees.find(';') == std::string::npos)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, kProc, "No tree was given to consense.");
  // consense takes an outgroup number beyond its species without a word
  // and roots the tree somewhere; refuse it here.
  if (opt.lRootPos > FirstTreeTips(sTrees))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, kProc,
                      "The tip to root the consensus tree on (" + std::to_string(opt.lRootPos) +
                          ") is beyond the tips of the first tree.");

  RunFolder folder(TempDir::NewRunFolder("consense"));
  WriteFile(folder.sPath + "/intree", sTrees);

  ProcessRunner::Request req;
  req.args = Arguments(prog);
  req.sWorkDir = folder.sPath;
  req.sStdin = KeystrokeAnswers(opt);
  req.timeout = opt.timeout;
  req.cancelRequested = opt.cancelRequested;
  ProcessRunner::Result pr = runner(req);

  Result res;
  res.sConsole = pr.sOutput;
  switch (pr.outcome) {
  case ProcessRunner::Outcome::Cancelled:
    ErrHandler::Raise(ErrHandler::errCancel, kProc, "The consensus run was cancelled.");
  case ProcessRunner::Outcome::TimedOut:
    ErrHandler::Raise(ErrHandler::errOwnCheck, kProc, "consense did not finish in the time allowed.");
  case ProcessRunner::Outcome::NotFound:
  case ProcessRunner::Outcome::StartFailed:
    ErrHandler::Raise(ErrHandler::errFileNotFound, kProc, "consense could not be started: " + pr.sError);
  case ProcessRunner::Outcome::Crashed:
    ErrHandler::Raise(ErrHandler::errOwnCheck, kProc,
                      "consense ended abnormally (signal " + std::to_string(pr.iSignal) + ").\r\n" +
                          ConsoleTail(pr.sOutput));
  case ProcessRunner::Outcome::Exited:
    break;
  }
  bool bHaveTree = ReadFile(folder.sPath + "/outtree", res.sTree) && LooksLikeNewick(res.sTree);
  ReadFile(folder.sPath + "/outfile", res.sReport);
  if (pr.iExitCode != 0 || !bHaveTree)
    ErrHandler::Raise(ErrHandler::errOwnCheck, kProc,
                      "consense failed (exit code " + std::to_string(pr.iExitCode) + ") and made no consensus tree.\r\n" +
                          ConsoleTail(pr.sOutput));
  // The consensus tree must hold the tips of the trees, each once: a tree
  // of other tips is no consensus of these trees.
  if (FirstTreeTipLabels(res.sTree) != FirstTreeTipLabels(sTrees))
    ErrHandler::Raise(ErrHandler::errOwnCheck, kProc,
                      "consense wrote a consensus tree whose tips are not the tips of the trees it was given, each "
                      "once.\r\n" + ConsoleTail(pr.sOutput));
  return res;
}

Report ParseReport(const std::string &sReport) {
  Report rep;
  std::istringstream in(sReport);
  std::string line;
  enum { None, Species, Included, Excluded } part = None;
  bool bInTable = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    std::string t = Trim(line);
    if (t.rfind("Species in order", 0) == 0) {
      part = Species;
      continue;
    }
    if (t.rfind("Sets included in the consensus tree", 0) == 0) {
      part = Included;
      bInTable = false;
      continue;
    }
    if (t.rfind("Sets NOT included", 0) == 0) {
      part = Excluded;
      bInTable = false;
      continue;
    }
    if (part == Species) {
      // "  1. A"
      std::size_t dot = t.find(". ");
      if (!t.empty() && std::isdigit(static_cast<unsigned char>(t[0])) && dot != std::string::npos) {
        rep.species.push_back(Trim(t.substr(dot + 2)));
      } else if (!rep.species.empty() && t.empty()) {
        part = None;
      }
      continue;
    }
    if (part == Included || part == Excluded) {
      if (t.rfind("Set (species in order)", 0) == 0) {
        std::size_t k = t.rfind(' ');
        rep.dNumTrees = std::strtod(t.c_str() + k + 1, nullptr);
        bInTable = true;
        continue;
      }
      if (!bInTable)
        continue;
      if (t.empty()) {
        // The table ends at the first empty line after its rows.
        if ((part == Included ? rep.included : rep.excluded).size() > 0)
          part = None;
        continue;
      }
      std::size_t k = t.find_last_of(' ');
      if (k == std::string::npos)
        continue;
      SetCount sc;
      for (char c : t.substr(0, k))
        if (c == '*' || c == '.')
          sc.sPattern += c;
      sc.dCount = std::strtod(t.c_str() + k + 1, nullptr);
      if (sc.sPattern.empty())
        continue;
      (part == Included ? rep.included : rep.excluded).push_back(sc);
    }
  }
  return rep;
}

} // namespace Consense
