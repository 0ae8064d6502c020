// The CpG flanking report of brown and woodmouse: per sequence the base
// and NCGN class counts, and the summary's Observed, Expected, log2(O/E),
// X2 and p, against Python counts with numpy and scipy (flank_cpg.txt, made by
//   cd tests/data/composition/nucleotide && /usr/bin/python3 flank_cpg.py > flank_cpg.txt);
// and of one sequence whose CpG are all flanked by A. Woodmouse's p of
// 5.2E-45 printed 0.000000; that sequence's lies below the double range.
#include "composition/mCpG.h"

#include "FigureText.h"
#include "NucCompTestData.h"
#include "platform/Progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

using NucCompTest::Fields;
using NucCompTest::LineStarting;

TEST(CpGFlankingColumns, BrownAndWoodmouseAgreeWithPython) {
  std::map<std::string, std::vector<std::string>> R; // "seq FILE NAME", "sum FILE NCGN", "test FILE"
  std::istringstream in(TestSupport::ReadAll(NucCompTest::Fixture("flank_cpg.txt")));
  for (std::string line; std::getline(in, line);) {
    const auto f = Fields(line);
    const size_t keyLen = f.at(0) == "test" ? 2 : 3;
    std::string key = f[0];
    for (size_t i = 1; i < keyLen; ++i) key += " " + f[i];
    R[key] = std::vector<std::string>(f.begin() + static_cast<long>(keyLen), f.end());
  }
  NullProgress progress;
  std::string sFar;
  for (int i = 0; i < 100; ++i) sFar += "ACGAUUUU"; // read as the buffer holds it
  for (const std::string file : {"brown.fas", "woodmouse.fas", "far"}) {
    const SeqData d = file == "far" ? NucCompTest::MakeSeqs({sFar}, {"far1"}) : NucCompTest::ReadFixture(file);
    const std::string rep = mCpG::GetFlanking(d.sSeq, d.sSeqName, progress);
    for (const auto &name : d.sSeqName) {
      const auto f = Fields(LineStarting(rep, name + " "));
      const auto &r = R.at("seq " + file + " " + name);
      ASSERT_EQ(f.size(), 21u) << name;
      EXPECT_EQ(std::vector<std::string>(f.begin() + 1, f.end()), r) << file << " " << name;
    }
    const auto summary = rep.find("NCGN     Observed");
    ASSERT_NE(summary, std::string::npos);
    for (const std::string cls : {"ACGA", "ACGC", "ACGG", "ACGT", "CCGA", "CCGC", "CCGG", "CCGT", "GCGA", "GCGC",
                                  "GCGG", "GCGT", "TCGA", "TCGC", "TCGG", "TCGT"}) {
      const auto &r = R.at("sum " + file + " " + cls);
      const auto f = Fields(LineStarting(rep.substr(summary), cls));
      ASSERT_EQ(f.size(), 4u) << cls;
      EXPECT_EQ(f[1], r[0]) << file << " " << cls;
      EXPECT_NEAR(std::stod(f[2]), std::stod(r[1]), 0.05 + 1e-9) << file << " " << cls << " expected";
      EXPECT_NEAR(std::stod(f[3]), std::stod(r[2]), 0.000005 + 1e-9) << file << " " << cls << " log2(O/E)";
    }
    const auto &t = R.at("test " + file);
    EXPECT_NEAR(std::stod(LineStarting(rep, "X2 = ").substr(5)), std::stod(t[0]), 0.0005 + 1e-9) << file;
    const auto wp = Fields(LineStarting(rep, "p "));
    ASSERT_GE(wp.size(), 3u) << rep;
    // (strtod: a P below the double range is subnormal, which stod refuses.)
    FigureText::ExpectP(wp, wp[1] == "=" ? 2 : 1, std::strtod(t[1].c_str(), nullptr), 6, file + " p");
  }
}
