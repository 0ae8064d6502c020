// What outside programs and users hand back to the likelihood and codon
// analyses: the files of PHYLIP programs, PhyML, consense and fastDNAml
// (whole, cut short or garbage), user-tree files of the likelihood dialogs,
// and the codon-usage reference tables and the users' codon tables that
// are added to them.
#include "FuzzTargets.h"

#include "codonusage/mCutRecord.h"
#include "likelihood/DnamlRun.h"
#include "likelihood/F84Likelihood.h"
#include "likelihood/ModelTreeText.h"
#include "likelihood/PhylipRun.h"
#include "likelihood/PhymlRun.h"
#include "outside/Consense.h"
#include "util/ErrHandler.h"

#include <string>
#include <string_view>
#include <vector>

namespace FuzzTargets {

namespace {

// The bytes cut at their first NUL into two texts (a program's two files).
std::pair<std::string, std::string> TwoTexts(const std::uint8_t *data, std::size_t size) {
  const std::string s(reinterpret_cast<const char *>(data), size);
  const std::size_t nul = s.find('\0');
  if (nul == std::string::npos) return {s, s};
  return {s.substr(0, nul), s.substr(nul + 1)};
}

const std::vector<std::string> kNames = {"A", "B c", "xzxz0", "gi|5,6", "Sequence5"};

} // namespace

int FuzzOutsideOutputs(const std::uint8_t *data, std::size_t size) {
  const auto [first, second] = TwoTexts(data, size);
  try {
    (void)PhylipRun::IncompleteOutput(first, second);
    (void)PhylipRun::ReadNegLnL(first);
    const std::string sTree = PhylipRun::TreeOfReport(first + "\n\n" + second);
    (void)PhylipRun::NamesBack(sTree, {"A", "B_c", "S3"}, kNames);
    (void)PhylipRun::NamesToShort(sTree, kNames, {"A", "B_c", "S3", "gi_5_6", "S5"});
  } catch (const OrvakError &) {
  }
  try {
    (void)PhymlRun::IncompleteOutput(first, second, 2, second + second);
    (void)PhymlRun::DecodeNames(second, kNames);
  } catch (const OrvakError &) {
  }
  try {
    (void)Consense::ParseReport(first);
  } catch (const OrvakError &) {
  }
  try {
    (void)F84Lik::ParseNewick(second, kNames, 0.1, false);
  } catch (const OrvakError &) {
  }
  return 0;
}

int FuzzLikelihoodUserTrees(const std::uint8_t *data, std::size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  try {
    (void)DnamlRun::ReadUserTrees("fuzz.tre", text, kNames, static_cast<std::int32_t>(kNames.size()), false, 0);
  } catch (const OrvakError &) {
  }
  try {
    std::vector<std::string> trees;
    (void)PhylipRun::ParseUserTrees(text, trees);
  } catch (const OrvakError &) {
  }
  try {
    for (const std::string &t : ModelTreeText::SplitTrees(text)) {
      (void)ModelTreeText::CheckTips(t, kNames, "The tree");
      (void)ModelTreeText::Unroot(t);
      (void)ModelTreeText::AllBranchLengths(t);
      (void)ModelTreeText::RenameTips(t, {{"A", "S1"}, {"B c", "S2"}, {"gi|5,6", "S3"}});
    }
  } catch (const OrvakError &) {
  }
  return 0;
}

int FuzzCodonReference(const std::uint8_t *data, std::size_t size) {
  // As a reference file: the species list and the first records.
  const std::string &sBin = WriteScratch("codon_reference.Bin", data, size);
  try {
    std::vector<std::string> names;
    std::string sErr;
    if (mCutRecord::GetSpName(sBin, true, names, sErr))
      for (std::int32_t k = 1; k <= static_cast<std::int32_t>(names.size()) && k <= 3; ++k) {
        mCutRecord::CutRecord rec;
        if (mCutRecord::GetCutRecord(k, sBin, rec, sErr)) (void)mCutRecord::RecordTableText(rec);
      }
  } catch (const OrvakError &) {
  }
  // As a user's codon table and a tRNA gene-count table.
  const std::string &sTable = WriteScratch("codon_reference.cut", data, size);
  try {
    mCutRecord::CutRecord rec;
    std::string sErr;
    (void)mCutRecord::ReadCutTableFile(sTable, 1, 2, 5, rec, sErr);
    (void)mCutRecord::ReadTRNATableFile(sTable, 1, 2, 3, rec, false, "", true, sErr);
  } catch (const OrvakError &) {
  }
  return 0;
}

} // namespace FuzzTargets
