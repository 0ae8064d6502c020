// Command lines, the run of MAFFT or MUSCLE and the rows read back.
#include "search/ExternalAlign.h"

#include "formats/ReadSeq.h"
#include "formats/WriteSeq.h"
#include "platform/ProcessRunner.h"
#include "platform/Progress.h"
#include "platform/TempDir.h"
#include "seqdata/LetterRoundTrip.h"
#include "seqdata/mAACod_Translate.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/NumberField.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace ExternalAlign {

namespace {

constexpr const char *kCRLF = "\r\n";

void DeleteAll(std::string &s, const std::string &what) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s.compare(i, what.size(), what) == 0) {
      i += what.size();
    } else {
      out += s[i++];
    }
  }
  s.swap(out);
}

// Removes the run folder when the run is over.
struct RunFolder {
  std::string sPath;
  ~RunFolder() {
    std::error_code ec;
    if (!sPath.empty()) std::filesystem::remove_all(sPath, ec);
  }
};

std::string Tail(const std::string &s) {
  constexpr std::size_t kKeep = 2000;
  return s.size() <= kKeep ? s : "..." + s.substr(s.size() - kKeep);
}

} // namespace

const std::vector<std::string> &StrategyList() {
  static const std::vector<std::string> v = {"auto",
                                             "FFT-NS-1 (fast, progressive+rough guide tree)",
                                             "FFT-NS-2 (a bit slower)",
                                             "G-INS-i (accurate but slow)",
                                             "L-INS-i (accurate but slow)",
                                             "E-INS-i (seq with unalignable regions)"};
  return v;
}

const std::vector<std::string> &SubMatList() {
  static const std::vector<std::string> v = {"BLOSUM30", "BLOSUM45", "BLOSUM62", "BLOSUM80"};
  return v;
}

std::string ProgramName(std::int16_t iProgram) { return iProgram == kMUSCLE ? "MUSCLE" : "MAFFT"; }

std::string DefaultProgram(std::int16_t iProgram) {
  const std::string sName = iProgram == kMUSCLE ? "muscle3" : "mafft";
  std::string s = ProcessRunner::FindProgram(sName);
  if (s.empty() && FileUtil::FileExists("/usr/bin/" + sName)) s = "/usr/bin/" + sName;
  return s;
}

std::string CiteText(std::int16_t iProgram) {
  return iProgram == kMUSCLE
             ? "Edgar RC (2004) MUSCLE: multiple sequence alignment with high accuracy and high throughput. Nucleic "
               "Acids Res 32:1792-1797."
             : "Katoh K, Standley DM (2013) MAFFT multiple sequence alignment software version 7: improvements in "
               "performance and usability. Mol Biol Evol 30:772-780.";
}

std::vector<std::string> MakeSeqIDs(std::int32_t n) {
  const std::size_t digits = std::to_string(std::max(n, 0)).size();
  std::vector<std::string> v(static_cast<std::size_t>(std::max(n, 0)));
  for (std::int32_t i = 0; i < n; ++i) {
    std::string d = std::to_string(i);
    v[static_cast<std::size_t>(i)] = "S" + std::string(digits - d.size(), '0') + d;
  }
  return v;
}

bool AminoRun(const AlignOptions &o) { return o.Nuc0AA1Cod2 == 1 || (o.Nuc0AA1Cod2 == 2 && o.bCodon); }

bool UsesMaxIterate(const AlignOptions &o) {
  return o.iProgram == kMUSCLE || (o.iStrategy >= 3 && o.iStrategy <= 5);
}

std::int32_t MinIterate(std::int16_t iProgram) { return iProgram == kMUSCLE ? 1 : 0; }

std::string ReadMaxIterate(const std::string &sText, std::int16_t iProgram, std::int32_t &lValue) {
  return NumberField::ReadWhole(sText, "Max Iterate", MinIterate(iProgram), kMaxIterate, lValue);
}

