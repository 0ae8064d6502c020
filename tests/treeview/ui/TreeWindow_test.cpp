// The tree window and the user-tree editor driven offscreen: drawing,
// re-rooting by a click, pictures written and read back, printing to PDF
// over several pages, the clipboard, and regrafting by dragging.
#include "trees/NHTreeRead.h"
#include "treeview/ui/Naryform.h"
#include "treeview/ui/TreeCanvas.h"
#include "treeview/ui/TreePainter.h"
#include "treeview/ParsimonyPort.h"
#include "treeview/ui/frmUserTree.h"

#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace {

std::string BigTree(int n) {
  std::string s = "(";
  for (int i = 0; i < n; ++i)
    s += (i ? ",(" : "(") + std::string("t") + std::to_string(2 * i) + ":0.1,t" + std::to_string(2 * i + 1) +
         ":0.2):0.05";
  return s + ");";
}

TreePlotPort::PlotTreeRequest Req(const std::string &s) {
  TreePlotPort::PlotTreeRequest r;
  r.sTree = s;
  r.bFresh = false;
  return r;
}

QPoint Centre(const TreeCanvas *c, const NodeLabel &l) { return c->ToPixels(l.Left + l.Width / 2, l.Top + l.Height / 2); }

void Drag(TreeCanvas *c, const QPoint &from, const QPoint &to) {
  QTest::mousePress(c, Qt::LeftButton, {}, from);
  for (int k = 1; k <= 4; ++k) {
    const QPoint p = from + (to - from) * k / 4;
    QMouseEvent move(QEvent::MouseMove, p, c->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &move);
  }
  QTest::mouseRelease(c, Qt::LeftButton, {}, to);
}

std::int32_t TipLabel(const DrawnTree &t, const std::string &name) { return t.FindLabel(name); }

} // namespace

