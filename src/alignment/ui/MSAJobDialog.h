// What the refine and evaluation dialogs share: the choice between the
// aligned buffer and a set of alignment files, the file frame with the
// input format, the file picker and the data kind, the progress bar and
// the OK and Cancel buttons. Each dialog adds its own controls and its OK.
#pragma once

#include "platform/qt/DialogRun.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

class MSAJobDialog : public QDialog {
  Q_OBJECT
public:
  struct Texts {
    const char *sCaption;
    const char *sBufferJob;        // "... MSA in ORVAK"
    const char *sFileJob;          // "... MSA in ... files"
    const char *sNeedFileOrBuffer; // no file chosen, buffer available
    const char *sNeedFile;         // no file chosen, no buffer
  };
  MSAJobDialog(const Texts &texts, bool bBufferAvailable, QWidget *parent = nullptr);

  // The full paths of the chosen files.
  const std::vector<std::string> &ChosenFiles() const { return paths_; }
  // The input-format code of the selected format.
  std::int16_t InFormatCode() const;

  QGroupBox *frJob = nullptr, *frMult = nullptr;
  QRadioButton *optSeqInORVAK = nullptr, *optMultFile = nullptr;
  QLabel *lblSeqFormat = nullptr, *lblSeqFile = nullptr;
  QComboBox *cboSeqFmt = nullptr;
  QPushButton *cmdBrowse = nullptr;
  QPlainTextEdit *txtFileList = nullptr;
  QRadioButton *optNuc = nullptr, *optAA = nullptr;
  QProgressBar *ProgressBar1 = nullptr;
  QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

  // During a job run in the window: Cancel, the close box or Esc stop it,
  // and the window then closes with nothing of the job kept.
  void reject() override;

protected:
  // The busy pointer while a job runs.
  struct BusyPointer {
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
  };
  // Room for a dialog's own controls: below the job frame, and inside the
  // file frame above the data kind.
  QVBoxLayout *jobExtras() const { return jobExtras_; }
  QVBoxLayout *fileExtras() const { return fileExtras_; }
  // The message asking for files; false when none is chosen.
  bool HaveFiles();
  // Shows or hides the file frame and fits the window to what is shown.
  void ShowFileFrame(bool bShow);
  bool bBufferAvailable_ = false;
  // Runs a job (its own steps trapped): true when it ended without an
  // error and without being stopped; when stopped, the window is closed.
  bool RunJob(const std::function<void(Progress &)> &job);
  DialogRun run_;

private:
  void cmdBrowse_Click();
  Texts texts_;
  std::vector<std::string> paths_;
  QVBoxLayout *jobExtras_ = nullptr, *fileExtras_ = nullptr;
};
