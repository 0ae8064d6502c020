#include "shell/OptionsData.h"

#include "TestSupport.h"
#include "formats/mMain.h"
#include "platform/ScriptedUi.h"
#include "shell/TextNumber.h"
#include "util/clsIni.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::ScratchDir;

struct OptionsFixture : ::testing::Test {
  ScratchDir settings, home, program;
  Ui::ScopedScriptedUi ui;
  std::unique_ptr<clsIni> ini;

  void SetUp() override {
    ini = std::make_unique<clsIni>(settings.str(), home.str());
    ini->SetMaxNumRecent(4);
    ini->SetMaxNumSeqToDisplay(500);
    ini->SetMaxSeqLenToDisplay(3000);
    ini->SetDefaultInSeqFmt(5);
    ini->SetDefaultOutSeqFmt(2);
  }
  OptionsData::OptionsForm Load() { return OptionsData::Load(*ini, mMain::objSeqFmt(), program.str()); }
};

TEST(OptionsTextNumber, RoundsHalfToEvenAndChecksRange) {
  struct Case {
    const char *s;
    long n; // expected value, or the error number when err
    bool err;
  } cases[] = {{"12.7", 13, false}, {"12.5", 12, false}, {"13.5", 14, false}, {" -2.5 ", -2, false},
               {"1e3", 1000, false}, {"abc", 13, true},  {"", 13, true},      {"1,5", 13, true},
               {"0x10", 13, true},   {"3000000000", 6, true}};
  for (const auto &c : cases) {
    long got = 0;
    const long err = TestSupport::ErrNum([&] { got = TextNumber::ToWhole32(c.s, "t"); });
    if (c.err) {
      EXPECT_EQ(err, c.n) << c.s;
    } else {
      EXPECT_EQ(got, c.n) << c.s;
    }
  }
  EXPECT_EQ(TestSupport::ErrNum([] { TextNumber::ToWhole16("32768", "t"); }), 6);
  EXPECT_EQ(TestSupport::ErrNum([] { TextNumber::ToByte(256, "t"); }), 6);
  EXPECT_EQ(TextNumber::ToByte(255, "t"), 255);
}

TEST_F(OptionsFixture, LoadFillsBoxesAndFallsBackToProgramFolder) {
  ini->SetDefaultOpenDir(home.str());
  ini->SetDefaultSaveDir(home / "gone");
  const auto f = Load();
  EXPECT_EQ(f.txtMaxNumRecent, "4");
  EXPECT_EQ(f.txtMaxNumSeqToDisplay, "500");
  EXPECT_EQ(f.txtMaxSeqLenToDisplay, "3000");
  EXPECT_EQ(f.txtDefaultOpenDir, home.str());
  EXPECT_EQ(f.txtDefaultSaveDir, program.str());
  const cSeqFmt &fmt = mMain::objSeqFmt();
  ASSERT_EQ(static_cast<int>(f.cboInSeq.size()), fmt.NumInSeqFmt());
  ASSERT_EQ(static_cast<int>(f.cboOutSeq.size()), fmt.NumOutSeqFmt());
  EXPECT_EQ(f.cboInSeq[0], fmt.InSeqFmt(0) + "|" + fmt.InFileExt(0));
  EXPECT_EQ(f.cboOutSeq[8], fmt.OutSeqFmt(8) + "|" + fmt.OutFileExt(8));
  EXPECT_EQ(f.iInSeq, 5);
  EXPECT_EQ(f.iOutSeq, 2);
}

TEST_F(OptionsFixture, BrowseStartsAtBoxOrStoredFolderAndKeepsTextOnCancel) {
  ui->QueueFolder(""); // cancelled
  EXPECT_EQ(OptionsData::Browse(home / "nowhere", "/stored"), home / "nowhere");
  ui->QueueFolder("/picked");
  EXPECT_EQ(OptionsData::Browse(home.str(), "/stored"), "/picked");
  ASSERT_EQ(ui->folderTitles.size(), 2u);
  EXPECT_EQ(ui->folderTitles[0], "Select data directory");
}

