// The command "Codon adaptation index (CAI)": buffer mode with its
// histogram and save offer, and the many-FASTA-file mode.
#include "codonusage/mCAI.h"

#include "codonusage/mCodonUsage.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include <algorithm>
#include <cmath>

using mCodonUsage::CRLF;

namespace mCAI {

std::string ReportHead(const std::string &sRefSpecies, bool bDetailed) {
  std::string h = std::string("Output of codon adaptation index (CAI) from ORVAK") + CRLF +
                  "(Sharp, P. M. and W.-H. Li. 1987. The codon adaptation index - a measure of directional "
                  "synonymous codon usage bias, and its potential applications. Nucleic Acids Res. 15:1281-1295)" +
                  CRLF + CRLF + "Reference species: " + sRefSpecies + CRLF +
                  "Note: CAI is the conventional codon adaptation index, CAI2 is simply "
                  "Sum[CodonFreq(J)*w(J)]/Sum[CodonFreq(J)], which does not have the problem involving w(J) = 0." +
                  CRLF + CRLF;
  if (bDetailed)
    h += std::string(CRLF) + "Please note that w is obtained from a set of highly expressed genes," + CRLF +
         "not from your input sequences." + CRLF + CRLF;
  return h;
}

namespace {

// Keeps the sequences of at least lMinLen characters, drops their first
// codon when asked, and computes the chosen variant.
bool RunSet(const std::vector<std::string_view> &seqs, const std::vector<std::string> &names, const CAIParam &p,
            std::string &sReport, std::vector<double> &CAI, std::int32_t &n) {
  std::vector<std::string_view> keptSeq;
  std::vector<std::string> keptName, leftOut;
  for (std::size_t i = 0; i < seqs.size(); ++i) {
    if (static_cast<std::int64_t>(seqs[i].size()) < p.lMinLen) {
      leftOut.push_back(names[i]);
      continue;
    }
    keptSeq.push_back(p.bExclude1stCodon ? seqs[i].substr(std::min<std::size_t>(3, seqs[i].size())) : seqs[i]);
    keptName.push_back(names[i]);
  }
  n = static_cast<std::int32_t>(keptSeq.size());
  if (n == 0) return false;
  Progress &progress = Shell::Current().ProgressBar();
  if (p.bW2)
    CodSeqUtil::CalcCAIW2(keptSeq, keptName, n, p.wSortedByCod, p.w2, p.bDetailedOut, sReport, CAI, progress);
  else
    CodSeqUtil::CalcCAI(keptSeq, keptName, n, p.wSortedByCod, p.bDetailedOut, sReport, CAI, progress);
  sReport += mCodonUsage::LeftOutNote(leftOut, seqs.size(), p.lMinLen);
  return true;
}

} // namespace

void CAICommand(const SeqData &buf, const GetCAIParamFn &getParam) {
  if (!mCodonUsage::CheckSeqTypeForCAI(buf)) return;
  CAIParam p;
  // Closed without a run (the dialog tells its own refusals): nothing more
  // to say, and the report stays.
  if (!getParam(p)) return;
  const std::string H = ReportHead(p.sRefSpecies, p.bDetailedOut);
  if (p.NumFile == 0) {
    std::vector<std::string_view> seqs;
    std::vector<std::string> names;
    mCodonUsage::ChosenSeqs(buf, p.lSeqInd, p.lNumSelected, seqs, names);
    std::string sReport;
    std::vector<double> CAI;
    std::int32_t n = 0;
    if (!RunSet(seqs, names, p, sReport, CAI, n)) {
      Ui::MsgBox("You have chosen " + std::to_string(p.lNumSelected) +
                     " sequences to compute CAI, but all are shorter than the specified minimum length of " +
                     std::to_string(p.lMinLen) + ".",
                 Ui::vbInformation);
      return;
    }
    const std::string sOut = H + sReport;
    Shell::Current().SetDisplayText(sOut);
    std::vector<double> defined; // a sequence without an index has no bar
    for (double v : CAI)
      if (!std::isnan(v)) defined.push_back(v);
    mCodonUsage::OfferHistogram(defined, static_cast<std::int32_t>(defined.size()), "CAI", 9, false);
    mCodonUsage::OfferSave(sOut, true);
    return;
  }
  // The buffer (buf is its read-only view) takes the files' code once
  // they have been run.
  mCodonUsage::FilesCode code(tSeq, p.iFilesGenCode);
  for (const std::string &sFile : p.FileArray) {
    std::vector<std::string> seqs, names;
    if (!mCodonUsage::ReadFastaFile(sFile, seqs, names)) continue;
    std::string sReport;
    std::vector<double> CAI;
    std::int32_t n = 0;
    if (!RunSet(mCodonUsage::Views(seqs), names, p, sReport, CAI, n)) continue; // nothing long enough: no output file
    // A write that fails names the file, says why and keeps the old one;
    // Cancel ends the run.
    const std::string sPath = sFile + ".CAI.txt";
    const std::string sText = mCodonUsage::ToLF(H + "From file " + sFile + CRLF + CRLF + sReport) + "\n";
    if (!ErrHandler::SaveStep(sPath, [&] { FileUtil::WriteTextFile(sPath, sText); }))
      return;
  }
  Shell::Current().SetDisplayText(
      "CAI results have been saved separately for each input file, with output file name in the form of "
      "'InputFileName.CAI.txt' in the same directory as input files.");
  code.Keep();
}

} // namespace mCAI
