#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

TEST(UiPort, DefaultAnswerIsTheDefaultButtonOfTheSet) {
  EXPECT_EQ(Ui::DefaultAnswer(Ui::vbOKOnly), Ui::vbOK);
  EXPECT_EQ(Ui::DefaultAnswer(Ui::vbYesNo + Ui::vbQuestion), Ui::vbYes);
  EXPECT_EQ(Ui::DefaultAnswer(Ui::vbYesNo + Ui::vbDefaultButton2), Ui::vbNo);
  EXPECT_EQ(Ui::DefaultAnswer(Ui::vbAbortRetryIgnore + Ui::vbDefaultButton3), Ui::vbIgnore);
  EXPECT_EQ(Ui::DefaultAnswer(Ui::vbYesNoCancel + Ui::vbDefaultButton3), Ui::vbCancel);
}

TEST(UiPort, ScriptedUiAnswersFromItsQueuesAndRestoresThePreviousPort) {
  Ui::Port *before = &Ui::Current();
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbNo);
    ui->QueueInput(std::string("42"));
    ui->QueueFile("/data/seq.fas");
    EXPECT_EQ(Ui::MsgBox("Replace?", Ui::vbYesNo, "Q"), Ui::vbNo);
    EXPECT_EQ(Ui::MsgBox("Again?", Ui::vbYesNo, "Q"), Ui::vbYes); // queue empty: default
    EXPECT_EQ(Ui::InputBox("Number"), std::optional<std::string>("42"));
    EXPECT_EQ(Ui::InputBox("Number"), std::nullopt);
    Ui::FileDialogRequest req;
    req.sTitle = "Open";
    auto res = Ui::FileDialog(req);
    EXPECT_FALSE(res.bCancelled);
    EXPECT_EQ(res.sFileName, "/data/seq.fas");
    EXPECT_TRUE(Ui::FileDialog(req).bCancelled);
    ASSERT_EQ(ui->messages.size(), 2u);
    EXPECT_EQ(ui->messages[0].sPrompt, "Replace?");
    EXPECT_EQ(ui->messages[0].iAnswer, Ui::vbNo);
    EXPECT_EQ(ui->fileRequests.size(), 2u);
  }
  EXPECT_EQ(&Ui::Current(), before);
}

TEST(UiPort, ChooseAnswersWithAButtonIndexAndIsRecorded) {
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(0);
  const std::vector<std::string> buttons{"1. Code", "2. Leave"};
  EXPECT_EQ(Ui::Choose("How?", "ORVAK", buttons, 1, 1), 0);
  EXPECT_EQ(Ui::Choose("How?", "ORVAK", buttons, 1, 1), 1); // queue empty: the default
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[0].buttons, buttons);
  EXPECT_EQ(ui->messages[0].iFlags, Ui::vbQuestion);
  EXPECT_EQ(ui->messages[1].iAnswer, 1);
}

} // namespace