TEST_F(OptionsFixture, DoneStoresAllSevenAndWritesTheFile) {
  auto f = Load();
  f.txtMaxNumRecent = " 1.2e1 ";
  f.txtMaxNumSeqToDisplay = "1000";
  f.txtMaxSeqLenToDisplay = "3000";
  f.txtDefaultOpenDir = "/in";
  f.txtDefaultSaveDir = "/out";
  f.iInSeq = 0;
  f.iOutSeq = 7;
  const auto r = OptionsData::Done(f, *ini);
  EXPECT_TRUE(r.bClose);
  EXPECT_TRUE(ui->messages.empty()) << "1000 and 3000 pass without a question";
  EXPECT_EQ(ini->GetMaxNumRecent(), 12);
  EXPECT_EQ(ini->GetMaxNumSeqToDisplay(), 1000);
  EXPECT_EQ(ini->GetDefaultOpenDir(), "/in");
  EXPECT_EQ(ini->GetDefaultSaveDir(), "/out");
  EXPECT_EQ(ini->GetDefaultInSeqFmt(), 0);
  EXPECT_EQ(ini->GetDefaultOutSeqFmt(), 7);
  clsIni again(settings.str(), home.str());
  EXPECT_EQ(again.GetMaxNumRecent(), 12);
  EXPECT_EQ(again.GetDefaultOutSeqFmt(), 7);
}

TEST_F(OptionsFixture, RefusalsStoreNothingAndNameTheBox) {
  const std::string sRecent = std::string(OptionsData::kWhatRecent) + " must be a whole number from 1 to 255; ";
  const std::string sSeqs = std::string(OptionsData::kWhatNumSeq) + " must be a whole number from 1 to 2147483647; ";
  const std::string sLen = std::string(OptionsData::kWhatSeqLen) + " must be a whole number from 1 to 2147483647; ";
  struct Case {
    const char *recent, *seqs, *len;
    int answer; // queued answer to a question, 0 for none
    OptionsData::Field focus;
    std::string msg; // the start of the refusal; empty for a question answered No
  } cases[] = {
      {"0", "500", "3000", 0, OptionsData::Field::MaxNumRecent, sRecent + "\"0\" is not."},
      {"-3", "500", "3000", 0, OptionsData::Field::MaxNumRecent, sRecent},
      {"4", "0", "3000", 0, OptionsData::Field::MaxNumSeqToDisplay, sSeqs},
      {"4", "1001", "3000", Ui::vbNo, OptionsData::Field::MaxNumSeqToDisplay, ""},
      {"4", "500", "0.4", 0, OptionsData::Field::MaxSeqLenToDisplay, sLen},
      {"4", "500", "3001", Ui::vbNo, OptionsData::Field::MaxSeqLenToDisplay, ""},
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi local;
    if (c.answer)
      local->QueueAnswer(c.answer);
    auto f = Load();
    f.txtMaxNumRecent = c.recent;
    f.txtMaxNumSeqToDisplay = c.seqs;
    f.txtMaxSeqLenToDisplay = c.len;
    f.txtDefaultOpenDir = "/changed";
    const auto r = OptionsData::Done(f, *ini);
    EXPECT_FALSE(r.bClose) << c.recent << " " << c.seqs << " " << c.len;
    EXPECT_EQ(r.focus, c.focus);
    ASSERT_EQ(local->messages.size(), 1u);
    if (!c.msg.empty()) {
      EXPECT_EQ(local->messages[0].sPrompt.rfind(c.msg, 0), 0u) << local->messages[0].sPrompt;
    }
    EXPECT_NE(ini->GetDefaultOpenDir(), "/changed");
  }
}

