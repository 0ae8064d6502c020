#include "motifs/ui/frmPerceptron.h"

#include "motifs/ui/frmPerceptronDialogs.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "seqdata/SeqUtil.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"
#include "formats/ReadSeq.h"

#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

constexpr const char *kCRLF = "\r\n";

std::string GroupText(const std::vector<std::string> &seq, const std::vector<std::string> &name, std::int32_t L,
                      std::int32_t n, bool bIsNuc) {
  if (n == 0) return "No sequence in memory.";
  NullProgress pb;
  const auto &ini = mORVAK::objIni();
  return SeqUtil::BuildDisplayText(seq, name, L, n, false, bIsNuc, ini.GetMaxNumSeqToDisplay(),
                                   ini.GetMaxSeqLenToDisplay(), "", "", pb);
}

std::string Today() { return QDate::currentDate().toString(Qt::ISODate).toStdString(); }

} // namespace

mPerceptron::PerceptronState &frmPerceptron::State() {
  static mPerceptron::PerceptronState st;
  return st;
}

bool frmPerceptron::Show(std::string &sOut) {
  frmPerceptron w;
  w.exec();
  if (!w.bExit) return false;
  sOut = w.Text();
  return true;
}

frmPerceptron::frmPerceptron(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint) {
  setObjectName("frmPerceptron");
  setWindowTitle("Perceptron for sequence motifs");
  setModal(true);
  resize(850, 570);
  menuBar = new QMenuBar(this);
  RichTextBox1 = new QPlainTextEdit(this);
  RichTextBox1->setObjectName("RichTextBox1");
  RichTextBox1->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono("Courier New");
  mono.setStyleHint(QFont::Monospace);
  RichTextBox1->setFont(mono);
  sbStatusBar = new QStatusBar(this);
  sbStatusBar->addWidget(new QLabel("File: ", this), 1);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setTextVisible(false);
  sbStatusBar->addPermanentWidget(ProgressBar1, 1);
  auto *lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setMenuBar(menuBar);
  lay->addWidget(RichTextBox1, 1);
  lay->addWidget(sbStatusBar);
  auto item = [this](QMenu *m, const char *name, const char *caption, void (frmPerceptron::*fn)()) {
    QAction *a = m->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, fn);
    return a;
  };
  QMenu *file = menuBar->addMenu("&File");
  item(file, "FileSaveDisplay", "Save display to file", &frmPerceptron::FileSaveDisplay);
  file->addSeparator();
  item(file, "FileLoadPrevious", "Load previously saved results", &frmPerceptron::FileLoadPrevious);
  item(file, "FileSaveResult", "Save all results", &frmPerceptron::FileSaveResult);
  file->addSeparator();
  actExit = file->addAction("Exit");
  actExit->setObjectName("Exit");
  connect(actExit, &QAction::triggered, this, [this] {
    bExit = true;
    accept();
  });
  QMenu *per = menuBar->addMenu("&Perceptron");
  item(per, "PerceptronOpenTraining", "Open training data", &frmPerceptron::PerceptronOpenTraining);
  item(per, "PerceptronTrain", "&Train Perceptron", &frmPerceptron::PerceptronTrain);
  per->addSeparator();
  item(per, "PerceptronOpenTarget", "Open target data", &frmPerceptron::PerceptronOpenTarget);
  item(per, "PerceptronApply", "&Apply perceptron to identify gene feature", &frmPerceptron::PerceptronApply);
  QMenu *view = menuBar->addMenu("&View");
  QAction *a = view->addAction("View training result");
  a->setObjectName("ViewTrainingResult");
  connect(a, &QAction::triggered, this, [this] { SetText(State().sTrainReport); });
  a = view->addAction("View feature identification result");
  a->setObjectName("ViewFeatureIDResult");
  connect(a, &QAction::triggered, this, [this] { SetText(State().sFeatureIDReport); });
  view->addSeparator();
  item(view, "ViewTrainingSeq", "View training sequences", &frmPerceptron::ViewTrainingSeq);
  item(view, "ViewTargetSeq", "View target sequences", &frmPerceptron::ViewTargetSeq);
}

