// The sequence editor driven through key events: typing and deleting by
// the line rules, align-only mode, adding a sequence, find, the clipboard,
// leaving with and without the edits, and the main window's menu item.
#include "editing/SeqEditRules.h"
#include "editing/ui/SeqEditPane.h"
#include "editing/ui/frmSeqEdit.h"

#include "QtTestSupport.h"
#include "platform/ScriptedUi.h"
#include "formats/WriteSeq.h"
#include "seqdata/SeqData.h"
#include "seqdata/ui/frmGetSeqType.h"
#include "shell/ui/frmStart.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using QtTestSupport::WhenShown;

#define LAST_MESSAGE(ui, text)                                                                                        \
  do {                                                                                                               \
    QVERIFY(!(ui)->messages.empty());                                                                                \
    QCOMPARE((ui)->messages.back().sPrompt, std::string(text));                                                      \
  } while (false)

namespace {

SeqEditCommand::Exchange Data(std::vector<std::string> seqs, std::string type = "NonProtein") {
  SeqEditCommand::Exchange ex;
  ex.lNumSeq = static_cast<std::int32_t>(seqs.size());
  for (std::int32_t i = 0; i < ex.lNumSeq; ++i) ex.sSeqName.push_back("s" + std::to_string(i + 1));
  ex.sSeq = std::move(seqs);
  ex.sSeqType = std::move(type);
  return ex;
}

void Open(frmSeqEdit &w, std::vector<std::string> seqs, std::string type = "NonProtein") {
  w.Open(Data(std::move(seqs), std::move(type)));
  w.show();
  w.rtfSeq->setFocus();
}

// Puts the caret on a line (counted from 1) of a panel; col npos: its end.
void Caret(SeqEditPane *p, int iLine, std::size_t col = std::string::npos) {
  p->setFocus();
  p->Text().SetCaret({iLine - 1, col});
}

std::string Line(SeqEditPane *p, int iLine) { return p->Text().Line(iLine - 1); }

// Two aligned DNA sequences in the buffer, held with U as read from T.
void LoadTwoDNA() {
  tSeq = SeqData{};
  tSeq.sSeq = {"ACGU", "ACGA"};
  tSeq.sSeqName = {"a", "b"};
  tSeq.lNumSeq = 2;
  tSeq.lSeqLen = 4;
  tSeq.bAligned = true;
  tSeq.bIsDNA = true;
  tSeq.sSeqType = "NonProtein";
}

} // namespace

class SeqEditorTest : public QObject {
  Q_OBJECT
private slots:
  void panelsShowRulersNamesAndSequencesLineByLine() {
    frmSeqEdit w;
    Open(w, {"ACGUA", "ACGUACGUACGU", "ACGUACGUA"});
    QCOMPARE(Line(w.rtfSeq, 1), std::string("        10  "));
    QCOMPARE(Line(w.rtfSeq, 2), std::string("----|----|--"));
    QCOMPARE(Line(w.rtfSeq, 4), std::string("ACGUACGUACGU"));
    QCOMPARE(Line(w.rtfSeqName, 1), std::string());
    QCOMPARE(Line(w.rtfSeqName, 5), std::string("s3"));
    QCOMPARE(w.rtfSeq->Text().LineCount(), 6); // an empty line after the last sequence
    QCOMPARE(w.windowTitle(), QStringLiteral("Sequence Editor"));
    QCOMPARE(w.panel[0]->text(), QStringLiteral("Number of sequence: 3"));
    QVERIFY(!w.mnuSeqDelete->isEnabled());
  }

