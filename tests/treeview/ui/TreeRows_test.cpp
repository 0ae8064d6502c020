// The tree windows' rows, offscreen: every name stands in a row of its own
// and whole at any type size and spacing, in the window's picture and in
// the ones the files and the printer get; the scale bar's label stands clear
// of the names and of the bar; the labels shown for a click, and the
// editor's labels, hold their captions (the boxes over the names hold the
// names drawn under them, and a click on a box finds it); every node label
// is drawn, clear of the names, of the other labels and of the node numbers;
// the editor fits the whole tree with its names to the window at every
// size; and every tree is drawn at its own size, a small one after a large
// one too.
#include "treeview/ui/Naryform.h"
#include "treeview/ui/TreeCanvas.h"
#include "treeview/ui/TreePainter.h"
#include "treeview/ui/frmUserTree.h"

#include "FontFamilies.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// Names with capitals and descenders, branches short and long; the
// deepest tip has a short name, so that a large type needs more room behind
// it than a letter's width per letter.
const char *const kTree =
    "(((Gorilla_gorilla:0.05,Pongo_abelii:0.07):0.02,(Homo_sapiens:0.01,Pan_paniscus:0.01):0.03):0.1,"
    "((Hylobates_lar:0.2,Macaca_fuscata:0.05):0.04,(Papio_anubis:0.02,Jy:0.6):0.01):0.05,"
    "(Callithrix_jacchus:0.1,(Aotus_trivirgatus:0.03,Saimiri_sciureus:0.04):0.02):0.3);";
// Names of a letter: the room a letter's width per letter gives
// them is less than they take at a large size.
const char *const kShortNames = "((A:0.3,M:0.2):0.1,(Q:0.5,W:0.6):0.2);";
// Support values and a node name on branches far shorter than the texts
// are wide: a node whose names follow at once (100), a three-way node
// whose middle name follows at once (Cercopithecini), nested short
// branches (95 in 88, 77 in 80).
const char *const kShortBranches =
    "(((Gorilla_gorilla:0.05,Pongo_abelii:0.07)95:0.0005,(Homo_sapiens:0.001,Pan_paniscus:0.001)100:0.003)88:0.1,"
    "((Hylobates_lar:0.2,Macaca_fuscata:0.0005)70:0.0004,(Papio_anubis:0.0002,Jy:0.0001,Chlorocebus:0.3)"
    "Cercopithecini:0.001)99:0.05,(Callithrix_jacchus:0.1,(Aotus_trivirgatus:0.0003,Saimiri_sciureus:0.0004)"
    "77:0.0002)80:0.3);";
// A consensus tree: every internal branch is drawn short.
const char *const kConsensus = "((A:[100]0.1,B:[100]0.1):[66.7]0.1,C:[100]0.1,(D:[100]0.1,E:[100]0.1):[83.3]0.1);";
// A dated tree: every internal node shows its age, the root too.
const char *const kDated =
    "(((Gorilla_gorilla:[1]0.05,Pongo_abelii:[1]0.07):[1]0.0005,(Homo_sapiens:[1]0.001,Pan_paniscus:[1]0.001):[1]"
    "0.003):[1]0.1,((Papio_anubis:[1]0.0002,Jy:[1]0.0001,Chlorocebus:[1]0.3):[1]0.001,Hylobates_lar:[1]0.2):[1]0.05);";
const char *const kSmallTree = "((Apis_mellifera:0.1,Bombus_terrestris:0.12):0.05,Vespa_crabro:0.2);";

TreePlotPort::PlotTreeRequest Req(const char *s) {
  TreePlotPort::PlotTreeRequest r;
  r.sTree = s;
  r.bFresh = false;
  return r;
}

void Click(QWidget &w, const QString &name, int times) {
  if (times == 0)
    return;
  auto *b = w.findChild<QToolButton *>(name);
  QVERIFY2(b, qPrintable(name));
  for (int k = 0; k < times; ++k)
    b->click();
}

