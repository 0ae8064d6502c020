#include "network/ui/frmEntrez.h"

#include "network/ui/NetProgress.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace {

const char *const kPromptUID =
    "Enter below the UIDs, e.g., GenBank Accession, LOCUS name, GeneID for 'Gene' database, GI numbers, etc., "
    "separated by a comma, e.g., '220967873,194473641' (without the single quotes).";
const char *const kPromptGeneral =
    "Enter below the search terms (AND, OR, BUTNOT are allowed), e.g., 'ZFX AND Homo AND Nature[JOUR]', without the "
    "single quotes. Note that some sequences could be very long and take a long time to process. You really need to "
    "know what you are doing.";

QStringList CommaList(const std::string &s) { return QString::fromStdString(s).split(','); }

} // namespace

void frmEntrez::ShowModal(const std::string &sOutFile) {
  frmEntrez dlg(sOutFile);
  dlg.exec();
}

frmEntrez::frmEntrez(const std::string &sOutFile, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      sOutFile_(sOutFile) {
  setWindowTitle("Entrez options");
  setObjectName("frmEntrez");
  setModal(true);
  hosts = Entrez::LoadHosts();
  BuildControls();
  cboDB->addItems(CommaList(Entrez::kDatabases));
  cboDB->setCurrentIndex(0);
  cboDB_Click();
  for (const std::string &q : Entrez::Qualifiers()) cboQualifier->addItem(QString::fromStdString(q));
  cboQualifier->setCurrentIndex(0);

  connect(cboDB, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cboDB_Click(); });
  connect(cboQualifier, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cboQualifier_Click(); });
  connect(optGeneral, &QRadioButton::clicked, this, [this] { SetMode(true); });
  connect(optUID, &QRadioButton::clicked, this, [this] { SetMode(false); });
  connect(optDefault, &QRadioButton::clicked, this, [this] { txtProxy->setVisible(false); });
  connect(optProxy, &QRadioButton::clicked, this, [this] { txtProxy->setVisible(true); });
  connect(cmdFormURL, &QPushButton::clicked, this, [this] { cmdFormURL_Click(); });
  connect(cmdRetrieve, &QPushButton::clicked, this, [this] { cmdRetrieve_Click(); });
  connect(cmdQuit, &QPushButton::clicked, this, [this] { reject(); });
}

void frmEntrez::BuildControls() {
  auto *top = new QVBoxLayout(this);
  auto *frSearch = new QGroupBox("Search/retrieve strategy", this);
  frSearch->setObjectName("frSearch");
  auto *g = new QGridLayout(frSearch);
  g->addWidget(new QLabel("Choose a database", frSearch), 0, 0);
  cboDB = new QComboBox(frSearch);
  cboDB->setObjectName("cboDB");
  cboDB->setEditable(true);
  g->addWidget(cboDB, 0, 1);
  optGeneral = new QRadioButton("General Search:", frSearch);
  optGeneral->setObjectName("optGeneral");
  optUID = new QRadioButton("Using Universal Identifiers (UIDs)", frSearch);
  optUID->setObjectName("optUID");
  optUID->setChecked(true);
  g->addWidget(optGeneral, 1, 0);
  g->addWidget(optUID, 1, 1);
  lblTerm = new QLabel(kPromptUID, frSearch);
  lblTerm->setObjectName("lblTerm");
  lblTerm->setWordWrap(true);
  g->addWidget(lblTerm, 2, 0, 1, 2);
  txtTerm = new QPlainTextEdit(frSearch);
  txtTerm->setObjectName("txtTerm");
  txtTerm->setMaximumHeight(80);
  g->addWidget(txtTerm, 3, 0, 1, 2);
  g->addWidget(new QLabel("Add qualifier", frSearch), 4, 0);
  cboQualifier = new QComboBox(frSearch);
  cboQualifier->setObjectName("cboQualifier");
  cboQualifier->setEditable(true);
  g->addWidget(cboQualifier, 4, 1);
  lblMaxNum = new QLabel("Enter maximum number of sequences", frSearch);
  g->addWidget(lblMaxNum, 5, 0);
  txtDispMax = new QLineEdit("100", frSearch);
  txtDispMax->setObjectName("txtDispMax");
  txtDispMax->setAlignment(Qt::AlignRight);
  g->addWidget(txtDispMax, 5, 1);
  g->addWidget(new QLabel("Sequence format", frSearch), 6, 0);
  auto *docRow = new QHBoxLayout;
  docRow->addWidget(new QLabel("Choose doc type", frSearch));
  cboDocType = new QComboBox(frSearch);
  cboDocType->setObjectName("cboDocType");
  cboDocType->setEditable(true);
  docRow->addWidget(cboDocType);
  g->addLayout(docRow, 6, 1);
  top->addWidget(frSearch);

  auto *frAccess = new QGroupBox("Specify Type of Access", this);
  frAccess->setObjectName("frAccess");
  auto *a = new QHBoxLayout(frAccess);
  optDefault = new QRadioButton("Use Default", frAccess);
  optDefault->setObjectName("optDefault");
  optDefault->setChecked(true);
  optProxy = new QRadioButton("Specify a proxy server", frAccess);
  optProxy->setObjectName("optProxy");
  txtProxy = new QLineEdit(frAccess);
  txtProxy->setObjectName("txtProxy");
  txtProxy->setPlaceholderText("host:port");
  txtProxy->setVisible(false);
  a->addWidget(optDefault);
  a->addWidget(optProxy);
  a->addWidget(txtProxy);
  top->addWidget(frAccess);

  cmdFormURL = new QPushButton("Form URL", this);
  cmdFormURL->setObjectName("cmdFormURL");
  txtURL = new QPlainTextEdit(this);
  txtURL->setObjectName("txtURL");
  txtURL->setReadOnly(true);
  txtURL->setMaximumHeight(60);
  auto *urlRow = new QHBoxLayout;
  urlRow->addWidget(cmdFormURL);
  urlRow->addWidget(txtURL);
  top->addLayout(urlRow);

  lblWait = new QLabel("Please be patient ......", this);
  lblWait->setObjectName("lblWait");
  lblWait->setStyleSheet("color: red");
  lblWait->setVisible(false);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(lblWait);
  buttons->addStretch();
  cmdRetrieve = new QPushButton("Retrieve", this);
  cmdRetrieve->setObjectName("cmdRetrieve");
  cmdRetrieve->setDefault(true);
  cmdQuit = new QPushButton("Quit", this);
  cmdQuit->setObjectName("cmdQuit");
  buttons->addWidget(cmdRetrieve);
  buttons->addWidget(cmdQuit);
  top->addLayout(buttons);
  setMinimumWidth(560);
}

