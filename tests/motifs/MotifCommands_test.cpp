// The Bioinfo menu commands: motif PCA against R prcomp, the checks of the
// weight-matrix and HMM commands, and the two-group matrix.
#include "motifs/HMMApply.h"
#include "motifs/MotifCommands.h"
#include "motifs/PWM.h"

#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "formats/ReadSeq.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace {

const std::string kData = std::string(ORVAK_TEST_DATA) + "/motifs/";

SeqData ReadBuffer(const std::string &file) {
  SeqData t;
  std::ifstream f(kData + file);
  std::string line;
  while (std::getline(f, line))
    (line[0] == '>' ? t.sSeqName : t.sSeq).push_back(line[0] == '>' ? line.substr(1) : line);
  t.lNumSeq = static_cast<std::int32_t>(t.sSeq.size());
  t.lSeqLen = static_cast<std::int32_t>(t.sSeq[0].size());
  t.bAligned = true;
  t.sSeqType = "NonProtein";
  return t;
}

TEST(MotifPCA, ScoresMatchRPrcompUpToSign) {
  const SeqData t = ReadBuffer("pca_sites.fas");
  RecordingShell shell;
  GraphPort::ScopedRecordingPort graph;
  Ui::ScopedScriptedUi ui;
  ui->QueueInput(std::string("2"));
  MotifCommands::MotifPCA(t, shell);
  ASSERT_EQ(graph->calls.size(), 1u);
  const auto &g = graph->calls[0];
  EXPECT_EQ(g.GraphType, 9);
  EXPECT_EQ(g.XName, "PC1");
  EXPECT_EQ(g.DataLabel[2], "m3");
  std::ifstream f(kData + "pca_prcomp.txt");
  std::string word;
  f >> word;
  double ev1 = 0;
  f >> ev1;
  std::getline(f, word);
  double sx = 0, sz = 0; // signs fixed by the first sequence
  for (int i = 0; i < 7; ++i) {
    int row;
    double x, z;
    f >> row >> x >> z;
    if (i == 0) {
      sx = x / g.XArray[0] > 0 ? 1 : -1;
      sz = z / g.ZArray[0] > 0 ? 1 : -1;
    }
    EXPECT_NEAR(sx * g.XArray[i], x, 1e-6) << i;
    EXPECT_NEAR(sz * g.ZArray[i], z, 1e-6) << i;
  }
  EXPECT_NE(shell.sDisplay.find("Number of rows"), std::string::npos);
}

TEST(MotifPCA, AxisAnswersAndRefusals) {
  SeqData t = ReadBuffer("pca_sites.fas");
  RecordingShell shell;
  GraphPort::ScopedRecordingPort graph;
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueInput(std::string(" 4 "));
    MotifCommands::MotifMCA(t, shell);
    EXPECT_NE(shell.sDisplay.find("The first 4 eigenvectors"), std::string::npos);
  }
  Ui::ScopedScriptedUi ui;
  t.sSeq[1].pop_back(); // unaligned
  shell.sDisplay = "kept";
  MotifCommands::MotifPCA(t, shell);
  SeqData none;
  MotifCommands::MotifPCA(none, shell);
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_NE(ui->messages[0].sPrompt.find("not aligned"), std::string::npos);
  EXPECT_EQ(ui->messages[1].sPrompt, "No data in ORVAK");
  EXPECT_EQ(shell.sDisplay, "kept");
}

// The lines of a report.
std::vector<std::string> ReportLines(const std::string &s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> Words(const std::string &line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string t; in >> t;)
    w.push_back(t);
  return w;
}