bool Meet(const QRectF &a, const QRectF &b) {
  const QRectF i = a.intersected(b);
  return i.width() > 0.01 && i.height() > 0.01;
}

QString Describe(const QRectF &r) {
  return QString("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The texts of a picture of a tree without internal labels: its names,
// then the scale bar's label when the bar is drawn (the last line). No two
// meet, each lies whole on the picture, and the scale's label stands below
// every name and above the bar, clear of the bar's pen.
void CheckTexts(const TreePicture &pic, bool bScale, const QString &what) {
  std::vector<QRectF> rects;
  for (const TreeCaption &t : pic.texts)
    rects.push_back(TreePainter::TextRect(pic, t));
  QVERIFY2(!rects.empty(), qPrintable(what));
  const QRectF page(0, 0, pic.width, pic.height);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    QVERIFY2(page.contains(rects[i]), qPrintable(what + ": " + QString::fromStdString(pic.texts[i].s) + " " +
                                                 Describe(rects[i]) + " leaves the picture " + Describe(page)));
    for (std::size_t j = i + 1; j < rects.size(); ++j)
      QVERIFY2(!Meet(rects[i], rects[j]),
               qPrintable(what + ": " + QString::fromStdString(pic.texts[i].s) + " " + Describe(rects[i]) +
                          " meets " + QString::fromStdString(pic.texts[j].s) + " " + Describe(rects[j])));
  }
  if (!bScale)
    return;
  QVERIFY2(!pic.lines.empty(), qPrintable(what));
  const TreeLine &bar = pic.lines.back();
  const QRectF &label = rects.back();
  QCOMPARE(bar.y1, bar.y2);
  QVERIFY2(label.bottom() < bar.y1 - pic.penWidth * 15.0 / 2,
           qPrintable(what + ": the scale's label " + Describe(label) + " meets its bar at " + QString::number(bar.y1)));
  for (std::size_t i = 0; i + 1 < rects.size(); ++i)
    QVERIFY2(rects[i].bottom() <= label.top(), qPrintable(what + ": the scale's label is not below " +
                                                         QString::fromStdString(pic.texts[i].s)));
}

bool IsName(const Naryform &w, const std::string &s) {
  const std::int32_t i = w.model.tree.FindLabel(s);
  return i >= 0 && w.model.tree.Nodes[i].Tip;
}

// The node texts of a picture of a tree window's tree: every text that is
// no name.
int NodeTexts(const Naryform &w, const TreePicture &pic) {
  return static_cast<int>(
      std::count_if(pic.texts.begin(), pic.texts.end(), [&](const TreeCaption &t) { return !IsName(w, t.s); }));
}

// Boxes with captions (the labels shown for a click, the editor's labels)
// are as wide and as tall as their captions in the picture's type.
void CheckBoxes(const TreePicture &pic, const QString &what) {
  const QFontMetricsF fm(TreePainter::TreeFont(pic.fontSize));
  int n = 0;
  for (const TreeBox &b : pic.boxes) {
    if (b.caption.empty())
      continue;
    ++n;
    const QString s = QString::fromStdString(b.caption);
    QVERIFY2(fm.horizontalAdvance(s) <= b.w + 0.5 && fm.height() <= b.h + 0.5,
             qPrintable(QString("%1: box %2 x %3 for \"%4\" (%5 x %6)")
                            .arg(what)
                            .arg(b.w)
                            .arg(b.h)
                            .arg(s)
                            .arg(fm.horizontalAdvance(s))
                            .arg(fm.height())));
  }
  QVERIFY2(n > 0, qPrintable(what));
}

// In re-rooting mode every name lies inside the box drawn over it, and a
// click anywhere on that box finds its name, zoomed in too (where the
// slack around a click is a few twips only).
void CheckNamesInBoxes(const Naryform &w, const QString &what) {
  const TreePicture &pic = w.model.picture;
  w.Canvas()->SetZoom(4);
  const auto tips = std::count_if(w.model.tree.Nodes.begin(), w.model.tree.Nodes.end(),
                                  [](const NAryNode &n) { return n.Tip; });
  int boxed = 0;
  for (const TreeCaption &t : pic.texts) {
    const QRectF name = TreePainter::TextRect(pic, t);
    const auto box = std::find_if(pic.boxes.begin(), pic.boxes.end(), [&](const TreeBox &b) {
      return b.caption == t.s && b.y <= name.center().y() && name.center().y() <= b.y + b.h;
    });
    if (box == pic.boxes.end())
      continue; // the scale's label
    ++boxed;
    const QRectF r(box->x, box->y, box->w, box->h);
    QVERIFY2(r.adjusted(-0.01, -0.01, 0.01, 0.01).contains(name), qPrintable(what + ": \"" + QString::fromStdString(t.s) + "\" " + Describe(name) +
                                          " runs out of its box " + Describe(r)));
    for (const QPointF &p : {QPointF(r.left() + 1, r.center().y()), QPointF(r.right() - 1, r.center().y())})
      QVERIFY2(w.Canvas()->LabelAt(p) == box->label,
               qPrintable(what + ": a click on the box of " + QString::fromStdString(t.s) + " finds another label"));
  }
  QVERIFY2(boxed == tips, qPrintable(what + ": names without a box"));
  w.Canvas()->SetZoom(1);
}

// Runs check once with each installed family drawing the trees' texts
// (the windows measure their labels in it from their construction on), its
// name for the messages.
void ForEachFamily(const std::function<void(const QString &)> &check) {
  for (const FontFamilies::Pair &f : FontFamilies::Installed()) {
    TreePainter::UseFamily(f.serif);
    check(f.serif.isEmpty() ? QString("resolved family") : f.serif);
    TreePainter::UseFamily(QString());
    if (QTest::currentTestFailed())
      return;
  }
}

} // namespace