void frmEntrez::cboDB_Click() {
  cboDocType->clear();
  for (const std::string &t : Entrez::DocTypesOf(cboDB->currentIndex()))
    cboDocType->addItem(QString::fromStdString(t));
  cboDocType->setCurrentIndex(0);
}

void frmEntrez::cboQualifier_Click() {
  if (txtTerm->toPlainText().trimmed().isEmpty()) return;
  txtTerm->setPlainText(txtTerm->toPlainText() + cboQualifier->currentText());
}

void frmEntrez::SetMode(bool bGeneral) {
  lblTerm->setText(bGeneral ? kPromptGeneral : kPromptUID);
  txtDispMax->setVisible(true);
  lblMaxNum->setVisible(true);
}

Entrez::Query frmEntrez::CurrentQuery() const {
  Entrez::Query q;
  q.sTerm = txtTerm->toPlainText().toStdString();
  // Line breaks typed in the box separate terms like blanks.
  for (char &c : q.sTerm)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  q.sDb = cboDB->currentText().toStdString();
  q.sDocType = cboDocType->currentText().toStdString();
  q.sDispMax = txtDispMax->text().toStdString();
  q.bGeneral = optGeneral->isChecked();
  return q;
}

Net::Options frmEntrez::CurrentOptions() const {
  Net::Options o;
  if (optProxy->isChecked()) o.sProxy = Net::ProxyFromSetting("HTTP=" + txtProxy->text().trimmed().toStdString());
  return o;
}

bool frmEntrez::Request(bool bFormOnly, Entrez::Result &r) {
  if (bBusy_) {
    lblWait->setText("Still working on the previous request. Please be patient...");
    return false;
  }
  bBusy_ = true;
  bLeft_ = false;
  lblWait->setText("Please be patient ......");
  lblWait->setVisible(true);
  Net::Options o = CurrentOptions();
  const Entrez::Query q = CurrentQuery();
  {
    // Form URL of identifiers sends nothing: no window for it.
    std::optional<NetProgress> progress;
    if (!bFormOnly || q.bGeneral) {
      progress.emplace("Retrieving from NCBI Entrez ......", "Entrez");
      progress_ = &*progress;
      o.progress = progress_;
    }
    r = Entrez::DoEntrezQuery(hosts, q, bFormOnly, o, sOutFile_);
    progress_ = nullptr;
  }
  bBusy_ = false;
  if (bLeft_) {
    // The user closed the dialog while waiting: nothing more is said, and
    // whatever came back is not handed over.
    Entrez::Current() = Entrez::Handoff{};
    QDialog::reject();
    return false;
  }
  if (r.kind == Entrez::Result::Cancelled) {
    lblWait->setText("Cancelled.");
    return false;
  }
  Entrez::Tell(r);
  if (r.kind == Entrez::Result::Refused) {
    if (txtTerm->toPlainText().trimmed().isEmpty()) lblTerm->setStyleSheet("color: #ff0000");
    if (r.sMessage.find("maximum") != std::string::npos) txtDispMax->setFocus();
    return false;
  }
  return true;
}

void frmEntrez::reject() {
  if (bBusy_) {
    // Quit, Escape or the close box while a request runs: the request stops
    // at once and the dialog closes when it has.
    bLeft_ = true;
    if (progress_) progress_->Cancel();
    return;
  }
  QDialog::reject();
}

void frmEntrez::cmdFormURL_Click() {
  Entrez::Result r;
  const bool bOk = Request(true, r);
  txtURL->setPlainText(bOk ? QString::fromStdString(r.sFetchURL) : QString());
}

void frmEntrez::cmdRetrieve_Click() {
  Entrez::Result r;
  if (!Request(false, r)) return;
  // A failure has been told: the command adds no word of its own.
  Entrez::NoteToldWhy(r);
  accept();
}
