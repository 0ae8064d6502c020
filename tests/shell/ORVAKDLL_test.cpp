#include "shell/ORVAKDLL.h"

#include "outside/Consense.h"
#include "platform/TempDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using TestSupport::ErrNum;

namespace {

std::string Slurp(const std::string &p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

} // namespace

TEST(ORVAKDLLTest, OTUOrderInFirstTree) {
  std::vector<std::string> names = {"xzxz0", "xzxz1", "xzxz2", "xzxz11", "xzxz12"};
  const std::string tree = "((xzxz11:1, xzxz1:2):0.1,(xzxz12,xzxz0),xzxz2);\r\n((xzxz0,xzxz1),xzxz2,xzxz11,xzxz12);";
  struct Case {
    int32_t otu, want;
  } cases[] = {{3, 1}, {1, 2}, {4, 3}, {0, 4}, {2, 5}};
  for (const auto &c : cases)
    EXPECT_EQ(ORVAKDLL::GetOTUOrderInTree(c.otu, tree, names, 5), c.want) << names[c.otu];
  EXPECT_EQ(ErrNum([&] { ORVAKDLL::GetOTUOrderInTree(5, tree, names, 5); }), ErrHandler::errInvalidArgument);
  EXPECT_EQ(ErrNum([&] { ORVAKDLL::GetOTUOrderInTree(0, "(A,B,C);", names, 5); }), ErrHandler::errInvalidArgument);
}

TEST(ORVAKDLLTest, CountsBecomePercentagesOfTheSameWidth) {
  struct Case {
    const char *tree;
    int32_t trees;
    const char *want;
  } cases[] = {
      {"(A:150.0,B:200.0);", 200, "(A:75.00,B:100.0);"},
      {"(A:87.0,B:100.0);", 100, "(A:87.0,B:100.0);"},
      // Rounded to the decimals the count has room for: 2 of 3 is 66.7.
      {"(A:2.00,B:3.00);", 3, "(A:66.7,B:100);"},
      {"(A:1.00,B:3.00);", 3, "(A:33.3,B:100);"},
      // A length on the root, with no "," or ")" after it, stays.
      {"(A:3.00,B:3.00):3.00;", 3, "(A:100,B:100):3.00;"},
      // Line breaks of the tree file go.
      {"((A:1.00,\r\nB:1.00):1.00,C:1.00);\r\n", 4, "((A:25.0,B:25.0):25.0,C:25.0);"},
      // A narrow count never loses whole-number digits.
      {"(A:1,B:1);", 1, "(A:100,B:100);"},
      // A wide count is not padded with the old digits.
      {"(A:1.2500000000,B:1);", 5, "(A:25.0000025,B:20);"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ORVAKDLL::CountsToPercent(c.tree, c.trees), c.want) << c.tree;
}

TEST(ORVAKDLLTest, ConsensusOfPlaceholderTreesWithNamesBack) {
  if (!Consense::Descriptor{}.Exists())
    GTEST_SKIP() << "PHYLIP consense is not installed";
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/outside/consense_4trees.intree");
  std::ostringstream ss;
  ss << f.rdbuf();
  // The fixture's trees with the tips A..F called S0..S5.
  std::string trees = ss.str();
  for (char &c : trees)
    if (c >= 'A' && c <= 'F')
      c = static_cast<char>('0' + (c - 'A'));
  std::string coded;
  for (std::size_t i = 0; i < trees.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(trees[i])))
      coded += 'S';
    coded += trees[i];
  }
  std::vector<std::string> names = {"Human", "Chimp", "Gorilla", "Orang", "Gibbon", "Macaque"};
  std::vector<std::string> codes = {"S0", "S1", "S2", "S3", "S4", "S5"};
  int32_t root = ORVAKDLL::GetOTUOrderInTree(4, coded, codes, 6);
  EXPECT_EQ(root, 5);
  std::string sCwd = fs::current_path();
  std::string t = ORVAKDLL::RunConsense(coded, root, true, 4, names, 6);
  EXPECT_EQ(t, "((((Human:100,Chimp:100):75.0,(Gorilla:100,Orang:100):50.0):75.0,Macaque:100):100,"
               "Gibbon:100);");
  for (const char *name : {"infile", "treefile", "outfile", "outtree", "intree"})
    EXPECT_FALSE(fs::exists(fs::path(sCwd) / name)) << name;
}

