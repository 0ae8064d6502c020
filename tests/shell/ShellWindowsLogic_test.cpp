// The engine halves of the small shell windows: about and acknowledgement,
// file viewer, matrix grid, splitters and the open/save dialog object.
#include "shell/AboutInfo.h"
#include "shell/FileViewerLogic.h"
#include "shell/GridFill.h"
#include "shell/SplitterLayout.h"
#include "shell/clsOpenSave.h"

#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::ErrNum;

TEST(AboutWindowLogic, VersionLineAndLogoClick) {
  EXPECT_EQ(AboutInfo::VersionLine(7, 3, 12), "Version: 7.3.12");
  EXPECT_NE(AboutInfo::AboutText().find("\n\n"), std::string::npos) << "two paragraphs";

  Ui::ScopedScriptedUi ui;
  int opened = 0;
  auto open = [&] { ++opened; };
  EXPECT_TRUE(AboutInfo::LogoClick(true, open));
  EXPECT_TRUE(ui->messages.empty());
  ui->QueueAnswer(Ui::vbNo);
  EXPECT_FALSE(AboutInfo::LogoClick(false, open));
  ui->QueueAnswer(Ui::vbYes);
  EXPECT_TRUE(AboutInfo::LogoClick(false, open));
  EXPECT_EQ(opened, 2);
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[0].sPrompt, "Are you sure that your computer is networked?");
}

TEST(AckWindowLogic, LinesAndSliderInterval) {
  const auto &v = AboutInfo::AckLines();
  ASSERT_EQ(v.size(), 81u);
  EXPECT_EQ(v[2], "-------");
  EXPECT_EQ(v[79], "-------");
  EXPECT_EQ(v[80], "Thank you all!!!");
  for (int i = 3; i <= 78; ++i)
    EXPECT_NE(v[static_cast<std::size_t>(i)].find(", "), std::string::npos) << i;
  for (auto [value, ms] : {std::pair{200, 1}, {80, 2}, {10, 20}, {1, 200}, {0, 200}, {133, 2}, {160, 1}})
    EXPECT_EQ(AboutInfo::IntervalFromSlider(value), ms) << value;
}

TEST(AckWindowLogic, ScrollDrawsOneLinePerTickAndStopsAboveThePanel) {
  AboutInfo::CreditScroll s;
  s.Start(361, 273, 150, 361, 1333, 81);
  EXPECT_EQ(s.X(), 106); // (361 - 150) / 2 = 105.5, half to even
  int ticks = 0, lastLine = -1;
  for (;;) {
    const auto t = s.OnTick();
    ++ticks;
    if (t.iLine >= 0) {
      EXPECT_EQ(t.iLine, lastLine + 1);
      lastLine = t.iLine;
    }
    if (t.bStop)
      break;
    ASSERT_LT(ticks, 10000);
  }
  EXPECT_EQ(lastLine, 80);
  EXPECT_LT(s.Y(), -1333);
  EXPECT_GE(s.Y(), -1333 - 5);
  EXPECT_EQ(ticks, (273 + 1333) / 5 + 1);
  s.ResetLine();
  EXPECT_EQ(s.NextLine(), 0);
}

TEST(FileViewerLogicTest, KindByExtension) {
  using K = FileViewerLogic::ViewKind;
  struct Case {
    const char *path;
    K kind;
  } cases[] = {{"/d/X.gbk", K::Text}, {"/d/X.bmp", K::Picture}, {"/d/X.tif", K::Ask},     {"/d/X.dnd", K::Ask},
               {"/d/X.nhm", K::Ask},  {"/d/X.em", K::Picture},   {"/d/noext", K::Picture}, {"/d/a.b/X.introns", K::Text}};
  for (const auto &c : cases)
    EXPECT_EQ(FileViewerLogic::KindByExtension(FileViewerLogic::Extension(c.path)), c.kind) << c.path;
}

TEST(FileViewerLogicTest, UnknownExtensionAsksTextOrPicture) {
  using K = FileViewerLogic::ViewKind;
  Ui::ScopedScriptedUi ui;
  ui->QueueInput("1");
  EXPECT_EQ(FileViewerLogic::ResolveKind("/d/X.tif"), K::Text);
  ui->QueueInput("2");
  EXPECT_EQ(FileViewerLogic::ResolveKind("/d/X.tif"), K::Picture);
  ASSERT_EQ(ui->inputPrompts.size(), 2u);
  EXPECT_EQ(ui->inputPrompts[0], "Unrecognized file type: /d/X.tif. Is it a text file (1) or a graphic file (2)?");
  ui->QueueInput("text");
  EXPECT_EQ(ErrNum([] { FileViewerLogic::ResolveKind("/d/X.tif"); }), 13);
  EXPECT_EQ(FileViewerLogic::PatternFromTypes("fas,txt"), "*.fas;*.txt");
  EXPECT_EQ(FileViewerLogic::PatternFromTypes("ffn"), "*.ffn");
}