// Motif PCA of six binary sites with '?' and '-' whose coding has rank 5 in
// 21 columns, against numpy (pca_rounding_numpy.txt, make_pca_rounding.py).
// Columns without co-variation have correlation 0 (it printed as
// 1.9626E-17); the 16 eigenvalues beyond the rank are 0 with proportion 0
// (they printed as +-1E-16, some with negative proportions); the other
// correlations and eigenvalues and the loadings of PC1-PC3 are numpy's.
TEST(MotifPCA, RoundingNoisePrintsAsZeroAndTheRestMatchesNumpy) {
  std::map<std::string, std::vector<std::string>> fx;
  {
    std::ifstream f(kData + "pca_rounding_numpy.txt");
    for (std::string line; std::getline(f, line);) {
      auto w = Words(line);
      if (!w.empty())
        fx[w[0]].assign(w.begin() + 1, w.end());
    }
  }
  const std::vector<std::string> names = fx["names"];
  const std::size_t p = names.size();
  ASSERT_EQ(p, 21u);
  const std::size_t rank = std::stoul(fx["rank"][0]);
  const SeqData t = ReadBuffer("pca_rounding.fas");
  RecordingShell shell;
  GraphPort::ScopedRecordingPort graph;
  Ui::ScopedScriptedUi ui;
  ui->QueueInput(std::string("3"));
  MotifCommands::MotifPCA(t, shell);
  ASSERT_EQ(graph->calls.size(), 1u);
  const auto L = ReportLines(shell.sDisplay);

  // The correlation matrix: the line of each column from the second on.
  auto at = std::find(L.begin(), L.end(), "Correlation matrix:");
  ASSERT_NE(at, L.end());
  at += 4; // blank, count, first name
  std::size_t nZero = 0;
  for (std::size_t i = 1; i < p; ++i, ++at) {
    const auto w = Words(*at);
    ASSERT_EQ(w.size(), i + 1) << *at;
    EXPECT_EQ(w[0], names[i]);
    const auto &r = fx["cor" + std::to_string(i + 1)];
    for (std::size_t j = 0; j < i; ++j) {
      const std::string pair = std::to_string(i + 1) + "," + std::to_string(j + 1);
      if (std::count(fx["zero_pairs"].begin(), fx["zero_pairs"].end(), pair)) {
        EXPECT_EQ(w[j + 1], "0.0000") << names[i] << " " << names[j];
        ++nZero;
      } else {
        EXPECT_NEAR(std::stod(w[j + 1]), std::stod(r[j]), 5e-5) << names[i] << " " << names[j];
      }
    }
  }
  EXPECT_EQ(nZero, fx["zero_pairs"].size());

  // The eigenvalue table: PC k, eigenvalue, difference, proportion,
  // cumulative (no difference on the last line).
  at = std::find_if(L.begin(), L.end(), [](const std::string &l) { return l.find("Eigenvalue  Difference") != std::string::npos; });
  ASSERT_NE(at, L.end());
  double total = 0;
  for (std::size_t k = 0; k < rank; ++k)
    total += std::stod(fx["eigen"][k]);
  for (std::size_t k = 0; k < p; ++k) {
    const auto w = Words(*++at);
    ASSERT_EQ(w.size(), k + 1 < p ? 6u : 5u) << *at;
    EXPECT_EQ(w[1], std::to_string(k + 1));
    const std::string &prop = w[w.size() - 2];
    if (k < rank) {
      EXPECT_NEAR(std::stod(w[2]), std::stod(fx["eigen"][k]), 5e-5) << *at;
      EXPECT_NEAR(std::stod(prop), std::stod(fx["eigen"][k]) / total, 5e-5) << *at;
    } else {
      EXPECT_EQ(w[2], "0.0000") << *at;
      EXPECT_EQ(prop, "0.0000") << *at;
      if (k + 1 < p)
        EXPECT_EQ(w[3], "0.0000") << *at;
    }
    EXPECT_EQ(w.back(), k + 1 < rank ? w.back() : "1.0000") << *at;
  }

  // The loadings of PC1-PC3, each column up to its sign (fixed by its
  // largest entry).
  at = std::find(L.begin(), L.end(), "Eigenvectors:");
  ASSERT_NE(at, L.end());
  at += 2;
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < p; ++i)
    rows.push_back(Words(*(at + static_cast<long>(i))));
  for (int k = 0; k < 3; ++k) {
    const auto &want = fx["load" + std::to_string(k + 1)];
    std::size_t big = 0;
    for (std::size_t i = 0; i < p; ++i)
      if (std::fabs(std::stod(want[i])) > std::fabs(std::stod(want[big])))
        big = i;
    ASSERT_EQ(rows[big].size(), 4u);
    const double sign = std::stod(rows[big][k + 1]) * std::stod(want[big]) < 0 ? -1 : 1;
    for (std::size_t i = 0; i < p; ++i) {
      EXPECT_EQ(rows[i][0], names[i]);
      EXPECT_NEAR(sign * std::stod(rows[i][k + 1]), std::stod(want[i]), 5e-5) << names[i] << " PC" << k + 1;
    }
  }
}

