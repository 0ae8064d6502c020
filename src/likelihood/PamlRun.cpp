#include "likelihood/PamlRun.h"
#include "likelihood/ProgramLetters.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "platform/TempDir.h"
#include "util/ErrHandler.h"

namespace fs = std::filesystem;

namespace PamlRun {

namespace {

bool IsExecutableFile(const std::string &sPath) {
  std::error_code ec;
  return fs::is_regular_file(sPath, ec) && ::access(sPath.c_str(), X_OK) == 0;
}

// The value of key in a control text ("key = value", a comment after the
// value left out); "" when the key is not there.
std::string CtlValue(const std::string &sCtl, const std::string &sKey) {
  std::istringstream in(sCtl);
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string k = line.substr(0, eq);
    k.erase(0, k.find_first_not_of(" \t"));
    k.erase(k.find_last_not_of(" \t\r") + 1);
    if (k != sKey) continue;
    std::istringstream v(line.substr(eq + 1));
    std::string w;
    v >> w;
    return w;
  }
  return {};
}

// The rows of a sequence file in PAML's sequential layout as this system
// writes it ("n L", then each name on a line of its own and its L sites on
// the lines after it), with where each site stands in the text. False for
// any other layout (the file is then handed over as it is).
bool ReadSequential(const std::string &sText, std::vector<std::string> &sName,
                    std::vector<std::vector<std::size_t>> &at) {
  std::size_t p = 0;
  auto nextLine = [&](std::size_t &b, std::size_t &e) {
    if (p >= sText.size()) return false;
    b = p;
    e = sText.find('\n', p);
    if (e == std::string::npos) e = sText.size();
    p = e + 1;
    return true;
  };
  std::size_t b = 0, e = 0;
  if (!nextLine(b, e)) return false;
  long ns = 0, ls = 0;
  {
    std::istringstream head(sText.substr(b, e - b));
    std::string rest;
    if (!(head >> ns >> ls) || ns < 1 || ls < 1 || (head >> rest)) return false;
  }
  for (long i = 0; i < ns; ++i) {
    // The name: the next line that is not blank.
    std::string name;
    while (name.empty()) {
      if (!nextLine(b, e)) return false;
      name = sText.substr(b, e - b);
      name.erase(0, name.find_first_not_of(" \t\r"));
      name.erase(name.find_last_not_of(" \t\r") + 1);
    }
    std::vector<std::size_t> sites;
    while (static_cast<long>(sites.size()) < ls) {
      if (!nextLine(b, e)) return false;
      for (std::size_t k = b; k < e; ++k)
        if (sText[k] != ' ' && sText[k] != '\t' && sText[k] != '\r') sites.push_back(k);
    }
    if (static_cast<long>(sites.size()) != ls) return false;
    sName.push_back(std::move(name));
    at.push_back(std::move(sites));
  }
  return true;
}

// The sequence file the control text names, as the program is to read it
// (ProgramLetters): its letters coded in place, or why it cannot run.
// Programs without a sequence file, and files in another layout, pass.
std::string PrepareSeqFile(const std::string &sProgram, const std::string &sCtl, std::vector<InputFile> &inputs,
                           std::string &sNote) {
  const std::string sSeqFile = CtlValue(sCtl, "seqfile");
  if (sSeqFile.empty()) return {};
  // baseml's and pamp's nucleotides, codeml's codons; amino acids where
  // the control says seqtype 2.
  bool bAA = false;
  if (sProgram == "codeml" || sProgram == "pamp") bAA = CtlValue(sCtl, "seqtype") == "2";
  else if (sProgram != "baseml" && sProgram != "basemlg" && sProgram != "yn00") return {};
  for (InputFile &f : inputs) {
    if (f.sName != sSeqFile) continue;
    std::vector<std::string> names;
    std::vector<std::vector<std::size_t>> at;
    if (!ReadSequential(f.sText, names, at)) return {};
    std::vector<std::string> rows(at.size()), shown(at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
      for (std::size_t k : at[i]) rows[i] += f.sText[k];
      shown[i] = "sequence " + std::to_string(i + 1) + " (" + names[i] + ")";
    }
    const ProgramLetters::Outcome o =
        ProgramLetters::Prepare(bAA ? ProgramLetters::Target::PamlAA : ProgramLetters::Target::PamlNuc, rows, shown,
                                static_cast<std::int32_t>(rows.size()));
    if (!o.sRefusal.empty()) return o.sRefusal + ProgramLetters::kNothingRun;
    for (std::size_t i = 0; i < at.size(); ++i)
      for (std::size_t k = 0; k < at[i].size(); ++k) f.sText[at[i][k]] = rows[i][k];
    sNote = o.sNote;
  }
  return {};
}

bool IsPlainName(const std::string &s) {
  return !s.empty() && s != "." && s != ".." && s.find('/') == std::string::npos &&
         s.find('\0') == std::string::npos;
}

bool WriteFile(const std::string &sPath, const std::string &sText) {
  try {
    FileUtil::WriteTextFile(sPath, sText);
    return true;
  } catch (const OrvakError &) {
    return false;
  }
}

// The file's text, or nothing when it can't be read (an output the
// program did not write).
std::optional<std::string> ReadFile(const std::string &sPath) {
  std::optional<OrvakError> err;
  std::string s = FileUtil::GetFileText(sPath, &err);
  if (err)
    return std::nullopt;
  return s;
}

// The last few non-empty lines of a program's output, for messages.
std::string LastLines(const std::string &sText, int nLines) {
  std::vector<std::string> lines;
  std::istringstream in(sText);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  std::string out;
  const size_t from = lines.size() > static_cast<size_t>(nLines) ? lines.size() - nLines : 0;
  for (size_t i = from; i < lines.size(); ++i) out += (out.empty() ? "" : "\n") + lines[i];
  return out;
}

} // namespace

