// The answer to the registration's question on unresolved bases, followed
// from the file a user opens to the file saved afterwards.
#include "formats/OpenSeq.h"
#include "formats/SaveSeq.h"

#include "FmtTestDir.h"
#include "platform/ScriptedUi.h"
#include "seqdata/PostRead.h"
#include "seqdata/RecordingShell.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The first 3 sequences and 40 sites of ape's woodmouse, as ape writes
// FASTA (lower case, blocks of ten):
//   Rscript -e 'library(ape); data(woodmouse);
//     write.dna(woodmouse[1:3, 1:40], "woodmouse3_ape.fas", format="fasta")'
const std::string kFixture = std::string(ORVAK_TEST_DATA) + "/formats/woodmouse3_ape.fas";
// The same rows upper-cased by R:
//   Rscript -e 'library(ape); data(woodmouse); w <- woodmouse[1:3, 1:40];
//     for (i in 1:3) cat(rownames(w)[i], toupper(paste(as.character(w[i,]), collapse="")), "\n")'
const std::vector<std::string> kNames{"No305", "No304", "No306"};
const std::vector<std::string> kRows{"NTTCGAAAAACACACCCACTACTAAAANTTATCAGTCACT",
                                     "ATTCGAAAAACACACCCACTACTAAAAATTATCAACCACT",
                                     "ATTCGAAAAACACACCCACTACTAAAAATTATCAATCACT"};

std::string Replace(std::string s, char from, char to) {
  for (char &c : s)
    if (c == from) c = to;
  return s;
}

// The sequence lines of a FASTA file, one string per record.
std::vector<std::string> FastaRows(const std::string &text) {
  std::vector<std::string> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '>')
      rows.emplace_back();
    else if (!rows.empty())
      rows.back() += line;
  }
  return rows;
}

} // namespace

// "Leave them as they are" keeps every letter as read (N included) in the
// buffer and in the file saved from it; "Code them as unresolved" turns
// them into '?' in both.
TEST(UnresolvedBasesSaved, TheAnswerReachesTheBufferAndTheSavedFile) {
  const struct {
    int answer; // button index of the question
    char coded; // what an N of the file becomes
  } cases[] = {{1, 'N'}, {0, '?'}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.answer);
    FmtTest::ScopedSettings settings;
    FmtTest::ScratchDir dir;
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);

    Ui::FileDialogResult open;
    open.bCancelled = false;
    open.sFileName = kFixture;
    open.iFilterIndex = 1; // FASTA
    ui->QueueFile(open);
    ui->QueueAnswer(c.answer);
    ASSERT_TRUE(OpenSeq::FileOpen());

    int asked = 0;
    for (const auto &m : ui->messages) asked += m.buttons.size() == 2 && m.buttons[1] == PostRead::kLeaveUnresolved;
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(tSeq.lNumSeq, 3);
    EXPECT_EQ(tSeq.sSeqName, kNames);
    for (std::size_t i = 0; i < kRows.size(); ++i)
      EXPECT_EQ(tSeq.sSeq[i], Replace(Replace(kRows[i], 'T', 'U'), 'N', c.coded)) << i;

    Ui::FileDialogResult save;
    save.bCancelled = false;
    save.sFileName = dir / "saved.fas";
    save.iFilterIndex = 1; // FASTA
    ui->QueueFile(save);
    ASSERT_EQ(SaveSeq::FileConvert(tSeq).status, SaveSeq::ConvertStatus::Saved);
    const std::vector<std::string> saved = FastaRows(FmtTest::ReadAll(dir / "saved.fas"));
    ASSERT_EQ(saved.size(), kRows.size());
    for (std::size_t i = 0; i < kRows.size(); ++i) EXPECT_EQ(saved[i], Replace(kRows[i], 'N', c.coded)) << i;
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  }
}