TEST(ORVAKDLLTest, FailedConsensusLeavesUserFilesAlone) {
  if (!Consense::Descriptor{}.Exists())
    GTEST_SKIP() << "PHYLIP consense is not installed";
  std::string dir = TempDir::NewRunFolder("user");
  fs::path before = fs::current_path();
  fs::current_path(dir);
  std::ofstream(dir + "/treefile") << "mine";
  std::ofstream(dir + "/infile") << "my infile";
  EXPECT_EQ(ErrNum([] { ORVAKDLL::RunConsense("((A,B),(C;", 1, false, 1, {}, 0); }), ErrHandler::errOwnCheck);
  EXPECT_EQ(Slurp(dir + "/treefile"), "mine");
  EXPECT_EQ(Slurp(dir + "/infile"), "my infile");
  EXPECT_FALSE(fs::exists(dir + "/outfile"));
  fs::current_path(before);
  fs::remove_all(dir);
  EXPECT_EQ(ErrNum([] { ORVAKDLL::RunConsense("(A,B,C);", 1, false, 0, {}, 0); }), ErrHandler::errInvalidArgument);
}

TEST(ORVAKDLLTest, BASEMLControlFile) {
  std::string dir = TempDir::NewRunFolder("baseml");
  std::string path = dir + "/baseml.ctl";
  ORVAKDLL::WriteBASEMLCtl(path, "seq.phy", "mlb", "tree.nwk", 0, 4, 0, 1, 0, 2.0, 0, 0.5, 0, 1, 0, 0, 9, 2, 5, 0,
                           0, 1, 0);
  const std::string want = "      seqfile = seq.phy\r\n"
                           "      outfile = mlb\r\n"
                           "     treefile = tree.nwk\r\n"
                           "        noisy = 9\r\n"
                           "      verbose = 2\r\n"
                           "      runmode = 0\r\n"
                           "        model = 4\r\n"
                           "        Mgene = 0\r\n"
                           "        clock = 1\r\n"
                           "    fix_kappa = 0\r\n"
                           "        kappa = 2\r\n"
                           "    fix_alpha = 0\r\n"
                           "        alpha = 0.5\r\n"
                           "       Malpha = 0\r\n"
                           "        ncatG = 5\r\n"
                           "        nparK = 0\r\n"
                           "        nhomo = 0\r\n"
                           "        getSE = 1\r\n"
                           " RateAncestor = 0\r\n"
                           "   Small_Diff = 0.0000007\r\n"
                           "    cleandata = 1\r\n"
                           "  fix_blength = 0\r\n"
                           "       method = 0\r\n";
  EXPECT_EQ(Slurp(path), want);

  ORVAKDLL::BASEMLCtl c;
  c.runmode = 2;
  c.treefile = "unused";
  std::string text = ORVAKDLL::BASEMLCtlText(c);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 22);
  EXPECT_EQ(text.find("treefile"), std::string::npos);
  EXPECT_NE(ErrNum([&] { ORVAKDLL::WriteBASEMLCtl(dir + "/no/such/folder/x.ctl", c); }), 0);
  fs::remove_all(dir);
}

TEST(ORVAKDLLTest, RELLReportsFailureAsItsErrorText) {
  // One site cannot be resampled; counts that miss the site total and too
  // few values fail too, each said in words.
  for (auto [w, sites, lnl, why] :
       {std::tuple{std::vector<int32_t>{1}, 1, std::vector<double>{-1.0, -2.0},
                   "The RELL test needs at least two trees, two sites and one resampling."},
        std::tuple{std::vector<int32_t>{2}, 3, std::vector<double>{-1.0, -2.0},
                   "The pattern counts do not add up to the number of sites."},
        std::tuple{std::vector<int32_t>{2}, 2, std::vector<double>{-1.0},
                   "The RELL test was given fewer site log-likelihoods than trees times patterns."}}) {
    std::string sReport = "before";
    ORVAKDLL::RunRELL(lnl, w, 1, sites, 2, sReport);
    EXPECT_EQ(sReport, why);
  }
  std::string sReport;
  ORVAKDLL::RunRELL({-1.0, -2.0, -1.5, -1.0}, {3, 2}, 2, 5, 2, sReport);
  EXPECT_NE(sReport.find("RELL-BP"), std::string::npos);
}
