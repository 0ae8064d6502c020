// Imputation of missing distances by the least-squares tree, on both roads
// that use it (distance-matrix files with missing values, pairs without
// shared sites in the distance-tree runs), and the report on such files.
#include "alignment/DistanceServices.h"
#include "alignment/ImputeDistFile.h"
#include "distance/mGenDist.h"
#include "distance/mGenDist_MatRead.h"
#include "platform/ScriptedUi.h"
#include "util/FileUtil.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>

namespace {

std::string DataFile(const std::string &rel) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/" + rel);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Path lengths of the tree ((0:1,1:2):1,2:3,(3:1,4:2):2), all tips.
std::vector<double> AdditiveFive() {
  // (1,0) (2,0) (2,1) (3,0) (3,1) (3,2) (4,0) (4,1) (4,2) (4,3)
  return {3, 5, 6, 5, 6, 6, 6, 7, 7, 3};
}

TEST(ImputeFitch, SumOfSquaresMatchesPhylipFitchPowerZeroNegativeLengths) {
  // tests/data/trees/lsq/phylip_lsq.tsv, row "primates fitch power0neg":
  // PHYLIP 3.697 fitch with P = 0 and negative lengths allowed prints 0.00628.
  std::vector<double> packed;
  std::istringstream in(DataFile("trees/lsq/primates.dist"));
  int n = 0;
  in >> n;
  std::vector<std::vector<double>> sq(n, std::vector<double>(n));
  for (int i = 0; i < n; ++i) {
    std::string name;
    in >> name;
    for (int j = 0; j < n; ++j)
      in >> sq[i][j];
  }
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < i; ++j)
      packed.push_back(sq[i][j]);
  EXPECT_NEAR(ImputeDist::FitchSumSq(n, packed), 0.00628, 5e-6);
}

TEST(ImputeFitch, TreeLikeMatrixGetsItsMissingDistancesBack) {
  const std::vector<double> truth = AdditiveFive();
  for (const std::vector<int32_t> &miss : {std::vector<int32_t>{4}, std::vector<int32_t>{4, 8}}) {
    std::vector<double> d = truth;
    std::string sMsg;
    ASSERT_TRUE(ImputeDist::ImputeMissingDistFM(5, miss, static_cast<int32_t>(miss.size()), d, sMsg, 1e-8, 1000));
    for (size_t k = 0; k < d.size(); ++k)
      EXPECT_NEAR(d[k], truth[k], 2e-3) << "entry " << k;
  }
}

TEST(ImputeFitch, InstalledServiceServesTheMissingPairRule) {
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbNo); // go on with the imputation
  DistanceServices::InstallDistanceServices();
  std::vector<double> d = AdditiveFive();
  d[4] = 0;
  ASSERT_TRUE(mGenDist::MissingPairRule(5, {4}, 1, d));
  EXPECT_NEAR(d[4], 6.0, 2e-3);
  mGenDist::SetMissingDistImputer(nullptr);
}

// The lower triangle of the first matrix that a report prints: row i holds
// the name and then its distances to the rows before it.
std::vector<std::vector<double>> ReportMatrix(const std::string &sOut, const std::vector<std::string> &names) {
  const auto lines = TestSupport::SplitLines(sOut);
  auto at = std::find(lines.begin(), lines.end(), "Distance matrix 1");
  std::vector<std::vector<double>> m;
  if (at == lines.end())
    return m;
  for (auto l = at + 1; l != lines.end() && m.size() < names.size(); ++l) {
    const auto w = TestSupport::Words(*l);
    if (w.empty() || w[0] != names[m.size()])
      continue;
    const size_t i = m.size();
    if (w.size() < i + 1)
      return {};
    std::vector<double> row(i);
    for (size_t j = 0; j < i; ++j)
      row[j] = std::stod(w[j + 1]);
    m.push_back(row);
  }
  if (m.size() != names.size())
    m.clear();
  return m;
}

const char *kOneMatrix = "    4\n"
                         "a\n"
                         "b          1.0\n"
                         "c          2.0 3.0\n"
                         "d          3.0 4.0 3.0\n";