std::string FindPamlProgram(const std::string &sProgram) {
  if (sProgram.find('/') != std::string::npos) return IsExecutableFile(sProgram) ? sProgram : std::string();
  const std::string sPackaged = std::string(kPamlBinDir) + "/" + sProgram;
  if (IsExecutableFile(sPackaged)) return sPackaged;
  return ProcessRunner::FindProgram(sProgram);
}

const std::string &Result::File(const std::string &sName) const {
  static const std::string kEmpty;
  auto it = files.find(sName);
  return it == files.end() ? kEmpty : it->second;
}

Result Run(const Request &req) {
  Result res;
  const std::string sName = req.sProgram.substr(req.sProgram.find_last_of('/') + 1);
  const std::string sPath = FindPamlProgram(req.sProgram);
  if (sPath.empty() && !req.runner) {
    res.sError = "The PAML program " + sName + " was not found (looked in " + kPamlBinDir +
                 " and on the search path). Install the Debian package paml.";
    return res;
  }
  if (!IsPlainName(req.sControlName)) {
    res.sError = "Bad control file name for " + sName + ": " + req.sControlName;
    return res;
  }
  for (const auto &f : req.inputs)
    if (!IsPlainName(f.sName)) {
      res.sError = "Bad input file name for " + sName + ": " + f.sName;
      return res;
    }

  // The letters as the program is to read them: refused before it runs,
  // or coded as its unknown (said in sLetterNote).
  std::vector<InputFile> inputs = req.inputs;
  if (const std::string sWhy = PrepareSeqFile(sName, req.sControlText, inputs, res.sLetterNote); !sWhy.empty()) {
    res.sError = sWhy;
    return res;
  }

  try {
    res.sRunFolder = TempDir::NewRunFolder("paml_" + sName);
  } catch (const std::exception &e) {
    res.sError = std::string("Could not make a working folder for ") + sName + ": " + e.what();
    return res;
  }
  struct Cleanup {
    const Request &req;
    const std::string &dir;
    ~Cleanup() {
      if (!req.bKeepFolder && !dir.empty()) {
        std::error_code ec;
        fs::remove_all(dir, ec);
      }
    }
  } cleanup{req, res.sRunFolder};

  for (const auto &f : inputs)
    if (!WriteFile(res.sRunFolder + "/" + f.sName, f.sText)) {
      res.sError = "Could not write the input file " + f.sName + " for " + sName + ".";
      return res;
    }
  const std::string sCtlPath = res.sRunFolder + "/" + req.sControlName;
  if (!WriteFile(sCtlPath, req.sControlText)) {
    res.sError = "Could not write the control file for " + sName + ".";
    return res;
  }

  ProcessRunner::Request pr;
  pr.args = {sPath.empty() ? req.sProgram : sPath};
  pr.args.insert(pr.args.end(), req.leadingArgs.begin(), req.leadingArgs.end());
  // The control file by its plain name in the program's own working
  // folder: baseml and codeml keep at most 95 characters of the path they
  // are given, so a full path under a deep temporary folder is cut and
  // never found.
  pr.args.push_back(req.sControlName);
  pr.sWorkDir = res.sRunFolder;
  pr.sStdin = std::string(); // a program waiting for a key press reads end of input
  if (req.timeout.count() > 0) {
    pr.timeout = req.timeout;
  } else {
    // No limit given: one from the size of the data handed over.
    double bytes = 0;
    for (const auto &f : req.inputs)
      bytes += static_cast<double>(f.sText.size());
    pr.timeout = ProcessRunner::LimitForWork(100.0 * bytes);
  }
  pr.cancelRequested = req.cancelRequested;
  pr.onOutput = req.onOutput;
  const ProcessRunner::Result r = req.runner ? req.runner(pr) : ProcessRunner::Run(pr);
  res.sStdout = r.sOutput;
  switch (r.outcome) {
  case ProcessRunner::Outcome::NotFound:
    res.sError = "The PAML program " + sName + " was not found." + (r.sError.empty() ? "" : " " + r.sError);
    return res;
  case ProcessRunner::Outcome::StartFailed:
    res.sError = "The PAML program " + sName + " could not be started." + (r.sError.empty() ? "" : " " + r.sError);
    return res;
  case ProcessRunner::Outcome::Crashed:
    res.sError = sName + " stopped abnormally (signal " + std::to_string(r.iSignal) + ").";
    return res;
  case ProcessRunner::Outcome::TimedOut:
    res.sError = sName + " did not finish in the time allowed and was stopped.";
    return res;
  case ProcessRunner::Outcome::Cancelled:
    res.sError = sName + " was cancelled.";
    return res;
  case ProcessRunner::Outcome::Exited:
    break;
  }
  res.iExitCode = r.iExitCode;
  if (r.iExitCode != 0) {
    const std::string sTail = LastLines(r.sOutput, 4);
    res.sError = sName + " failed (exit code " + std::to_string(r.iExitCode) + ")" +
                 (sTail.empty() ? "." : ":\n" + sTail);
    return res;
  }
  for (const auto &f : req.required) {
    auto text = ReadFile(res.sRunFolder + "/" + f);
    if (!text) {
      res.sError = sName + " ended without writing its output file " + f + ".";
      return res;
    }
    res.files[f] = std::move(*text);
  }
  for (const auto &f : req.optional)
    if (auto text = ReadFile(res.sRunFolder + "/" + f)) res.files[f] = std::move(*text);
  res.bOk = true;
  return res;
}

