// "Advanced analysis of SAGE data": a two-column file of SAGE tags and
// their counts and a FASTA file of genes; Run matches every tag, behind
// the restriction site, in every gene (src/motifs/SAGE.h), draws the
// histograms of matches per gene and per tag when asked, writes the genes
// with a tag of their own (SSGs) to a FASTA file when asked, puts the
// report into the main window's display panel and closes the window.
#pragma once

#include "platform/qt/DialogRun.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class ShellPort;

class frmSAGE : public QDialog {
  Q_OBJECT
public:
  // The report goes to shell's display panel (when given) and to sReport.
  explicit frmSAGE(ShellPort *shell = nullptr, QWidget *parent = nullptr);

  void cmdBrowseTag_Click();
  void cmdBrowseFas_Click();
  void cmdRun_Click();

  QLineEdit *txtTagFile = nullptr, *txtFasFile = nullptr, *txtSite = nullptr, *txtSSGFile = nullptr;
  QPushButton *cmdBrowseTag = nullptr, *cmdBrowseFas = nullptr, *cmdRun = nullptr;
  QCheckBox *chkHistGene = nullptr, *chkHistTag = nullptr, *chkSSG = nullptr, *chkAllGenes = nullptr;
  QProgressBar *ProgressBar1 = nullptr;

  bool bDone = false;   // a Run finished with its report
  std::string sReport;

private:
  // The run after the checks; false (with a message shown) when a file
  // cannot be used.
  bool Analyse(const std::string &sTagFile, const std::string &sFasFile, const std::string &sSite);
  ShellPort *shell_ = nullptr;

public:
  // During a run: stops it (the window closes once it has stopped).
  void reject() override;

private:
  DialogRun run_;
};