// Motif MCA prints on every axis the correlation of the row and column
// scores as the axis's singular value, positive: the square root of the
// eigenvalue printed above it. The sequences AA, AC, CA, CC share the
// eigenvalue 1/2 on axes 2 and 3 (worked by hand: M M' = N N' / 4 with
// eigenvalues 1, 1/2, 1/2, 0), where correlations of 0.5 were printed
// for 0.7071; the seven motif sites have distinct eigenvalues, where some
// printed negative. The plotted column scores are the averages of the
// row scores over the sequences of each column, over s_k: sites stand on
// the side of the sequences that carry them.
TEST(MotifMCA, RowColumnCorrelationsAreTheSingularValues) {
  SeqData tied;
  tied.sSeq = {"AA", "AC", "CA", "CC"};
  tied.sSeqName = {"s1", "s2", "s3", "s4"};
  tied.lNumSeq = 4;
  tied.lSeqLen = 2;
  tied.bAligned = true;
  tied.sSeqType = "NonProtein";
  const struct {
    SeqData t;
    const char *sAxes;
    std::vector<std::string> want; // the printed correlations, "" to take them from the eigenvalues
  } cases[] = {{tied, "3", {"0.7071", "0.7071", "0.0000"}}, {ReadBuffer("pca_sites.fas"), "3", {"", "", ""}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.t.sSeq[0]);
    RecordingShell shell;
    GraphPort::ScopedRecordingPort graph;
    Ui::ScopedScriptedUi ui;
    ui->QueueInput(std::string(c.sAxes));
    MotifCommands::MotifMCA(c.t, shell);
    const auto L = ReportLines(shell.sDisplay);
    auto at = std::find(L.begin(), L.end(), "Eigenvalues:");
    ASSERT_NE(at, L.end());
    std::vector<double> eig;
    for (std::size_t k = 0; k <= c.want.size(); ++k)
      eig.push_back(std::stod(Words(*++at).at(1)));
    at = std::find(L.begin(), L.end(), "Row-Column correlations:");
    ASSERT_NE(at, L.end());
    for (std::size_t k = 0; k < c.want.size(); ++k) {
      const auto w = Words(*++at);
      ASSERT_EQ(w.size(), 2u) << *at;
      EXPECT_EQ(w[0], std::to_string(k + 1));
      if (!c.want[k].empty())
        EXPECT_EQ(w[1], c.want[k]) << "axis " << k + 1;
      EXPECT_NEAR(std::stod(w[1]), std::sqrt(eig[k + 1]), 2e-4) << "axis " << k + 1;
      EXPECT_GE(std::stod(w[1]), 0.0) << "axis " << k + 1;
    }
    // Rows, then columns, on axes 1 and 2.
    ASSERT_EQ(graph->calls.size(), 2u);
    const auto &rows = graph->calls[0], &cols = graph->calls[1];
    std::vector<std::string> colName = cols.DataLabel;
    for (int k = 0; k < 2; ++k) {
      const double s = std::sqrt(eig[k + 1]);
      for (std::size_t j = 0; j < colName.size(); ++j) {
        // The column's site and state: "A12" is state A at site 12.
        const char state = colName[j][0];
        const int site = std::stoi(colName[j].substr(1)) - 1;
        double sum = 0;
        int n = 0;
        for (int i = 0; i < c.t.lNumSeq; ++i)
          if (c.t.sSeq[i][site] == state) {
            sum += (k == 0 ? rows.XArray : rows.ZArray)[i];
            ++n;
          }
        EXPECT_NEAR((k == 0 ? cols.XArray : cols.ZArray)[j], sum / n / s, 1e-3)
            << colName[j] << " axis " << k + 1;
      }
    }
  }
}

// The sink a command's factory makes: records the values shown, says
// Cancel at its iCancelAt-th question (never with 0) and tells when it is
// gone.
class StepsSink : public Progress {
public:
  StepsSink(int iCancelAt, int &iAsked, bool &bAlive, std::string &sEvents)
      : iCancelAt_(iCancelAt), iAsked_(iAsked), bAlive_(bAlive), sEvents_(sEvents) {
    bAlive_ = true;
  }
  ~StepsSink() override { bAlive_ = false; }
  // 'r': a step sets its range; 'v': the bar moves; 'q': Cancel is asked.
  void SetMin(std::int64_t) override { sEvents_ += 'r'; }
  void SetMax(std::int64_t) override { sEvents_ += 'r'; }
  void SetValue(std::int64_t v) override {
    if (v > 0)
      sEvents_ += 'v';
  }
  bool Cancelled() override {
    sEvents_ += 'q';
    return ++iAsked_ == iCancelAt_;
  }

private:
  int iCancelAt_;
  int &iAsked_;
  bool &bAlive_;
  std::string &sEvents_;
};

// A graph port that notes whether the steps' sink was still there when a
// graph was drawn.
class OrderPort : public GraphPort::RecordingPort {
public:
  explicit OrderPort(const bool &bSinkAlive) : bSinkAlive_(bSinkAlive) {}
  void Graph2To3(const GraphPort::Graph2To3Request &req) override {
    RecordingPort::Graph2To3(req);
    drawnWithSink.push_back(bSinkAlive_);
  }
  std::vector<bool> drawnWithSink;

private:
  const bool &bSinkAlive_;
};

using MotifCommandFn = void (*)(const SeqData &, ShellPort &, const MotifCommands::ProgressFactory &, std::int64_t);

