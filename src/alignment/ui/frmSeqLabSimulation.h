// "Simulation of genomic sequencing": the parameters of a simulated
// sequencing experiment, with the base frequencies typed into a two-column
// list (letters beside values) whose value cells are edited in place.
#pragma once

#include "alignment/SeqLabSim.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmSeqLabSimulation : public QDialog {
  Q_OBJECT
public:
  // lSeqLen in: the length to propose, 0 for none (then 10000 is proposed
  // and the frequencies are asked); out: the length confirmed.
  // dblFreqArray is written only when the frequencies were asked. False on
  // Cancel or the close box, with nothing touched.
  static bool GenLabSimulationParam(std::int32_t &lSeqLen, std::int32_t &lNumGenome, std::int32_t &lNumClone,
                                    std::int32_t &lMeanFragmentLen, std::array<double, 4> &dblFreqArray);

  explicit frmSeqLabSimulation(std::int32_t lSeqLen, QWidget *parent = nullptr);
  const SeqLabSim::SimValues &Result() const { return result_; }
  bool FreqAsked() const { return bFreqAsked_; }

  QLineEdit *txtSeqLen = nullptr, *txtNumGenome = nullptr, *txtNumClone = nullptr, *txtMeanFragLen = nullptr;
  QGroupBox *frFreq = nullptr;
  QListWidget *lstCh = nullptr, *lstFreq = nullptr;
  QLineEdit *txtEdit = nullptr;
  QPushButton *cmdDone = nullptr, *cmdCancel = nullptr;

  void BeginCellEdit(int iRow);
  // Keeps the open edit when it is a number from 0 to 1; otherwise, with
  // bTell, says why in words and keeps the editor on its row. False when
  // not kept.
  bool CommitCellEdit(bool bTell);

protected:
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  void cmdDone_Click();
  void MoveEditor(int iStep);
  bool bFreqAsked_ = false;
  int iEditedRow_ = -1;
  bool bTelling_ = false; // a refusal is on show: its focus change is no commit
  SeqLabSim::SimValues result_;
};
