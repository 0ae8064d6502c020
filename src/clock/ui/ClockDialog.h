// The shape the three least-squares windows share (clock test, dating,
// tip dating): the distance frames, the tree options, the resampling frame,
// two progress bars and Run / Cancel. Closing the window by its frame is a
// Cancel. Each window adds its own options and its Run.
#pragma once

#include "clock/ClockCommon.h"

#include <QDialog>

#include <atomic>
#include <functional>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace ClockDialogFiles {
// The tree file the user picks ("Open tree file") and its trimmed text;
// both empty when cancelled.
struct TreeFile {
  std::string sPath, sText;
};
TreeFile AskTreeFile();
// Opens the tree editor in clock-test mode on sTree; on Export/Exit the
// pair (unrooted tree ";" line break rooted tree) with placeholder names
// goes to sPair and the result is true.
bool EditTreePair(std::string sTree, const std::vector<std::string> &sNames, std::string &sPair);
} // namespace ClockDialogFiles

class ClockDialog : public QDialog {
  Q_OBJECT
public:
  ClockDialog(const QString &sCaption, QWidget *parent);

  // Fills the list of the data kind, selects its preset entry and hides
  // what a matrix does not use.
  void LoadKind(std::int16_t iKind, int iNucPreset);

  // The distance choice as the controls hold it (sequence data), with the
  // alpha ResampleMethod read.
  ClockCommon::DistChoiceData DistChoice() const;
  // Reads the number boxes of the run first: the alpha box when shown, and
  // the number of data sets of a resampling run (2 to
  // DistTree::kMaxNumResample). Resampling: 0 none, 1 bootstrap, 2
  // jackknife; -1 after the refusal in words, the box refused focused.
  std::int16_t ResampleMethod(std::int32_t &lNumSet);
  // The power box read strictly; false after a message when it holds no
  // number.
  bool Power(double &dPower);

  QGroupBox *frNucAADis = nullptr;
  QLabel *lblNucAADis = nullptr;
  QComboBox *cboNucAADis = nullptr;
  QLabel *lblAlpha = nullptr;
  QLineEdit *txtAlpha = nullptr;
  QGroupBox *frCodDis = nullptr;
  QComboBox *cboCodDis = nullptr;
  QGroupBox *frOpt = nullptr;
  QRadioButton *optNewTree = nullptr;
  QRadioButton *optUserTree = nullptr;
  QLabel *lblPower = nullptr;
  QLineEdit *txtPower = nullptr;
  QCheckBox *chkResample = nullptr;
  QGroupBox *frResample = nullptr;
  QRadioButton *optBootstrap = nullptr;
  QRadioButton *optJackknife = nullptr;
  QLineEdit *txtNumSet = nullptr;
  QProgressBar *ProgressBar1 = nullptr;
  QProgressBar *ProgressBar2 = nullptr;
  QPushButton *cmdDone = nullptr;
  QPushButton *cmdCancel = nullptr;

  std::int16_t iKind = ClockCommon::kNuc;
  std::int16_t iStatus = ClockCommon::kCancelled;

  // The data of one use: names and count; sequences (kinds 0-2) or the
  // packed matrices (kind 4).
  ClockCommon::ClockDataSet data;
  std::vector<std::vector<double>> dMatArray;
  std::string sOut, sError;

  // False after a message when two names are equal.
  static bool NamesDistinct(const std::vector<std::string> &sSeqName);
  // Keeps the caller's data (the random generator is seeded from the clock
  // for the resampling of sequences) and loads the lists of the kind.
  void TakeData(std::int16_t Nuc0AA1Cod2Dist4, const std::vector<std::string> &sSeqName, std::int32_t lNumSeq,
                const std::vector<std::vector<double>> *MatArray, const std::vector<std::string> *sSeq,
                std::int32_t lSeqLen, int iNucPreset);
  // Shows the dialog modally and hands back its status; unless cancelled,
  // its report and error text too. True when the run ended well.
  bool ShowAndFinish(std::int16_t &Done0Cancel1Error2, std::string &sOutCaller, std::string &sErrorCaller);

  // Cancel, Esc and the close box: during a run they stop it (the run ends
  // within a second or two, and the window closes as cancelled); otherwise
  // they close the window.
  void reject() override;

protected:
  // The box holding the window's own options (below the tree options).
  QVBoxLayout *extra = nullptr;
  // Set by Cancel during a run; the progress sinks of the run report it
  // (QtProgress with this flag), and the engines stop with error 32755.
  std::atomic<bool> bStop_{false};
  // Runs fn under the error trap with status 2 (Run disabled meanwhile);
  // status 0 and close when it returns true; a cancelled run closes the
  // window with status 1, so the caller's report stays as it was. An
  // engine's refusal in words (error 5 with its own description) is shown
  // as a message, and the window stays with status 1.
  void RunEngine(const std::function<bool()> &fn);
  void SetTreeOptionsEnabled(bool b);
  // A handler under the error trap.
  static void Guarded(const std::function<void()> &fn);
  void UpdateAlpha();

private:
  bool bRunning_ = false;
  double dAlpha_ = 0; // the alpha ResampleMethod read
};
