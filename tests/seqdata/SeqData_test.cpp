// The saved-copy stack behind "Restore Sequences".
#include "seqdata/SeqData.h"

#include "seqdata/BufferSnapshot.h"
#include "seqdata/RecordingShell.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

namespace {

SeqData Make(const std::string &sTag, bool bAligned = true, bool bIsDNA = true, std::int16_t iFrame = 1) {
  SeqData d;
  d.sSeq = {sTag + "ACGU", sTag + "ACGA"};
  d.sSeqName = {sTag + "1", sTag + "2"};
  d.lNumSeq = 2;
  d.lSeqLen = static_cast<std::int32_t>(d.sSeq[0].size());
  d.bAligned = bAligned;
  d.bIsDNA = bIsDNA;
  d.sSeqType = "Type" + sTag;
  d.iReadingFrame = iFrame;
  return d;
}

class SeqDataStack : public ::testing::Test {
protected:
  void SetUp() override {
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    tSeqMult = SeqMultData{};
  }
  void TearDown() override { SetUp(); }
  static void Push() { SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3); }
};

TEST_F(SeqDataStack, FourPushesThenPopsRestoreNewestFirstAndDropTheOldest) {
  for (const char *tag : {"a", "b", "c", "d"}) {
    tSeq = Make(tag);
    Push();
  }
  EXPECT_EQ(iNumSaved, 3);
  EXPECT_EQ(tSeqSaved1.sSeqType, "Typed");
  EXPECT_EQ(tSeqSaved3.sSeqType, "Typeb");
  tSeq = Make("x");

  SeqUtilDepend::PopSeqBuffer();
  EXPECT_EQ(tSeq.sSeqName[0], "d1");
  EXPECT_EQ(iNumSaved, 2);
  SeqUtilDepend::PopSeqBuffer();
  EXPECT_EQ(tSeq.sSeqName[0], "c1");
  SeqUtilDepend::PopSeqBuffer();
  EXPECT_EQ(tSeq.sSeqName[0], "b1");
  EXPECT_EQ(iNumSaved, 0);
  // The state of the first push fell off the full stack; a further pop
  // changes nothing.
  SeqUtilDepend::PopSeqBuffer();
  EXPECT_EQ(tSeq.sSeqName[0], "b1");
  EXPECT_EQ(iNumSaved, 0);
}

// Each copy comes back with the file it was saved from, in the status bar
// and as the current file; the copy that fell off a full stack takes its
// file with it, and a snapshot put back keeps copies and files together.
TEST_F(SeqDataStack, PopsBringBackTheFileEachCopyWasSavedFrom) {
  ScopedRecordingShell shell;
  for (const char *tag : {"a", "b", "c", "d"}) {
    tSeq = Make(tag);
    mORVAK::sCurFile = std::string("/data/") + tag + ".fas";
    shell->panels[1] = std::string("File: ") + tag;
    Push();
  }
  mORVAK::sCurFile.clear();
  shell->panels[1] = "File: none (random sequences, not saved)";
  const BufferSnapshot snap = BufferSnapshot::Take();
  SeqUtilDepend::PopSeqBuffer();
  EXPECT_EQ(mORVAK::sCurFile, "/data/d.fas");
  EXPECT_EQ(shell->panels[1], "File: d");
  snap.Restore();
  EXPECT_EQ(mORVAK::sCurFile, "");
  for (const char *tag : {"d", "c", "b"}) {
    SeqUtilDepend::PopSeqBuffer();
    EXPECT_EQ(tSeq.sSeqName[0], std::string(tag) + "1");
    EXPECT_EQ(mORVAK::sCurFile, std::string("/data/") + tag + ".fas");
    EXPECT_EQ(shell->panels[1], std::string("File: ") + tag);
  }
  // Emptied copies name no file: a push after a clear saves the file of
  // its own moment.
  SeqUtilDepend::ClearSavedSeqs(tSeqSaved1, tSeqSaved2, tSeqSaved3);
  mORVAK::sCurFile = "/data/e.fas";
  Push();
  mORVAK::sCurFile.clear();
  SeqUtilDepend::PopSeqBuffer();
  EXPECT_EQ(mORVAK::sCurFile, "/data/e.fas");
  mORVAK::sCurFile.clear();
}

TEST_F(SeqDataStack, PushCopiesTheBufferWholeAndLeavesItAsItWas) {
  tSeq = Make("a");
  Push();
  tSeq.sSeq[0] = "CHANGED";
  tSeq.sSeqType = "AA";
  EXPECT_EQ(tSeqSaved1.sSeq[0], "aACGU");
  EXPECT_EQ(tSeqSaved1.sSeqType, "Typea");
  SeqUtilDepend::PopSeqBuffer();
  EXPECT_EQ(tSeq.sSeq[0], "aACGU");
  EXPECT_EQ(tSeq.lNumSeq, 2);
}