// 8 sequences of 700 sites of up to four states each, from a fixed
// generator: some 2,500 state columns.
SeqData WideBuffer() {
  SeqData t;
  std::uint32_t x = 12345;
  for (int i = 0; i < 8; ++i) {
    std::string s;
    for (int j = 0; j < 700; ++j) {
      x = x * 1664525u + 1013904223u;
      s += "ACGT"[(x >> 16) % 4];
    }
    t.sSeq.push_back(s);
    t.sSeqName.push_back("w" + std::to_string(i + 1));
  }
  t.lNumSeq = 8;
  t.lSeqLen = 700;
  t.bAligned = true;
  t.sSeqType = "NonProtein";
  return t;
}

// The wide buffer's PCA report leaves out its correlation matrix in words
// and has every other section; its scores are those of its components.
TEST(MotifPCA, ManyColumnsGoThroughTheSequences) {
  const SeqData t = WideBuffer();
  RecordingShell shell;
  GraphPort::ScopedRecordingPort graph;
  Ui::ScopedScriptedUi ui;
  ui->QueueInput(std::string("2"));
  MotifCommands::MotifPCA(t, shell);
  ASSERT_EQ(graph->calls.size(), 1u);
  EXPECT_TRUE(ui->messages.empty());
  const auto L = ReportLines(shell.sDisplay);
  const int nCol = std::stoi(L.at(1).substr(std::string("Number of columns: ").size()));
  EXPECT_GT(nCol, 2000);
  auto at = std::find(L.begin(), L.end(), "Correlation matrix:");
  ASSERT_NE(at, L.end());
  EXPECT_EQ(at[1], "(not shown: the " + std::to_string(nCol) + " columns have " +
                       std::to_string(static_cast<std::int64_t>(nCol) * (nCol - 1) / 2) +
                       " correlations, too many to show)");
  EXPECT_NE(std::find(L.begin(), L.end(), "Eigenvectors:"), L.end());
  // Standardised scores of 8 sequences: mean 0, SD 1, PC1 and PC2
  // uncorrelated.
  const auto &g = graph->calls[0];
  double sx = 0, sz = 0, qx = 0, qz = 0, xz = 0;
  for (int i = 0; i < 8; ++i) {
    sx += g.XArray[i], sz += g.ZArray[i];
    qx += g.XArray[i] * g.XArray[i], qz += g.ZArray[i] * g.ZArray[i], xz += g.XArray[i] * g.ZArray[i];
  }
  EXPECT_NEAR(sx, 0, 1e-9);
  EXPECT_NEAR(sz, 0, 1e-9);
  EXPECT_NEAR(qx / 7, 1, 1e-9);
  EXPECT_NEAR(qz / 7, 1, 1e-9);
  EXPECT_NEAR(xz, 0, 1e-9);
}

// A table that does not fit in the memory that is free is refused before
// anything is coded or computed, in words that say the size it needs and
// the size free; the report stays and nothing is drawn.
TEST(MotifCommands, TooLargeForMemoryIsRefusedInWords) {
  EXPECT_EQ(MotifCommands::MotifMemoryProblem(true, 100, 17980, 2, std::int64_t{1} << 30), "");
  EXPECT_EQ(MotifCommands::MotifMemoryProblem(false, 100, 17980, 2, std::int64_t{1} << 30), "");
  EXPECT_EQ(MotifCommands::MotifMemoryProblem(true, 100000, 2000000, 2, 0), ""); // free memory not known
  const std::string why = MotifCommands::MotifMemoryProblem(true, 100000, 2000000, 2, std::int64_t{16} << 30);
  EXPECT_EQ(why.rfind("Motif PCA of 100000 sequences coded in 2000000 state columns", 0), 0u) << why;
  EXPECT_NE(why.find("GB of memory, and 17.2 GB are free."), std::string::npos) << why;
  const SeqData t = ReadBuffer("pca_rounding.fas");
  for (MotifCommandFn run : {&MotifCommands::MotifPCA, &MotifCommands::MotifMCA}) {
    RecordingShell shell;
    shell.sDisplay = "kept";
    GraphPort::ScopedRecordingPort graph;
    Ui::ScopedScriptedUi ui;
    ui->QueueInput(std::string("2"));
    bool bMade = false;
    run(
        t, shell,
        [&]() -> std::unique_ptr<Progress> {
          bMade = true;
          return std::make_unique<NullProgress>();
        },
        20000);
    ASSERT_EQ(ui->messages.size(), 1u);
    const std::string &msg = ui->messages[0].sPrompt;
    EXPECT_EQ(msg.rfind(run == &MotifCommands::MotifPCA ? "Motif PCA of 6 sequences coded in 21 state columns"
                                                        : "Motif MCA of 6 sequences coded in 21 state columns",
                        0),
              0u)
        << msg;
    EXPECT_NE(msg.find("MB of memory, and 0.0 MB are free."), std::string::npos) << msg;
    EXPECT_EQ(shell.sDisplay, "kept");
    EXPECT_TRUE(graph->calls.empty());
    EXPECT_FALSE(bMade);
  }
}