// ---- Reading baseml output ---------------------------------------------------

// The lines of a program's output (breaks CR LF, CR or LF); no empty line
// after the last break.
std::vector<std::string> Lines(const std::string &sText) {
  std::vector<std::string> lines;
  std::istringstream in(StrUtil::UnifyToLF(sText));
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

namespace Baseml {

namespace {

[[noreturn]] void Fail(const std::string &sWhat) {
  throw OrvakError(1, "PamlRun.Baseml", "The baseml output could not be read: " + sWhat);
}

std::vector<std::string> SplitBlanks(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\r') ++j;
    if (j > i) out.emplace_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}


} // namespace

namespace {
std::string Num(double d) {
  std::ostringstream ss;
  ss.imbue(std::locale::classic());
  ss.precision(10);
  ss << d;
  return ss.str();
}
} // namespace

std::string ControlText(const Control &c) {
  std::string s;
  auto line = [&](const char *key, const std::string &value) { s += std::string(key) + " = " + value + "\n"; };
  auto i = [](int v) { return std::to_string(v); };
  line("seqfile", c.seqfile);
  line("treefile", c.treefile);
  line("outfile", c.outfile);
  line("noisy", i(c.noisy));
  line("verbose", i(c.verbose));
  line("runmode", i(c.runmode));
  line("model", i(c.model));
  line("Mgene", i(c.Mgene));
  line("clock", i(c.clock));
  line("fix_kappa", i(c.fix_kappa));
  line("kappa", Num(c.kappa));
  line("fix_alpha", i(c.fix_alpha));
  line("alpha", Num(c.alpha));
  line("Malpha", i(c.Malpha));
  line("ncatG", i(c.ncatG));
  line("nparK", i(c.nparK));
  line("nhomo", i(c.nhomo));
  line("getSE", i(c.getSE));
  line("RateAncestor", i(c.RateAncestor));
  line("cleandata", i(c.cleandata));
  line("fix_blength", i(c.fix_blength));
  line("method", i(c.method));
  line("Small_Diff", Num(c.Small_Diff));
  return s;
}

std::string SequentialText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName) {
  const size_t L = sSeq.empty() ? 0 : sSeq[0].size();
  std::string s = std::to_string(sSeq.size()) + "  " + std::to_string(L) + "\n";
  for (size_t k = 0; k < sSeq.size(); ++k) {
    s += "\n" + sName[k] + "\n";
    for (char c : sSeq[k]) s += (c == 'U' || c == 'u') ? 'T' : c;
    s += "\n";
  }
  return s;
}

std::string TreeFileText(int n, const std::vector<std::string> &sTrees) {
  std::string s = "  " + std::to_string(n) + "  " + std::to_string(sTrees.size()) + "\n\n";
  for (const auto &t : sTrees) s += t + "\n";
  return s;
}

std::optional<double> ToNumber(std::string_view s) {
  s = Trim(s);
  if (s.empty()) return std::nullopt;
  const std::string tmp(s);
  // strtod honours the C locale of the process, which the program keeps as "C"
  // for numbers; a decimal comma never appears in PAML output.
  char *end = nullptr;
  errno = 0;
  const double v = std::strtod(tmp.c_str(), &end);
  if (end != tmp.c_str() + tmp.size() || errno == ERANGE) return std::nullopt;
  return v;
}

OutputReader::OutputReader(std::string sText) : m_text(StrUtil::UnifyToLF(sText)) {}

bool OutputReader::Has(std::string_view sMarker) const { return m_text.find(sMarker, m_pos) != std::string::npos; }

bool OutputReader::Skip(std::string_view sMarker) {
  const size_t p = m_text.find(sMarker, m_pos);
  if (p == std::string::npos) return false;
  m_pos = p + sMarker.size();
  return true;
}

LnL OutputReader::NextLnL() {
  const size_t p = m_text.find("lnL(", m_pos);
  if (p == std::string::npos) Fail("no further log-likelihood line (\"lnL(\").");
  const size_t close = m_text.find("):", p);
  const size_t eol = m_text.find('\n', p);
  if (close == std::string::npos || (eol != std::string::npos && close > eol))
    Fail("a log-likelihood line without \"):\".");
  LnL out;
  // "lnL(ntime:  7  np:  8)"
  const std::string_view head(m_text.data() + p + 4, close - p - 4);
  const auto words = SplitBlanks(head);
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i] == "ntime:") out.iNTime = static_cast<int>(ToNumber(words[i + 1]).value_or(0));
    if (words[i] == "np:") out.iNP = static_cast<int>(ToNumber(words[i + 1]).value_or(0));
  }
  const size_t end = eol == std::string::npos ? m_text.size() : eol;
  const auto values = SplitBlanks(std::string_view(m_text).substr(close + 2, end - close - 2));
  if (values.empty()) Fail("a log-likelihood line without a value.");
  const auto v = ToNumber(values[0]);
  if (!v) Fail("the log-likelihood \"" + values[0] + "\" is not a number.");
  out.dLnL = *v;
  out.sLnL = values[0];
  m_pos = end;
  return out;
}