  void typingFollowsTheLineRules() {
    Ui::ScopedScriptedUi ui;
    frmSeqEdit w;
    Open(w, {"ACG", "ACGU", "AC"});
    Caret(w.rtfSeq, 3);
    QTest::keyClicks(w.rtfSeq, "tx-?n");
    QCOMPARE(Line(w.rtfSeq, 3), std::string("ACGu-?n"));
    QTest::keyClick(w.rtfSeq, Qt::Key_Return);
    QTest::keyClick(w.rtfSeq, Qt::Key_Backspace); // discarded outside align-only mode
    QCOMPARE(Line(w.rtfSeq, 3), std::string("ACGu-?n"));
    QCOMPARE(w.rtfSeq->Text().LineCount(), 6);
    // Delete at a line end would join two sequences: nothing happens.
    QTest::keyClick(w.rtfSeq, Qt::Key_Delete);
    QCOMPARE(Line(w.rtfSeq, 4), std::string("ACGU"));
    Caret(w.rtfSeq, 4, 1);
    QTest::keyClick(w.rtfSeq, Qt::Key_Delete);
    QCOMPARE(Line(w.rtfSeq, 4), std::string("AGU"));
    // Ruler lines and the line below the last sequence take nothing.
    for (int iLine : {2, 6}) {
      Caret(w.rtfSeq, iLine, 0);
      QTest::keyClicks(w.rtfSeq, "ACG");
    }
    QCOMPARE(Line(w.rtfSeq, 2), std::string("----"));
    QCOMPARE(Line(w.rtfSeq, 6), std::string());
    // Undo takes the edits back one by one.
    Caret(w.rtfSeq, 4, 0);
    QTest::keyClick(w.rtfSeq, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Line(w.rtfSeq, 4), std::string("ACGU"));
    QVERIFY(ui->messages.empty());

    frmSeqEdit aa;
    Open(aa, {"MKV"}, "AA");
    Caret(aa.rtfSeq, 3);
    QTest::keyClicks(aa.rtfSeq, "t-1w");
    QCOMPARE(Line(aa.rtfSeq, 3), std::string("MKVTW"));
  }

  void alignOnlyModeAdmitsOnlyGaps() {
    Ui::ScopedScriptedUi ui;
    frmSeqEdit w;
    Open(w, {"ACGU", "ACGU"});
    w.mnuEditAlignOnly->trigger();
    QVERIFY(w.mnuEditAlignOnly->isChecked());
    Caret(w.rtfSeq, 3, 2);
    QTest::keyClicks(w.rtfSeq, "--");
    QCOMPARE(Line(w.rtfSeq, 3), std::string("AC--GU"));
    QTest::keyClick(w.rtfSeq, Qt::Key_A);
    LAST_MESSAGE(ui, SeqEditRules::kAlignOnlyB);
    QTest::keyClick(w.rtfSeq, Qt::Key_Delete); // before G
    LAST_MESSAGE(ui, SeqEditRules::kAlignOnlyA);
    QTest::keyClick(w.rtfSeq, Qt::Key_Backspace); // after a gap
    QCOMPARE(Line(w.rtfSeq, 3), std::string("AC-GU"));
    Caret(w.rtfSeq, 3, 1);
    QTest::keyClick(w.rtfSeq, Qt::Key_Backspace); // after A
    LAST_MESSAGE(ui, SeqEditRules::kAlignOnlyA);
    // A selection with residues in it stays.
    w.rtfSeq->Text().SetCaret({2, 4}, true);
    QTest::keyClick(w.rtfSeq, Qt::Key_Delete);
    QCOMPARE(Line(w.rtfSeq, 3), std::string("AC-GU"));
    QCOMPARE(ui->messages.size(), std::size_t(4));
    // Out of the mode, typing is back at once.
    w.mnuEditAlignOnly->trigger();
    Caret(w.rtfSeq, 4);
    QTest::keyClick(w.rtfSeq, Qt::Key_A);
    QCOMPARE(Line(w.rtfSeq, 4), std::string("ACGUa")); // lower case stays until read back
    // A new opening starts in normal mode.
    w.mnuEditAlignOnly->trigger();
    w.Open(Data({"AC"}));
    QVERIFY(!w.bAlignOnly);
    QVERIFY(!w.mnuEditAlignOnly->isChecked());
  }

  void namePanelKeepsItsLines() {
    frmSeqEdit w;
    Open(w, {"AC", "AG"});
    Caret(w.rtfSeqName, 3);
    QTest::keyClick(w.rtfSeqName, Qt::Key_Delete);
    QTest::keyClicks(w.rtfSeqName, " .-_x@");
    QCOMPARE(Line(w.rtfSeqName, 3), std::string("s1_x@"));
    QCOMPARE(Line(w.rtfSeqName, 4), std::string("s2"));
    Caret(w.rtfSeqName, 4, 0);
    QTest::keyClick(w.rtfSeqName, Qt::Key_Delete);
    QCOMPARE(Line(w.rtfSeqName, 4), std::string("2"));
    Caret(w.rtfSeqName, 1, 0);
    QTest::keyClick(w.rtfSeqName, Qt::Key_Q);
    QCOMPARE(Line(w.rtfSeqName, 1), std::string());
  }