std::string RunSummary(const AlignOptions &o) {
  const std::string N = std::to_string(o.lMaxIterate);
  if (o.iProgram == kMUSCLE) return "Aligned with MUSCLE, at most " + N + " iterations (-maxiters " + N + ").";
  std::string s = "Aligned with MAFFT";
  if (o.iStrategy >= 0 && o.iStrategy < static_cast<std::int32_t>(StrategyList().size()))
    s += ", strategy " + StrategyList()[static_cast<std::size_t>(o.iStrategy)];
  if (o.iStrategy >= 3 && o.iStrategy <= 5)
    return s + ", at most " + N + " cycles of iterative refinement (--maxiterate " + N + ").";
  if (o.iStrategy == 1 || o.iStrategy == 2) return s + ", no iterative refinement (--maxiterate 0).";
  return s + ".";
}

std::vector<std::string> GetAlignCommand(const std::string &sExe, const AlignOptions &o, const std::string &sIn,
                                         const std::string &sOut) {
  const std::string N = std::to_string(o.lMaxIterate);
  // MUSCLE told the kind of the data: left to guess, it takes proteins
  // rich in A, C, G and T for nucleotides and turns their other letters
  // into N.
  if (o.iProgram == kMUSCLE)
    return {sExe, "-in", sIn, "-out", sOut, "-quiet", "-maxiters", N, "-seqtype", AminoRun(o) ? "protein" : "dna"};
  std::vector<std::string> a = {sExe};
  switch (o.iStrategy) {
  case 0: a.push_back("--auto"); break;
  case 1: a.insert(a.end(), {"--retree", "1", "--maxiterate", "0"}); break;
  case 2: a.insert(a.end(), {"--retree", "2", "--maxiterate", "0"}); break;
  case 3: a.push_back("--globalpair"); break;
  case 4: a.push_back("--localpair"); break;
  case 5: a.push_back("--genafpair"); break;
  default: break;
  }
  if (o.iStrategy >= 3 && o.iStrategy <= 5) a.insert(a.end(), {"--maxiterate", N});
  if (o.bInputOrder) a.push_back("--inputorder");
  // Letters keep their case, so that the rows read back are the letters
  // sent.
  a.push_back("--preservecase");
  if (o.Nuc0AA1Cod2 == 0) {
    a.push_back("--nuc");
  } else if (AminoRun(o)) {
    a.push_back("--amino");
    static const char *bl[] = {"30", "45", "62", "80"};
    if (o.iSubMat >= 0 && o.iSubMat < 4) a.insert(a.end(), {"--bl", bl[o.iSubMat]});
  }
  a.push_back(sIn);
  return a;
}

void RemoveGaps(std::vector<std::string> &seqs, std::int32_t n, bool bCoding) {
  for (std::int32_t i = 0; i < n; ++i) {
    std::string &s = seqs[static_cast<std::size_t>(i)];
    DeleteAll(s, bCoding ? "---" : "-");
    DeleteAll(s, bCoding ? "???" : "?");
  }
}

bool TranslateForCodon(std::vector<std::string> &nuc, std::int32_t n, const std::string &AA,
                       std::vector<std::string> &prot, std::string &sErr) {
  prot.assign(static_cast<std::size_t>(n), std::string());
  for (std::int32_t i = 0; i < n; ++i) {
    std::string &s = nuc[static_cast<std::size_t>(i)];
    std::replace(s.begin(), s.end(), 'T', 'U');
    if (s.size() < 5) {
      sErr = "Sequence " + std::to_string(i + 1) + " is too short (" + std::to_string(s.size()) +
             " bases) to be aligned as codons.";
      return false;
    }
    auto L = static_cast<std::int32_t>(s.size());
    std::int16_t frame = 1;
    prot[static_cast<std::size_t>(i)] = mAACod::TranslateBestFrame(s, L, AA, frame);
    if (frame > 1) s.erase(0, static_cast<std::size_t>(frame - 1));
  }
  return true;
}

