#include "util/ErrHandler.h"

#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

const std::string CRLF = "\r\n";

TEST(ErrHandlerChain, FirstRoutineStartsErrorOne) {
  try {
    ErrHandler::AddErrInfo("LnGamma", "x=-1");
    FAIL() << "no error raised";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, 1);
    EXPECT_EQ(e.Source, "LnGamma");
    EXPECT_EQ(e.Description, "x=-1");
  }
}

TEST(ErrHandlerChain, LaterRoutinesAppendWithoutInterrupting) {
  OrvakError err(53, "GetFileText", "File not found");
  {
    ErrHandler::Handling h(err);
    ErrHandler::AddErrInfo("ReadSeq", "bad file");
    ErrHandler::AddErrInfo("OpenFile", "no data");
    EXPECT_EQ(ErrHandler::CurrentError(), &err);
  }
  EXPECT_EQ(ErrHandler::CurrentError(), nullptr);
  EXPECT_EQ(err.Number, 53);
  EXPECT_EQ(err.Source, "GetFileText, ReadSeq" + CRLF + ", OpenFile" + CRLF);
  EXPECT_EQ(err.Description, "File not found, bad file" + CRLF + ", no data" + CRLF);
}

struct DialogCase {
  long number;
  std::string title;
  bool bodyEndsWithBreak;
};

class ErrorDialog : public ::testing::TestWithParam<DialogCase> {};

TEST_P(ErrorDialog, TitleAndBodyEnding) {
  Ui::ScopedScriptedUi ui;
  const DialogCase &c = GetParam();
  EXPECT_EQ(ErrHandler::ShowErrorMsg(c.number), Ui::vbAbort);
  ASSERT_EQ(ui->messages.size(), 1u);
  const auto &m = ui->messages[0];
  EXPECT_EQ(m.sTitle, c.title);
  EXPECT_EQ(m.iFlags, Ui::vbAbortRetryIgnore + Ui::vbCritical);
  const std::string &body = m.sPrompt;
  bool ends = body.size() >= 2 && body.compare(body.size() - 2, 2, CRLF) == 0;
  EXPECT_EQ(ends, c.bodyEndsWithBreak) << body;
}

INSTANTIATE_TEST_SUITE_P(
    ByNumber, ErrorDialog,
    ::testing::Values(DialogCase{0, "Hmmm.. Something has gone wrong.", false},
                      DialogCase{8, "Hmmm.. Something has gone wrong.", false},
                      DialogCase{12, "Hmmm.. Something has gone wrong.", false},
                      DialogCase{50, "Hmmm.. Something has gone wrong.", false},
                      DialogCase{1, "Error!", false}, DialogCase{5, "Error!", false},
                      DialogCase{6, "System error!", false}, DialogCase{7, "Out of memory!", false},
                      DialogCase{10, "Error!", true}, DialogCase{13, "Error!", false},
                      DialogCase{51, "Warning!", false}, DialogCase{380, "Warning", false},
                      DialogCase{483, "Warning", false},
                      DialogCase{53, "System file error number 53!", false},
                      DialogCase{61, "System disk error!", false}, DialogCase{71, "System disk error!", false},
                      DialogCase{67, "File handles error!", false}, DialogCase{32755, "Error", true},
                      DialogCase{35761, "Error", true}, DialogCase{35755, "Network Error!", false},
                      DialogCase{35800, "Network Error!", false}, DialogCase{35923, "Network Error!", true},
                      DialogCase{35900, "Gopher Error!", true}, DialogCase{35918, "HTTP Error!", true},
                      DialogCase{486, "Printer Error.", false}));

TEST(ErrorDialog, OwnCheckShowsTheSourceOfTheCurrentError) {
  Ui::ScopedScriptedUi ui;
  OrvakError err(1, "IncGammaRatio", "a<=0");
  {
    ErrHandler::Handling h(err);
    ErrHandler::ShowErrorMsg(err.Number);
  }
  const std::string &body = ui->messages.at(0).sPrompt;
  EXPECT_EQ(body.rfind("An unexpected error has occurred." + CRLF + CRLF +
                           "Error number: 1, Application-defined or object-defined error" + CRLF +
                           "Error source: IncGammaRatio" + CRLF + CRLF + "Please write down",
                       0),
            0u)
      << body;
}

TEST(ErrorDialog, FileErrorBodyIsTheDescriptionAlone) {
  Ui::ScopedScriptedUi ui;
  ErrHandler::ShowErrorMsg(53);
  EXPECT_EQ(ui->messages.at(0).sPrompt, "File not found");
  ErrHandler::ShowErrorMsg(486);
  const std::string &body = ui->messages.at(1).sPrompt;
  EXPECT_NE(body.find(CRLF + "Thank you. (Let me know what printer you have.)"), std::string::npos);
}

TEST(ErrHandlerTrap, AnswersDecideHowTheProcedureGoesOn) {
  Ui::ScopedScriptedUi ui;
  // Retry: the failed step runs again and the procedure goes on from there.
  int tries = 0, after = 0;
  ui->QueueAnswer(Ui::vbRetry);
  ErrHandler::Trap retry;
  EXPECT_TRUE(retry.Run({[&] {
                           if (++tries == 1) ErrHandler::Raise(ErrHandler::errFileNotFound, "Open");
                         },
                         [&] { ++after; }}));
  EXPECT_EQ(tries, 2);
  EXPECT_EQ(after, 1);

  // Ignore: the failed step is skipped and the next one runs.
  ui->QueueAnswer(Ui::vbIgnore);
  ErrHandler::Trap ignore;
  after = 0;
  EXPECT_TRUE(ignore.Run({[&] { throw std::out_of_range("x"); }, [&] { ++after; }}));
  EXPECT_EQ(after, 1);
  EXPECT_EQ(ignore.LastError().Number, ErrHandler::errSubscript);

  // Abort: the procedure leaves at once.
  ui->QueueAnswer(Ui::vbAbort);
  ErrHandler::Trap abort;
  after = 0;
  EXPECT_FALSE(abort.Run({[&] { ErrHandler::AddErrInfo("Check", "bad"); }, [&] { ++after; }}));
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(abort.Aborted());
  EXPECT_EQ(abort.LastError().Source, "Check");
  EXPECT_EQ(ErrHandler::CurrentError(), nullptr);
  ASSERT_EQ(ui->messages.size(), 3u);
  EXPECT_EQ(ui->messages[2].sTitle, "Error!");
}

