#include "network/ui/frmFTP.h"

#include "network/ui/NetProgress.h"
#include "formats/TraceFiles.h"
#include "formats/cSeqFmt.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/WinAPI.h"
#include "util/clsIni.h"
#include "util/mORVAK.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace {

const char *const kDefaultServer = "ftp.ncbi.nlm.nih.gov";
const char *const kDefaultPassword = "-anonymous@example.org";

void RemoveFile(const std::string &p) {
  std::error_code ec;
  if (!p.empty()) std::filesystem::remove(p, ec);
}

} // namespace

FtpCommands::Fetched frmFTP::OpenFile(const FtpCommands::TypeList &types) {
  frmFTP w(true, types);
  w.exec();
  return w.result;
}

void frmFTP::SaveBuffer(const FtpCommands::TypeList &types) {
  frmFTP w(false, types);
  w.exec();
}

frmFTP::frmFTP(bool bOpen, FtpCommands::TypeList types, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      bOpen_(bOpen), types_(std::move(types)) {
  setWindowTitle("Choose file on FTP server");
  setObjectName("frmFTP");
  setModal(true);
  BuildControls();
  // The remembered login: server|user|password; the password (from the
  // keyring) may itself contain "|".
  const std::string sLogin = mORVAK::objIni().GetFTPLogin();
  const auto a = sLogin.find('|');
  const auto b = a == std::string::npos ? a : sLogin.find('|', a + 1);
  if (b != std::string::npos) {
    txtServer->setText(QString::fromStdString(sLogin.substr(0, a)));
    txtUserID->setText(QString::fromStdString(sLogin.substr(a + 1, b - a - 1)));
    txtPassword->setText(QString::fromStdString(sLogin.substr(b + 1)));
  } else {
    txtServer->setText(kDefaultServer);
    txtUserID->setText("anonymous");
    txtPassword->setText(kDefaultPassword);
  }
  connect(cmdLogin, &QPushButton::clicked, this, [this] { cmdLogin_Click(); });
  connect(txtPassword, &QLineEdit::returnPressed, this, [this] {
    if (!txtPassword->isReadOnly()) cmdLogin_Click(); // not again once logged in
  });
  connect(cmdRemember, &QPushButton::clicked, this, [this] { cmdRemember_Click(); });
  connect(lstDir, &QListWidget::itemClicked, this,
          [this](QListWidgetItem *it) { lstDir_Click(it->text().toStdString()); });
  connect(cboFileType, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cboFileType_Click(); });
  connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
}

frmFTP::~frmFTP() {
  // The local copy outlives the window only when it was handed over.
  if (result.sLocalFile != sLocalFile_) RemoveFile(sLocalFile_);
}

void frmFTP::BuildControls() {
  auto *top = new QVBoxLayout(this);
  auto *g = new QGridLayout;
  g->addWidget(new QLabel("Server:", this), 0, 0);
  txtServer = new QLineEdit(this);
  txtServer->setObjectName("txtServer");
  g->addWidget(txtServer, 0, 1);
  g->addWidget(new QLabel("Login ID (e.g., johndoe):", this), 1, 0);
  txtUserID = new QLineEdit(this);
  txtUserID->setObjectName("txtUserID");
  g->addWidget(txtUserID, 1, 1);
  g->addWidget(new QLabel("Password:", this), 2, 0);
  txtPassword = new QLineEdit(this);
  txtPassword->setObjectName("txtPassword");
  txtPassword->setEchoMode(QLineEdit::Password);
  g->addWidget(txtPassword, 2, 1);
  cmdLogin = new QPushButton("Login", this);
  cmdLogin->setObjectName("cmdLogin");
  cmdRemember = new QPushButton("Remember", this);
  cmdRemember->setObjectName("cmdRemember");
  auto *lb = new QHBoxLayout;
  lb->addWidget(cmdLogin);
  lb->addWidget(cmdRemember);
  g->addLayout(lb, 3, 1);
  top->addLayout(g);
  lblMSG = new QLabel(this);
  lblSecurity = new QLabel(this);
  lblSecurity->setObjectName("lblSecurity");
  lblSecurity->setWordWrap(true);
  lblSecurity->setStyleSheet("color: #a00000");
  lblSecurity->setVisible(false);
  top->addWidget(lblMSG);
  top->addWidget(lblSecurity);

  auto *browse = new QHBoxLayout;
  auto *left = new QVBoxLayout;
  lstDir = new QListWidget(this);
  lstDir->setObjectName("lstDir");
  left->addWidget(lstDir);
  lblFileType = new QLabel("Select file type:", this);
  left->addWidget(lblFileType);
  cboFileType = new QComboBox(this);
  cboFileType->setObjectName("cboFileType");
  // Wide enough for a format's name and the start of its extensions.
  cboFileType->setMinimumContentsLength(26);
  cboFileType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  lstDir->setMinimumHeight(220);
  left->addWidget(cboFileType);
  lblFileName = new QLabel("Type in a file name", this);
  txtFileName = new QLineEdit(this);
  txtFileName->setObjectName("txtFileName");
  left->addWidget(lblFileName);
  left->addWidget(txtFileName);
  cmdOpen = new QPushButton("Open", this);
  cmdOpen->setObjectName("cmdOpen");
  cmdSave = new QPushButton("Save", this);
  cmdSave->setObjectName("cmdSave");
  left->addWidget(cmdOpen);
  left->addWidget(cmdSave);
  browse->addLayout(left, 1);
  RichTextBox1 = new QPlainTextEdit(this);
  RichTextBox1->setObjectName("RichTextBox1");
  RichTextBox1->setReadOnly(true);
  browse->addWidget(RichTextBox1, 2);
  top->addLayout(browse);
  lblInfo = new QLabel("Use single-click only!!! Be patient when accessing large files through FTP", this);
  top->addWidget(lblInfo);
  for (QWidget *w : std::initializer_list<QWidget *>{lstDir, lblFileType, cboFileType, lblFileName, txtFileName,
                                                     cmdOpen, cmdSave, RichTextBox1, lblInfo})
    w->setVisible(false);
  setMinimumWidth(520);
}