void frmPerceptron::SetText(const std::string &s) {
  RichTextBox1->setPlainText(QString::fromStdString(s));
  RichTextBox1->moveCursor(QTextCursor::Start);
}

std::string frmPerceptron::Text() const { return RichTextBox1->toPlainText().toStdString(); }

void frmPerceptron::ViewTrainingSeq() {
  const auto &d = State().data;
  SetText(std::string("Sequences in positive group:") + kCRLF +
          GroupText(d.sSeqPos, d.sNamePos, d.lSeqLen, d.lNumPos, d.bIsNuc) + kCRLF + kCRLF +
          "Sequences in negative group:" + kCRLF + GroupText(d.sSeqNeg, d.sNameNeg, d.lSeqLen, d.lNumNeg, d.bIsNuc));
}

void frmPerceptron::ViewTargetSeq() {
  const auto &t = State().target;
  SetText(SeqUtil::FormatSeqNameLen(t.sTargetName, t.lTargetLen, t.lNumTarget, "", ""));
}

void frmPerceptron::PerceptronOpenTraining() {
  mPerceptron::ReadRequest rq;
  bool bIsNuc = true;
  if (!frmInputTrainingData::GetTrainDataParam(rq, bIsNuc)) return;
  // Read into a copy: the data in use change only when the reading ends.
  auto d = State().data;
  d.bIsNuc = bIsNuc;
  bool ok = false;
  if (!Stoppable([&](Progress &pb) { ok = mPerceptron::ReadTrainData(rq, d, &pb); }) || !ok) return;
  State().data = std::move(d);
  ViewTrainingSeq();
}

void frmPerceptron::PerceptronTrain() {
  auto &st = State();
  std::int32_t step = 0, maxIter = 500;
  if (!frmTrainPerceptron::GetTrainingParam(step, maxIter)) return;
  if (st.data.lNumPos == 0 && st.data.lNumNeg == 0) {
    Ui::MsgBox("Please read in the training data first ('Perceptron | Open training data').", Ui::vbInformation);
    return;
  }
  std::string err;
  mPerceptron::PerceptronTrainParam p;
  p.lMaxIteration = maxIter;
  mPerceptron::PerceptronModel m = st.model;
  if (!mPerceptron::EncodeSites(st.data, step, m, p, err)) {
    Ui::MsgBox(err, Ui::vbInformation);
    return;
  }
  bool ok = false;
  if (!Stoppable([&](Progress &pb) { ok = mPerceptron::TrainPerceptron(p, st.data.lNumPos, st.data.lNumNeg, m, err, &pb); }))
    return;
  if (!ok) {
    Ui::MsgBox(err, Ui::vbInformation);
    return;
  }
  st.param = std::move(p);
  st.model = std::move(m);
  st.sTrainReport = mPerceptron::TrainingReport(st.data, st.param, st.model);
  SetText(st.sTrainReport);
}

void frmPerceptron::PerceptronOpenTarget() {
  const std::string path = FileUtil::GetFileNameDlg("Open FASTA file", "FAS,FASTA,ffn,fft,fsa,faa", 1, ".", "");
  if (path.empty()) return;
  std::vector<std::string> seq, name;
  std::int32_t n = 0, len = 0;
  ReadSeq::FASTAOptions opt;
  opt.bT2U = true;
  if (const std::string why = ReadSeq::ReadFASTAFile(path, seq, name, n, len, opt); !why.empty()) {
    Ui::MsgBox(why, Ui::vbInformation);
    return;
  }
  if (n == 0) {
    Ui::MsgBox("No sequence has been read.", Ui::vbInformation);
    return;
  }
  auto &t = State().target;
  t = {};
  t.sTargetName = name;
  t.lNumTarget = n;
  for (const auto &s : seq) {
    t.lTargetLen.push_back(static_cast<std::int32_t>(s.size()));
    t.vCodeTarget.push_back(mPerceptron::CodeLetters(s, State().data.sAlphabet));
  }
  ViewTargetSeq();
}

