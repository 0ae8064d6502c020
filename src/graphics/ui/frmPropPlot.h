// The property-plot dialog: which sequences of the buffer to plot, which
// property, and the window of the moving average. One public operation per
// kind of property list; each shows the dialog modally and returns true on
// OK (outputs set) or false on Cancel or the close box (outputs untouched).
#pragma once

#include "graphics/PropPlot.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class frmPropPlot : public QDialog {
  Q_OBJECT
public:
  static bool GetAAPropPlotParam(std::vector<int32_t> &lSeqIndex, int32_t &What2Plot, int32_t &lWinSize,
                                 int32_t &lNumSelected, std::string &sPropertyName);
  static bool GetDiNucPropPlotParam(std::vector<int32_t> &lSeqIndex, uint8_t &Stacking0TwistAngle1NperTurn2,
                                    int32_t &lWinSize, int32_t &lNumSelected, std::string &sPropertyName);
  static bool GetTetraNucPropPlotParam(std::vector<int32_t> &lSeqIndex, uint8_t &Flex0MinE1, int32_t &lWinSize,
                                       int32_t &lNumSelected, std::string &sPropertyName);
  // The same as the callback the property-plot commands take.
  static bool GetParam(PropPlot::Kind kind, PropPlot::Param &p);

  // Lists the buffer's names (tSeq) and the properties of the kind.
  explicit frmPropPlot(PropPlot::Kind kind, QWidget *parent = nullptr);

  // What OK read from the controls (valid once the dialog is accepted).
  const PropPlot::Param &Result() const { return result_; }

  QListWidget *lstOTU = nullptr;
  QComboBox *cboProperty = nullptr;
  QLabel *lblArima = nullptr;
  QComboBox *cboArima = nullptr;
  QPushButton *cmdCancel = nullptr;
  QPushButton *cmdOK = nullptr;

private:
  void lstOTU_Click(QListWidgetItem *item);
  void cmdOK_Click();

  PropPlot::Param result_;
  PropPlot::Kind kind_;
  bool bAligned_ = false;
};
