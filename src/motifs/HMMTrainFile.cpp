// The training window's Train button, without the window.
#include "motifs/HMMApply.h"

#include "formats/ReadSeq.h"
#include "platform/Ui.h"
#include "stats/StatsText.h"
#include "util/mORVAK.h"

#include <array>

namespace HMMTraining {

namespace {

Result Refuse(const std::string &sMsg, Focus f, Focus *pFocus) {
  Ui::MsgBox(sMsg, Ui::vbInformation);
  if (pFocus)
    *pFocus = f;
  return Result::Refused;
}

// Why no pair of records of the file can train a model, or "" when one
// can: a pair counts when its structure has the length of its protein
// sequence and holds two of the states of the code in a row (a transition
// to count). Without one the training could only fail, naming a state
// that was "never observed" in a file whose fault lies elsewhere.
std::string NoUsablePair(const std::vector<std::string> &sRec, const std::vector<std::string> &sName, std::int32_t n,
                         const std::string &sStates, const std::string &sFile) {
  std::array<bool, 256> known{};
  for (unsigned char c : sStates)
    known[c] = true;
  std::int32_t nSameLength = 0, nWithState = 0;
  for (std::int32_t i = 0; i + 1 < n; i += 2) {
    const std::string &seq = sRec[static_cast<std::size_t>(i)], &st = sRec[static_cast<std::size_t>(i) + 1];
    if (seq.size() != st.size())
      continue;
    ++nSameLength;
    bool bState = false;
    for (std::size_t t = 0; t < st.size(); ++t) {
      const bool k = known[static_cast<unsigned char>(st[t])];
      if (k && t + 1 < st.size() && known[static_cast<unsigned char>(st[t + 1])])
        return "";
      bState = bState || k;
    }
    nWithState += bState;
  }
  const std::string sHead = "No training pair of the file " + sFile + " can be used: ";
  if (nSameLength == 0) {
    const std::int32_t nPair = n / 2;
    return sHead + (nPair == 1 ? "in its one pair" : "in each of its " + std::to_string(nPair) + " pairs") +
           " the structure differs in length from the protein sequence before it (\">" + sName[0] + "\": " +
           std::to_string(sRec[0].size()) + " residues, " + std::to_string(sRec[1].size()) +
           " states). Each protein sequence should be followed by a secondary structure sequence of the same "
           "length.";
  }
  if (nWithState == 0)
    return sHead + "its structures hold none of the states " + sStates +
           " (other letters count as unknown states), so no state can be trained.";
  return sHead + "no structure holds two of the states " + sStates +
         " in a row, so no transition between states can be counted.";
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
  // A path typed into the box counts as one chosen with Browse.
  const std::string sFile = StatsText::Trim(sTrainFile);
  if (sFile.empty())
    return Refuse("You have not specified a training file name. Click the 'Browse' button to open a file.",
                  Focus::Browse, pFocus);
  std::vector<std::string> sRec, sName;
  std::int32_t n = 0, len = 0;
  // Read as File | Open reads FASTA; the stop ending a protein record is no
  // residue (its structure has no state for it).
  ReadSeq::FASTAOptions opt;
  opt.bDropStop = true;
  if (const std::string why = ReadSeq::ReadFASTAFile(sFile, sRec, sName, n, len, opt); !why.empty())
    return Refuse(why, Focus::Browse, pFocus);
  if (n == 0 || sRec[0].empty()) {
    const std::string sWhat = n == 0 ? ReadSeq::NoRecordReason(sFile)
                                     : "The first record of the file " + sFile + " (\">" + sName[0] +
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
  if (const std::string why = NoUsablePair(sRec, sName, n, sSt, sFile); !why.empty())
    return Refuse(why, Focus::Browse, pFocus);
  std::string sReport;
  if (!HMM::TrainHMM(sSym, sSt, n, sRec, sName, model, sReport, progress)) {
    sErr = "The HMM was not trained from " + sFile + ".\r\n\r\n" + sReport;
    return Result::Failed;
  }
  sResult = sReport + "\r\n\r\nYou may apply the trained HMM to prediction by clicking 'Bioinfo|Hidden Markov "
                      "Model|Apply HMM'.";
  return Result::Trained;
}

} // namespace HMMTraining
