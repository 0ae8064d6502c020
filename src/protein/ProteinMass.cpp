#include "protein/ProteinMass.h"

#include "protein/AAReportUtil.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/SeqMeasure.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod_Translate.h"
#include "util/StrUtil.h"

#include <algorithm>

using AAReportUtil::kCrLf;

namespace AASeqUtil {

namespace {

constexpr std::array<double, 20> kMass20 = {71.079,  156.188, 114.104, 115.089, 103.144, 128.131, 129.116,
                                            57.052,  137.142, 113.16,  113.16,  128.174, 131.198, 147.177,
                                            97.117,  87.078,  101.105, 186.213, 163.17,  99.133};

double MassOf(char c) {
  return kMass20[AAReportUtil::kAA20.find(c)];
}

} // namespace

const std::array<double, 256> &ResidueMassTable() {
  static const std::array<double, 256> t = [] {
    std::array<double, 256> m{};
    double mean = 0;
    for (std::size_t i = 0; i < 20; ++i) {
      m[static_cast<unsigned char>(AAReportUtil::kAA20[i])] = kMass20[i];
      mean += kMass20[i] / 20;
    }
    m['B'] = (MassOf('D') + MassOf('N')) / 2;
    m['Z'] = (MassOf('E') + MassOf('Q')) / 2;
    m['J'] = (MassOf('I') + MassOf('L')) / 2;
    m['X'] = mean;
    m['U'] = 150.0379; // selenocysteine residue, C3H5NOSe
    m['O'] = 237.2982; // pyrrolysine residue, C12H19N3O2
    return m;
  }();
  return t;
}

bool IsExtraResidue(unsigned char c) {
  return c == 'B' || c == 'Z' || c == 'J' || c == 'X' || c == 'U' || c == 'O';
}

std::vector<double> GetProteinMass(const std::vector<std::string> &vSeq, std::int32_t lNumSeq, Progress &objProgress) {
  const auto &mass = ResidueMassTable();
  const std::size_t n = std::min(vSeq.size(), static_cast<std::size_t>(std::max(lNumSeq, 0)));
  std::vector<double> out(n, 0.0);
  objProgress.SetMin(0);
  objProgress.SetMax(lNumSeq);
  for (std::size_t i = 0; i < n; ++i) {
    std::array<std::int64_t, 256> count{};
    for (char c : vSeq[i]) ++count[static_cast<unsigned char>(c)];
    double m = 18;
    for (std::size_t k = 0; k < 256; ++k) m += static_cast<double>(count[k]) * mass[k];
    out[i] = m;
    objProgress.SetValue(static_cast<std::int64_t>(i));
  }
  objProgress.SetValue(0);
  return out;
}

std::vector<double> GetProteinMassKDa(const std::vector<std::string> &vSeq, std::int32_t lNumSeq,
                                      Progress &objProgress) {
  std::vector<double> m = GetProteinMass(vSeq, lNumSeq, objProgress);
  for (double &v : m) v /= 1000;
  return m;
}

} // namespace AASeqUtil

namespace ProteinMass {

std::string WriteMassReport(const SeqData &tSeq, const std::vector<double> &dMass, bool bDNA) {
  const int W = 1 + std::max(10, StrUtil::MaxStrLen(tSeq.sSeqName, tSeq.lNumSeq));
  std::string s;
  s.reserve((dMass.size() + 2) * static_cast<std::size_t>(W + 27) + 400);
  s += StrUtil::PadStr("Name", W, true) + "    SeqLen      MolWt(Da)" + kCrLf;
  bool bExtra = false;
  for (std::size_t i = 0; i < dMass.size(); ++i) {
    const std::string &seq = tSeq.sSeq[i];
    // The length of the molecule weighed: the gaps of an aligned row are no
    // part of it.
    s += StrUtil::PadStr(tSeq.sSeqName[i], W, true) +
         StrUtil::FormatNumWidth(static_cast<double>(AAReportUtil::ResidueCount(seq)), 10, 0) +
         StrUtil::FormatNumWidth(dMass[i], 15, 3) + kCrLf;
    if (tSeq.sSeqType == "AA")
      for (char c : seq) bExtra = bExtra || AASeqUtil::IsExtraResidue(static_cast<unsigned char>(c));
  }
  if (bDNA)
    s += std::string("Assume the presence of a 5' monophosphate (left by most restriction enzymes, but not by primer "
                     "extension).") +
         kCrLf + kCrLf;
  if (bExtra)
    s += std::string(kCrLf) +
         "B, Z and J weigh as the mean of the two residues they stand for, X as the mean of the 20 amino acids, U "
         "and O as selenocysteine and pyrrolysine; gaps, '?' and '*' are not weighed." +
         kCrLf;
  s += std::string(kCrLf) + kCrLf + "(Number of molecules in 1 microgram = 6.022e+17 / MolWt)";
  return s;
}

void AnaMolMass(const SeqData &tSeq, ShellPort &shell) {
  if (tSeq.lNumSeq < 1) {
    Ui::MsgBox("Please click 'File|Read standard sequence file' to read in a sequence file first.");
    return;
  }
  if (tSeq.sSeqType == "AA") {
    shell.SetDisplayText(WriteMassReport(tSeq, AASeqUtil::GetProteinMass(tSeq.sSeq, tSeq.lNumSeq, shell.ProgressBar()), false));
    return;
  }
  // Cancel ends the command with the report left as it was; any answer
  // but the whole number 1 or 2 (an empty one, "DNA", "1e9", "1 DNA") is
  // refused in words and asked again.
  std::int32_t iKind = 0;
  if (!AAReportUtil::AskWhole("If DNA, ORVAK will output double-stranded molecular mass; if RNA, will output "
                              "single-stranded molecular mass. DNA (1) or RNA (2)?",
                              "DNA or RNA", "2", "The answer (1 for DNA, 2 for RNA)", 1, 2, iKind))
    return;
  const bool bDNA = iKind == 1;
  // The gaps of an aligned buffer are no bases: they are left out before
  // weighing, where other letters weigh as the mean of the bases.
  std::vector<std::string> sBases;
  std::vector<std::int32_t> lLen;
  for (std::int32_t i = 0; i < tSeq.lNumSeq; ++i) {
    std::string b = tSeq.sSeq.at(static_cast<std::size_t>(i));
    b.erase(std::remove(b.begin(), b.end(), '-'), b.end());
    lLen.push_back(static_cast<std::int32_t>(b.size()));
    sBases.push_back(std::move(b));
  }
  const auto mass = SeqUtilDepend::GetNucMolWeight(sBases, tSeq.lNumSeq, lLen, bDNA, shell.ProgressBar());
  shell.SetDisplayText(WriteMassReport(tSeq, mass, bDNA));
}

} // namespace ProteinMass