class TreeRowsTest : public QObject {
  Q_OBJECT
private slots:
  // Type sizes from the smallest to the largest, with the spacing arrows
  // pressed down to their tightest and up, the scale bar on and off: the
  // rows kept the height of the 8-point names, so larger names ran over
  // each other, the labels shown for re-rooting were boxes of 8-point
  // names, and the scale's label ran into its bar (or, with rows drawn
  // close, into the last name).
  void namesStandInRowsOfTheirOwnAtAnySizeAndSpacing() {
    ForEachFamily([&](const QString &family) {
      Ui::ScopedScriptedUi ui; // the scale bar's and the re-rooting's messages
      Naryform w;
      w.resize(900, 600);
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      const struct {
        int font;
        const char *arrow;
        int clicks;
        bool bScale;
        const char *tree = kTree;
      } cases[] = {
          {4, "", 0, true},
          {8, "Vertical spacing down", 12, true},
          {14, "", 0, false},
          {24, "Vertical spacing up", 4, true},
          {48, "Vertical spacing down", 8, true},
          {48, "Horizontal spacing down", 6, false},
          {48, "", 0, false, kShortNames},
      };
      for (const auto &c : cases) {
        w.PlotTree(Req(c.tree), nullptr);
        if (w.chkDrawScale->isChecked() != c.bScale)
          w.chkDrawScale->click();
        w.UpDownFontSize->setValue(c.font);
        Click(w, c.arrow, c.clicks);
        const QString what = family + QString(", %1 points, %2 x%3, %4").arg(c.font).arg(c.arrow).arg(c.clicks).arg(c.tree);
        CheckTexts(w.model.picture, c.bScale, what + ", window");
        CheckTexts(w.ExportPicture(), c.bScale, what + ", file");
        // A tree taller than the page has its rows squeezed for the one-page
        // print, never below its names.
        CheckTexts(w.model.ShownPicture(w.model.PictureHeight / 3), c.bScale, what + ", one page");
        w.ReRootClick(false);
        CheckBoxes(w.model.picture, what + ", re-rooting");
        CheckNamesInBoxes(w, what + ", re-rooting");
        w.NodeClick(-1); // no node: the labels go
        if (QTest::currentTestFailed())
          return;
      }
    });
  }