// Cancel or Escape on the question of how many components or axes, and
// an empty answer: the command stops with the report as it was, draws
// nothing and starts no long step (a cancelled answer used to run with 2).
// An answer that is not a whole number from 2 to the most the data allow
// (21 state columns; 5 CA axes of 6 sequences) is refused in words, with
// the same outcome: "-1" is no 2, "3abc" no 3, "3.5" no 4.
TEST(MotifCommands, CancelOnTheAxisQuestionKeepsTheReport) {
  const SeqData t = ReadBuffer("pca_rounding.fas");
  const struct {
    std::optional<std::string> sAnswer;
    const char *sSaid; // the refusal, "" for none
  } answers[] = {{std::nullopt, ""},
                 {std::string(" "), ""},
                 {std::string("abc"), "\"abc\" is not."},
                 {std::string("-1"), "\"-1\" is not."},
                 {std::string("1"), "\"1\" is not."},
                 {std::string("3abc"), "\"3abc\" is not."},
                 {std::string("3.5"), "\"3.5\" is not."},
                 {std::string("22"), "\"22\" is not."}};
  for (MotifCommandFn run : {&MotifCommands::MotifPCA, &MotifCommands::MotifMCA})
    for (const auto &a : answers) {
      SCOPED_TRACE(a.sAnswer.value_or("<cancel>"));
      RecordingShell shell;
      shell.sDisplay = "kept";
      GraphPort::ScopedRecordingPort graph;
      Ui::ScopedScriptedUi ui;
      ui->QueueInput(a.sAnswer);
      bool bMade = false;
      run(
          t, shell,
          [&]() -> std::unique_ptr<Progress> {
            bMade = true;
            return std::make_unique<NullProgress>();
          },
          0);
      EXPECT_EQ(ui->inputPrompts.size(), 1u);
      EXPECT_EQ(shell.sDisplay, "kept");
      EXPECT_TRUE(graph->calls.empty());
      EXPECT_FALSE(bMade);
      if (*a.sSaid) {
        ASSERT_EQ(ui->messages.size(), 1u);
        const std::string sRange = run == &MotifCommands::MotifPCA
                                       ? "The number of principal components must be a whole number from 2 to 21; "
                                       : "The number of CA axes must be a whole number from 2 to 5; ";
        EXPECT_EQ(ui->messages[0].sPrompt, sRange + a.sSaid + " Nothing has been changed.");
      } else {
        EXPECT_TRUE(ui->messages.empty());
      }
    }
}

// The long steps (correlation or cross-product matrices, eigen
// decompositions, scores, printed correlations) show their progress and ask
// for Cancel as they go; Cancel at any of those questions stops the command
// with the report as it was and nothing drawn: every move of the bar is
// followed by a question before the next step begins or the work ends, so
// a Cancel pressed while the bar moves is taken. Run through, the sink is
// gone before the graphs are drawn (its window must not stay over them).
// Also on a buffer of 8 sequences coded in more than 2,000 columns, whose
// components go through the sequences' cross products.
TEST(MotifCommands, CancelDuringTheLongStepsKeepsTheReport) {
  const SeqData narrow = ReadBuffer("pca_rounding.fas"), wide = WideBuffer();
  const struct {
    MotifCommandFn run;
    std::size_t nGraph;
    const SeqData &t;
  } commands[] = {{&MotifCommands::MotifPCA, 1, narrow},
                  {&MotifCommands::MotifMCA, 2, narrow},
                  {&MotifCommands::MotifPCA, 1, wide},
                  {&MotifCommands::MotifMCA, 2, wide}};
  for (const auto &c : commands) {
    SCOPED_TRACE(c.t.lSeqLen);
    const SeqData &t = c.t;
    bool bAlive = false;
    int iAsked = 0;
    std::string sEvents;
    int nQuestions = 0;
    {
      RecordingShell shell;
      auto *port = new OrderPort(bAlive);
      auto previous = GraphPort::Install(std::unique_ptr<GraphPort::Port>(port));
      Ui::ScopedScriptedUi ui;
      ui->QueueInput(std::string("2"));
      c.run(t, shell, [&] { return std::make_unique<StepsSink>(0, iAsked, bAlive, sEvents); }, 0);
      EXPECT_NE(shell.sDisplay, "");
      EXPECT_EQ(port->drawnWithSink, std::vector<bool>(c.nGraph, false));
      GraphPort::Install(std::move(previous));
      nQuestions = iAsked;
    }
    EXPECT_GE(nQuestions, 3); // at least one per long step
    ASSERT_NE(sEvents.find('v'), std::string::npos);
    for (std::size_t i = sEvents.find('v'); i != std::string::npos; i = sEvents.find('v', i + 1)) {
      const std::size_t next = sEvents.find_first_of("qr", i);
      EXPECT_TRUE(next != std::string::npos && sEvents[next] == 'q') << "move " << i << " of " << sEvents;
    }
    for (int at = 1; at <= nQuestions; ++at) {
      RecordingShell shell;
      shell.sDisplay = "kept";
      GraphPort::ScopedRecordingPort graph;
      Ui::ScopedScriptedUi ui;
      ui->QueueInput(std::string("2"));
      iAsked = 0;
      c.run(t, shell, [&] { return std::make_unique<StepsSink>(at, iAsked, bAlive, sEvents); }, 0);
      EXPECT_EQ(iAsked, at);
      EXPECT_EQ(shell.sDisplay, "kept") << at;
      EXPECT_TRUE(graph->calls.empty()) << at;
      EXPECT_TRUE(ui->messages.empty()) << at;
      EXPECT_FALSE(bAlive);
    }
  }
}

