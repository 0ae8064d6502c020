// Ticking "variable rates" in the best-model and DNAML+ dialogs on data
// whose sites do not vary in rate: the estimate of alpha fails with its
// reason told in words, the tick can be tried again, and nothing reaches
// the box that asks the user to write in.
#include "likelihood/BestModelSession.h"
#include "likelihood/DnamlPlusSession.h"
#include "likelihood/GammaShape.h"

#include "LikelihoodTestData.h"
#include "PlainWords.h"
#include "platform/ScriptedUi.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

namespace {

const char *const kWhy = "Every site shows the same number of reconstructed changes, so the rates do not vary among "
                         "sites and no gamma shape can be fitted.";

// The estimate as the library gives it on such data: an OrvakError with
// the reason.
double Fails(int &calls) {
  ++calls;
  throw OrvakError(1, "mMLComposite.EstimateGammaAlpha", kWhy);
}

// Runs the dialog's tick once; true when alpha came back.
bool Tick(const std::string &sDialog, int &calls) {
  if (sDialog == "best model") {
    BestModel::Services svc;
    svc.runDistAligned = [](std::int16_t &status, const std::vector<std::string> &, const std::vector<std::string> &,
                            std::int32_t, std::int32_t, std::string &, std::string &, std::string &sTree) {
      status = 0;
      sTree = "((A:0.1,B:0.2):0.05,C:0.3,D:0.1);";
    };
    svc.estimateAlpha = [&](const std::vector<std::string> &, const std::vector<std::string> &, const std::string &,
                            double) { return Fails(calls); };
    BestModel::Session s(svc);
    s.LoadSingle({"ACGUACGUAC", "ACGUACGUAA", "ACGAACGUAC", "ACGAACGUAA"}, {"A", "B", "C", "D"}, 4, 10, nullptr);
    s.NewTree();
    const bool ok = s.VarRateChecked();
    return s.VarRateChecked() == ok && ok; // a second tick tries again
  }
  DnamlPlus::Services svc;
  svc.estimateAlpha = [&](const std::vector<std::string> &, const std::vector<std::string> &, double) {
    return Fails(calls);
  };
  DnamlPlus::Session s(svc);
  s.Load(LikelihoodTestData::Brown(), nullptr);
  const std::string a = s.VarRateChecked();
  return s.VarRateChecked() == a && !a.empty();
}

} // namespace

TEST(AlphaNotEstimated, TheDialogsSayWhyAndLetTheTickBeTriedAgain) {
  for (const std::string sDialog : {"best model", "DNAML+"}) {
    SCOPED_TRACE(sDialog);
    Ui::ScopedScriptedUi ui;
    int calls = 0;
    bool ok = true;
    EXPECT_NO_THROW(ok = Tick(sDialog, calls));
    EXPECT_FALSE(ok);
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(ui->messages.size(), 2u);
    for (const auto &m : ui->messages) {
      EXPECT_EQ(m.sPrompt, "The shape parameter alpha of the gamma distribution could not be estimated, so the rates "
                           "cannot vary over sites in this run.\r\n\r\n" +
                               std::string(kWhy));
      EXPECT_EQ(PlainWords::RoutineNamed(m.sPrompt), "");
      EXPECT_FALSE(PlainWords::AsksToWriteIn(m.sPrompt));
    }
  }
}