void frmFTP::cmdRemember_Click() {
  const std::string sPassword = txtPassword->text().toStdString();
  mORVAK::objIni().SetFTPLogin(txtServer->text().trimmed().toStdString() + "|" +
                               txtUserID->text().trimmed().toStdString() + "|" + sPassword);
  // The password lives in the desktop keyring only: read it back to know
  // whether it is there.
  const std::string sBack = mORVAK::objIni().GetFTPLogin();
  const auto a = sBack.find('|');
  const auto b = a == std::string::npos ? a : sBack.find('|', a + 1);
  const std::string sStored = b == std::string::npos ? "" : sBack.substr(b + 1);
  if (!sPassword.empty() && sStored != sPassword)
    Ui::MsgBox("The server and the user name are remembered, but the password could not be stored: no desktop "
               "keyring (secret service) answered, and passwords are never written to a file. The password will "
               "have to be typed at the next login.",
               Ui::vbExclamation, "");
}

void frmFTP::Fail(const Net::Reply &r) {
  lblMSG->setText("An error has occurred......");
  const std::string sServer = txtServer->text().toStdString();
  // A name that could not be looked up, or a server that said nothing, is
  // no refusal of the server's.
  Ui::MsgBox(Ftp::Failure(sServer, r), Ui::vbOKOnly, "");
  result.bTold = true;
  QDialog::reject();
}

void frmFTP::reject() {
  if (progress_) {
    // Closed while a transfer runs: it stops at once and the window closes
    // when it has, saying nothing more.
    bLeft_ = true;
    progress_->Cancel();
    return;
  }
  QDialog::reject();
}

// The steps after a transfer: false when the window is to do nothing more
// (cancelled, or closed meanwhile).
bool frmFTP::AfterTransfer(const Net::Reply &r) {
  if (bLeft_) {
    QDialog::reject();
    return false;
  }
  if (r.outcome == Net::Outcome::Cancelled) {
    lblMSG->setText("Cancelled.");
    return false;
  }
  if (!r.ok()) {
    Fail(r);
    return false;
  }
  return true;
}

