// The anchor search: database, all-against-all search, hits to anchors.
#include "search/BlastAnchors.h"

#include "alignment/mBlastAnchoredPairwiseAlign.h"
#include "platform/ProcessRunner.h"
#include "platform/SysInfo.h"
#include "platform/TempDir.h"
#include "platform/Ui.h"
#include "search/BlastRun.h"
#include "util/FileUtil.h"

#include <filesystem>

namespace BlastAnchors {

namespace {

constexpr const char *kCRLF = "\r\n";
constexpr std::int32_t kMaxHSP = 500;

bool Fail(bool bQuiet, const std::string &sMsg, int iFlags = Ui::vbInformation) {
  if (!bQuiet) Ui::MsgBox(sMsg, iFlags);
  return false;
}

} // namespace

std::int32_t SearchThreads(std::int32_t t) { return t > 2 ? t - 1 : std::max(t, 1); }

SelfSearch::~SelfSearch() {
  std::error_code ec;
  if (!sFolder.empty()) std::filesystem::remove_all(sFolder, ec);
}

bool SelfSearch::Run(std::uint8_t bIsAA, const std::vector<std::string> &sSeq, std::int32_t n, double EValue,
                     std::int32_t lMaxHSP) {
  auto fail = [this](const std::string &s, int iFl = Ui::vbInformation) {
    sFailure = s;
    iFlags = iFl;
    return false;
  };
  const std::string sMakeDb = BlastRun::ProgramPath("makeblastdb");
  const std::string sSearch = BlastRun::ProgramPath(bIsAA ? "blastp" : "blastn");
  if (sMakeDb.empty()) return fail(std::string("Error in creating BlastDB") + kCRLF + kCRLF + BlastRun::MissingProgram("makeblastdb"));
  if (sSearch.empty())
    return fail(std::string(bIsAA ? "Error in BlastP" : "Error in BlastN") + kCRLF + kCRLF +
                BlastRun::MissingProgram(bIsAA ? "blastp" : "blastn"));
  try {
    sFolder = TempDir::NewRunFolder("blast");
    BlastRun::WritePlaceholderFASTA(sFolder + "/seqs.fas", sSeq, n, bIsAA != 0);
  } catch (const std::exception &e) {
    return fail(std::string("Error in creating BlastDB") + kCRLF + kCRLF + e.what() + kCRLF);
  }

  ProcessRunner::Request mk;
  mk.args = {sMakeDb, "-in", "seqs.fas", "-dbtype", bIsAA ? "prot" : "nucl", "-parse_seqids", "-out", "seqs"};
  mk.sWorkDir = sFolder;
  const ProcessRunner::Result rm = ProcessRunner::Run(mk);
  if (!rm.Started() || (!rm.Succeeded() && !FileUtil::FileExists(sFolder + (bIsAA ? "/seqs.pin" : "/seqs.nin"))))
    return fail(std::string("Error in creating BlastDB") + kCRLF + kCRLF + BlastRun::RunFailure("makeblastdb", rm) + kCRLF);
  if (!FileUtil::FileExists(sFolder + "/seqs.nin") && !FileUtil::FileExists(sFolder + "/seqs.pin"))
    return fail("Database creation failed. Do you have duplicated sequence ID or ambiguous code (I assume "
                "fully resolved sequences)?");

  ProcessRunner::Request sr;
  sr.args = {sSearch, "-db", "seqs", "-query", "seqs.fas", "-evalue", BlastRun::NumberText(EValue)};
  if (bIsAA)
    sr.args.insert(sr.args.end(), {"-word_size", "4", "-comp_based_stats", "F", "-ungapped", "-max_hsps"});
  else
    sr.args.insert(sr.args.end(), {"-word_size", "11", "-ungapped", "-strand", "plus", "-max_hsps"});
  sr.args.insert(sr.args.end(),
                 {std::to_string(lMaxHSP), "-outfmt", "10", "-num_threads",
                  std::to_string(SearchThreads(SysInfo::ProcessorCount())),
                  "-out", "hits.csv"});
  sr.sWorkDir = sFolder;
  const ProcessRunner::Result rs = ProcessRunner::Run(sr);
  if (!rs.Succeeded())
    return fail(std::string(bIsAA ? "Error in BlastP" : "Error in BlastN") + kCRLF + kCRLF +
                BlastRun::RunFailure(bIsAA ? "blastp" : "blastn", rs));
  sHits = sFolder + "/hits.csv";
  if (BlastRun::FileSize(sHits) < 10) {
    const std::vector<std::string> opts(sr.args.begin() + 1, sr.args.end());
    return fail("Error in options:" + ProcessRunner::JoinForDisplay(opts), Ui::vbOKOnly);
  }
  return true;
}

bool GetBlastAnchors(std::uint8_t bIsAA, const std::vector<std::string> &sSeq,
                     const std::vector<std::string> &sSeqName, std::int32_t n, std::string &sOut, double EValue,
                     bool bQuiet) {
  using mBlastAnchoredPairwiseAlign::BlastAnchorData;
  SelfSearch run;
  if (!run.Run(bIsAA, sSeq, n, EValue, kMaxHSP)) return Fail(bQuiet, run.sFailure, run.iFlags);
  const std::string &sHits = run.sHits;

  const std::int64_t nPair = n < 2 ? 0 : static_cast<std::int64_t>(n) * (n - 1) / 2;
  std::vector<BlastAnchorData> store(static_cast<std::size_t>(nPair));
  std::int64_t lastKey = -1;
  bool bAnyNonSelf = false;
  BlastRun::ForEachHit(sHits, [&](const std::vector<std::string_view> &f) {
    if (f[0] == f[1]) return;
    bAnyNonSelf = true;
    const std::int32_t qi = BlastRun::PlaceholderIndex(f[0], n), si = BlastRun::PlaceholderIndex(f[1], n);
    if (qi < 0 || si < 0 || qi >= si) {
      lastKey = -1;
      return;
    }
    const std::int64_t k = static_cast<std::int64_t>(si) * (si - 1) / 2 + qi;
    BlastAnchorData &d = store[static_cast<std::size_t>(k)];
    if (k != lastKey) d = BlastAnchorData(); // a new run replaces what the pair held
    lastKey = k;
    const auto len = static_cast<std::int32_t>(BlastRun::FieldNumber(f[3]));
    const auto qs = static_cast<std::int32_t>(BlastRun::FieldNumber(f[6])) - 1,
               qe = static_cast<std::int32_t>(BlastRun::FieldNumber(f[7])) - 1,
               ss = static_cast<std::int32_t>(BlastRun::FieldNumber(f[8])) - 1,
               se = static_cast<std::int32_t>(BlastRun::FieldNumber(f[9])) - 1;
    // Only plus-strand ungapped hits inside both sequences are anchors.
    const bool bFits = qs >= 0 && ss >= 0 && qe - qs + 1 == len && se - ss + 1 == len && len > 0 &&
                       qe < static_cast<std::int32_t>(sSeq[static_cast<std::size_t>(qi)].size()) &&
                       se < static_cast<std::int32_t>(sSeq[static_cast<std::size_t>(si)].size());
    if (bFits && d.lNumHSP <= kMaxHSP) d.Add(qs, qe, ss, se);
  });
  if (!bAnyNonSelf)
    return Fail(bQuiet, "Sequences too diverged (Can't detect sequence homology). ORVAK will proceed but you need to "
                        "be cautious with output.");
  for (std::int32_t j = 1; j < n; ++j)
    for (std::int32_t i = 0; i < j; ++i) {
      BlastAnchorData &d = store[static_cast<std::size_t>(static_cast<std::int64_t>(j) * (j - 1) / 2 + i)];
      if (d.lNumHSP >= 2) mBlastAnchoredPairwiseAlign::SelectAnchors(d);
      if (d.lNumHSP == 0 && !bQuiet)
        sOut += sSeqName[static_cast<std::size_t>(j)] + ".." + sSeqName[static_cast<std::size_t>(i)] + kCRLF;
    }
  mBlastAnchoredPairwiseAlign::SetAnchors(std::move(store));
  return true;
}

} // namespace BlastAnchors