class TreeWindowTest : public QObject {
  Q_OBJECT
private slots:
  void drawsAndReRootsByClickingANode() {
    Ui::ScopedScriptedUi ui;
    Naryform w;
    w.show();
    w.PlotTree(Req("(((A:1,B:1)80:1,C:2)90:1,D:3);"), nullptr);
    QVERIFY(w.model.HasTree());
    QVERIFY(!w.model.picture.lines.empty());
    QVERIFY(w.Canvas()->width() > 100);
    w.MenuItem("TreeReRoot")->trigger();
    QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
             QString("Click the node that you wish to root the tree by"));
    std::int32_t k = -1;
    for (std::size_t i = 0; i < w.model.tree.Nodes.size(); ++i)
      if (w.model.tree.Nodes[i].Source->Caption == "80")
        k = static_cast<std::int32_t>(i);
    QVERIFY(k > 0);
    QTest::mouseClick(w.Canvas(), Qt::LeftButton, {}, Centre(w.Canvas(), w.model.tree.Labels[k]));
    QTRY_VERIFY(!w.model.sReRootTree.empty());
    QCOMPARE(w.model.RootAsMyNode->NumChildren(), std::size_t(3));
    w.CopyTreeText(true);
    QCOMPARE(QApplication::clipboard()->text().toStdString(), w.model.sReRootTree);
    // Closing forgets the tree.
    w.close();
    QVERIFY(!w.model.HasTree());
  }

  void picturesAreWrittenAndReadBack() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    Naryform w;
    w.show();
    w.PlotTree(Req("((Alpha:0.2,Beta:0.3):0.1,Gamma:0.4);"), nullptr);
    w.model.SetDrawScale(true);
    const TreePicture pic = w.ExportPicture();
    const QString png = QString::fromStdString(dir / "t.png"), bmp = QString::fromStdString(dir / "t.bmp");
    const QString svg = QString::fromStdString(dir / "t.svg"), pdf = QString::fromStdString(dir / "t.pdf");
    for (const QString &p : {png, bmp, svg, pdf})
      QVERIFY2(w.SavePicture(p), qPrintable(p));
    for (const QString &p : {png, bmp}) {
      QImage img(p);
      QVERIFY(!img.isNull());
      QCOMPARE(img.width(), static_cast<int>(std::ceil(pic.width * 96 / 1440.0)));
      // Black branches on white.
      int dark = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          dark += qGray(img.pixel(x, y)) < 64;
      QVERIFY(dark > 50);
    }
    QSvgRenderer r(svg);
    QVERIFY(r.isValid());
    const QByteArray svgText = TestSupport::ReadAll(svg.toStdString()).c_str();
    QVERIFY(svgText.contains("Gamma"));
    QVERIFY(svgText.contains("0.1")); // the scale bar's length
    QVERIFY(TestSupport::ReadAll(pdf.toStdString()).rfind("%PDF", 0) == 0);
    // A file that cannot be written (a folder that does not exist, a
    // folder in the file's place) is named with why, Retry or Cancel, for
    // every format; nothing is left behind.
    std::filesystem::create_directory(dir / "taken.png");
    const auto before = TestSupport::FolderEntries(dir.str());
    for (const std::string &target :
         {dir / "missing/t.svg", dir / "missing/t.png", dir / "missing/t.pdf", dir / "taken.png"}) {
      const std::size_t n = ui->messages.size();
      QVERIFY(!w.SavePicture(QString::fromStdString(target)));
      QCOMPARE(ui->messages.size(), n + 1);
      QVERIFY2(ui->messages.back().sPrompt.rfind("The file " + target + " could not be saved: ", 0) == 0,
               ui->messages.back().sPrompt.c_str());
      QCOMPARE(ui->messages.back().iFlags, Ui::vbRetryCancel + Ui::vbCritical + Ui::vbDefaultButton2);
    }
    QCOMPARE(TestSupport::FolderEntries(dir.str()), before);
    QVERIFY(std::filesystem::is_directory(dir / "taken.png"));
  }

  // A tree whose depth no double holds (1e308 twice on a path), and one of
  // lengths near 1e-308: the window and its exported picture show every
  // name in its place (only Gamma and Delta were drawn: Alpha and Beta lay
  // at infinity).
  // Each save command writes its own format, whatever follows the last dot
  // of the name typed: a name that does not end in the format's extension
  // gets it, and the message names the file written and its format.
  void savesWriteTheChosenFormatWhateverTheNameEndsIn() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    TestSupport::KeepCwd keep;
    Naryform w;
    w.show();
    w.PlotTree(Req("((Alpha:0.2,Beta:0.3):0.1,Gamma:0.4);"), nullptr);
    const struct {
      const char *sExt, *sTyped, *sWritten, *sFormat;
    } cases[] = {{"svg", "fig.3", "fig.3.svg", "SVG"},
                 {"pdf", "Homo.sapiens", "Homo.sapiens.pdf", "PDF"},
                 {"svg", "dot_svg.v2", "dot_svg.v2.svg", "SVG"},
                 {"png", "tree.v2", "tree.v2.png", "PNG"},
                 {"png", "tree.BMP", "tree.BMP", "BMP"},
                 {"svg", "fig.SVG", "fig.SVG", "SVG"}};
    for (const auto &c : cases) {
      ui->QueueFile(dir / c.sTyped);
      w.SavePictureAs(c.sExt);
      const std::string sPath = dir / c.sWritten;
      QVERIFY2(std::filesystem::exists(sPath), c.sWritten);
      const std::string bytes = TestSupport::ReadAll(sPath);
      const std::string sFormat = c.sFormat;
      if (sFormat == "SVG")
        QVERIFY2(bytes.find("<svg") != std::string::npos, c.sWritten);
      else if (sFormat == "PDF")
        QVERIFY2(bytes.rfind("%PDF", 0) == 0, c.sWritten);
      else if (sFormat == "PNG")
        QVERIFY2(bytes.rfind("\x89PNG", 0) == 0, c.sWritten);
      else
        QVERIFY2(bytes.rfind("BM", 0) == 0, c.sWritten);
      QCOMPARE(ui->messages.back().sPrompt,
               "Graphic image has been saved to " + sPath + " in " + sFormat + " format.");
    }
    // No file under the names as typed.
    for (const auto &c : cases)
      if (std::string(c.sTyped) != c.sWritten)
        QVERIFY2(!std::filesystem::exists(dir / c.sTyped), c.sTyped);
  }

  void treesOfExtremeDepthShowEveryName() {
    Ui::ScopedScriptedUi ui;
    for (const char *tree : {"((Alpha:1e308,Beta:0.1):1e308,Gamma:0.3,Delta:0.2);",
                             "((Alpha:1e-308,Beta:5e-309):1e-308,Gamma:3e-309,Delta:2e-309);"}) {
      Naryform w;
      w.show();
      w.PlotTree(Req(tree), nullptr);
      QVERIFY(w.model.HasTree());
      w.model.SetDrawScale(true);
      for (const TreePicture &pic : {w.model.picture, w.ExportPicture()}) {
        const QImage img = TreePainter::ToImage(pic, 96);
        const double px = 96 / 1440.0;
        std::map<std::string, double> xs;
        for (const char *name : {"Alpha", "Beta", "Gamma", "Delta"}) {
          const auto it = std::find_if(pic.texts.begin(), pic.texts.end(),
                                       [&](const TreeCaption &t) { return t.s == name; });
          QVERIFY2(it != pic.texts.end(), name);
          QVERIFY2(std::isfinite(it->x) && it->x >= 0 && it->x < pic.width, name);
          // Ink where the name is written.
          const QRect at(static_cast<int>(it->x * px), static_cast<int>(it->y * px), 30, 12);
          QVERIFY2(img.rect().contains(at), name);
          int dark = 0;
          for (int y = at.top(); y <= at.bottom(); ++y)
            for (int x = at.left(); x <= at.right(); ++x)
              dark += qGray(img.pixel(x, y)) < 128;
          QVERIFY2(dark > 5, name);
          xs[name] = it->x;
        }
        QVERIFY(xs["Alpha"] > xs["Beta"]);
      }
      w.close();
    }
  }

  // A hundred thousand tips: a hundred caterpillars of a thousand, each
  // nested a thousand deep (the readers take trees nested up to
  // NHTreeRead::kMaxTreeDepth: a single caterpillar of 100,000 tips is
  // refused in words before any walk of the program recurses over it).
  void aHundredThousandTipTreeDrawsAndExports() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    const int n = 100000, k = 1000;
    std::string t = "(";
    for (int c = 0; c < n / k; ++c) {
      t += c ? "," : "";
      for (int i = 0; i < k - 1; ++i)
        t += "(t" + std::to_string(c * k + i) + ":1,";
      t += "t" + std::to_string(c * k + k - 1) + ":1" + std::string(k - 1, ')') + ":1";
    }
    t += ");";
    Naryform w;
    w.PlotTree(Req(t), nullptr);
    QCOMPARE(w.model.lNumOTU, n);
    QVERIFY(w.SavePicture(QString::fromStdString(dir / "big.png")));
    QVERIFY(!QImage(QString::fromStdString(dir / "big.png")).isNull());
  }

  void copyPutsPngAndSvgOnTheClipboard() {
    Ui::ScopedScriptedUi ui;
    Naryform w;
    w.PlotTree(Req("((A:1,B:1):1,C:2);"), nullptr);
    w.CopyPicture(true);
    const QMimeData *m = QApplication::clipboard()->mimeData();
    QVERIFY(m);
    QVERIFY(m->hasImage());
    QVERIFY(m->data("image/svg+xml").startsWith("<?xml"));
  }

  void printsALargeTreeOverSeveralPagesAndASmallOneOnOne() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    Naryform w;
    w.PlotTree(Req(BigTree(150)), nullptr);
    auto pages = [&](const std::string &file, bool bMulti) {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(dir / file));
      const int n = w.PrintTo(printer, bMulti);
      const std::string pdf = TestSupport::ReadAll(dir / file);
      int counted = 0;
      for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        counted += pdf.compare(at, 12, "/Type /Pages") != 0;
      return counted == n ? n : -1;
    };
    QVERIFY(pages("multi.pdf", true) > 1);
    QCOMPARE(pages("one.pdf", false), 1);
  }

  void portShowsTheWindowModallyAndHandsTheRootBack() {
    Ui::ScopedScriptedUi ui;
    NaryformPort port;
    TreePlotPort::PlotTreeRequest r = Req("((A:1,B:1):1,C:2);");
    r.bFresh = true;
    r.bOutRootNode = true;
    std::unique_ptr<MyNode> root;
    QtTestSupport::WhenShown<Naryform>([](Naryform &w) {
      QVERIFY(w.model.HasTree());
      w.MenuItem("FileExit")->trigger();
    });
    port.PlotTree(r, &root);
    QVERIFY(root);
    QCOMPARE(root->NumChildren(), std::size_t(2));
  }

  void portOwnsEachWindowAndOutlivesTheWindowThatAskedForIt() {
    // The distance dialog asks for the tree and closes after the tree
    // window: the second tree window of the run used to find the first one
    // deleted with that dialog.
    Ui::ScopedScriptedUi ui;
    NaryformPort port;
    int shown = 0;
    for (int round = 0; round < 3; ++round) {
      auto *owner = new QDialog;
      owner->show();
      owner->activateWindow();
      QApplication::setActiveWindow(owner);
      QtTestSupport::WhenShown<Naryform>([&](Naryform &w) {
        ++shown;
        QCOMPARE(port.OpenWindow(), &w);
        QVERIFY(w.model.HasTree());
        // A tree sent without showing goes into the window on screen.
        TreePlotPort::PlotTreeRequest more = Req("((X:1,Y:1):1,Z:2);");
        port.PlotTree(more, nullptr);
        QCOMPARE(w.model.TreeText(), std::string("((X:1,Y:1):1,Z:2);"));
        if (round == 1)
          w.MenuItem("FileExit")->trigger();
        else
          w.close(); // the title-bar close box
      });
      if (round < 2) {
        TreePlotPort::PlotTreeRequest r = Req("((A:1,B:1):1,C:2);");
        r.bFresh = true;
        port.PlotTree(r, nullptr);
      } else {
        auto root = NaryformText::CloneTree(*[] {
          std::unique_ptr<MyNode> t;
          std::string sErr;
          NHTreeRead::ReadNHTree("((A:1,B:1):1,C:2);", t, false, sErr);
          return t;
        }());
        TreePlotPort::PlotTree2Request r2;
        r2.TreeStr = "((A:1,B:1):1,C:2);";
        r2.RootAsMyNode = root.get();
        r2.lNumOTU = 3;
        port.PlotTree2(r2);
      }
      QVERIFY(!port.OpenWindow());
      delete owner;
    }
    QCOMPARE(shown, 3);
  }

  void clickingANameInReRootModeRootsOnItsBranch() {
    Ui::ScopedScriptedUi ui;
    Naryform w;
    w.show();
    w.PlotTree(Req("((A:1,B:2):0.5,(C:1,D:1):1);"), nullptr);
    w.MenuItem("TreeReRoot")->trigger();
    const std::int32_t d = TipLabel(w.model.tree, "D");
    QVERIFY(d > 0);
    QTest::mouseClick(w.Canvas(), Qt::LeftButton, {}, Centre(w.Canvas(), w.model.tree.Labels[d]));
    QTRY_VERIFY(!w.model.sReRootTree.empty());
    // The halves of D's branch, written with the digits they have.
    QCOMPARE(QString::fromStdString(w.model.ShownText()), QString("(D:0.5,(C:1,(A:1,B:2):1.5):0.5);"));
    // A consensus tree can be re-rooted too.
    TreePlotPort::PlotTreeRequest r = Req("((A:[100]0.1,B:[100]0.1):[66.7]0.1,C:[100]0.1,D:[100]0.1);");
    r.TreeTypeNH0Dated1MRC2 = 2;
    r.bNoBranch = true;
    w.model.ClearTree();
    w.PlotTree(r, nullptr);
    QVERIFY(w.MenuItem("TreeReRoot")->isEnabled());
  }

  void editorRegraftsByDraggingAndUndoes() {
    Ui::ScopedScriptedUi ui;
    frmUserTree w;
    std::string t = "(((A,B),C),(D,(E,F)));";
    QVERIFY(w.Open(t, true, false));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TreeCanvas *c = w.Canvas();
    Drag(c, Centre(c, w.model.tree.Labels[TipLabel(w.model.tree, "E")]),
         Centre(c, w.model.tree.Labels[TipLabel(w.model.tree, "A")]));
    QCOMPARE(QString::fromStdString(w.model.SavedTrees.back()), QString("(((B,(A,E)),C),(D,F));"));
    QVERIFY(w.MenuItem("EditUndo")->isEnabled());
    // Onto the waste bin.
    Drag(c, Centre(c, w.model.tree.Labels[TipLabel(w.model.tree, "C")]), c->BinRect().center());
    QCOMPARE(QString::fromStdString(w.model.SavedTrees.back()), QString("((D,F),(B,(A,E)));"));
    w.MenuItem("EditUndo")->trigger();
    w.MenuItem("EditUndo")->trigger();
    QCOMPARE(QString::fromStdString(w.model.SavedTrees.back()), QString::fromStdString(t));
    QVERIFY(!w.MenuItem("EditUndo")->isEnabled());
  }

  // Every edit reloads the editor's tree: the type size went back to 8
  // points (and the lines and spacing to theirs) while the boxes kept
  // showing what the user chose.
  void editorKeepsTheChosenSizeThroughEdits() {
    Ui::ScopedScriptedUi ui;
    frmUserTree w;
    std::string t = "(((A,B),C),(D,(E,F)));";
    QVERIFY(w.Open(t, true, false));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QList<QSpinBox *> spins = w.findChildren<QSpinBox *>();
    QCOMPARE(spins.size(), 2);
    spins[0]->setValue(20);
    spins[1]->setValue(9);
    w.findChild<QToolButton *>("Vertical spacing up")->click();
    const double dVert = w.model.VertSpace;
    TreeCanvas *c = w.Canvas();
    const auto tip = [&](const char *name) { return Centre(c, w.model.tree.Labels[TipLabel(w.model.tree, name)]); };
    const struct {
      const char *what;
      std::function<void()> act;
    } steps[] = {
        {"drag onto a name", [&] { Drag(c, tip("E"), tip("A")); }},
        {"drag onto the bin", [&] { Drag(c, tip("C"), c->BinRect().center()); }},
        {"undo", [&] { w.MenuItem("EditUndo")->trigger(); }},
        {"paste", [&] {
           QGuiApplication::clipboard()->setText("((Apis,Bombus),(Vespa,Polistes));");
           ui->QueueAnswer(Ui::vbYes);
           w.MenuItem("EditPasteNH")->trigger();
         }},
        {"resize", [&] { w.resize(w.width() + 120, w.height()); }},
    };
    for (const auto &s : steps) {
      const std::string before = w.model.SavedTrees.back();
      s.act();
      QCoreApplication::processEvents();
      if (std::string(s.what) != "resize")
        QVERIFY2(w.model.SavedTrees.back() != before, s.what);
      const TreePicture &pic = w.model.picture;
      QVERIFY2(pic.fontSize == spins[0]->value(), qPrintable(QString("%1: %2 points").arg(s.what).arg(pic.fontSize)));
      QVERIFY2(pic.penWidth == spins[1]->value() / 2, s.what);
      QVERIFY2(w.model.VertSpace == dVert, s.what);
      // The labels are measured at that size too.
      const QFont f = TreePainter::TreeFont(spins[0]->value());
      for (const NodeLabel &l : w.model.tree.Labels)
        QVERIFY2(std::fabs(l.Width - TreePainter::TextWidth(f, QString::fromStdString(l.Caption)) - 60) < 1e-6,
                 qPrintable(QString("%1: %2").arg(s.what, QString::fromStdString(l.Caption))));
    }
  }

  // Edit | Paste of the editor checks the text before it asks: a tree it
  // cannot read is refused in words, no question, the tree kept; a good
  // one is asked about and then shown.
  void editorRefusesABadPasteBeforeAsking() {
    Ui::ScopedScriptedUi ui;
    frmUserTree w;
    std::string t = "((A,B),C);";
    QVERIFY(w.Open(t, true, false));
    const std::size_t n = ui->messages.size();
    QGuiApplication::clipboard()->setText("((Apis,Bombus),Vespa));");
    w.MenuItem("EditPasteNH")->trigger();
    QCOMPARE(ui->messages.size(), n + 1);
    QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
             QString("Error in input tree: Left and right parentheses do not match."));
    QCOMPARE(QString::fromStdString(w.model.SavedTrees.back()), QString("((A,B),C);"));
    QGuiApplication::clipboard()->setText("((Apis,Bombus),Vespa);");
    ui->QueueAnswer(Ui::vbYes);
    w.MenuItem("EditPasteNH")->trigger();
    QCOMPARE(ui->messages.size(), n + 2);
    QVERIFY(ui->messages.back().sPrompt.find("will be replaced. Proceed?") != std::string::npos);
    QCOMPARE(QString::fromStdString(w.model.SavedTrees.back()), QString("((Apis,Bombus),Vespa);"));
  }

  // File | Save tree of the editor: written as Newick text, or, when the
  // file cannot be written, named with why and not announced as saved.
  void editorSavesTheTreeOrSaysWhyNot() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    frmUserTree w;
    std::string t = "((A,B),C);";
    QVERIFY(w.Open(t, true, false));
    ui->QueueFile(dir / "t.dnd");
    w.SaveTree();
    QCOMPARE(QString::fromStdString(TestSupport::ReadAll(dir / "t.dnd")), QString("((A,B),C);\n"));
    QCOMPARE(QString::fromStdString(ui->messages.back().sTitle), QString("File Saved"));
    std::filesystem::create_directory(dir / "taken.dnd");
    for (const std::string &target : {dir / "missing/t.dnd", dir / "taken.dnd"}) {
      const std::size_t n = ui->messages.size();
      ui->QueueFile(target);
      w.SaveTree();
      QVERIFY(ui->messages.size() > n);
      QVERIFY2(ui->messages.back().sPrompt.rfind("The file " + target + " could not be saved: ", 0) == 0,
               ui->messages.back().sPrompt.c_str());
      QCOMPARE(QString::fromStdString(ui->messages.back().sTitle), QString("File not written"));
    }
  }

  void editorExportHandsTheTreeToTheCaller() {
    Ui::ScopedScriptedUi ui;
    std::string t = "((A,B),C);", out;
    bool bRooted = false;
    int evaluated = 0;
    ParsimonyPort::Install([&evaluated](const std::vector<std::string> &, const std::vector<std::string> &,
                                        std::int32_t, std::int32_t, std::int32_t, std::int32_t, const std::string &,
                                        double &NumStep, double &CI, double &RI, double &RC) {
      NumStep = ++evaluated == 1 ? 8 : 7;
      CI = 0.75;
      RI = 0.6;
      RC = 0.45;
      return true;
    });
    QtTestSupport::WhenShown<frmUserTree>([](frmUserTree &w) {
      QVERIFY(w.cmdEval->isEnabled());
      QCOMPARE(w.cmdEval->text(), QString("Evaluate\nTL,CI,RI,RC"));
      // No placeholder number beside the button before an evaluation; the
      // tree length and indices after it, the previous ones after the next.
      QCOMPARE(w.lblCurLike->text(), QString());
      QCOMPARE(w.lblPrevLike->text(), QString());
      w.cmdEval->click();
      QCOMPARE(w.lblCurLike->text(), QString("8,0.75,0.60,0.45"));
      QCOMPARE(w.lblPrevLike->text(), QString());
      w.cmdEval->click();
      QCOMPARE(w.lblCurLike->text(), QString("7,0.75,0.60,0.45"));
      QCOMPARE(w.lblPrevLike->text(), QString("8,0.75,0.60,0.45"));
      w.ExportExit();
    });
    QVERIFY(frmUserTree::DrawUserTree(t, out, true, true, bRooted, true, false));
    ParsimonyPort::Install({});
    QCOMPARE(evaluated, 2);
    QCOMPARE(QString::fromStdString(out), QString("((A,B),C);\r\n(A,B,C);"));
    // Closed without export: nothing comes back.
    QtTestSupport::WhenShown<frmUserTree>([](frmUserTree &w) { w.close(); });
    out = "untouched";
    QVERIFY(!frmUserTree::DrawUserTree(t, out, true, false, bRooted, false, false));
    QCOMPARE(QString::fromStdString(out), QString("untouched"));
  }
};

QTEST_MAIN(TreeWindowTest)
#include "TreeWindow_test.moc"