std::vector<std::string> OutputReader::ValuesAfter(std::string_view sMarker, bool bNextLine) {
  size_t p = m_text.find(sMarker, m_pos);
  if (p == std::string::npos) Fail("no \"" + std::string(sMarker) + "\" found.");
  size_t from = p + sMarker.size();
  if (bNextLine) {
    from = m_text.find('\n', from);
    if (from == std::string::npos) Fail("no values after \"" + std::string(sMarker) + "\".");
    ++from;
  } else if (from < m_text.size() && m_text[from] == ':') {
    ++from;
  }
  size_t end = m_text.find('\n', from);
  if (end == std::string::npos) end = m_text.size();
  auto values = SplitBlanks(std::string_view(m_text).substr(from, end - from));
  if (values.empty()) Fail("no values after \"" + std::string(sMarker) + "\".");
  for (const auto &v : values)
    if (!ToNumber(v)) Fail("the value \"" + v + "\" after \"" + std::string(sMarker) + "\" is not a number.");
  m_pos = end;
  return values;
}

std::vector<std::string> OutputReader::NextRateParameters() { return ValuesAfter("Rate parameters", false); }

std::vector<std::string> OutputReader::NextBaseFrequencies() {
  auto v = ValuesAfter("Base frequencies", false);
  if (v.size() < 4) Fail("fewer than four base frequencies.");
  return v;
}