  void addedSequenceIsTypedOnTheNextLine() {
    Ui::ScopedScriptedUi ui;
    ui->QueueInput(std::string());
    frmSeqEdit w;
    Open(w, {"ACG", "ACG", "ACG"});
    w.mnuSeqAddNew->trigger();
    QCOMPARE(ui->inputPrompts.back(), std::string("Enter new sequence name: "));
    QCOMPARE(Line(w.rtfSeqName, 6), std::string("Seq4"));
    Caret(w.rtfSeq, 6, 0);
    QTest::keyClicks(w.rtfSeq, "ac");
    QCOMPARE(Line(w.rtfSeq, 6), std::string("ac"));
    QCOMPARE(w.panel[0]->text(), QStringLiteral("Number of sequence: 3"));
    // Leaving with the edits: upper case, the shorter ones padded on request.
    ui->QueueAnswer(Ui::vbYes);
    ui->QueueAnswer(Ui::vbYes);
    w.SeqExit_Click();
    QVERIFY(w.bKept);
    QCOMPARE(w.sSeq.back(), std::string("AC-"));
    QCOMPARE(w.sSeqName.back(), std::string("Seq4"));
    QVERIFY(w.bAligned);
  }

  void findSelectsInTheFocusedPanelThenFallsBack() {
    Ui::ScopedScriptedUi ui;
    frmSeqEdit w;
    Open(w, {"UUACGUU", "ACGACG"});
    Caret(w.rtfSeq, 1, 0);
    ui->QueueInput(std::string("ACG"));
    QTest::keyClick(w.rtfSeq, Qt::Key_F, Qt::ControlModifier);
    QTRY_COMPARE(w.rtfSeq->Text().SelectedText(), std::string("ACG"));
    QCOMPARE(w.rtfSeq->Text().Caret().line, 2);
    QTest::keyClick(w.rtfSeq, Qt::Key_F3);
    QCOMPARE(w.rtfSeq->Text().SelStart(), (SeqEditText::Pos{3, 0}));
    QTest::keyClick(w.rtfSeq, Qt::Key_F3);
    QCOMPARE(w.rtfSeq->Text().SelStart(), (SeqEditText::Pos{3, 3}));
    // Case-sensitive; found nowhere: the message.
    ui->QueueInput(std::string("acg"));
    w.EditFind_Click();
    QCOMPARE(ui->messages.back().sPrompt, std::string("String not found."));
    // A motif of the sequences searched in the name panel: no message, no
    // selection.
    const auto nBefore = ui->messages.size();
    Caret(w.rtfSeqName, 3, 0);
    ui->QueueInput(std::string("GACG"));
    w.EditFind_Click();
    QCOMPARE(ui->messages.size(), nBefore);
    QVERIFY(!w.rtfSeqName->Text().HasSelection());
    // An empty answer does nothing.
    ui->QueueInput(std::string());
    w.EditFind_Click();
    QCOMPARE(ui->messages.size(), nBefore);
  }