  // Support values and node names stood right of their nodes whatever
  // the branches below them, over the names that follow at once; then,
  // where no place beside the node or its branch was clear, they were left
  // out (a long node name from 14 points up, several labels while the node
  // numbers were shown). Every label is drawn at every size and spacing, in
  // the window, the files and the one-page print, and while re-rooting;
  // none meets a name or another label, nor lies under a node number or
  // under the frame of the box shown over a name for a click (a text was
  // placed clear of the name but not of the frame: Cercopithecini over
  // the box of Jy at 30 points in Liberation Serif, 6 points in DejaVu
  // Serif).
  void everyNodeTextIsDrawnClearOfNamesAndNumbers() {
    ForEachFamily([&](const QString &family) {
      Ui::ScopedScriptedUi ui;
      Naryform w;
      w.resize(900, 600);
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      const struct {
        const char *tree;
        std::uint8_t type;
        bool bNoBranch;
        int font;
        const char *arrow;
        int clicks;
        int texts; // the tree's node labels
      } cases[] = {
          // From 14 points up Cercopithecini is wider than the room left of
          // its node and meets Jy right of it, above it and below it.
          {kShortBranches, 0, false, 4, "", 0, 8},
          {kShortBranches, 0, false, 6, "", 0, 8},
          {kShortBranches, 0, false, 8, "", 0, 8},
          {kShortBranches, 0, false, 14, "Vertical spacing up", 3, 8},
          {kShortBranches, 0, false, 24, "", 0, 8},
          {kShortBranches, 0, false, 48, "Horizontal spacing down", 6, 8},
          {kShortBranches, 0, false, 8, "Vertical spacing down", 12, 8},
          {kShortBranches, 0, false, 48, "Vertical spacing down", 12, 8},
          {kShortBranches, 0, true, 30, "Vertical spacing down", 20, 8},
          {kConsensus, 2, true, 8, "", 0, 2},
          {kConsensus, 2, true, 12, "", 0, 2},
          {kConsensus, 2, true, 36, "", 0, 2},
          {kConsensus, 2, false, 36, "", 0, 2},
          {kConsensus, 2, true, 20, "Vertical spacing down", 12, 2},
          {kDated, 1, false, 24, "", 0, 6},
          {kDated, 1, false, 36, "Vertical spacing down", 12, 6},
      };
      for (const auto &c : cases) {
        TreePlotPort::PlotTreeRequest r = Req(c.tree);
        r.TreeTypeNH0Dated1MRC2 = c.type;
        r.bNoBranch = c.bNoBranch;
        r.bInNodeVisible = true;
        w.PlotTree(r, nullptr);
        w.UpDownFontSize->setValue(c.font);
        Click(w, c.arrow, c.clicks);
        const QString what = family + QString(", %1 points, %2 x%3, %4").arg(c.font).arg(c.arrow).arg(c.clicks).arg(c.tree);
        for (const auto &[pic, where] : {std::pair{w.model.picture, QString("window")},
                                         std::pair{w.ExportPicture(), QString("file")},
                                         std::pair{w.model.ShownPicture(w.model.PictureHeight / 3), QString("one page")}}) {
          CheckTexts(pic, false, what + ", " + where);
          QVERIFY2(NodeTexts(w, pic) == c.texts,
                   qPrintable(what + ", " + where + QString(": %1 node texts").arg(NodeTexts(w, pic))));
        }
        // Nor do the node numbers shown for re-rooting cover them (a dated
        // tree is not re-rooted).
        if (c.type == 1)
          continue;
        w.ReRootClick(false);
        const TreePicture &pic = w.model.picture;
        CheckTexts(pic, false, what + ", re-rooting");
        QVERIFY2(NodeTexts(w, pic) == c.texts, qPrintable(what + QString(", re-rooting: %1 node texts").arg(NodeTexts(w, pic))));
        for (const TreeCaption &t : pic.texts)
          for (const TreeBox &b : pic.boxes)
            QVERIFY2(IsName(w, t.s) || !Meet(TreePainter::TextRect(pic, t), QRectF(b.x, b.y, b.w, b.h)),
                     qPrintable(what + ", re-rooting: " + QString::fromStdString(t.s) + " " +
                                Describe(TreePainter::TextRect(pic, t)) + " under the box of " +
                                QString::fromStdString(b.caption) + " " + Describe(QRectF(b.x, b.y, b.w, b.h))));
        w.NodeClick(-1);
        if (QTest::currentTestFailed())
          return;
      }
    });
  }

