// "Perceptron for sequence motifs": a small workbench of its own. Read a
// training set in two groups, train, read targets, scan them on one or
// both strands; view each result again, save all of it to a .PAMS file and
// load it back. The state lives for the whole run, so reopening the window
// finds the earlier results; Exit copies the panel into the main window.
#pragma once

#include "motifs/Perceptron.h"

#include "platform/qt/DialogRun.h"

#include <QDialog>

#include <functional>

class Progress;
class QAction;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QStatusBar;
class QLabel;

class frmPerceptron : public QDialog {
  Q_OBJECT
public:
  // Shows the window modally; the text Exit hands back, empty when the
  // window was closed otherwise.
  static bool Show(std::string &sOut);
  // The one state of the run.
  static mPerceptron::PerceptronState &State();

  explicit frmPerceptron(QWidget *parent = nullptr);

  void PerceptronOpenTraining();
  void PerceptronTrain();
  void PerceptronOpenTarget();
  void PerceptronApply();
  void FileSaveResult();
  void FileLoadPrevious();
  void FileSaveDisplay();
  void ViewTrainingSeq();
  void ViewTargetSeq();
  void SetText(const std::string &s);
  std::string Text() const;

  QMenuBar *menuBar = nullptr;
  QPlainTextEdit *RichTextBox1 = nullptr;
  QStatusBar *sbStatusBar = nullptr;
  QProgressBar *ProgressBar1 = nullptr;
  QAction *actExit = nullptr;
  bool bExit = false;

public:
  // During a run: stops it (the window closes once it has stopped).
  void reject() override;

private:
  // Runs one long step with the window's bar and Cancel (the close box or
  // Esc): false when it failed or was stopped.
  bool Stoppable(const std::function<void(Progress &)> &work);
  DialogRun run_;
};