TEST(GridFillTest, HeadersAndSizes) {
  using H = GridFill::Headers;
  std::vector<std::vector<std::string>> m(64, {"Ala", "GCU", "0.25"});
  auto g = GridFill::Fill(H::Col, m, 64, 3, {}, {"Amino acid", "Codon", "Codon Freq."});
  EXPECT_EQ(g.lRows, 65);
  EXPECT_EQ(g.lCols, 3);
  EXPECT_EQ(g.cell[0][2], "Codon Freq.");
  EXPECT_EQ(g.cell[64][1], "GCU");

  const std::vector<std::vector<std::string>> m2{{"a", "b"}, {"c", "d"}};
  g = GridFill::Fill(H::RowCol, m2, 2, 2, {"r1", "r2"}, {"c1", "c2"});
  EXPECT_EQ(g.cell[0][0], "");
  EXPECT_EQ(g.cell[0][1], "c1");
  EXPECT_EQ(g.cell[2][0], "r2");
  EXPECT_EQ(g.cell[2][2], "d");
  g = GridFill::Fill(H::Row, m2, 2, 2, {"r1", "r2"}, {});
  EXPECT_EQ(g.lCols, 3);
  EXPECT_EQ(g.cell[1][0], "r2");
  EXPECT_EQ(g.cell[1][1], "c");

  EXPECT_EQ(GridFill::Fill(H::Row, {}, 0, 3, {}, {}).lRows, 0);
  g = GridFill::Fill(H::Col, {}, 0, 3, {}, {"x", "y", "z"});
  EXPECT_EQ(g.lRows, 1);
  EXPECT_EQ(ErrNum([&] { GridFill::Fill(H::Row, m2, 3, 2, {"r1", "r2", "r3"}, {}); }), 9);
}

TEST(SplitterLayoutTest, TwoPaneLayoutAndDragClamp) {
  SplitterLayout::TwoPane t;
  t.PercentLeft = 0.2;
  t.Resize(10040, 5000, 300);
  EXPECT_DOUBLE_EQ(t.left.width, 2000);
  EXPECT_DOUBLE_EQ(t.right.left, 2040);
  EXPECT_DOUBLE_EQ(t.right.width, 8000);
  EXPECT_DOUBLE_EQ(t.left.height, 4700);
  EXPECT_EQ(t.HitTest(2020, 100), 1);
  EXPECT_EQ(t.HitTest(2000, 100), 0) << "the left pane's edge is not the gap";
  EXPECT_EQ(t.HitTest(2020, 4800), 0) << "below the panes";
  EXPECT_FALSE(t.MouseMove(1000, 100));

  t.MouseDown(2020, 100);
  ASSERT_TRUE(t.bDragging);
  t.MouseMove(5, 100);
  EXPECT_DOUBLE_EQ(t.PercentLeft, 20.0 / 10040);
  t.MouseMove(20000, 100);
  EXPECT_DOUBLE_EQ(t.PercentLeft, (10040.0 - 20) / 10040);
  t.MouseUp();
  EXPECT_FALSE(t.bDragging);

  // Minimised and restored: the share is kept.
  const double s = t.PercentLeft;
  t.bMinimised = true;
  t.Resize(0, 0, 300);
  t.bMinimised = false;
  t.Resize(10040, 5000, 300);
  EXPECT_DOUBLE_EQ(t.PercentLeft, s);
}

TEST(SplitterLayoutTest, OldSplitterResizeAndDrag) {
  SplitterLayout::Spliter sp;
  sp.left.width = 1000;
  SplitterLayout::Spliter::Bars bars;
  bars.dStatusHeight = 100;
  bars.bVScroll = true;
  bars.dVScrollWidth = 50;
  SplitterLayout::Rect v, h;
  sp.FrmResize(5000, 3000, bars, v, h);
  EXPECT_DOUBLE_EQ(sp.left.left, 4);
  EXPECT_DOUBLE_EQ(sp.left.height, 3000 - 100 - 10);
  EXPECT_DOUBLE_EQ(sp.right.left, 1010);
  EXPECT_DOUBLE_EQ(sp.right.width, 5000 - 1010 - 5 - 50 + 1);
  EXPECT_DOUBLE_EQ(v.left, sp.right.Right());
  const double right = sp.right.Right();
  sp.MouseDown();
  SplitterLayout::Rect follow;
  // The zone reaches 200 either side of the border.
  EXPECT_TRUE(sp.MouseMove(1200, 100, &follow));
  EXPECT_DOUBLE_EQ(sp.left.width, 1196);
  EXPECT_DOUBLE_EQ(sp.right.left, 1205);
  EXPECT_DOUBLE_EQ(sp.right.Right(), right);
  EXPECT_DOUBLE_EQ(follow.left, 1205);
  EXPECT_DOUBLE_EQ(follow.width, sp.right.width);
  EXPECT_FALSE(sp.MouseMove(4000, 100, nullptr));
}

TEST(OpenSaveDialogTest, FilterRoundTripAndCancel) {
  clsOpenSave d;
  EXPECT_EQ(d.GetFilter(), "All Files (*.*)|*.*");
  EXPECT_EQ(d.StoredFilter(), std::string("All Files (*.*)\0*.*\0\0", 21));
  d.SetFilter("FASTA|*.fas|");
  EXPECT_EQ(d.GetFilter(), "FASTA|*.fas");

  Ui::ScopedScriptedUi ui;
  d.FileName = "/keep.txt";
  d.ShowOpen(); // cancelled by default
  EXPECT_EQ(d.FileName, "/keep.txt");
  d.CancelError = true;
  try {
    d.ShowSave();
    FAIL();
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, 32755);
    EXPECT_EQ(e.Source, "Run-time error");
    EXPECT_EQ(e.Description, "Cancel was selected");
  }
  ui->QueueFile(Ui::FileDialogResult{false, "/data/seq.fas", 2});
  d.ShowOpen();
  EXPECT_EQ(d.FileName, "/data/seq.fas");
  EXPECT_EQ(d.FileTitle, "seq.fas");
  EXPECT_EQ(d.FileExt, 10);
  EXPECT_EQ(d.FilterIndex, 2);
  ASSERT_FALSE(ui->fileRequests.empty());
  EXPECT_EQ(ui->fileRequests.back().sFilter, "FASTA|*.fas|");
}

} // namespace