  // At larger sizes the editor widened its picture by the room the names
  // grew, so they ran past the window's right edge until the user
  // scrolled. The whole tree with its names fits the window at every size,
  // after a change of size, an edit, a paste, the spacing arrows and a
  // resize; names that alone are wider than the window widen the picture
  // just enough to hold them.
  void editorFitsTheWholeTreeInTheWindowAtEverySize() {
    ForEachFamily([&](const QString &family) {
      Ui::ScopedScriptedUi ui;
      frmUserTree w;
      w.resize(900, 600);
      std::string t = "(((Gorilla_gorilla,Pongo_abelii),(Homo_sapiens,Pan_paniscus)),(Hylobates_lar,Jy));";
      QVERIFY(w.Open(t, true, false));
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      auto *font = w.findChild<QSpinBox *>();
      auto *scroll = w.findChild<QScrollArea *>();
      QVERIFY(font && scroll);
      const auto paste = [&](const char *s) {
        QGuiApplication::clipboard()->setText(s);
        ui->QueueAnswer(Ui::vbYes);
        w.MenuItem("EditPasteNH")->trigger();
      };
      const auto label = [&](const char *name) { return w.model.tree.FindLabel(name); };
      const struct {
        const char *what;
        std::function<void()> act;
        bool bFits = true; // else the names alone are wider than the window
      } steps[] = {
          {"8 points", [&] { font->setValue(8); }},
          {"24 points", [&] { font->setValue(24); }},
          {"48 points", [&] { font->setValue(48); }},
          {"a drag", [&] { w.DropLabel(label("Jy"), label("Gorilla_gorilla")); }},
          {"a paste", [&] { paste("((Callithrix_jacchus,Saimiri_sciureus),(Aotus_trivirgatus,(Homo,Pan)));"); }},
          {"narrower, then 14 points", [&] { Click(w, "Horizontal spacing down", 3); font->setValue(14); }},
          {"a narrower window", [&] { w.resize(700, 600); }},
          {"names wider than the window",
           [&] { paste("((Escherichia_coli_K12_substr_MG1655_and_its_kin,B),C);"); font->setValue(48); }, false},
          {"back to short names", [&] { paste("((A,B),(C,D));"); }},
      };
      for (const auto &step : steps) {
        step.act();
        QCoreApplication::processEvents();
        const TreePicture &pic = w.model.picture;
        const double frame = scroll->viewport()->width() / w.Canvas()->PxPerTwip();
        const double right = step.bFits ? frame : pic.width;
        QVERIFY2(step.bFits ? pic.width <= frame + 0.5 : pic.width > frame,
                 qPrintable(QString("%1, %2: picture %3 wide in a window of %4")
                                    .arg(family, step.what)
                                    .arg(pic.width)
                                    .arg(frame)));
        for (const TreeBox &b : pic.boxes)
          QVERIFY2(b.caption.empty() || b.x + b.w <= right + 0.5,
                   qPrintable(QString("%1, %2: %3 ends at %4, past %5")
                                  .arg(family, step.what, QString::fromStdString(b.caption))
                                  .arg(b.x + b.w)
                                  .arg(right)));
        if (QTest::currentTestFailed())
          return;
      }
    });
  }