void frmFTP::cmdLogin_Click() {
  if (bBusy_) return;
  const std::string sServer = txtServer->text().trimmed().toStdString();
  const std::string sUser = txtUserID->text().trimmed().toStdString();
  const std::string sPassword = txtPassword->text().trimmed().toStdString();
  cmdLogin->setEnabled(false);
  if (sServer.empty()) {
    Ui::MsgBox("You have to type in the name of the server computer, e.g., ftp.ncbi.nlm.nih.gov, or 130.14.250.10",
               Ui::vbInformation, "");
    return;
  }
  if (sUser.empty()) {
    Ui::MsgBox("Please enter valid user ID for accessing the server computer, e.g., jsmith", Ui::vbInformation, "");
    return;
  }
  if (sPassword.empty()) {
    Ui::MsgBox("You need to supply a valid password for accessing the server computer", Ui::vbInformation, "");
    return;
  }
  session_ = std::make_unique<Ftp::Session>(sServer, sUser, sPassword, options);
  lblMSG->setText("Connecting to host......");
  const Net::Reply r = Run("Logging in to " + sServer + " ......", [&] { return session_->List(); });
  if (!AfterTransfer(r)) {
    // A cancelled login may be tried again.
    if (r.outcome == Net::Outcome::Cancelled) cmdLogin->setEnabled(true);
    return;
  }
  cmdRemember->setVisible(false);
  lblMSG->setText("Operation successful!");
  if (!session_->Encrypted()) {
    lblSecurity->setText("This server offers no encryption (TLS): the login and the files travel in the clear.");
    lblSecurity->setVisible(true);
  }
  for (QWidget *w : std::initializer_list<QWidget *>{cmdLogin, cmdRemember})
    w->setVisible(false);
  for (QWidget *w : std::initializer_list<QWidget *>{lstDir, lblFileType, cboFileType, RichTextBox1, lblInfo})
    w->setVisible(true);
  // The login is made: the boxes now only say whose session this is.
  for (QLineEdit *e : {txtServer, txtUserID, txtPassword}) e->setReadOnly(true);
  // Grown about its centre, so that it stays where the user was looking.
  const QSize before = size();
  resize(std::max(width(), 760), std::max(height(), 560));
  move(x() - (width() - before.width()) / 2, y() - (height() - before.height()) / 2);
  cboFileType->clear();
  for (std::size_t i = 0; i < types_.sFmt.size(); ++i) cboFileType->addItem(QString::fromStdString(types_.Entry(i)));
  if (bOpen_) {
    cmdOpen->setVisible(true);
    sInstruction_ = "Click a file name and its content will be shown\r\nin this box. Click the OPEN button to read "
                    "the file\r\ninto ORVAK for data analysis.";
    cboFileType->setCurrentIndex(std::min(3, cboFileType->count() - 1));
  } else {
    cmdSave->setVisible(true);
    lblFileName->setVisible(true);
    txtFileName->setVisible(true);
    sInstruction_ = "Choose file type and type in a file\r\nname. Then click the SAVE button.";
    cboFileType->setCurrentIndex(std::min(7, cboFileType->count() - 1));
    std::string base = mORVAK::sCurFile;
    base = std::filesystem::path(base).stem().string();
    txtFileName->setText(QString::fromStdString(base + "." + FileExtOfType()));
  }
  ShowListing();
}

std::string frmFTP::FileExtOfType() const {
  const std::string s = cboFileType->currentText().toStdString();
  const auto dot = s.rfind('.');
  return dot == std::string::npos ? "" : s.substr(dot + 1);
}

void frmFTP::ShowListing() {
  RichTextBox1->setPlainText(QString::fromStdString(sInstruction_));
  const int i = cboFileType->currentIndex();
  if (!session_ || i < 0 || static_cast<std::size_t>(i) >= types_.sExtKey.size()) return;
  lstDir->clear();
  for (const std::string &e : Ftp::FilterListing(session_->Entries(), types_.sExtKey[static_cast<std::size_t>(i)], bOpen_))
    lstDir->addItem(QString::fromStdString(e));
}

void frmFTP::cboFileType_Click() {
  if (lstDir->count() == 0) return;
  const int i = cboFileType->currentIndex();
  lstDir->clear();
  for (const std::string &e : Ftp::FilterListing(session_->Entries(), types_.sExtKey[static_cast<std::size_t>(i)], bOpen_))
    lstDir->addItem(QString::fromStdString(e));
  if (!bOpen_) {
    const std::string box = txtFileName->text().trimmed().toStdString();
    const std::string stem = box.empty() ? "*" : std::filesystem::path(box).stem().string();
    txtFileName->setText(QString::fromStdString(stem + "." + FileExtOfType()));
  }
}

