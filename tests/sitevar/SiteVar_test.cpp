// Site variability along the alignment: site rules, numbering, windows and
// the menu command's graph.
#include "sitevar/SiteVar.h"

#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace SiteVar;

TEST(SiteVarTest, NucleotideSitesAreNumberedWithoutHoles) {
  NullProgress p;
  // Columns: conserved, gap, four bases, N, conserved.
  const std::vector<std::string> s = {"A-AAG", "AACAG", "AAGNG", "AAUAG"};
  struct Case {
    std::uint8_t code;
    std::int32_t min;
    std::vector<double> H;
  } cases[] = {
      {kFullyResolved, 4, {0.0, 2.0, 0.0}},
      {kGapless, 4, {0.0, 2.0, 0.0, 0.0}},
      {kMinResolved, 4, {0.0, 2.0, 0.0}},            // the N column has only 3 resolved letters
      {kMinResolved, 3, {0.0, 0.0, 2.0, 0.0, 0.0}}, // the gap column has 3 resolved letters
  };
  // The N column of the gap-free rule: counts A 3, N nothing, N = 4 sequences:
  // (4 log2 4 - 3 log2 3) / 4.
  const double hN = (8.0 - 3.0 * std::log2(3.0)) / 4.0;
  cases[1].H[2] = hN;
  cases[3].H[1] = hN;
  cases[3].H[3] = hN;
  for (const auto &c : cases) {
    const Series r = SiteEntropySeries(s, 4, 5, false, c.code, c.min, 1, p);
    ASSERT_EQ(r.Entropy.size(), c.H.size()) << int(c.code) << "/" << c.min;
    for (std::size_t k = 0; k < c.H.size(); ++k) {
      EXPECT_NEAR(r.Entropy[k], c.H[k], 1e-12) << int(c.code) << " site " << k;
      EXPECT_EQ(r.Site[k], static_cast<double>(k + 1));
    }
  }
  // A window of 3: centred moving average, ends repeated.
  const Series w = SiteEntropySeries(s, 4, 5, false, kFullyResolved, 4, 3, p);
  ASSERT_EQ(w.Entropy.size(), 3u);
  EXPECT_NEAR(w.Entropy[0], (0 + 0 + 2) / 3.0, 1e-12);
  EXPECT_NEAR(w.Entropy[1], 2 / 3.0, 1e-12);
}

TEST(SiteVarTest, AminoAcidSitesKeepTheirPositions) {
  NullProgress p;
  const std::vector<std::string> s = {"A-AR", "A-NR", "AKDR", "A-CR"};
  Series r = SiteEntropySeries(s, 4, 4, true, kMinResolved, 4, 1, p);
  EXPECT_EQ(r.Site, (std::vector<double>{1, 3, 4}));
  EXPECT_NEAR(r.Entropy[1], 2.0, 1e-12);
  r = SiteEntropySeries(s, 4, 4, true, kMinResolved, 1, 1, p);
  EXPECT_EQ(r.Site, (std::vector<double>{1, 2, 3, 4}));
  r = SiteEntropySeries(s, 4, 4, true, kGapless, 1, 1, p);
  EXPECT_EQ(r.Site, (std::vector<double>{1, 3, 4}));
  r = SiteEntropySeries(s, 4, 4, true, kMinResolved, 4, 2, p);
  EXPECT_EQ(r.Site.size(), 2u);
}

TEST(SiteVarTest, MenuCommandDrawsOrExplains) {
  Ui::ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graphs;
  NullProgress p;
  SeqData d;
  d.sSeq = {"AAC-", "AGC-", "ACC-", "AUCA"};
  d.lNumSeq = 4;
  d.lSeqLen = 4;
  d.sSeqType = "NonProtein";
  auto ask = [](bool, std::int32_t &lMin, std::int32_t &lWin, std::uint8_t &code) {
    lMin = 4;
    lWin = 1;
    code = kGapless;
    return true;
  };
  GraphSiteVarCommand(d, p, ask);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "Sequences are not aligned. This function is used with aligned sequences.");
  d.bAligned = true;
  GraphSiteVarCommand(d, p, ask);
  ASSERT_EQ(graphs->calls.size(), 1u);
  EXPECT_EQ(graphs->calls[0].XName, "Site numbering");
  EXPECT_EQ(graphs->calls[0].ZName, "Entropy");
  EXPECT_EQ(graphs->calls[0].GraphType, 6);
  EXPECT_EQ(graphs->calls[0].XCount, 3);
  // Cancel draws nothing.
  GraphSiteVarCommand(d, p, [](bool, std::int32_t &, std::int32_t &, std::uint8_t &) { return false; });
  EXPECT_EQ(graphs->calls.size(), 1u);
}

// A window longer than the sites the rule keeps is told, naming the
// longest usable one, and nothing is drawn (amino acids were told that no
// site was left; nucleotides drew a flat line); the longest draws.
TEST(SiteVarTest, WindowsLongerThanTheSitesKeptAreTold) {
  NullProgress p;
  SeqData nuc;
  nuc.sSeq = {"AAC-", "AGC-", "ACC-", "AUCA"};
  nuc.sSeqType = "NonProtein";
  SeqData aa;
  aa.sSeq = {"A-AR", "A-NR", "AKDR", "A-CR"};
  aa.sSeqType = "AA";
  for (SeqData *d : {&nuc, &aa}) {
    d->lNumSeq = 4;
    d->lSeqLen = 4;
    d->bAligned = true;
  }
  const struct {
    SeqData *d;
    std::int32_t win;
    const char *want; // nullptr: drawn
  } cases[] = {
      {&nuc, 4, "The window size (4) is longer than the 3 sites the chosen rule keeps: the longest usable window is 3."},
      {&nuc, 100, "The window size (100) is longer than the 3 sites the chosen rule keeps: the longest usable window "
                  "is 3."},
      {&aa, 4, "The window size (4) is longer than the 3 sites the chosen rule keeps: the longest usable window is 3."},
      {&nuc, 3, nullptr},
      {&aa, 3, nullptr},
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    GraphPort::ScopedRecordingPort graphs;
    GraphSiteVarCommand(*c.d, p, [&c](bool, std::int32_t &lMin, std::int32_t &lWin, std::uint8_t &code) {
      lMin = 4;
      lWin = c.win;
      code = kGapless;
      return true;
    });
    if (c.want) {
      ASSERT_EQ(ui->messages.size(), 1u) << c.win;
      EXPECT_EQ(ui->messages[0].sPrompt, c.want);
      EXPECT_TRUE(graphs->calls.empty());
    } else {
      EXPECT_TRUE(ui->messages.empty()) << c.win;
      EXPECT_EQ(graphs->calls.size(), 1u);
    }
  }
}