std::vector<std::string> OutputReader::NextKappaParameters() { return ValuesAfter("Parameters (kappa)", true); }

std::vector<LnL> AllLnL(const std::string &sText) {
  std::vector<LnL> out;
  OutputReader r(sText);
  while (r.Has("lnL(")) out.push_back(r.NextLnL());
  return out;
}

std::vector<SitePattern> ReadLnf(const std::string &sText) {
  // First line "ntree ls npatt", then per tree its number on a line of its
  // own and one line per pattern: number, count, lnL, probability, expected
  // count, the pattern.
  std::vector<SitePattern> out;
  const auto lines = Lines(sText);
  size_t i = 1;
  while (i < lines.size() && Trim(lines[i]).empty()) ++i;
  if (i >= lines.size()) return out;
  ++i; // the tree number
  for (; i < lines.size(); ++i) {
    const auto w = SplitBlanks(lines[i]);
    if (w.empty()) {
      if (!out.empty()) break;
      continue;
    }
    if (w.size() < 3) break; // the next tree's number
    const auto a = ToNumber(w[0]), b = ToNumber(w[1]), c = ToNumber(w[2]);
    if (!a || !b || !c) Fail("a site line of the lnf file is not numbers: " + lines[i]);
    out.push_back({static_cast<int>(*a), static_cast<int>(*b), *c});
  }
  return out;
}

std::vector<RstSequence> ReadRstSequences(const std::string &sText, bool bJoint) {
  std::vector<RstSequence> out;
  const auto lines = Lines(sText);
  const std::string kMarker = "List of extant and reconstructed sequences";
  size_t i = 0;
  int seen = 0;
  for (; i < lines.size(); ++i)
    if (lines[i].find(kMarker) != std::string::npos && seen++ == (bJoint ? 1 : 0)) break;
  if (i >= lines.size()) return out;
  // blank, "n ls", blank, then one line per sequence up to a blank line
  ++i;
  while (i < lines.size() && Trim(lines[i]).empty()) ++i;
  if (i >= lines.size()) return out;
  const auto head = SplitBlanks(lines[i]);
  if (head.size() < 2 || !ToNumber(head[1])) return out;
  const size_t ls = static_cast<size_t>(*ToNumber(head[1]));
  ++i;
  while (i < lines.size() && Trim(lines[i]).empty()) ++i;
  for (; i < lines.size() && !Trim(lines[i]).empty(); ++i) {
    const std::string_view line = Trim(lines[i]);
    // The sequence is the last ls non-blank characters; the name is what
    // stands before them.
    size_t k = line.size(), got = 0;
    std::string rev;
    while (k > 0 && got < ls) {
      --k;
      if (line[k] != ' ') {
        rev += line[k];
        ++got;
      }
    }
    if (got < ls) break;
    RstSequence s;
    s.sName = std::string(Trim(line.substr(0, k)));
    s.sSeq.assign(rev.rbegin(), rev.rend());
    out.push_back(std::move(s));
  }
  return out;
}

} // namespace Baseml

} // namespace PamlRun