void frmFTP::lstDir_Click(const std::string &sEntry) {
  if (bBusy_) {
    Ui::MsgBox("Please wait. Still executing the previous command.", Ui::vbOKOnly, "");
    return;
  }
  if (!session_) return;
  const std::string sWait = "Talking to " + session_->Server() + " ......";
  Net::Reply r;
  r.outcome = Net::Outcome::Ok;
  if (!sEntry.empty() && sEntry.back() == '/') {
    const std::string f = sEntry.substr(0, sEntry.size() - 1);
    if (f == ".") {
      Ui::MsgBox("./ means the current directory, which is what you are looking at. Hence no change.",
                 Ui::vbInformation, "");
    } else if (f == "..") {
      if (session_->AtHome())
        Ui::MsgBox("Already at your home directory.", Ui::vbInformation, "");
      else
        r = Run(sWait, [&] { return session_->Up(); });
    } else {
      r = Run(sWait, [&] { return session_->Enter(f); });
    }
    if (AfterTransfer(r)) ShowListing();
    return;
  }
  if (sLocalFile_.empty()) {
    std::string sFolder, sPrefix = "orvakftp";
    sLocalFile_ = WinAPI::MakeTempFileName(sFolder, sPrefix);
  }
  r = Run("Fetching " + sEntry + " ......", [&] { return session_->Get(sEntry, sLocalFile_); });
  if (!AfterTransfer(r)) return;
  mORVAK::sCurFile = sEntry;
  if (bOpen_ && cboFileType->currentIndex() == SeqFmt::inTrace)
    PreviewTrace(sEntry);
  else // the head of the file; the whole file is read on Open
    RichTextBox1->setPlainText(QString::fromStdString(FileUtil::ReadFilePart(sLocalFile_, 1, 200000)));
}

Net::Reply frmFTP::Run(const std::string &sWait, const std::function<Net::Reply()> &step) {
  bBusy_ = true;
  NetProgress progress(sWait, "FTP");
  progress_ = &progress;
  session_->Options().progress = &progress;
  Net::Reply r = step();
  session_->Options().progress = nullptr;
  progress_ = nullptr;
  bBusy_ = false;
  return r;
}

// A trace file is shown as the trace reader sees it: its summary, the
// number of bases and the called bases, with the server file's name in
// place of the local copy's. A file the reader refuses is told in a plain
// message naming the server's file and why, as File | Open tells it, and
// the preview shows the instructions.
void frmFTP::PreviewTrace(const std::string &sName) {
  ErrHandler::Trap trap;
  trap.Step([&] {
    std::string summary, seq, name, why;
    std::int32_t len = 0;
    if (!TraceLib::ReadOneTraceFile(sLocalFile_, summary, seq, name, len, why)) {
      // No other file's trace stays on show for the one refused.
      RichTextBox1->setPlainText(QString::fromStdString(sInstruction_));
      const std::string sSource = txtServer->text().toStdString() + ": " + session_->RemoteDir() + sName;
      Ui::MsgBox(TraceLib::ReadFailedMessage(sSource, why), Ui::vbInformation, "");
      return;
    }
    std::string text = summary + "\r\nSequence length = " + std::to_string(len) + "\r\n" + seq;
    for (auto at = text.find(sLocalFile_); at != std::string::npos; at = text.find(sLocalFile_, at + sName.size()))
      text.replace(at, sLocalFile_.size(), sName);
    RichTextBox1->setPlainText(QString::fromStdString(text));
  });
}

void frmFTP::cmdOpen_Click() {
  QListWidgetItem *it = lstDir->currentItem();
  if (!it || it->text().endsWith('/') || !FileUtil::FileExists(sLocalFile_)) {
    Ui::MsgBox("Please click a file first.", Ui::vbInformation, "");
    return;
  }
  cmdOpen->setEnabled(false);
  result.sLocalFile = sLocalFile_;
  result.sRemoteName = it->text().toStdString();
  result.sSource = txtServer->text().toStdString() + ": " + session_->RemoteDir() + result.sRemoteName;
  result.iFmt = static_cast<std::int16_t>(cboFileType->currentIndex());
  accept();
}

void frmFTP::cmdSave_Click() {
  const std::string sName = txtFileName->text().trimmed().toStdString();
  if (sName.empty() || sName.find('*') != std::string::npos || sName.find('/') != std::string::npos) {
    Ui::MsgBox("Please type in a file name.", Ui::vbInformation, "");
    return;
  }
  cmdSave->setEnabled(false);
  std::string sSent;
  const bool bSent = FtpCommands::UploadBuffer(
      *session_, static_cast<std::int16_t>(cboFileType->currentIndex()), sName, sSent,
      [&](const std::function<Net::Reply()> &send) { return Run("Sending " + sName + " ......", send); });
  if (bLeft_) {
    QDialog::reject();
    return;
  }
  if (!bSent) {
    cmdSave->setEnabled(true);
    return;
  }
  Shell::Current().SetDisplayText(sSent);
  accept();
}
