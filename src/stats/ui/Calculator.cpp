#include "stats/ui/Calculator.h"

#include "platform/qt/Twips.h"
#include "util/ErrHandler.h"

#include <QAction>
#include <QCloseEvent>
#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

using Twips::Px;

namespace {

QPointer<Calculator> g_instance;

// The evaluator's CR LF lines as the display holds them.
QString DisplayText(const std::string &s) {
  QString q = QString::fromStdString(s);
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return q;
}

} // namespace

Calculator *Calculator::ShowCalculator(QWidget *parent) {
  if (!g_instance) {
    g_instance = new Calculator(parent);
    ErrHandler::Trap trap;
    trap.Step([] { g_instance->Form_Load(); });
  }
  g_instance->show();
  g_instance->raise();
  g_instance->activateWindow();
  return g_instance;
}

Calculator *Calculator::Instance() { return g_instance; }

Calculator::Calculator(QWidget *parent) : QMainWindow(parent, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName("Calculator");
  setWindowTitle("Calculator");
  setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint & ~Qt::WindowMaximizeButtonHint);

  QMenu *calc = menuBar()->addMenu("Calc");
  CalcRes = calc->addAction("Restore previous screen");
  CalcExit = calc->addAction("Exit");
  QMenu *help = menuBar()->addMenu("Help");
  HelpMath = help->addAction("Help with mathematical expression");
  HelpAssign = help->addAction("Help with variable assignment");
  HelpFun = help->addAction("Help with function");

  auto *central = new QWidget(this);
  auto *lay = new QVBoxLayout(central);
  rtfDisplay = new QTextEdit(central);
  rtfDisplay->setObjectName("rtfDisplay");
  rtfDisplay->setReadOnly(true);
  rtfDisplay->setLineWrapMode(QTextEdit::NoWrap);
  rtfDisplay->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  lblExpr = new QLabel("Type in a valid mathematical expression and press the ENTER key:", central);
  txtExpr = new QLineEdit(central);
  txtExpr->setObjectName("txtExpr");
  lblExpr->setBuddy(txtExpr);
  lay->addWidget(rtfDisplay, 1);
  lay->addWidget(lblExpr);
  lay->addWidget(txtExpr);
  setCentralWidget(central);
  resize(Px(7650), Px(4200));
  txtExpr->installEventFilter(this);
  txtExpr->setFocus();

  connect(CalcRes, &QAction::triggered, this, [this] {
    ErrHandler::Trap trap;
    trap.Step([this] { CalcRes_Click(); });
  });
  connect(CalcExit, &QAction::triggered, this, [this] { CalcExit_Click(); });
  connect(HelpMath, &QAction::triggered, this, [this] { HelpMath_Click(); });
  connect(HelpAssign, &QAction::triggered, this, [this] { HelpAssign_Click(); });
  connect(HelpFun, &QAction::triggered, this, [this] { HelpFun_Click(); });
}

Calculator::~Calculator() = default;

void Calculator::Form_Load() {
  if (bLoaded_)
    return;
  calc_ = std::make_unique<cCalc>();
  rtfDisplay->setPlainText(DisplayText(calc_->InitText()));
  bLoaded_ = true;
}

bool Calculator::eventFilter(QObject *obj, QEvent *ev) {
  if (obj == txtExpr && ev->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent *>(ev)->key();
    if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Return || k == Qt::Key_Enter) {
      txtExpr_KeyDown(k == Qt::Key_Enter ? Qt::Key_Return : k);
      return true;
    }
  }
  return QMainWindow::eventFilter(obj, ev);
}

void Calculator::txtExpr_KeyDown(int iKey) {
  if (!calc_)
    return;
  ErrHandler::Trap trap;
  if (iKey == Qt::Key_Up)
    trap.Step([this] { txtExpr->setText(QString::fromStdString(calc_->PreviousEntry().value_or(""))); });
  else if (iKey == Qt::Key_Down)
    trap.Step([this] { txtExpr->setText(QString::fromStdString(calc_->NextEntry().value_or(""))); });
  else if (iKey == Qt::Key_Return) {
    std::string sResult;
    const bool bDone = trap.Step([&] { sResult = calc_->fqjVALStr(txtExpr->text().trimmed().toStdString()); });
    if (bDone && !trap.Failed()) {
      // The inserted text takes the format found at the end of the display.
      QTextCursor c = rtfDisplay->textCursor();
      c.movePosition(QTextCursor::End);
      c.insertText(DisplayText(sResult + "\r\n"));
      rtfDisplay->setTextCursor(c);
      rtfDisplay->ensureCursorVisible();
    }
    if (bDone)
      txtExpr->clear();
  }
}

void Calculator::ShowHelp(const std::string &sText) {
  if (!calc_)
    return;
  calc_->BackupText = rtfDisplay->toPlainText().toStdString();
  rtfDisplay->clear();
  QTextCharFormat blue;
  blue.setForeground(QColor(0, 0, 255));
  QTextCursor c(rtfDisplay->document());
  c.insertText(DisplayText(sText), blue);
}

void Calculator::HelpMath_Click() { ShowHelp(calc_ ? calc_->MathHelpText() : ""); }
void Calculator::HelpAssign_Click() { ShowHelp(calc_ ? calc_->AssignHelpText() : ""); }
void Calculator::HelpFun_Click() { ShowHelp(calc_ ? calc_->FuncHelpText() : ""); }

void Calculator::CalcRes_Click() {
  if (!calc_)
    return;
  const std::string sShown = rtfDisplay->toPlainText().toStdString();
  rtfDisplay->setPlainText(QString::fromStdString(calc_->BackupText));
  calc_->BackupText = sShown;
}

void Calculator::CalcExit_Click() {
  bLoaded_ = false;
  calc_.reset();
  close();
}

void Calculator::closeEvent(QCloseEvent *e) {
  bLoaded_ = false;
  calc_.reset();
  QMainWindow::closeEvent(e);
}