TEST(MotifCommands, WeightMatrixAndHMMCommandFlows) {
  SeqData t = ReadBuffer("pwm_sites.fas");
  RecordingShell shell;
  Ui::ScopedScriptedUi ui;
  bool bAsked = false;
  auto cancel = [&](const std::vector<std::string> &, const std::vector<std::string> &, std::int32_t, std::int32_t,
                    bool, std::string &) { return bAsked = true, false; };
  shell.sDisplay = "kept";
  MotifCommands::AnaPWMORVAK(t, shell, cancel);
  EXPECT_TRUE(bAsked);
  EXPECT_EQ(shell.sDisplay, "kept"); // a cancelled window says nothing
  t.bAligned = false;
  MotifCommands::AnaPWMORVAK(t, shell, cancel);
  EXPECT_NE(ui->messages.back().sPrompt.find("are not aligned"), std::string::npos);
  // The training window closed after a failed training (which it told in
  // its own message) or without one: the report stays.
  shell.sDisplay = "kept";
  MotifCommands::BioinfoHMMTrain(shell, [](std::string &o) { return o = "State B has never been observed.", false; });
  EXPECT_EQ(shell.sDisplay, "kept");
  MotifCommands::BioinfoHMMTrain(shell, [](std::string &) { return false; });
  EXPECT_EQ(shell.sDisplay, "kept");
}

// The messages name the sample files where the program keeps them, and
// the samples serve: the splice sites make a weight matrix with the donor
// consensus, the structure pairs train with the window's default codes.
TEST(MotifCommands, SampleFilesNamedByMessagesAreShippedAndServe) {
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  MotifCommands::AnaPWMORVAK(SeqData{}, shell, nullptr);
  const std::string exon = mORVAK::ProgramFolder() + "/examples/SampleExonIntron.fas";
  EXPECT_NE(ui->messages.back().sPrompt.find("The file " + exon + " is a sample file for PWM."), std::string::npos);
  std::vector<std::string> seq, name;
  std::int32_t n = 0, len = 0;
  std::string text = FileUtil::GetFileText(exon);
  ReadSeq::ReadFASTAStr(text, seq, name, n, len, true, true);
  ASSERT_EQ(n, 67);
  PWM::Options opt;
  opt.bGraph = false;
  std::string out;
  PWM::Result res;
  ASSERT_TRUE(PWM::PWMFromSeq(seq, name, n, 9, PWM::kNucCode, opt, nullptr, out, &res));
  EXPECT_EQ(res.sConsensus.substr(2, 3), "GGU"); // exon ..G | GU intron

  TestSupport::ScratchDir dir;
  HMM::Model m;
  std::string rep, err;
  const std::string odd = dir.Write("odd.fas", ">p1\nAC\n>s1\nHE\n>p2\nAC\n");
  EXPECT_EQ(HMMTraining::Train("AC", "HE", odd, m, rep, err, nullptr), HMMTraining::Result::Refused);
  const std::string hmm = mORVAK::ProgramFolder() + "/examples/TrainingHMM.fas";
  EXPECT_NE(ui->messages.back().sPrompt.find("See sample file " + hmm + " included with ORVAK."), std::string::npos);
  ASSERT_EQ(HMMTraining::Train("ARNDCQEGHILKMFPSTWYV", "HGIEBTS", hmm, m, rep, err, nullptr),
            HMMTraining::Result::Trained)
      << err;
  EXPECT_NE(rep.find("Number of sequences: 30"), std::string::npos); // 60 records, in pairs
  EXPECT_EQ(m.NumState, 7);
}