TEST_F(SeqDataStack, PopEmptiesTheFreedCopyButKeepsItsFlags) {
  tSeq = Make("a", /*bAligned=*/true, /*bIsDNA=*/true, /*iFrame=*/2);
  Push();
  tSeq = Make("b", false, false, 3);
  Push();
  SeqUtilDepend::PopSeqBuffer(); // copy 2 ("a") moves up, copy 2 is freed
  EXPECT_EQ(tSeq.sSeqName[0], "b1");
  EXPECT_EQ(tSeqSaved1.sSeqName[0], "a1");
  EXPECT_EQ(tSeqSaved2.lNumSeq, 0);
  EXPECT_EQ(tSeqSaved2.lSeqLen, 0);
  EXPECT_TRUE(tSeqSaved2.sSeq.empty());
  EXPECT_TRUE(tSeqSaved2.sSeqName.empty());
  EXPECT_EQ(tSeqSaved2.sSeqType, "");
  EXPECT_TRUE(tSeqSaved2.bAligned);
  EXPECT_TRUE(tSeqSaved2.bIsDNA);
  EXPECT_EQ(tSeqSaved2.iReadingFrame, 2);

  SeqUtilDepend::PopSeqBuffer();
  EXPECT_EQ(tSeq.sSeqName[0], "a1");
  EXPECT_EQ(tSeqSaved1.lNumSeq, 0);
  EXPECT_EQ(tSeqSaved1.sSeqType, "");
  EXPECT_EQ(iNumSaved, 0);
}

TEST_F(SeqDataStack, ClearSeqBufferEmptiesAllButKeepsIsDNA) {
  tSeq = Make("a", true, true, 2);
  Push();
  Push();
  sSeqPair = {"01..02"};
  lNumSeqPair = 1;
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  for (const SeqData *d : {&tSeq, &tSeqSaved1, &tSeqSaved2, &tSeqSaved3}) {
    EXPECT_TRUE(d->sSeq.empty());
    EXPECT_TRUE(d->sSeqName.empty());
    EXPECT_EQ(d->lNumSeq, 0);
    EXPECT_EQ(d->lSeqLen, 0);
    EXPECT_FALSE(d->bAligned);
    EXPECT_EQ(d->iReadingFrame, 0);
    EXPECT_EQ(d->sSeqType, "");
  }
  EXPECT_TRUE(tSeq.bIsDNA);
  EXPECT_TRUE(tSeqSaved1.bIsDNA);
  EXPECT_TRUE(sSeqPair.empty());
  EXPECT_EQ(lNumSeqPair, 0);
  EXPECT_EQ(iNumSaved, 0);
}

TEST_F(SeqDataStack, ClearSavedSeqsKeepsFlagsAndFrameOfTheCopies) {
  tSeq = Make("a", true, true, 3);
  Push();
  SeqUtilDepend::ClearSavedSeqs(tSeqSaved1, tSeqSaved2, tSeqSaved3);
  EXPECT_EQ(iNumSaved, 0);
  EXPECT_TRUE(tSeqSaved1.sSeq.empty());
  EXPECT_EQ(tSeqSaved1.lNumSeq, 0);
  EXPECT_EQ(tSeqSaved1.lSeqLen, 0);
  EXPECT_EQ(tSeqSaved1.sSeqType, "");
  EXPECT_TRUE(tSeqSaved1.bAligned);
  EXPECT_TRUE(tSeqSaved1.bIsDNA);
  EXPECT_EQ(tSeqSaved1.iReadingFrame, 3);
  // The buffer itself is untouched.
  EXPECT_EQ(tSeq.lNumSeq, 2);
  SeqUtilDepend::PopSeqBuffer();
  EXPECT_EQ(tSeq.sSeqName[0], "a1");
}

// A file is RNA when some of the first n sequences holds U and none holds
// T, in either case; both letters, or neither, is no RNA file.
TEST(SpeltAsRNA, UAndNoTInEitherCase) {
  const struct {
    std::vector<std::string> seqs;
    std::size_t n;
    bool bRNA;
  } cases[] = {
      {{"ACGU", "ACGA"}, 2, true},   {{"acgu"}, 1, true},          {{"ACGT", "ACGA"}, 2, false},
      {{"ACGU", "ACGT"}, 2, false},  {{"ACGU", "acgt"}, 2, false}, {{"acgt", "ACGU"}, 2, false},
      {{"ACGA", "NN-?"}, 2, false},  {{""}, 1, false},             {{"ACGU", "ACGT"}, 1, true},
      {{"ACGU", "ACGT"}, 9, false},  {{"ACGA", "ACGU"}, 1, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.seqs[0] + " n " + std::to_string(c.n));
    EXPECT_EQ(SeqUtilDepend::SpeltAsRNA(c.seqs, c.n), c.bRNA);
  }
}

} // namespace