  void cutPutsTheTextOnTheClipboardOrKeepsIt() {
    Ui::ScopedScriptedUi ui;
    frmSeqEdit w;
    std::string clip = "GG\r\nUU";
    w.putClipboard = [&clip](const std::string &s) {
      clip = s;
      return true;
    };
    w.takeClipboard = [&clip] { return clip; };
    Open(w, {"ACGUACGU", "ACGU"});
    Caret(w.rtfSeq, 3, 0);
    QTest::keyClick(w.rtfSeq, Qt::Key_End); // end of the line
    QTest::keyClick(w.rtfSeq, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Line(w.rtfSeq, 3), std::string("ACGUACGUGGUU")); // line breaks dropped
    QCOMPARE(w.rtfSeq->Text().LineCount(), 5);
    Caret(w.rtfSeq, 3, 0);
    for (int i = 0; i < 3; ++i) QTest::keyClick(w.rtfSeq, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(w.rtfSeq, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(clip, std::string("ACG"));
    QCOMPARE(Line(w.rtfSeq, 3), std::string("UACGUGGUU"));
    // Cut then Paste elsewhere brings the text back there.
    Caret(w.rtfSeq, 4, 0);
    w.EditPaste_Click();
    QCOMPARE(Line(w.rtfSeq, 4), std::string("ACGACGU"));
    // A clipboard that does not take the text: nothing is cut.
    w.putClipboard = [](const std::string &) { return false; };
    Caret(w.rtfSeq, 4, 0);
    w.rtfSeq->Text().SetCaret({3, 4}, true);
    w.EditCut_Click();
    QCOMPARE(Line(w.rtfSeq, 4), std::string("ACGACGU"));
    QVERIFY(ui->messages.back().sPrompt.find("could not be put on the clipboard") != std::string::npos);
    // A selection over two lines is never cut.
    w.putClipboard = [&clip](const std::string &s) {
      clip = s;
      return true;
    };
    Caret(w.rtfSeq, 3, 2);
    w.rtfSeq->Text().SetCaret({3, 2}, true);
    w.EditCut_Click();
    QCOMPARE(w.rtfSeq->Text().LineCount(), 5);
    QCOMPARE(Line(w.rtfSeq, 3), std::string("UACGUGGUU"));
    QVERIFY(ui->messages.back().sPrompt.find("paired by their lines") != std::string::npos);
  }

  void cutAndPasteThroughTheSystemClipboard() {
    frmSeqEdit w;
    Open(w, {"ACGUACGU", "ACGU"});
    Caret(w.rtfSeq, 3, 0);
    for (int i = 0; i < 3; ++i) QTest::keyClick(w.rtfSeq, Qt::Key_Right, Qt::ShiftModifier);
    w.EditCut_Click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ACG"));
    QCOMPARE(Line(w.rtfSeq, 3), std::string("UACGU"));
    Caret(w.rtfSeq, 4);
    w.EditPaste_Click();
    QCOMPARE(Line(w.rtfSeq, 4), std::string("ACGUACG"));
  }

  void leavingReadsBackOrKeepsTheOpening() {
    Ui::ScopedScriptedUi ui;
    auto ex = Data({"ACGUACGUAC", "ACGUACGU"});
    WhenShown<frmSeqEdit>([&ui](frmSeqEdit &d) {
      Caret(d.rtfSeq, 4);
      QTest::keyClicks(d.rtfSeq, "t");
      Caret(d.rtfSeqName, 4);
      QTest::keyClicks(d.rtfSeqName, "b");
      ui->QueueAnswer(Ui::vbYes);
      ui->QueueAnswer(Ui::vbNo); // no padding
      d.SeqExit_Click();
    });
    QVERIFY(frmSeqEdit::AlignSeq(ex));
    QCOMPARE(ex.sSeq[1], std::string("ACGUACGUU"));
    QCOMPARE(ex.sSeqName[1], std::string("s2b"));
    QCOMPARE(ex.lSeqLen, 10);
    QVERIFY(!ex.bAligned);
    // The close box with No: nothing comes back, also after adding.
    ex = Data({"ACGU"});
    WhenShown<frmSeqEdit>([&ui](frmSeqEdit &d) {
      ui->QueueInput(std::string("new"));
      d.SeqAddNew_Click();
      QTest::keyClicks(d.rtfSeq, "gg");
      ui->QueueAnswer(Ui::vbNo);
      d.close();
    });
    QVERIFY(!frmSeqEdit::AlignSeq(ex));
    // Cancel (Escape) on the question stays in the editor with the edits,
    // from Quit and from the close box alike; Yes then keeps them.
    ex = Data({"ACGU"});
    WhenShown<frmSeqEdit>([&ui](frmSeqEdit &d) {
      Caret(d.rtfSeq, 3);
      QTest::keyClicks(d.rtfSeq, "gg");
      ui->QueueAnswer(Ui::vbCancel);
      d.SeqExit_Click();
      QVERIFY(d.isVisible());
      ui->QueueAnswer(Ui::vbCancel);
      d.close();
      QVERIFY(d.isVisible());
      QCOMPARE(ui->messages.back().iFlags & 7, Ui::vbYesNoCancel);
      ui->QueueAnswer(Ui::vbYes);
      d.SeqExit_Click();
    });
    QVERIFY(frmSeqEdit::AlignSeq(ex));
    QCOMPARE(ex.sSeq[0], std::string("ACGUGG"));
  }

  void emptyBufferStartsWithAFirstSequence() {
    Ui::ScopedScriptedUi ui;
    ui->QueueInput(std::nullopt);
    SeqEditCommand::Exchange ex;
    WhenShown<frmSeqEdit>([&ui](frmSeqEdit &d) {
      QCOMPARE(Line(d.rtfSeq, 1), std::string());
      QTest::keyClicks(d.rtfSeq, "acg");
      ui->QueueAnswer(Ui::vbYes);
      d.SeqExit_Click();
    });
    QVERIFY(frmSeqEdit::AlignSeq(ex));
    QCOMPARE(ex.sSeq, (std::vector<std::string>{"ACG"}));
    QCOMPARE(ex.sSeqName, (std::vector<std::string>{"Seq1"}));
    QVERIFY(ex.bAligned);
  }

  void viewMenuTakesAChosenColourAndCancelChangesNothing() {
    Ui::ScopedScriptedUi ui;
    frmSeqEdit w;
    Open(w, {"ACGU"});
    const QColor back = w.rtfSeq->BackColour();
    WhenShown<QColorDialog>([](QColorDialog &d) { d.reject(); });
    w.ViewSeqPanelBackColor_Click();
    QCOMPARE(w.rtfSeq->BackColour(), back);
    WhenShown<QColorDialog>([](QColorDialog &d) {
      d.setCurrentColor(QColor(Qt::yellow));
      d.accept();
    });
    w.ViewSeqNamePanelForeColor_Click();
    QCOMPARE(w.rtfSeqName->TextColour(), QColor(Qt::yellow));
    const QFont f = w.rtfSeq->viewport()->font();
    WhenShown<QFontDialog>([](QFontDialog &d) { d.reject(); });
    w.ViewSeqPanelFont_Click();
    QCOMPARE(w.rtfSeq->viewport()->font(), f);
    QVERIFY(ui->messages.empty());
  }

  // Not a timing: a data set wide and tall enough that a panel built as one
  // rich text would crawl, scrolled to its end and edited there.
  void largeDataSetScrollsAndEditsAtItsEnd() {
    Ui::ScopedScriptedUi ui;
    frmSeqEdit w;
    Open(w, std::vector<std::string>(300, std::string(20000, 'A')));
    QTest::keyClick(w.rtfSeq, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w.rtfSeq, Qt::Key_Up);
    QTest::keyClick(w.rtfSeq, Qt::Key_End);
    QTest::keyClick(w.rtfSeq, Qt::Key_C);
    QCOMPARE(Line(w.rtfSeq, 302).size(), std::size_t(20001));
    QVERIFY(w.rtfSeq->FirstVisibleRow() > 250);
    QVERIFY(w.rtfSeq->FirstVisibleColumn() > 19000);
    QVERIFY(!w.rtfSeq->viewport()->grab().isNull());
  }

  // DNA is shown with T, as the other views show it and Save writes it;
  // typed T and U are both T there, coloured as U. The main window keeps
  // the edits in the buffer's own form (U) and writes them with T again.
  void dnaIsShownAndTypedWithTAndKeptAsTheBufferHoldsIt() {
    Ui::ScopedScriptedUi ui;
    frmStart m("");
    m.Form_Load(700);
    LoadTwoDNA();
    bool bSeen = false;
    WhenShown<frmSeqEdit>([&](frmSeqEdit &d) {
      bSeen = true;
      QCOMPARE(Line(d.rtfSeq, 3), std::string("ACGT"));
      Caret(d.rtfSeq, 4);
      QTest::keyClicks(d.rtfSeq, "tU");
      QCOMPARE(Line(d.rtfSeq, 4), std::string("ACGAtT"));
      QCOMPARE(d.rtfSeq->ColourOf('t'), QColor(255, 0, 255));
      d.takeClipboard = [] { return std::string("u"); }; // pasted as typed
      d.EditPaste_Click();
      QCOMPARE(Line(d.rtfSeq, 4), std::string("ACGAtTt"));
      ui->QueueAnswer(Ui::vbYes);
      ui->QueueAnswer(Ui::vbYes); // pad with gaps
      WhenShown<frmGetSeqType>([](frmGetSeqType &t) { t.cmdDone->click(); });
      d.SeqExit_Click();
    });
    m.MenuItem("SeqEdit")->trigger();
    QTRY_VERIFY(bSeen);
    QCOMPARE(tSeq.sSeq, (std::vector<std::string>{"ACGU---", "ACGAUUU"}));
    QCOMPARE(ReadSeq::FileLetters(tSeq), (std::vector<std::string>{"ACGT---", "ACGATTT"}));
    QVERIFY(m.DisplayText().find("ACGATTT") != std::string::npos);
  }

  void theMainWindowOpensTheEditorAndKeepsTheBufferOnNo() {
    Ui::ScopedScriptedUi ui;
    frmStart m("");
    m.Form_Load(700);
    QVERIFY(m.MenuItem("SeqEdit")->isEnabled());
    LoadTwoDNA();
    for (int k = 0; k < 2; ++k) {
      bool bSeen = false;
      WhenShown<frmSeqEdit>([&](frmSeqEdit &d) {
        bSeen = true;
        QTest::keyClicks(d.rtfSeq, "gg");
        ui->QueueAnswer(Ui::vbNo);
        d.SeqExit_Click();
      });
      m.MenuItem("SeqEdit")->trigger();
      QTRY_VERIFY(bSeen);
    }
    QCOMPARE(tSeq.sSeq, (std::vector<std::string>{"ACGU", "ACGA"}));
    QCOMPARE(m.StatusPanel(4), std::string("2"));
  }
};

QTEST_MAIN(SeqEditorTest)
#include "SeqEditor_test.moc"