// Every box answered with what the sweeps type: a number the setting
// holds is stored exactly; anything else is refused in words naming the
// range, with no error box, the focus on the box and nothing stored.
TEST_F(OptionsFixture, EveryNumberBoxTakesExactNumbersOrRefusesInWords) {
  const std::string sDigits(10000, '8');
  struct Case {
    std::string typed;
    std::int64_t recent, display; // the value stored by each kind of box; 0 refused
  } cases[] = {{"", 0, 0},          {"abc", 0, 0},          {"-1", 0, 0},      {"0", 0, 0},
               {"3.5", 0, 0},       {"1e9", 0, 1000000000}, {"32768", 0, 32768}, {"99999999999", 0, 0},
               {"1e308", 0, 0},     {sDigits, 0, 0},        {"255", 255, 255}, {"256", 0, 256},
               {"2147483647", 0, 2147483647}, {"2147483648", 0, 0}, {"7", 7, 7}};
  const OptionsData::Field kField[3] = {OptionsData::Field::MaxNumRecent, OptionsData::Field::MaxNumSeqToDisplay,
                                        OptionsData::Field::MaxSeqLenToDisplay};
  const char *kWhat[3] = {OptionsData::kWhatRecent, OptionsData::kWhatNumSeq, OptionsData::kWhatSeqLen};
  for (const Case &c : cases) {
    for (int box = 0; box < 3; ++box) {
      Ui::ScopedScriptedUi local;
      local->QueueAnswer(Ui::vbYes); // a large display limit is asked about
      ini->SetMaxNumRecent(4);
      ini->SetMaxNumSeqToDisplay(500);
      ini->SetMaxSeqLenToDisplay(3000);
      ini->SetDefaultOpenDir("/orig");
      auto f = Load();
      (box == 0 ? f.txtMaxNumRecent : box == 1 ? f.txtMaxNumSeqToDisplay : f.txtMaxSeqLenToDisplay) = c.typed;
      f.txtDefaultOpenDir = "/changed";
      const std::int64_t want = box == 0 ? c.recent : c.display;
      const std::string sWhat = c.typed.substr(0, 20) + " in box " + std::to_string(box);
      const auto r = OptionsData::Done(f, *ini);
      EXPECT_EQ(r.bClose, want != 0) << sWhat;
      if (want != 0) {
        const std::int64_t got = box == 0 ? ini->GetMaxNumRecent()
                                          : box == 1 ? ini->GetMaxNumSeqToDisplay() : ini->GetMaxSeqLenToDisplay();
        EXPECT_EQ(got, want) << sWhat;
        continue;
      }
      EXPECT_EQ(r.focus, kField[box]) << sWhat;
      ASSERT_EQ(local->messages.size(), 1u) << sWhat;
      EXPECT_EQ(local->messages[0].sPrompt.rfind(std::string(kWhat[box]) + " must be a whole number from 1 to ", 0), 0u)
          << local->messages[0].sPrompt;
      EXPECT_EQ(local->messages[0].sPrompt.find("rror"), std::string::npos) << local->messages[0].sPrompt;
      EXPECT_EQ(ini->GetDefaultOpenDir(), "/orig") << sWhat;
      EXPECT_EQ(ini->GetMaxNumRecent(), 4) << sWhat;
      EXPECT_EQ(ini->GetMaxNumSeqToDisplay(), 500) << sWhat;
    }
  }
}

TEST_F(OptionsFixture, QuestionsAnsweredYesGoOn) {
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueAnswer(Ui::vbYes);
  auto f = Load();
  f.txtMaxNumSeqToDisplay = "1001";
  f.txtMaxSeqLenToDisplay = "3001";
  EXPECT_TRUE(OptionsData::Done(f, *ini).bClose);
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[0].sPrompt, OptionsData::ManySequencesQuestion(1001));
  EXPECT_NE(ui->messages[0].sPrompt.find("Format 1001 sequences in the display panel"), std::string::npos);
  EXPECT_EQ(ui->messages[1].sPrompt, OptionsData::LongSequencesQuestion());
  EXPECT_EQ(ini->GetMaxSeqLenToDisplay(), 3001);
}

// A recent-file maximum beyond its 8 bits is refused in words before
// anything is stored, and a format list with nothing selected keeps the
// stored format: no error box comes up.
TEST_F(OptionsFixture, NoErrorBoxForLargeRecentMaximumOrUnselectedFormat) {
  auto f = Load();
  f.txtMaxNumRecent = "300";
  f.iInSeq = 1;
  f.txtDefaultOpenDir = "/in";
  const auto r = OptionsData::Done(f, *ini);
  EXPECT_FALSE(r.bClose);
  EXPECT_EQ(r.focus, OptionsData::Field::MaxNumRecent);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt,
            "The maximum number of 'Recent files' must be a whole number from 1 to 255; \"300\" is not.");
  EXPECT_EQ(ini->GetDefaultInSeqFmt(), 5) << "nothing stored";
  EXPECT_NE(ini->GetDefaultOpenDir(), "/in");

  f.txtMaxNumRecent = "9";
  f.iInSeq = -1;
  f.iOutSeq = -1;
  EXPECT_TRUE(OptionsData::Done(f, *ini).bClose);
  EXPECT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ini->GetMaxNumRecent(), 9);
  EXPECT_EQ(ini->GetDefaultInSeqFmt(), 5);
  EXPECT_EQ(ini->GetDefaultOutSeqFmt(), 2);
  EXPECT_EQ(ini->GetDefaultOpenDir(), "/in");
}

} // namespace