TEST(ImputeDistMatFileReport, MatrixWithoutMissingDistances) {
  std::string sOut;
  ASSERT_TRUE(ImputeDist::ImputeDistMatFile(kOneMatrix, sOut));
  EXPECT_EQ(sOut.rfind("ORVAK function for estimating the missing distance(s) in the input distance matrix\r\n\r\n"
                       "Results are in two parts: \r\n",
                       0),
            0u);
  EXPECT_NE(sOut.find("Distance matrix 1\r\n\r\n"), std::string::npos);
  EXPECT_NE(sOut.find("3.00000"), std::string::npos);
  EXPECT_NE(sOut.find(";"), std::string::npos); // the tree
  const std::string sEnd = "Number of missing distances in matrix: 0";
  EXPECT_EQ(sOut.substr(sOut.size() - sEnd.size()), sEnd);
}

// A matrix that gives no tree (a distance of 1E+308 makes every branch
// length overflow): the report says why in the tree's place, in words that
// name the pair and no routine of the program.
TEST(ImputeDistMatFileReport, AMatrixWithoutATreeSaysWhy) {
  std::string sOut;
  ASSERT_TRUE(ImputeDist::ImputeDistMatFile("    4\na\nb 1.0\nc 2.0 1E+308\nd 3.0 4.0 3.0\n", sOut));
  EXPECT_NE(sOut.find("\r\nThe distance between b and c is 1E+308. A tree needs distances"), std::string::npos)
      << sOut;
  EXPECT_EQ(sOut.find("frmDistOpt"), std::string::npos) << sOut;
  // The matrix prints the undefined distance in exponent form, not as a
  // run of digits cut to the column: every cell reads back as given.
  EXPECT_NE(sOut.find("\r\nc                2.00000  1.00000E+308\r\n"), std::string::npos) << sOut;
  const std::vector<std::vector<double>> got = ReportMatrix(sOut, {"a", "b", "c", "d"});
  ASSERT_EQ(got.size(), 4u) << sOut;
  EXPECT_EQ(got[1][0], 1.0);
  EXPECT_EQ(got[2][0], 2.0);
  EXPECT_EQ(got[2][1], 1e308);
  EXPECT_EQ(got[3], (std::vector<double>{3.0, 4.0, 3.0}));
}

TEST(ImputeDistMatFileReport, SeveralMatricesListTheirMissingCounts) {
  std::string s;
  for (int m = 0; m < 3; ++m)
    s += std::string("    4\na\nb 1.0\nc 2.0 ") + (m == 1 ? "." : "3.0") + "\nd 3.0 " + (m == 1 ? "." : "4.0") +
         " 3.0\n";
  std::string sOut;
  ASSERT_TRUE(ImputeDist::ImputeDistMatFile(s, sOut));
  EXPECT_NE(sOut.find("Distance matrix 3\r\n"), std::string::npos);
  const std::string sTail = "Number of missing distances in matrices:\r\nMatrix    N\r\n"
                            "1         0\r\n"
                            "2         2\r\n"
                            "3         0\r\n";
  EXPECT_EQ(sOut.substr(sOut.size() - sTail.size()), sTail);
}

