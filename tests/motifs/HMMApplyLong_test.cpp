// The apply window's Viterbi path on long events, in every mode of the
// window (logarithms or plain products, matrices written or not), against
// a numpy Viterbi in log space: the casino on 1,200 and 5,000 rolls and the
// default model on 1,200 events. The plain products underflow after some
// 400 to 800 events; the path must not follow them.
#include "HMMApplyRun.h"
#include "motifs/HMMApply.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

struct Block {
  std::string sModel, sObs, sPath;
  std::int64_t lUnderflow = 0; // 1-based; 0 when the products never underflow
};

std::vector<Block> ReadFixture() {
  std::vector<Block> v;
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/motifs/hmm_viterbi_long_numpy.txt");
  std::string count;
  for (Block b; f >> b.sModel >> count >> b.sObs >> b.sPath >> b.lUnderflow;)
    v.push_back(b);
  return v;
}

std::string Exact(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// The window's input for a model given by its rows.
HMMApply::Input Model(const std::string &sStates, const std::string &sSymbols, const HMM::Matrix &T,
                      const HMM::Matrix &E) {
  HMMApply::Input in;
  in.sNumState = std::to_string(sStates.size());
  in.sNumSymbol = std::to_string(sSymbols.size());
  in.sStateCode = sStates;
  in.sSymbolCode = sSymbols;
  in.cells.clear();
  for (std::size_t i = 0; i < T.size(); ++i) {
    in.cells.emplace_back();
    for (double p : T[i])
      in.cells.back().push_back(Exact(p));
    for (double p : E[i])
      in.cells.back().push_back(Exact(p));
  }
  return in;
}

TEST(HMMApply, LongEventsGiveTheViterbiPathOfLogarithmsInEveryMode) {
  const auto fx = ReadFixture();
  ASSERT_EQ(fx.size(), 3u);
  const HMMApply::Input casino = Model("FL", "123456", {{0.95, 0.05}, {0.1, 0.9}},
                                       {{1 / 6.0, 1 / 6.0, 1 / 6.0, 1 / 6.0, 1 / 6.0, 1 / 6.0},
                                        {0.1, 0.1, 0.1, 0.1, 0.1, 0.5}});
  const HMMApply::Input def = Model("BGN", "ABC", HMMApply::DefaultTrans(), HMMApply::DefaultEmit());
  const std::string sNote = " on, every product of the Viterbi matrix is below the smallest double";
  for (const Block &b : fx) {
    ASSERT_GT(b.lUnderflow, 0) << b.sModel << " " << b.sObs.size(); // the products do underflow
    for (int mode = 0; mode < 4; ++mode) {
      HMMApply::Input in = b.sModel == "casino" ? casino : def;
      in.sObsSeq = b.sObs;
      in.bForward = false;
      const std::string where = b.sModel + " " + std::to_string(b.sObs.size()) + " mode " + std::to_string(mode);
      std::string rep;
      ASSERT_TRUE(HMMTest::RunInMode(in, mode, rep)) << where;
      const auto at = rep.find("HidState ");
      ASSERT_NE(at, std::string::npos) << where;
      const std::string sPath = rep.substr(at + 9, rep.find("\r\n", at) - at - 9);
      ASSERT_EQ(sPath.size(), b.sPath.size()) << where;
      std::size_t nDiffer = 0;
      for (std::size_t t = 0; t < sPath.size(); ++t)
        nDiffer += sPath[t] != b.sPath[t];
      EXPECT_EQ(nDiffer, 0u) << where;
      // Only the matrix of plain products names the event from which they
      // underflow.
      const bool bProducts = !in.bLog && in.bOutMatrix;
      EXPECT_EQ(rep.find("From event " + std::to_string(b.lUnderflow) + sNote) != std::string::npos, bProducts)
          << where;
      EXPECT_EQ(rep.find(sNote) != std::string::npos, bProducts) << where;
    }
  }
}

} // namespace
