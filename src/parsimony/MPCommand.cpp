#include "parsimony/MPCommand.h"

#include "platform/Ui.h"
#include "seqdata/SeqConsensus.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"

namespace MPCommand {

namespace {

int Info(const std::string &s) { return Ui::MsgBox(s, Ui::vbInformation); }

// The checks every command makes of the buffer first; false after the
// message.
bool LoadedAndAligned(const SeqData &buf) {
  if (buf.lNumSeq == 0) {
    Info("Please read a sequence file first.");
    return false;
  }
  if (!buf.bAligned) {
    Info("The sequences are not aligned. Operation aborted.");
    return false;
  }
  return true;
}

const char *kAAMessage = " is for nucleotide sequences only. The sequences you have in buffer appear to be amino acid "
                         "sequences.";

} // namespace

SeqData ResolvedSitesCopy(const SeqData &seq) {
  SeqData c = seq;
  const std::int32_t n = c.lNumSeq;
  std::vector<SeqUtil::ByteSeq> b(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string &q = c.sSeq[static_cast<std::size_t>(i)];
    b[static_cast<std::size_t>(i)].assign(q.begin(), q.end());
    b[static_cast<std::size_t>(i)].resize(static_cast<std::size_t>(c.lSeqLen), '-');
  }
  SeqUtil::DeleteAmbigSites(b, c.lSeqLen, n, true, true);
  for (std::int32_t i = 0; i < n; ++i)
    c.sSeq[static_cast<std::size_t>(i)].assign(b[static_cast<std::size_t>(i)].begin(),
                                               b[static_cast<std::size_t>(i)].begin() + c.lSeqLen);
  SeqUtil::MoveUnderscoreNamesLast(c.sSeq, c.sSeqName, n);
  return c;
}

std::optional<std::string> PhylMPNucCommand(const SeqData &buf, const DoMPTreeFn &doMPTree) {
  if (!LoadedAndAligned(buf))
    return std::nullopt;
  if (buf.sSeqType == "AA") {
    // Said, with the report left on show.
    Info(std::string("DNAMP") + kAAMessage);
    return std::nullopt;
  }
  if (buf.lNumSeq < 3) {
    Info("A parsimony tree needs at least three sequences.");
    return std::nullopt;
  }
  const SeqData c = ResolvedSitesCopy(buf);
  if (c.lSeqLen == 0) {
    Info("No site has A, C, G or U in every sequence: there is nothing to analyse.");
    return std::nullopt;
  }
  std::string sOut, sTree;
  bool bHasMultTree = false;
  // Closed without a run: the display panel keeps what it shows.
  if (!doMPTree(c, sOut, bHasMultTree, false, sTree))
    return std::nullopt;
  if (bHasMultTree)
    Info("There are multiple trees. To plot individual trees, just copy the tree and click 'Phylogenetics|Paste tree "
         "into tree display panel'");
  return sOut;
}

void PhylWinCladeCommand(const SeqData &buf, const DoMPTreeFn &doMPTree, const DrawUserTreeFn &drawUserTree) {
  if (!buf.bAligned) {
    Info("This function is for aligned sequences. Please click 'Alignment|Align sequences with ClustalW' first.");
    return;
  }
  if (buf.lNumSeq <= 3) {
    Info("WinClade function requires at least four OTUs.");
    return;
  }
  if (buf.sSeqType == "AA") {
    Info(std::string("WinClade") + kAAMessage);
    return;
  }
  std::string sOut, sTree;
  bool bHasMultTree = false;
  // The search raises its own errors, which the command's error dialog
  // tells; false is a search that ended without a tree (stopped by the
  // user): nothing to draw and nothing to say.
  if (!doMPTree(buf, sOut, bHasMultTree, true, sTree) || sTree.find(';') == std::string::npos)
    return;
  std::string sFirst = sTree.substr(0, sTree.find(';') + 1);
  drawUserTree(sFirst);
}

std::optional<std::string> PhylMPTwoGroupCommand(const SeqData &buf, const DoTwoGroupFn &doTwoGroup) {
  if (!LoadedAndAligned(buf))
    return std::nullopt;
  if (buf.lNumSeq < 2) {
    Info("Two groups need at least two sequences.");
    return std::nullopt;
  }
  std::string sOut;
  if (!doTwoGroup(buf, sOut))
    return std::nullopt;
  return sOut;
}

} // namespace MPCommand
