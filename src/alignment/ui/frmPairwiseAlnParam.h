// "Pairwise alignment parameters": gap penalties and the substitution
// matrix of the system's own pairwise aligner and of the sum-of-pairs
// evaluation (a built-in amino-acid or nucleotide matrix, a custom
// amino-acid matrix file, or for codon data the codon matrix built from the
// amino-acid one).
#pragma once

#include "alignment/PairwiseAlnParam.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class frmPairwiseAlnParam : public QDialog {
  Q_OBJECT
public:
  // Nuc0AA1Cod2: 0 nucleotide, 1 amino acid, 2 codon. True after Go with
  // every output set (for codon data SubMat is the 64 x 64 codon matrix
  // while sCode and CodeLen describe the amino-acid matrix); false after
  // Cancel or the close box, with nothing touched.
  static bool GetAlnParam(std::int32_t Nuc0AA1Cod2, std::int32_t &GapOpen, std::int32_t &GapExtend,
                          std::string &sCode, std::int32_t &CodeLen, SubMatrix &SubMat, std::string &sScoreMatName,
                          bool &bHiDiverge);
  // The same for evaluating alignments: codon data get a nucleotide
  // matrix, and the unknown-as-gap choice is offered.
  static bool GetEvalAlnParam(std::int32_t Nuc0AA1Cod2, std::int32_t &GapOpen, std::int32_t &GapExtend,
                              std::string &sCode, std::int32_t &CodeLen, SubMatrix &SubMat,
                              std::string &sScoreMatName, bool &bHiDiverge, bool &bUnknownAsGap);
  // The codon matrix of an amino-acid matrix under a genetic code.
  static bool GetCodonSubMat(SubMatrix &CodonMat, const GenCodeData &gc, const SubMatrix &AASubMat,
                             const std::string &sCode);

  frmPairwiseAlnParam(std::int32_t Nuc0AA1Cod2, bool bEval, QWidget *parent = nullptr);

  // What Go read (valid once the dialog is accepted): the penalties, the
  // alphabet, the matrix name and options, and the stored triangle.
  const PairwiseAlnParam::AlnParam &Result() const { return result_; }
  const std::vector<std::int32_t> &Values() const { return values_; }

  QLineEdit *txtGapOpen = nullptr, *txtGapExtend = nullptr;
  QComboBox *cboSubMat = nullptr;
  QCheckBox *chkHiDiverge = nullptr, *chkUnknownAsGap = nullptr;
  QPushButton *cmdHelpHighlyDiverged = nullptr, *cmdHelpUnknown = nullptr;
  QPushButton *cmdHelp = nullptr, *cmdCancel = nullptr, *cmdDone = nullptr;

private:
  static bool Run(std::int32_t kind, bool bEval, PairwiseAlnParam::AlnParam &p);
  void cboSubMat_Click();
  void chkHiDiverge_Click();
  void cmdDone_Click();
  bool ReadCustom(std::string &sCode, std::vector<std::int32_t> &values);
  std::int32_t Position() const;

  std::int32_t kind_ = 1;
  bool bEval_ = false;
  bool bAAList_ = true;
  std::vector<std::int32_t> defOpen_, defExt_;
  std::vector<std::int32_t> values_;
  PairwiseAlnParam::AlnParam result_;
};