void DropGapCodons(std::vector<std::string> &nuc, std::vector<std::string> &prot, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) {
    std::string &t = prot[static_cast<std::size_t>(i)], &s = nuc[static_cast<std::size_t>(i)];
    if (t.find('-') == std::string::npos) continue;
    std::string keptT, keptS;
    keptT.reserve(t.size());
    keptS.reserve(s.size());
    for (std::size_t k = 0; k < t.size(); ++k) {
      if (t[k] == '-') continue;
      keptT += t[k];
      keptS.append(s, 3 * k, 3);
    }
    // The bases after the last translated codon stay where they were.
    if (3 * t.size() < s.size()) keptS.append(s, 3 * t.size(), std::string::npos);
    t.swap(keptT);
    s.swap(keptS);
  }
}

void AA2CodonAln(std::vector<std::string> &nuc, const std::vector<std::string> &aln, std::int32_t n, std::int32_t L) {
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string &row = aln[static_cast<std::size_t>(i)];
    const std::string &s = nuc[static_cast<std::size_t>(i)];
    std::string out(static_cast<std::size_t>(3 * L), '-');
    std::size_t p = 0;
    for (std::int32_t a = 0; a < L && a < static_cast<std::int32_t>(row.size()); ++a) {
      if (row[static_cast<std::size_t>(a)] == '-') continue;
      if (p + 3 > s.size())
        ErrHandler::Raise(ErrHandler::errInvalidArgument, "ExternalAlign.AA2CodonAln",
                          "Aligned row " + std::to_string(i + 1) +
                              " holds more residues than its sequence has whole codons.");
      out.replace(static_cast<std::size_t>(3 * a), 3, s, p, 3);
      p += 3;
    }
    nuc[static_cast<std::size_t>(i)] = std::move(out);
  }
}

std::string CodedNote(const AlignOptions &o, const std::string &sCoded) {
  if (sCoded.empty()) return "";
  std::string sList;
  for (char c : sCoded) sList += (sList.empty() ? "" : ", ") + LetterRoundTrip::Shown(c);
  return "Letters outside " + ProgramName(o.iProgram) + "'s alphabet (" + sList + ") were aligned as " +
         (AminoRun(o) ? "X" : "N") + " and put back after the run.";
}

