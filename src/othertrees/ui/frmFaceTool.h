// "Genealogical relationship from facial configuration": the layout of the
// landmark files (labels, delimiter, 2-D or 3-D) and what to output; the
// example layout below the options follows every change.
#pragma once

#include "othertrees/FaceTool.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmFaceTool : public QDialog {
  Q_OBJECT
public:
  // True with the six options after Run (and Yes to the layout question);
  // false on Cancel or the close box.
  static bool GetFaceToolParam(bool &bOutMatrix, bool &bOutTree, bool &bIs2D, bool &bHasRowID, bool &bHasColID,
                               bool &bCommaDelimited);

  explicit frmFaceTool(QWidget *parent = nullptr);

  QGroupBox *frOptions = nullptr;
  QCheckBox *chkOutTree = nullptr, *chkOutMat = nullptr, *chkHasColID = nullptr, *chkHasRowID = nullptr,
            *chkCommaDelimited = nullptr;
  QRadioButton *opt2D = nullptr, *opt3D = nullptr;
  QPushButton *cmdRun = nullptr, *cmdCancel = nullptr;
  QLabel *lblInfo = nullptr;

  bool Done() const { return bDone_; }
  FaceTool::FaceOptions opt;

  void ShowDataLayout();
  void cmdRun_Click();

private:
  FaceTool::FaceOptions Read() const;
  bool bDone_ = false;
};
