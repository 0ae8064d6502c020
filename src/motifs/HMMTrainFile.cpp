// The training window's Train button, without the window.
#include "motifs/HMMApply.h"

#include "formats/ReadSeq.h"
#include "platform/Ui.h"
#include "stats/StatsText.h"
#include "util/mORVAK.h"

namespace HMMTraining {

namespace {

Result Refuse(const std::string &sMsg, Focus f, Focus *pFocus) {
  Ui::MsgBox(sMsg, Ui::vbInformation);
  if (pFocus)
    *pFocus = f;
  return Result::Refused;
}

} // namespace

Result Train(const std::string &sSymbolText, const std::string &sStateText, const std::string &sTrainFile,
             HMM::Model &model, std::string &sResult, std::string &sErr, Progress *progress, Focus *pFocus) {
  const std::string sSym = StatsText::Trim(sSymbolText), sSt = StatsText::Trim(sStateText);
  if (sSym.empty())
    return Refuse("Please enter a string for emitted symbols, with each letter uniquely identify a state",
                  Focus::Symbols, pFocus);
  if (sSt.empty())
    return Refuse("Please enter a string for states (e.g., H for helix, B for beta sheet), with each letter uniquely "
                  "identify a state",
                  Focus::States, pFocus);
  if (sSt.size() > static_cast<std::size_t>(HMM::kMaxState))
    return Refuse("A model has at most 256 states.", Focus::States, pFocus);
  if (StatsText::Trim(sTrainFile).empty())
    return Refuse("You have not specified a training file name. Click the 'Browse' button to open a file.",
                  Focus::Browse, pFocus);
  std::vector<std::string> sRec, sName;
  std::int32_t n = 0, len = 0;
  // Read as File | Open reads FASTA; the stop ending a protein record is no
  // residue (its structure has no state for it).
  ReadSeq::FASTAOptions opt;
  opt.bDropStop = true;
  if (const std::string why = ReadSeq::ReadFASTAFile(sTrainFile, sRec, sName, n, len, opt); !why.empty())
    return Refuse(why, Focus::Browse, pFocus);
  if (n == 0 || sRec[0].empty()) {
    const std::string sWhat = n == 0 ? ReadSeq::NoRecordReason(sTrainFile)
                                     : "The first record of the file " + sTrainFile + " (\">" + sName[0] +
                                           "\") holds no sequence.";
    return Refuse(sWhat + " A training file holds pairs of FASTA records, each protein sequence followed by its "
                          "secondary structure:\r\n\r\n>AASeq1\r\nCDQA...\r\n>SeqStruct1\r\nHHBB....\r\n>AASeq2\r\n"
                          "CDQA...\r\n>SeqStruct2\r\nHHBB....\r\n......",
                  Focus::Browse, pFocus);
  }
  if (n % 2 != 0)
    return Refuse("The number of protein sequences is not matched by the number of structures. See sample file " +
                      mORVAK::ProgramFolder() +
                      "/examples/TrainingHMM.fas included with ORVAK. Each protein sequence should be followed by a "
                      "secondary structure sequence of the same length as the preceding protein sequence. Unknown "
                      "structure state should be represented by letter Z.",
                  Focus::Browse, pFocus);
  std::string sReport;
  if (!HMM::TrainHMM(sSym, sSt, n, sRec, sName, model, sReport, progress)) {
    sErr = "The HMM was not trained from " + sTrainFile + ".\r\n\r\n" + sReport;
    return Result::Failed;
  }
  sResult = sReport + "\r\n\r\nYou may apply the trained HMM to prediction by clicking 'Bioinfo|Hidden Markov "
                      "Model|Apply HMM'.";
  return Result::Trained;
}

} // namespace HMMTraining