// The printed matrix of the report with two missing distances of a
// tree-like matrix: both come back as R ape's additive() gives them (the
// path lengths of the tree), the given cells stay. R:
//   t <- read.tree(text = "((a:0.12,b:0.31):0.08,c:0.22,(d:0.05,e:0.17):0.14);")
//   m <- cophenetic(t)[letters[1:5], letters[1:5]]
//   m["b","c"] <- m["c","b"] <- m["a","e"] <- m["e","a"] <- NA; additive(m)
// gives c-b 0.61 and e-a 0.51.
TEST(ImputeDistMatFileReport, ImputedCellsMatchApeAdditive) {
  const char *kText = "    5\n"
                      "a\n"
                      "b          0.43\n"
                      "c          0.42 .\n"
                      "d          0.39 0.58 0.41\n"
                      "e          .    0.70 0.53 0.22\n";
  const double ape[5][5] = {{0, 0.43, 0.42, 0.39, 0.51},
                            {0.43, 0, 0.61, 0.58, 0.70},
                            {0.42, 0.61, 0, 0.41, 0.53},
                            {0.39, 0.58, 0.41, 0, 0.22},
                            {0.51, 0.70, 0.53, 0.22, 0}};
  std::string sOut;
  ASSERT_TRUE(ImputeDist::ImputeDistMatFile(kText, sOut));
  const std::vector<std::vector<double>> got = ReportMatrix(sOut, {"a", "b", "c", "d", "e"});
  ASSERT_EQ(got.size(), 5u) << sOut;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < i; ++j)
      EXPECT_NEAR(got[i][j], ape[i][j], 2e-4) << "row " << i << " column " << j;
  // Another tree fits the known distances exactly too (b and c swapped
  // across a branch of length -0.08) and gives c-b 0.45: the tree without
  // the negative branch stands, and the report says the value is open.
  EXPECT_NE(sOut.find("do not fix the missing distance of the pair(s) 2..3:"), std::string::npos) << sOut;
  EXPECT_EQ(sOut.find("1..5"), std::string::npos) << sOut; // e-a is the same on both trees
  const std::string sEnd = "Number of missing distances in matrix: 2";
  EXPECT_EQ(sOut.substr(sOut.size() - sEnd.size()), sEnd);
}

TEST(ImputeDistMatFileReport, UnreadableTextIsReportedAndLeavesTheOutput) {
  Ui::ScopedScriptedUi ui;
  std::string sOut = "before";
  EXPECT_FALSE(ImputeDist::ImputeDistMatFile("3\na\nb 1\n", sOut));
  EXPECT_EQ(sOut, "before");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("No distance matrix could be read from the text:\r\n", 0), 0u);
}

// ---- Against the exhaustive least-squares oracle ----------------------------

// tests/data/alignment/impute/oracle.tsv (made by make_fixtures.py there):
// for matrices of 6 and 7 taxa with one to three missing cells, the values
// that minimise the least-squares sum over every tree (105 and 945 trees,
// ls_impute_oracle.py), that sum, and the sum of squares PHYLIP fitch prints
// for the matrix completed with those values.
struct OracleCase {
  std::string file;
  double fitch = 0;
  std::vector<std::tuple<std::string, std::string, double>> cells;
};