  // The editor's labels hold their names at every size it offers.
  void editorLabelsHoldTheirNamesAtEverySize() {
    ForEachFamily([&](const QString &family) {
      Ui::ScopedScriptedUi ui;
      frmUserTree w;
      std::string t = "(((Gorilla_gorilla,Pongo_abelii),(Homo_sapiens,Pan_paniscus)),(Hylobates_lar,Jy));";
      QVERIFY(w.Open(t, true, false));
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      auto *font = w.findChild<QSpinBox *>();
      QVERIFY(font);
      for (int size : {8, 20, 48}) {
        font->setValue(size);
        Click(w, "Vertical spacing down", 6);
        const TreePicture &pic = w.model.picture;
        const QString what = family + QString(", editor, %1 points").arg(size);
        CheckBoxes(pic, what);
        // The names' labels, each in a row of its own, the lowest whole.
        const DrawnTree &tree = w.model.tree;
        std::vector<std::pair<std::string, QRectF>> tips;
        for (std::size_t i = 0; i < tree.Nodes.size(); ++i)
          if (tree.Nodes[i].Tip) {
            const NodeLabel &l = tree.Labels[i];
            tips.emplace_back(l.Caption, QRectF(l.Left, l.Top, l.Width, l.Height));
          }
        QCOMPARE(tips.size(), std::size_t{6});
        for (std::size_t i = 0; i < tips.size(); ++i) {
          QVERIFY2(tips[i].second.bottom() <= pic.height, qPrintable(what + ": " + QString::fromStdString(tips[i].first)));
          for (std::size_t j = i + 1; j < tips.size(); ++j)
            QVERIFY2(!Meet(tips[i].second, tips[j].second),
                     qPrintable(what + ": " + QString::fromStdString(tips[i].first) + " meets " +
                                QString::fromStdString(tips[j].first)));
        }
      }
    });
  }

  // A small tree drawn into the window after a large one stood in the
  // large one's height (and the files copied the blank); rows drawn closer
  // kept the height they had.
  void eachTreeIsDrawnAtItsOwnSize() {
    ForEachFamily([&](const QString &family) {
      TestSupport::ScratchDir dir;
      Naryform after, fresh;
      for (Naryform *w : {&after, &fresh}) {
        w->resize(900, 600);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
      }
      after.PlotTree(Req(kTree), nullptr);
      const double dLarge = after.model.PictureHeight;
      after.PlotTree(Req(kSmallTree), nullptr);
      fresh.PlotTree(Req(kSmallTree), nullptr);
      QVERIFY(fresh.model.PictureHeight < dLarge);
      QCOMPARE(after.model.PictureHeight, fresh.model.PictureHeight);
      QCOMPARE(after.Canvas()->size(), fresh.Canvas()->size());
      const QString a = QString::fromStdString(dir / "after.png"), f = QString::fromStdString(dir / "fresh.png");
      QVERIFY(after.SavePicture(a));
      QVERIFY(fresh.SavePicture(f));
      QCOMPARE(QImage(a), QImage(f));
      // Each press of the down arrow draws the rows closer and the picture lower.
      double h = after.model.PictureHeight;
      for (int k = 0; k < 4; ++k) {
        Click(after, "Vertical spacing down", 1);
        QVERIFY2(after.model.PictureHeight < h, qPrintable(family + QString(": press %1").arg(k + 1)));
        h = after.model.PictureHeight;
        QCOMPARE(after.ExportPicture().height, h);
      }
    });
  }
};

QTEST_MAIN(TreeRowsTest)
#include "TreeRows_test.moc"
