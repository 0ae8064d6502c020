// P values below the smallest normal double (2.2E-308), which R computes
// as 0 and prints as below its bound: every report of the statistics
// window and the false-discovery-rate table write "< 2.2E-308" (or
// "<2E-308" in a narrow column) rather than 0. The data and R's figures:
// tests/data/stats/underflow_p.R.
#include "stats/StatsProc.h"

#include "ReportText.h"
#include "StatsFixture.h"
#include "stats/mFDR.h"

#include <gtest/gtest.h>

namespace {

using namespace ReportText;

const StatsFixture &R() {
  static const StatsFixture fx("underflow_p.txt");
  return fx;
}

bool EndsWith(const std::string &s, const std::string &sTail) {
  return s.size() >= sTail.size() && s.compare(s.size() - sTail.size(), sTail.size(), sTail) == 0;
}

} // namespace

TEST(UnderflowP, EveryReportOfTheWindowSaysWhereThePLies) {
  // Two groups in blocks (the t tests and the variance ratio), three (ANOVA).
  const std::string sT = Report(Method(StatsProc::kANOVA, 0), Blocks({R().Values("t1"), R().Values("t2")}));
  const std::string sAov =
      Report(Method(StatsProc::kANOVA, 0), Blocks({R().Values("aov1"), R().Values("aov2"), R().Values("aov3")}));
  std::string sGroups = "group\tvalue\n";
  for (int g = 0; g < 2; ++g)
    for (int i = 0; i < 1500; ++i)
      sGroups += (g ? "y\t" : "x\t") + std::to_string(g * 1000 + 1 + i / 2) + "\n";
  const std::string sMW = Report(Method(StatsProc::kTwoGroup, 2, "2"), sGroups);
  std::vector<double> x(500), xs(200);
  for (int i = 0; i < 500; ++i)
    x[i] = i + 1;
  for (int i = 0; i < 200; ++i)
    xs[i] = i + 1;
  const std::string sSp = Report(Method(StatsProc::kCorrelation, 1), Table({"y", "x"}, {R().Values("sp_y"), x}));
  const std::string sSw = Report(Method(StatsProc::kRegression, 3), Table({"y", "x"}, {R().Values("sw_y"), xs}));

  struct Case {
    const std::string &sReport;
    std::string sLine, sTail; // the line that starts so ends so
    double dRP;               // R's P
  };
  const Case cases[] = {
      {sT, "p[1] ", "  < 2.2E-308", R().Values("t_tp")[1]},
      {sT, "p[2] ", "  < 2.2E-308", R().Values("t_tp")[4]},
      {sT, "p ", "p < 2.2E-308 (two-tailed)", R().Values("t_varp")[1]},
      {sAov, "Model ", " <2E-308", R().Values("aov_Fp")[1]},
      {sMW, "p ", "p <     2.2E-308", R().Values("mw_Wp")[1]},
      {sSp, "Prob(RS) ", "  < 2.2E-308", R().Values("sp_rp")[1]},
      {sSw, "Intercept ", "  < 2.2E-308", R().Values("sw_tp")[2]},
      {sSw, "x ", "  < 2.2E-308", R().Values("sw_tp")[3]},
      {sSw, "Regression   ", " <2E-308", R().Values("sw_Fp")[1]},
  };
  for (const Case &c : cases) {
    EXPECT_LT(c.dRP, R().Value("double_xmin")) << c.sLine; // R's P underflows too
    const std::string sLine = LineOf(c.sReport, c.sLine);
    EXPECT_TRUE(EndsWith(sLine, c.sTail)) << "\"" << sLine << "\" for " << c.sTail;
  }
  // The ANOVA row keeps the width of its header.
  EXPECT_EQ(LineOf(sAov, "Model ").size(), LineOf(sAov, "Source ").size());
}

TEST(UnderflowP, FdrTableSaysWhereThePLies) {
  std::vector<double> p = R().Values("fdr_p");
  std::vector<std::string> ids = {"half", "zero", "tiny"};
  std::string s;
  mFDR::DoFDR(ids, p, 3, s, 0.05);
  const auto bh = R().Values("fdr_bh"), by = R().Values("fdr_by");
  // Sorted: zero, tiny, half; the two below the range both say so.
  ASSERT_EQ(ids, (std::vector<std::string>{"zero", "tiny", "half"}));
  const std::size_t order[] = {1, 2, 0};
  for (std::size_t j = 0; j < 3; ++j) {
    const std::string sRow = LineOf(s, ids[j]);
    ASSERT_EQ(sRow.size(), 53u) << sRow;
    if (j < 2)
      EXPECT_EQ(sRow.substr(16, 12), "  < 2.2E-308") << sRow;
    EXPECT_EQ(sRow[14] == '*', bh[order[j]] < 0.05) << sRow;
    EXPECT_EQ(sRow[29] == '+', by[order[j]] < 0.05) << sRow;
  }
}