void frmPerceptron::PerceptronApply() {
  auto &st = State();
  if (st.target.lNumTarget == 0) {
    Ui::MsgBox("You need to read in target sequence(s) first.", Ui::vbInformation);
    return;
  }
  if (st.model.dWeight.empty()) {
    Ui::MsgBox("Please train the perceptron first ('Perceptron | Train Perceptron').", Ui::vbInformation);
    return;
  }
  mPerceptron::ApplyOptions opt;
  if (st.data.bIsNuc && !frmFeatureIDOption::GetFeatureIDParam(opt)) {
    SetText(st.sFeatureIDReport);
    return;
  }
  // The scan sets the cutoff of the model and the report kept in the
  // state; a stopped scan leaves both as they were.
  const double dCutoff = st.model.dCutoff;
  const std::string sReport = st.sFeatureIDReport;
  std::string s;
  if (!Stoppable([&](Progress &pb) { s = mPerceptron::IdentifyReport(st, opt, Today(), &pb); })) {
    st.model.dCutoff = dCutoff;
    st.sFeatureIDReport = sReport;
    return;
  }
  SetText(s);
}

bool frmPerceptron::Stoppable(const std::function<void(Progress &)> &work) {
  bool ok = false;
  {
    DialogRun::Scope running(run_, menuBar);
    QtProgress bar(ProgressBar1, run_.Flag());
    CancelOnValue pb(bar);
    ErrHandler::Trap trap;
    ok = trap.Step([&] { work(pb); });
  }
  // Stopped in the middle: the window closes with nothing of the run kept.
  if (run_.Stopped()) {
    QDialog::reject();
    return false;
  }
  return ok;
}

void frmPerceptron::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}

void frmPerceptron::FileSaveResult() {
  const std::string path = FileUtil::GetFileNameDlg("Save results", "PAMS", 2, ".", "");
  if (path.empty()) return;
  // A write that fails names the file, says why and keeps the old one.
  const std::string bytes = mPerceptron::ToBytes(State());
  if (!ErrHandler::SaveStep(path, [&] { FileUtil::WriteTextFile(path, bytes); })) return;
  SetText(std::string("All previously saved training sequences, target sequences, training results and") + kCRLF +
          "feature identification results have been saved. You may click the 'File|Load " + kCRLF +
          "previously saved results' to retrieve the saved result for future use.");
}

void frmPerceptron::FileLoadPrevious() {
  const std::string path = FileUtil::GetFileNameDlg("Open saved results", "PAMS", 1, ".", "");
  if (path.empty()) return;
  const std::vector<std::uint8_t> raw = FileUtil::ReadFileBytes(path);
  std::string err;
  // The reader hands the bytes with one 0 behind them.
  const std::string bytes(raw.begin(), raw.empty() ? raw.end() : raw.end() - 1);
  if (!mPerceptron::FromBytes(bytes, State(), err)) {
    Ui::MsgBox(err, Ui::vbInformation);
    return;
  }
  SetText(std::string("All previously saved training sequences, target sequences, training results and ") + kCRLF +
          "feature identification results have been retrieved. You may click the 'View' menu" + kCRLF +
          "to view individual items.");
}

void frmPerceptron::FileSaveDisplay() {
  const std::string path =
      FileUtil::GetFileNameDlg("Save file in rich text format", "txt", 2, mORVAK::objIni().GetDefaultSaveDir(), "");
  if (path.empty()) return;
  const QString sel = RichTextBox1->textCursor().selectedText();
  if (sel.isEmpty()) {
    const std::string text = Text();
    if (!ErrHandler::SaveStep(path, [&] { FileUtil::WriteTextFile(path, text); })) return;
    Ui::MsgBox("Buffer has been saved to " + path + " in text format.", Ui::vbInformation);
  } else {
    QString s = sel;
    s.replace(QChar(0x2029), QChar('\n'));
    if (!ErrHandler::SaveStep(path, [&] { FileUtil::WriteTextFile(path, s.toStdString()); })) return;
    Ui::MsgBox("Selected text has been saved to " + path + " in text format.", Ui::vbInformation);
  }
}
