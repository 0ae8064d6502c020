// "Evaluate MSA by sum-of-pairs score": the aligned buffer or the
// alignments of a set of files, scored under the scheme chosen in the
// pairwise scoring dialog.
#pragma once

#include "alignment/PairwiseAlnParam.h"
#include "alignment/ui/MSAJobDialog.h"

#include <cstdint>
#include <functional>
#include <string>

class QCheckBox;

class frmEvalMSA : public MSAJobDialog {
  Q_OBJECT
public:
  // Shows the window modally; bDone is true, with the report, when an
  // evaluation finished; otherwise sReport is untouched.
  static void EvalMSA(bool bBufferAvailable, std::string &sReport, bool &bDone);
  // The same for the menu command: true with the report.
  static bool Run(bool bBufferAvailable, std::string &sReport);

  explicit frmEvalMSA(bool bBufferAvailable, QWidget *parent = nullptr);
  const std::string &Report() const { return report_; }
  bool Done() const { return bDone_; }

  // The scoring dialog for nucleotides (0) or amino acids (1); false when
  // it was closed without a choice. The pairwise scoring dialog unless a
  // test puts another one here.
  std::function<bool(std::int32_t Nuc0AA1, PairwiseAlnParam::AlnParam &p)> GetScoring;

  QCheckBox *chkIgnoreTrailingGap = nullptr, *chkOutPairwiseScore = nullptr;

private:
  void cmdOK_Click();
  std::string report_;
  bool bDone_ = false;
};