// A Cancel pressed during a long step ends the procedure with no box: there
// is nothing to retry or ignore.
TEST(ErrHandlerTrap, CancelEndsQuietly) {
  Ui::ScopedScriptedUi ui;
  ErrHandler::Trap trap;
  int after = 0;
  EXPECT_FALSE(trap.Run({[] { ErrHandler::Raise(ErrHandler::errCancel, "Scan", "Cancelled by the user."); },
                         [&] { ++after; }}));
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(trap.Aborted());
  EXPECT_TRUE(trap.Failed());
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_EQ(ErrHandler::CurrentError(), nullptr);
}

// A failed save says which file, why, and that the old file is kept (or
// that nothing was written there); full-disk and other reasons.
TEST(SaveStep, FailureTextNamesTheFileTheReasonAndWhatIsKept) {
  const std::string sPath = "/data/run 1/primates.fas";
  const OrvakError full(61, "WriteTextFile", "Disk full: " + sPath);
  EXPECT_EQ(ErrHandler::WriteFailureText(full, sPath, true),
            "The file " + sPath + " could not be saved: the disk is full (no space is left on it)." + CRLF + CRLF +
                sPath + " was not replaced: the old file is kept as it was." + CRLF + CRLF +
                "Make room on the disk and choose Retry, or choose Cancel.");
  EXPECT_EQ(ErrHandler::WriteFailureText(full, sPath, false, "a.gb could not be moved to " + sPath, "a.gb stays."),
            "a.gb could not be moved to " + sPath + ": the disk is full (no space is left on it)." + CRLF + CRLF +
                "Nothing was written to " + sPath + ". a.gb stays." + CRLF + CRLF +
                "Make room on the disk and choose Retry, or choose Cancel.");
  // Other reasons keep their words, without the path said twice.
  EXPECT_EQ(ErrHandler::WriteFailureReason(OrvakError(70, "WriteTextFile", "Permission denied: " + sPath), sPath),
            "Permission denied");
  EXPECT_EQ(ErrHandler::WriteFailureReason(OrvakError(53, "CopyFile", "File not found: /src/a.gb"), sPath),
            "File not found: /src/a.gb");
  const std::string sLimit = "The file would be larger than this system allows (a file-size limit): " + sPath;
  EXPECT_EQ(ErrHandler::WriteFailureReason(OrvakError(61, "WriteTextFile", sLimit), sPath),
            "The file would be larger than this system allows (a file-size limit)");
  EXPECT_EQ(ErrHandler::WriteFailureReason(OrvakError(57, "x", ""), sPath), "Device I/O error");
}

// Retry runs the write again; Cancel (also the default button) ends it
// with false; there is no Ignore that would go on as if it had worked.
TEST(SaveStep, RetryWritesAgainAndCancelReportsNoSave) {
  Ui::ScopedScriptedUi ui;
  const std::string sPath = "/no/such/place/out.fas";
  int tries = 0;
  ui->QueueAnswer(Ui::vbRetry);
  EXPECT_TRUE(ErrHandler::SaveStep(sPath, [&] {
    if (++tries == 1) ErrHandler::Raise(61, "WriteTextFile", "Disk full: " + sPath);
  }));
  EXPECT_EQ(tries, 2);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(Ui::ButtonSet(ui->messages[0].iFlags), Ui::vbRetryCancel);
  EXPECT_EQ(Ui::DefaultAnswer(ui->messages[0].iFlags), Ui::vbCancel);
  EXPECT_EQ(ui->messages[0].sTitle, "File not written");
  EXPECT_NE(ui->messages[0].sPrompt.find("Nothing was written to " + sPath + "."), std::string::npos);

  tries = 0;
  EXPECT_FALSE(ErrHandler::SaveStep(sPath, [&] {
    ++tries;
    throw std::filesystem::filesystem_error("x", sPath, std::make_error_code(std::errc::no_space_on_device));
  }));
  EXPECT_EQ(tries, 1);
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[1].sPrompt.rfind("The file " + sPath + " could not be saved: the disk is full", 0), 0u);

  // A dialog cancelled inside the step ends it quietly.
  EXPECT_FALSE(ErrHandler::SaveStep(sPath, [] { ErrHandler::Raise(ErrHandler::errCancel, "x"); }));
  EXPECT_EQ(ui->messages.size(), 2u);
}

TEST(ErrHandlerTrap, StandardFaultsMapToClassicNumbers) {
  auto number = [](auto thrower) {
    try {
      thrower();
    } catch (...) {
      return ErrHandler::ToOrvakError(std::current_exception()).Number;
    }
    return 0L;
  };
  EXPECT_EQ(number([] { throw std::bad_alloc(); }), 7);
  EXPECT_EQ(number([] { throw std::overflow_error("o"); }), 6);
  EXPECT_EQ(number([] { throw std::invalid_argument("a"); }), 5);
  EXPECT_EQ(number([] { std::filesystem::file_size("/no/such/file/anywhere"); }), 53);
  EXPECT_EQ(number([] { throw OrvakError(35761, "Entrez", "t"); }), 35761);
}

} // namespace
