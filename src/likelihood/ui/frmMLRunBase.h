// What the PhyML and PHYLIP likelihood windows share: the ratio and
// rate-over-sites boxes, the user-tree choice, the live console with OK and
// Cancel, and a run that Cancel stops.
#pragma once

#include <QDialog>

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// Appends a piece of a program's console output to the box, keeps the end
// in view and lets the window repaint.
void AppendToConsole(QPlainTextEdit *screen, std::string_view s);

class frmMLRunBase : public QDialog {
  Q_OBJECT
public:
  explicit frmMLRunBase(QWidget *parent = nullptr);

  bool Done() const { return bDone_; }
  const std::string &OutText() const { return sOutText_; }

  QRadioButton *optBestTree = nullptr, *optUserTree = nullptr;
  QRadioButton *optEstimateT = nullptr, *optUserT = nullptr, *optConstantRate = nullptr, *optGamma = nullptr;
  QRadioButton *optEstimateAlpha = nullptr, *optUserAlpha = nullptr;
  QLineEdit *txtT = nullptr, *txtAlpha = nullptr, *txtNumCat = nullptr;
  QGroupBox *frSVratio = nullptr, *frAlpha = nullptr;
  QPlainTextEdit *txtScreen = nullptr;
  QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;
  QLabel *lblIntreeInfo = nullptr;

protected:
  void reject() override;

  // "Transition/transversion ratio": estimate or specify (starts at 2).
  QGroupBox *MakeRatioBox();
  // "Rate over sites": constant or gamma, with the alpha box.
  QGroupBox *MakeRateBox(const char *sNumCat);
  // The two run-mode buttons and the read-only tree-file box.
  void MakeTreeChoice();
  // The console; then OK and Cancel (which closes or stops a run) below it.
  void AddScreen(QBoxLayout *column);
  void AddOkCancel(QBoxLayout *column);
  void AppendScreen(std::string_view s);
  // Asks for a user tree file and whether its names are the sequences'
  // names. The path, or empty when the choice went back to the search.
  std::string ChooseUserTreeFile(const std::string &sInitDir);
  // Takes the trees read from a user tree file and says how many.
  void SetUserTrees(std::vector<std::string> trees);
  // The run's bookkeeping: the OK button off and a wait cursor, then back.
  void BeginRun();
  void EndRun();

  std::vector<std::string> sUserTree_;
  std::string sOutText_;
  bool bDone_ = false, bRunning_ = false;
  std::atomic<bool> bCancel_{false}; // Cancel during a run; the run's progress sink reports it
  QLineEdit *txtIntree_ = nullptr;
};