bool AlignOne(const std::string &sExe, const AlignOptions &o, std::vector<std::string> &seqs, std::int32_t n,
              std::int32_t &lAlnLen, const std::string &sAA, std::string &sErr, Progress *progress, bool bUForT,
              const std::vector<std::string> *names, std::string *sCoded) {
  const std::string sProg = ProgramName(o.iProgram);
  const bool bCodon = o.Nuc0AA1Cod2 == 2 && o.bCodon;
  std::vector<std::string> work(seqs.begin(), seqs.begin() + n);
  if (o.bRemoveGap) RemoveGaps(work, n, o.Nuc0AA1Cod2 == 2 && o.bCodon);
  // own: the rows in the caller's letters (translations for codons); send:
  // the same coded for the program.
  std::vector<std::string> own;
  if (bCodon) {
    if (!TranslateForCodon(work, n, sAA, own, sErr)) return false;
    DropGapCodons(work, own, n);
  } else {
    own = work;
  }
  const LetterRoundTrip::Coding coding = LetterRoundTrip::AlignerCoding(AminoRun(o) ? 1 : o.Nuc0AA1Cod2, own, n);
  const std::vector<std::string> send = coding.Code(own, n);
  const std::vector<std::string> ids = MakeSeqIDs(n);

  RunFolder folder;
  try {
    folder.sPath = TempDir::NewRunFolder(sProg);
  } catch (const std::exception &e) {
    sErr = "Error: no run folder for " + sProg + ": " + e.what();
    return false;
  }
  const std::string sIn = folder.sPath + "/in.fas", sOut = folder.sPath + "/out.fas";
  ReadSeq::WriteFASTA(sIn, send, ids, n);

  ProcessRunner::Request req;
  req.args = GetAlignCommand(sExe, o, sIn, sOut);
  req.sWorkDir = folder.sPath;
  if (o.iProgram != kMUSCLE) req.sStdoutFile = sOut;
  std::int64_t lTotal = 0;
  for (const auto &s : send) lTotal += static_cast<std::int64_t>(s.size());
  req.timeout = ProcessRunner::LimitForWork(static_cast<double>(lTotal) * static_cast<double>(n) * 0.01);
  if (progress) req.cancelRequested = [progress] { return progress->Cancelled(); };
  const ProcessRunner::Result r = ProcessRunner::Run(req);
  const std::string sCmd = ProcessRunner::JoinForDisplay(req.args);
  if (!r.Started()) {
    sErr = "Error: " + sProg + " could not be started:" + kCRLF + kCRLF + r.sError;
    return false;
  }
  if (r.outcome == ProcessRunner::Outcome::Cancelled) {
    sErr = sProg + " was stopped: cancelled by the user.";
    return false;
  }
  if (!r.Succeeded()) {
    std::string why = r.outcome == ProcessRunner::Outcome::Crashed
                          ? "was killed by signal " + std::to_string(r.iSignal)
                      : r.outcome == ProcessRunner::Outcome::TimedOut ? "took too long and was stopped"
                                                                        : "ended with exit code " + std::to_string(r.iExitCode);
    sErr = "Error: " + sProg + " " + why + "." + kCRLF + "The command was: " + sCmd + kCRLF + Tail(r.sOutput);
    return false;
  }
  std::string sText = FileUtil::FileExists(sOut) ? FileUtil::GetFileText(sOut) : std::string();
  if (sText.find_first_not_of(" \t\r\n") == std::string::npos) {
    sErr = sProg + " wrote no alignment. Running the following command on sequences failed." + kCRLF + sCmd + kCRLF +
           Tail(r.sOutput);
    return false;
  }
  std::vector<std::string> rows, rowNames;
  std::int32_t nRead = 0, L = 0;
  // The checks of File | Open's FASTA reading; an aligned row keeps every
  // character as written, a final "*" included, and its case, which the
  // check of the letters compares.
  ReadSeq::FASTAOptions asWritten;
  asWritten.bKeepCase = true;
  if (const std::string why = ReadSeq::ReadFASTAText(sText, rows, rowNames, nRead, L, asWritten); !why.empty()) {
    sErr = "Error: the alignment written by " + sProg + " cannot be read: " + why + kCRLF + sCmd;
    return false;
  }
  std::unordered_map<std::string, std::int32_t> at;
  for (std::int32_t i = 0; i < n; ++i) at[ids[static_cast<std::size_t>(i)]] = i;
  std::vector<std::string> aligned(static_cast<std::size_t>(n));
  std::vector<bool> seen(static_cast<std::size_t>(n), false);
  for (std::int32_t k = 0; k < nRead; ++k) {
    auto it = at.find(rowNames[static_cast<std::size_t>(k)]);
    if (it == at.end() || seen[static_cast<std::size_t>(it->second)] ||
        static_cast<std::int32_t>(rows[static_cast<std::size_t>(k)].size()) != L) {
      nRead = -1;
      break;
    }
    seen[static_cast<std::size_t>(it->second)] = true;
    aligned[static_cast<std::size_t>(it->second)] = std::move(rows[static_cast<std::size_t>(k)]);
  }
  if (nRead != n) {
    sErr = "Error: the alignment written by " + sProg + " does not hold each of the " + std::to_string(n) +
           " sequences once with one length; nothing was changed.";
    return false;
  }
  // Every row must hold the letters that went; then the sequence's own
  // letters go back in their places.
  if (std::string why = LetterRoundTrip::CheckReturned(send, aligned, n, sProg, names, &own); !why.empty()) {
    sErr = "Error: " + why;
    return false;
  }
  LetterRoundTrip::LayBack(own, aligned, n);
  if (bCodon) {
    try {
      AA2CodonAln(work, aligned, n, L);
    } catch (const OrvakError &e) {
      sErr = "Error: " + sProg + " changed the amino-acid sequences. " + e.Description;
      return false;
    }
    aligned.swap(work);
    L *= 3;
  } else if (o.Nuc0AA1Cod2 == 0 && bUForT) {
    for (auto &s : aligned) std::replace(s.begin(), s.end(), 'T', 'U');
  }
  if (sCoded) coding.AddUnknowns(own, n, *sCoded);
  std::copy(aligned.begin(), aligned.end(), seqs.begin());
  lAlnLen = L;
  return true;
}

} // namespace ExternalAlign
