#include "shell/ui/frmFileAssociation.h"

#include "shell/FileAssoc.h"
#include "util/ErrHandler.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmFileAssociation::frmFileAssociation(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFileAssociation"));
  setWindowTitle(QStringLiteral("Create File Association with ORVAK"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto *frOpt = new QGroupBox(this);
  frOpt->setObjectName(QStringLiteral("frOpt"));
  optRegisterAll = new QRadioButton(QStringLiteral("Register all file types recognized by ORVAK"), frOpt);
  optRegisterAll->setObjectName(QStringLiteral("optRegisterAll"));
  optInputFileExtension = new QRadioButton(QStringLiteral("Input a file extension"), frOpt);
  optInputFileExtension->setObjectName(QStringLiteral("optInputFileExtension"));
  txtFileExtension = new QLineEdit(frOpt);
  txtFileExtension->setObjectName(QStringLiteral("txtFileExtension"));
  lblInstruction = new QLabel(frOpt);
  lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
  cmdOK = new QPushButton(QStringLiteral("Run"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));

  auto *typed = new QHBoxLayout;
  typed->addWidget(optInputFileExtension);
  typed->addWidget(txtFileExtension);
  auto *inner = new QVBoxLayout(frOpt);
  inner->addWidget(optRegisterAll);
  inner->addLayout(typed);
  inner->addWidget(lblInstruction);
  auto *outer = new QVBoxLayout(this);
  outer->addWidget(frOpt);
  outer->addWidget(cmdOK, 0, Qt::AlignHCenter);

  ErrHandler::Trap trap;
  trap.Step([this] {
    QString text = QString::fromStdString(mFileAssociation::InstructionText());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lblInstruction->setText(text);
  });
  optRegisterAll->setChecked(true);
  txtFileExtension->setVisible(false);
  connect(optInputFileExtension, &QRadioButton::toggled, this,
          [this](bool bOn) { txtFileExtension->setVisible(bOn); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmFileAssociation::cmdOK_Click() {
  // One run per opening: the button stays disabled until the dialog closes.
  cmdOK->setEnabled(false);
  ErrHandler::Trap trap;
  if (trap.Step([this] {
        mFileAssociation::RunAssociation(optInputFileExtension->isChecked(),
                                         txtFileExtension->text().toStdString());
      }))
    accept();
}