std::vector<OracleCase> ReadOracle() {
  std::vector<OracleCase> v;
  std::istringstream in(DataFile("alignment/impute/oracle.tsv"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream f(line);
    std::string file, kind, a, b;
    double x = 0;
    f >> file >> kind >> a >> b >> x;
    if (v.empty() || v.back().file != file)
      v.push_back(OracleCase{file, 0, {}});
    if (kind == "fitch")
      v.back().fitch = x;
    else if (kind == "cell")
      v.back().cells.emplace_back(a, b, x);
  }
  return v;
}

// A fixture matrix as the program's reader gives it.
struct MatrixFile {
  int32_t n = 0;
  std::vector<std::string> names;
  std::vector<double> packed;
  std::vector<int32_t> miss;
  size_t Cell(const std::string &a, const std::string &b) const {
    const auto i = std::find(names.begin(), names.end(), a) - names.begin();
    const auto j = std::find(names.begin(), names.end(), b) - names.begin();
    const auto hi = std::max(i, j), lo = std::min(i, j);
    return static_cast<size_t>(hi * (hi - 1) / 2 + lo);
  }
};

MatrixFile ReadMatrix(const std::string &text) {
  std::string sText = text, sErr;
  std::vector<std::vector<double>> mats;
  std::vector<std::vector<int32_t>> pos;
  std::vector<int32_t> counts;
  int32_t lNumMat = 0;
  MatrixFile m;
  EXPECT_TRUE(mGenDist::GetMatFromFileStrWithMissingD(sText, mats, lNumMat, m.n, m.names, pos, counts, sErr)) << sErr;
  for (const auto &row : mats)
    m.packed.push_back(row.at(0));
  for (int32_t q = 0; q < counts.at(0); ++q)
    m.miss.push_back(pos.at(static_cast<size_t>(q)).at(0));
  return m;
}

TEST(ImputeLeastSquares, MissingDistancesMinimiseTheSumOverEveryTree) {
  const std::vector<OracleCase> cases = ReadOracle();
  ASSERT_EQ(cases.size(), 9u);
  for (const OracleCase &c : cases) {
    MatrixFile m = ReadMatrix(DataFile("alignment/impute/" + c.file));
    ASSERT_EQ(m.miss.size(), c.cells.size()) << c.file;
    std::string sMsg;
    ASSERT_TRUE(ImputeDist::ImputeMissingDistFM(m.n, m.miss, static_cast<int32_t>(m.miss.size()), m.packed, sMsg,
                                                1e-8, 1000));
    for (const auto &[a, b, v] : c.cells)
      EXPECT_NEAR(m.packed[m.Cell(a, b)], v, 1e-6) << c.file << " " << a << "-" << b;
    EXPECT_EQ(sMsg, "") << c.file;
    // The completed matrix scores what PHYLIP fitch printed for it.
    EXPECT_NEAR(ImputeDist::FitchSumSq(m.n, m.packed), c.fitch, 6e-6) << c.file;
  }
}

TEST(ImputeLeastSquares, FileReportPrintsTheOracleValues) {
  for (const OracleCase &c : ReadOracle()) {
    const std::string text = DataFile("alignment/impute/" + c.file);
    const MatrixFile m = ReadMatrix(text);
    std::string sOut;
    ASSERT_TRUE(ImputeDist::ImputeDistMatFile(text, sOut)) << c.file;
    const std::vector<std::vector<double>> got = ReportMatrix(sOut, m.names);
    ASSERT_EQ(got.size(), m.names.size()) << sOut;
    for (const auto &[a, b, v] : c.cells) {
      const auto i = std::find(m.names.begin(), m.names.end(), a) - m.names.begin();
      const auto j = std::find(m.names.begin(), m.names.end(), b) - m.names.begin();
      EXPECT_NEAR(got[static_cast<size_t>(std::max(i, j))][static_cast<size_t>(std::min(i, j))], v, 6e-6)
          << c.file << " " << a << "-" << b;
    }
  }
}

// The distance-tree road: K80 distances of a gappy alignment in which two
// pairs share no site (alignment/impute/k80_gappy.fas). The known cells are
// R ape's dist.dna(model = "K80", pairwise.deletion = TRUE); the two pairs,
// imputed after the "No" to the question, are the oracle's.
TEST(ImputeLeastSquares, DistanceTreeRoadImputesPairsWithoutSharedSites) {
  std::vector<std::string> seqs;
  {
    std::istringstream in(DataFile("alignment/impute/k80_gappy.fas"));
    std::string line;
    while (std::getline(in, line))
      if (!line.empty() && line[0] != '>') {
        std::replace(line.begin(), line.end(), 'T', 'U'); // the buffer holds RNA letters
        seqs.push_back(line);
      }
  }
  ASSERT_EQ(seqs.size(), 6u);
  const MatrixFile ape = ReadMatrix(DataFile("alignment/impute/k80_gappy.dis"));
  OracleCase want;
  for (const OracleCase &c : ReadOracle())
    if (c.file == "k80_gappy.dis")
      want = c;
  ASSERT_EQ(want.cells.size(), 2u);

  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbNo); // go on with the imputation
  DistanceServices::InstallDistanceServices();
  std::vector<double> out;
  int32_t lMissing = 0;
  const bool ok = mGenDist::GetK80Dist(seqs, 6, static_cast<int32_t>(seqs[0].size()), out, true, lMissing, true);
  mGenDist::SetMissingDistImputer(nullptr);
  ASSERT_TRUE(ok);
  EXPECT_EQ(lMissing, 2);
  ASSERT_EQ(ui->messages.size(), 1u); // the question only
  for (size_t k = 0; k < ape.packed.size(); ++k)
    if (std::find(ape.miss.begin(), ape.miss.end(), static_cast<int32_t>(k)) == ape.miss.end())
      EXPECT_NEAR(out.at(k), ape.packed[k], 1e-8) << "pair " << k;
  for (const auto &[a, b, v] : want.cells)
    EXPECT_NEAR(out.at(ape.Cell(a, b)), v, 1e-6) << a << "-" << b;
}

} // namespace