TEST(TwoGroupPWM, EqualAndDoubledGroupsGiveZeroWeights) {
  const std::vector<std::string> pos = {"ACGU", "AAGU", "CCGA"}, name = {"a", "b", "c"};
  std::vector<std::string> neg = pos;
  neg.insert(neg.end(), pos.begin(), pos.end());
  std::vector<std::string> negName = {"n1", "n2", "n3", "n4", "n5", "a_long_negative_name"};
  std::string out;
  PWM::Matrix W;
  PWM::TwoGroupStats st;
  ASSERT_TRUE(PWM::TwoGroupPWM(pos, name, 3, 4, pos, name, 3, PWM::kNucCode, out, 1.0, true, &st, &W));
  for (const auto &row : W)
    for (double w : row)
      EXPECT_NEAR(w, 0, 1e-12);
  ASSERT_TRUE(PWM::TwoGroupPWM(pos, name, 3, 4, neg, negName, 6, PWM::kNucCode, out, 1.0, true, &st, &W));
  for (const auto &row : W)
    for (double w : row)
      EXPECT_NEAR(w, 0, 1e-12);
  EXPECT_EQ(out, "");
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbNo);
  ASSERT_TRUE(PWM::TwoGroupPWM(pos, name, 3, 4, neg, negName, 6, PWM::kNucCode, out, 1.0, false));
  EXPECT_NE(out.find("\r\na_long_n    "), std::string::npos); // cut to the positive names' width (8)
  // Yes to scoring another set, then the file dialog cancelled: the report
  // is the matrix's alone, as after No.
  const std::string sNo = out;
  ui->QueueAnswer(Ui::vbYes);
  ASSERT_TRUE(PWM::TwoGroupPWM(pos, name, 3, 4, neg, negName, 6, PWM::kNucCode, out, 1.0, false));
  EXPECT_EQ(ui->fileRequests.size(), 1u);
  EXPECT_EQ(out, sNo);
  // A letter found in one group only has no finite weight: refused.
  EXPECT_FALSE(PWM::TwoGroupPWM({"AAAA"}, {"p"}, 1, 4, {"CCCA"}, {"n"}, 1, PWM::kNucCode, out, 1.0, true));
  EXPECT_NE(ui->messages.back().sPrompt.find("The letter C occurs only in the negative group"), std::string::npos);
}

// The values of the score table headed by `head` ("ScorePOS", "ScoreNEG")
// after position `from` of a report: one per row up to the empty line.
std::vector<double> ScoreColumn(const std::string &rep, const std::string &head, std::size_t &from) {
  const auto h = rep.find(head + "\r\n", from);
  std::vector<double> v;
  if (h == std::string::npos) return v;
  std::istringstream in(rep.substr(h + head.size() + 2));
  std::string line;
  while (std::getline(in, line) && line != "\r") {
    std::istringstream ls(line);
    std::string name;
    double x = 0;
    ls >> name >> x;
    v.push_back(x);
  }
  from = h + 1;
  return v;
}

