// The menus that follow the type of the data in the buffer, in the main
// window, over every road that changes that type: translation and back,
// the codon positions, Restore Sequences, the aligners and the sequence
// manipulation that mark codons as non-protein, laying codons onto aligned
// proteins and Change Seq. Type (binary characters among the types).
#include "QtTestSupport.h"
#include "alignment/ui/frmKPZAlnParam.h"
#include "editing/SeqManipulate.h"
#include "editing/ui/frmSeqManipulate.h"
#include "platform/ScriptedUi.h"
#include "search/ui/frmExternalAlign.h"
#include "seqdata/SeqData.h"
#include "seqdata/ui/frmGetSeqType.h"
#include "shell/ui/frmStart.h"
#include "util/mORVAK.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using QtTestSupport::WhenShown;

namespace {

// Confirms the Sequence Info dialog with one of its types (0 non-protein,
// 1 amino acids, 2 protein-coding, 3 binary).
void ChooseType(int iType) {
  WhenShown<frmGetSeqType>([iType](frmGetSeqType &d) {
    d.Option1[static_cast<std::size_t>(iType)]->click();
    d.cmdDone->click();
  });
}

} // namespace

class TypeMenusTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY(tmp_.isValid());
    qputenv("XDG_CONFIG_HOME", tmp_.path().toUtf8()); // settings of this run only
    mORVAK::ReleaseIni();
  }

  void cleanupTestCase() {
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    frmExternalAlign::sExeFile.clear();
    mORVAK::ReleaseIni();
  }

  void everyRoadThatRetypesTheBufferShowsItsMenus() {
    const QString cds = Write("cds.fas", ">c1\nATGAAATTTGGG\n>c2\nATGAAGTTCGGA\n>c3\nATGCCCTTTGGC\n");
    const QString gapped =
        Write("gapped.fas", ">c1\nATG---AAATTTGGG\n>c2\nATG---AAGTTCGGA\n>c3\nATG---CCCTTTGGC\n");
    // A stand-in MAFFT that gives its input back: the rows are aligned.
    const QString mafft = Write("mafft", "#!/bin/sh\neval last=\\${$#}\ncat \"$last\"\n");
    QFile::setPermissions(mafft, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    frmExternalAlign::sExeFile = mafft.toStdString();

    Ui::ScopedScriptedUi ui;
    frmStart w("");
    w.Form_Load(700);
    auto Item = [&w](const char *m) { return [&w, m] { w.MenuItem(m)->trigger(); }; };
    const struct {
      const char *sRoad;
      std::function<void()> run;
      const char *sType;
      bool bAA, bCod, bPos, bRes, bView; // Work on Amino Acid / Codon Sequence, codon positions, Restore, triplets
    } roads[] = {
        {"File | Open, coding",
         [&] {
           ui->QueueFile(cds.toStdString());
           ChooseType(2);
           w.MenuItem("FileOpen")->trigger();
         },
         "Standard", true, false, true, false, true},
        {"Work on Amino Acid Sequence", Item("SeqAA"), "AA", false, true, false, false, false},
        {"Work on Codon Sequence", Item("SeqCod"), "Standard", true, false, true, false, true},
        {"Work on codon position 3", Item("SeqCodPos3"), "NonProtein", false, false, false, true, false},
        {"Restore Sequences", Item("SeqRes"), "Standard", true, false, true, false, true},
        {"Work on codon positions 1 and 2", Item("SeqCodPos12"), "NonProtein", false, false, false, true, false},
        {"Restore Sequences", Item("SeqRes"), "Standard", true, false, true, false, true},
        {"Multiple alignment of codons",
         [&] {
           ui->QueueAnswer(Ui::vbYes); // aligned as nucleotides, marked non-protein
           WhenShown<frmKPZAlnParam>([](frmKPZAlnParam &d) { d.cmdDone->click(); });
           w.MenuItem("AlignMultiple")->trigger();
         },
         "NonProtein", false, false, false, true, false},
        {"Restore Sequences", Item("SeqRes"), "Standard", true, false, true, false, true},
        {"MAFFT on codons as nucleotides",
         [&] {
           WhenShown<frmExternalAlign>([](frmExternalAlign &d) {
             d.optNucAA->click();
             d.cmdRun->click();
           });
           w.MenuItem("AlnMAFFT")->trigger();
         },
         "NonProtein", false, false, false, true, false},
        {"Restore Sequences", Item("SeqRes"), "Standard", true, false, true, false, true},
        {"Work on Amino Acid Sequence", Item("SeqAA"), "AA", false, true, false, false, false},
        {"Map nuc. seq. to aligned AA seq.",
         [&] {
           ui->QueueAnswer(Ui::vbYes);
           ui->QueueFile(cds.toStdString());
           ChooseType(2);
           w.MenuItem("AlignCod2AA")->trigger();
         },
         "Standard", true, false, true, true, true},
        {"Change Seq. Type to non-protein",
         [&] {
           ChooseType(0);
           w.MenuItem("SeqChType")->trigger();
         },
         "NonProtein", false, false, false, true, false},
        {"Change Seq. Type to coding",
         [&] {
           ChooseType(2);
           w.MenuItem("SeqChType")->trigger();
         },
         "Standard", true, false, true, true, true},
        // Binary characters have no triplets: codon commands and the
        // triplet view go grey as for non-coding data.
        {"Change Seq. Type to binary",
         [&] {
           ChooseType(3);
           w.MenuItem("SeqChType")->trigger();
         },
         "Binary", false, false, false, true, false},
        {"Change Seq. Type back to coding",
         [&] {
           ChooseType(2);
           w.MenuItem("SeqChType")->trigger();
         },
         "Standard", true, false, true, true, true},
        // Deleting shared gaps needs a buffer that has some (a run with
        // nothing to delete changes nothing, its type included).
        {"Sequence manipulation: delete shared gaps of codons",
         [&] {
           ui->QueueFile(gapped.toStdString());
           ChooseType(2);
           w.MenuItem("FileOpen")->trigger();
           ui->QueueAnswer(Ui::vbYes); // taken as non-protein nucleotides
           WhenShown<frmSeqManipulate>([](frmSeqManipulate &d) {
             d.optRidWhat[SeqManipulate::kSharedGaps]->click();
             d.cmdRun->click();
           });
           w.MenuItem("SeqManipulate")->trigger();
         },
         "NonProtein", false, false, false, true, false},
        // The file opened for it left one saved copy, which this restores.
        {"Restore Sequences", Item("SeqRes"), "Standard", true, false, true, false, true},
    };
    int k = 0;
    for (const auto &r : roads) {
      const QByteArray what = QByteArray::number(k++) + " " + r.sRoad;
      r.run();
      QVERIFY2(tSeq.sSeqType == r.sType, what + ": " + tSeq.sSeqType.c_str());
      QVERIFY2(w.MenuEnabled("SeqAA") == r.bAA, what);
      QVERIFY2(w.MenuEnabled("SeqCod") == r.bCod, what);
      for (const char *m : {"SeqCodPos1", "SeqCodPos2", "SeqCodPos3", "SeqCodPos12"})
        QVERIFY2(w.MenuEnabled(m) == r.bPos, what + " " + m);
      QVERIFY2(w.MenuEnabled("SeqRes") == r.bRes, what);
      QVERIFY2(w.MenuEnabled("SeqCodView1") == r.bView, what);
      // The first refresh writes no blank after the colon.
      const QString caption = QString::fromStdString(w.MenuCaption("SeqChType")).remove(' ');
      QVERIFY2(caption == QString("ChangeSeq.Type(Current:%1)").arg(r.sType), what + ": " + caption.toUtf8());
    }
  }

private:
  QString Write(const char *name, const char *text) {
    const QString path = tmp_.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(text);
    return path;
  }

  QTemporaryDir tmp_;
};

QTEST_MAIN(TypeMenusTest)
#include "TypeMenus_test.moc"
