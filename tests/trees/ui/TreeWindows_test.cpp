// The dialogs of the tree tools and the tree-view component, driven
// offscreen.
#include "trees/ui/TreeTool.h"
#include "trees/ui/frmAddNewOTU.h"
#include "trees/ui/frmRobinsonFoulds.h"
#include "trees/ui/frmRootCG.h"

#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

class TreeWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void rootingDialogCloseBoxIsCancel() {
    TreeTools::RootRequest r;
    r.sTree = "untouched";
    QtTestSupport::WhenShown<frmRootCG>([](frmRootCG &d) { d.close(); });
    QVERIFY(!frmRootCG::GetTreeAndNumOTU(r));
    QCOMPARE(QString::fromStdString(r.sTree), QString("untouched"));
  }

  void rootingDialogReachesCentreOfGravityAndNamesTheOutput() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    const std::string path = dir.Write("tree.dnd", "((A|2020-01-01:1,B|2020-02-01:1):1,C|2020-03-01:2);");
    ui->QueueFile(path);
    TreeTools::RootRequest r;
    QtTestSupport::WhenShown<frmRootCG>([&](frmRootCG &d) {
      QVERIFY(d.chkHasCollectionDate->isEnabled());
      // What the rootings count as a zero branch (CentreOfGravity.
      // ZeroBranchesAtAnyScale, TipDateRooting.SameRootLabelsAndFigures...).
      QCOMPARE(d.chkOmit0BL->text(), QString("Omit output for nodes whose branch length is 0.0000001 or smaller (in "
                                             "a tree shallower than 1, 0.0000001 of its depth)"));
      d.cmdOK->click(); // nothing chosen yet
      QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt), QString("'Output file name' field is empty."));
      d.cmdBrowseInfile->click();
      QCOMPARE(d.lblOutfile->text().toStdString(), dir / "tree_Rooted_NoNegR_Pearson_Omit0BL.dnd");
      d.chkHasCollectionDate->click();
      QVERIFY(d.frOutput->isVisibleTo(&d));
      QVERIFY(!d.frCorrelation->isVisibleTo(&d));
      d.optCV->click();
      QCOMPARE(d.lblOutfile->text().toStdString(), dir / "tree_CV_Omit0BL.dnd");
      d.chkJackknife->click();
      // A count is taken exactly or refused in words naming the range (once
      // 1.6 was rounded to 2, 99999999999 wrapped and "abc" read as 0); the
      // dialog stays open.
      for (const char *t : {"1.4", "1.6", "", "abc", "-1", "1", "1e9", "99999999999", "1e308"}) {
        d.txtNumJack->setText(t);
        d.cmdOK->click();
        QVERIFY(d.isVisible());
        const QString said = QString::fromStdString(ui->messages.back().sPrompt);
        QVERIFY2(said.startsWith("The number of jackknife resamples should be greater than 1. The number of "
                                 "jackknife resamples must be a whole number from 2 to 100000; "),
                 qPrintable(said));
      }
      d.txtNumJack->setText("2");
      d.cmdOK->click();
    });
    QVERIFY(frmRootCG::GetTreeAndNumOTU(r));
    QVERIFY(!r.bHasCollectionDate);
    QVERIFY(r.bCV);
    QVERIFY(r.bJackknife);
    QCOMPARE(r.NumJack, 2);
    QCOMPARE(QString::fromStdString(r.sTree), QString("((A|2020-01-01:1,B|2020-02-01:1):1,C|2020-03-01:2);"));
  }

  // A tree the rooting cannot use is refused as soon as it is chosen,
  // named by its file; the dialog keeps no tree from it. A tree whose
  // lengths are all 0 had gone on to "Error 11, Division by zero".
  void rootingDialogRefusesATreeItCannotRootByItsFile() {
    const struct {
      const char *file, *tree, *why;
    } cases[] = {
        {"twice.dnd", "((A|2020-01-01:1,A|2020-01-01:1):1,C|2020-03-01:2);",
         "The tip name A|2020-01-01 occurs more than once"},
        {"zero.dnd", "((A|2020-01-01:0,B|2020-01-02:0):0,C|2020-03-01:0);",
         "Every branch length in it is 0 (or it has none)"},
    };
    for (const auto &c : cases) {
      Ui::ScopedScriptedUi ui;
      TestSupport::ScratchDir dir;
      const std::string path = dir.Write(c.file, c.tree);
      ui->QueueFile(path);
      TreeTools::RootRequest r;
      QtTestSupport::WhenShown<frmRootCG>([&](frmRootCG &d) {
        d.cmdBrowseInfile->click();
        QVERIFY(!ui->messages.empty());
        const std::string m = ui->messages.back().sPrompt;
        QVERIFY2(m.rfind("The tree in " + path + " cannot be rooted.\r\n\r\n" + c.why, 0) == 0, m.c_str());
        QVERIFY(d.lblTreeFile->text().isEmpty());
        d.close();
      });
      QVERIFY(!frmRootCG::GetTreeAndNumOTU(r));
    }
  }

  void robinsonFouldsChecksTheFilesInOrder() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    const std::string many = dir.Write("many.nhm", "((A,B),(C,D));\n");
    std::string fileN, file1 = "untouched";
    bool all = true;
    QtTestSupport::WhenShown<frmRobinsonFoulds>([&](frmRobinsonFoulds &d) {
      QVERIFY(!d.txtTreeFile1->isEnabled());
      d.optOneAndAll->click();
      QVERIFY(d.txtTreeFile1->isEnabled());
      d.txtTreeFileN->setText(QString::fromStdString(dir / "missingN.nhm"));
      d.txtTreeFile1->setText(QString::fromStdString(dir / "missing1.dnd"));
      d.cmdOK->click();
      QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
               QString::fromStdString("Tree file: " + (dir / "missingN.nhm") + " does not exist."));
      d.txtTreeFileN->setText(QString::fromStdString(many));
      d.txtTreeFile1->setText(QString::fromStdString(many));
      d.cmdOK->click();
    });
    QVERIFY(frmRobinsonFoulds::GetParamRF(fileN, all, file1));
    QVERIFY(!all);
    QCOMPARE(QString::fromStdString(fileN), QString::fromStdString(many));
    QCOMPARE(QString::fromStdString(file1), QString::fromStdString(many));
  }

  void newOTUDialogNeedsANameAndATree() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    ui->QueueFile(dir.Write("t.dnd", "((a:1,b:1):1,(c:1,d:1):1);"));
    std::string name, tree;
    std::int32_t nodes = 0;
    QtTestSupport::WhenShown<frmAddNewOTU>([&](frmAddNewOTU &d) {
      d.cmdBrowse->click();
      QVERIFY(d.txtInfo->toPlainText().contains("It is rooted."));
      d.txtNewOTUName->setText("  ");
      d.cmdOK->click();
      QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt), QString("The new OTU textbox is empty."));
      d.txtNewOTUName->setText("N");
      d.cmdOK->click();
    });
    QVERIFY(frmAddNewOTU::GetTreeAndNewName(name, tree, nodes));
    QCOMPARE(QString::fromStdString(name), QString("N"));
    QCOMPARE(nodes, 7);
    QtTestSupport::WhenShown<frmAddNewOTU>([](frmAddNewOTU &d) { d.close(); });
    QVERIFY(!frmAddNewOTU::GetTreeAndNewName(name, tree, nodes));
  }

  // OK reads a path typed into "Input tree file name"; a box with no file,
  // a file that is missing, a folder or no tree is named in a message and
  // the dialog stays open for another try.
  void newOTUDialogTakesATypedPathAndKeepsItselfForABadOne() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    const std::string good = dir.Write("t.dnd", "(a:1,b:1,(c:1,d:1):1);");
    const std::string notree = dir.Write("words.txt", "no tree here");
    const std::string typo = dir.Write("typo.dnd", "(a:1,b:x,(c:1,d:1):1);");
    struct Bad {
      std::string sTyped, sSays;
    };
    const Bad bad[] = {
        {"", "Please choose a tree file with Browse, or type its name under \"Input tree file name\"."},
        {dir / "missing.dnd", "The tree file could not be read: "},
        {dir.str(), "The tree file could not be read: "},
        {notree, notree + ": "},
        {typo, typo + ": The branch length \"x\" of the tip b (character 8 of the tree) is not a number"},
    };
    std::string name, tree;
    std::int32_t nodes = 0;
    QtTestSupport::WhenShown<frmAddNewOTU>([&](frmAddNewOTU &d) {
      d.txtNewOTUName->setText("N");
      for (const Bad &b : bad) {
        d.txtTreeFile->setText(QString::fromStdString(b.sTyped));
        const std::size_t n0 = ui->messages.size();
        d.cmdOK->click();
        QVERIFY2(d.isVisible(), b.sTyped.c_str());
        QCOMPARE(ui->messages.size(), n0 + 1);
        const std::string &said = ui->messages.back().sPrompt;
        QVERIFY2(said.rfind(b.sSays, 0) == 0, said.c_str());
        // A file is a file: no word of the clipboard.
        QVERIFY2(said.find("clipboard") == std::string::npos, said.c_str());
        // The file named once.
        if (!b.sTyped.empty())
          QVERIFY2(said.find(b.sTyped) != std::string::npos && said.find(b.sTyped) == said.rfind(b.sTyped),
                   said.c_str());
      }
      // A path typed over the one Browse read is the one taken.
      ui->QueueFile(dir.Write("first.dnd", "((x,y),z);"));
      d.cmdBrowse->click();
      QCOMPARE(d.txtTreeFile->text(), QString::fromStdString(dir / "first.dnd"));
      d.txtTreeFile->setText(QString::fromStdString("  " + good + " "));
      d.cmdOK->click();
    });
    QVERIFY(frmAddNewOTU::GetTreeAndNewName(name, tree, nodes));
    QVERIFY2(tree.find("(c:1,d:1)") != std::string::npos, tree.c_str());
    QCOMPARE(nodes, 6);
    QCOMPARE(ui->fileRequests.size(), std::size_t(1));
  }

  void treeToolPlantsAndWritesBack() {
    QTreeWidget view;
    TreeTool tool;
    tool.Initialize(&view);
    MyNode *root = nullptr;
    QVERIFY(tool.ReadNHTree("((A:0.5,B:-1):2,C)[comment];", {"A", "B", "C"}, root, false, 0));
    QCOMPARE(QString::fromStdString(root->Caption), QString("1"));
    QCOMPARE(QString::fromStdString(root->Child(0)->Caption), QString("2"));
    auto *top = new QTreeWidgetItem(&view);
    tool.PlantTree(*root, top, true, true);
    std::string out;
    tool.OutTreeBranchlenTVNode(top, out);
    QCOMPARE(QString::fromStdString(out), QString("((A:0.5,B:00):2,C:00)"));
    std::int32_t tips = 0;
    tool.GetTipsBelowNode(top, tips);
    QCOMPARE(tips, 3);
    std::string rerooted;
    QVERIFY(tool.ReRootNHTree("((A:1,B:2):3,C:4);", {"A", "B", "C"}, 2, rerooted));
    QCOMPARE(QString::fromStdString(rerooted), QString("(C:4,(A:1,B:2):3);"));
    tool.MakeNodesSelected({2, 4}, 2);
    std::vector<std::int32_t> sel;
    std::int32_t n = 0;
    tool.GetSelectedNodes(sel, n);
    QCOMPARE(n, 2);
    std::int32_t pairs = 0;
    QVERIFY(tool.GetNumPair("((A,B),(C,D));", {}, pairs));
    QCOMPARE(pairs, 2);
    QCOMPARE(QString::fromStdString(TreeTool::LengthText(-0.25)), QString("-0.25"));
    QCOMPARE(QString::fromStdString(TreeTool::LengthText(-2)), QString("-2"));
    QCOMPARE(QString::fromStdString(TreeTool::LengthText(0.123456)), QString("0.12346"));
    // Not 0 or 00 at a slow clock.
    QCOMPARE(QString::fromStdString(TreeTool::LengthText(1.2345678e-7)), QString("0.000000123457"));
    QCOMPARE(QString::fromStdString(TreeTool::LengthText(-3e-6)), QString("-0.000003"));
  }
};

QTEST_MAIN(TreeWindowsTest)
#include "TreeWindows_test.moc"