// Two groups whose weights are not all 0 (alpha 0.5): the weight block and
// the ScorePOS and ScoreNEG columns of the report, the scores of a third
// file (written with T), and the statistics-only means and SDs, against
// numpy (twogroup_numpy.txt).
TEST(TwoGroupPWM, WeightsAndScoresMatchNumpy) {
  std::ifstream f(kData + "twogroup_numpy.txt");
  std::map<std::string, std::vector<std::string>> fx;
  for (std::string line; std::getline(f, line);) {
    std::istringstream ls(line);
    std::string key, w;
    ls >> key;
    if (key == "W") ls >> w, key += w;
    while (ls >> w) fx[key].push_back(w);
  }
  auto nums = [&](const std::string &key) {
    std::vector<double> v;
    for (const auto &s : fx[key]) v.push_back(std::stod(s));
    return v;
  };
  const std::vector<std::string> pos = fx["pos"], neg = fx["neg"];
  std::vector<std::string> posName, negName;
  for (std::size_t i = 0; i < pos.size(); ++i) posName.push_back("p" + std::to_string(i + 1));
  for (std::size_t i = 0; i < neg.size(); ++i) negName.push_back("n" + std::to_string(i + 1));
  const double alpha = nums("alpha")[0];
  const auto N1 = static_cast<std::int32_t>(pos.size()), N2 = static_cast<std::int32_t>(neg.size());
  PWM::Matrix W;
  PWM::TwoGroupStats st;
  std::string out;
  ASSERT_TRUE(PWM::TwoGroupPWM(pos, posName, N1, 5, neg, negName, N2, PWM::kNucCode, out, alpha, true, &st, &W));
  for (int j = 0; j < 4; ++j) {
    const auto want = nums(std::string("W") + "ACGU"[j]);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(W[j][i], want[i], 1e-9) << j << " " << i;
  }
  EXPECT_NEAR(st.dMeanPos, nums("MeanSDPos")[0], 1e-9);
  EXPECT_NEAR(st.dSDPos, nums("MeanSDPos")[1], 1e-9);
  EXPECT_NEAR(st.dMeanNeg, nums("MeanSDNeg")[0], 1e-9);
  EXPECT_NEAR(st.dSDNeg, nums("MeanSDNeg")[1], 1e-9);

  TestSupport::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbYes);
  std::string extra;
  for (std::size_t i = 0; i < fx["extra"].size(); ++i) {
    std::string s = fx["extra"][i];
    std::replace(s.begin(), s.end(), 'U', 'T');
    extra += ">x" + std::to_string(i + 1) + "\n" + s + "\n";
  }
  ui->QueueFile(dir.Write("extra.fas", extra));
  ASSERT_TRUE(PWM::TwoGroupPWM(pos, posName, N1, 5, neg, negName, N2, PWM::kNucCode, out, alpha, false));
  // The weight block: the last four letter rows before the closing rule.
  const auto wEnd = out.rfind("\r\n" + std::string(64, '='), out.find("Seqname"));
  ASSERT_NE(wEnd, std::string::npos);
  std::size_t at = wEnd;
  for (int j = 3; j >= 0; --j) {
    const auto start = out.rfind("\r\n", at - 1) + 2;
    std::istringstream ls(out.substr(start, at - start));
    std::string letter;
    ls >> letter;
    EXPECT_EQ(letter, std::string(1, "ACGU"[j]));
    const auto want = nums(std::string("W") + "ACGU"[j]);
    for (int i = 0; i < 5; ++i) {
      double x = 0;
      ls >> x;
      EXPECT_NEAR(x, want[i], 5e-5) << letter << " site " << i + 1;
    }
    at = start - 2;
  }
  std::size_t from = 0;
  for (const char *col : {"ScorePOS", "ScoreNEG", "ScorePOS"}) {
    const std::vector<double> got = ScoreColumn(out, col, from);
    const std::vector<double> want =
        nums(from > out.find("ScorePOS of sequences in file") ? "ScoreExtra" : col);
    ASSERT_EQ(got.size(), want.size()) << col;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 5e-5) << col << " " << i;
  }
}

} // namespace

TEST(TwoGroupPWM, MenuCommandComparesBufferWithAFile) {
  TestSupport::ScratchDir dir;
  SeqData t = ReadBuffer("pwm_sites.fas");
  RecordingShell shell;
  Ui::ScopedScriptedUi ui;
  // Negatives written with T: read as U like the buffer.
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueFile(dir.Write("neg.fas", ">n1\nACGTACGT\n>n2\nTTGCAAGC\n>n3\nGGGTAAGA\n"));
  ui->QueueAnswer(Ui::vbNo); // no third set
  MotifCommands::AnaPWM2(t, shell);
  EXPECT_EQ(shell.sDisplay.rfind("Two-Group Position weight matrix output:", 0), 0u);
  EXPECT_NE(shell.sDisplay.find("U              15           5"), std::string::npos) << shell.sDisplay.substr(0, 400);
  // A file of another length is refused and the panel kept.
  shell.sDisplay = "kept";
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueFile(dir.Write("short.fas", ">n1\nACG\n"));
  MotifCommands::AnaPWM2(t, shell);
  EXPECT_EQ(shell.sDisplay, "kept");
  EXPECT_NE(ui->messages.back().sPrompt.find("should all be of the same length"), std::string::npos);
  // A file that gives no group is named and said why.
  const struct {
    const char *file, *text;
    std::string said;
  } cases[] = {
      {"empty.fas", "", " is empty."},
      {"prose.fas", "negatives\n", " holds no FASTA record (no line begins with \">\")."},
      {"header.fas", ">n1\n>n2\nACGU\n", ""},
  };
  for (const auto &c : cases) {
    const std::string path = dir.Write(c.file, c.text);
    ui->QueueAnswer(Ui::vbYes);
    ui->QueueFile(path);
    MotifCommands::AnaPWM2(t, shell);
    EXPECT_EQ(shell.sDisplay, "kept");
    EXPECT_EQ(ui->messages.back().sPrompt, c.said.empty()
                                               ? "The first record of the file " + path + " (\">n1\") holds no sequence."
                                               : "The file " + path + c.said);
  }
}
