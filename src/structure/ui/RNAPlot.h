// The window "RNA secondary structure": the buffer's sequences one at a
// time, folded and drawn (bases, backbone and pairs), with folding options,
// visibility switches, spacing, font size and line thickness, saving and
// reopening the plot record, copies to the clipboard and a suggested
// citation. One instance; modeless.
#pragma once

#include "structure/SecondaryStruct.h"

#include <QImage>
#include <QMainWindow>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QWidget;

class RNAPlot : public QMainWindow {
  Q_OBJECT
public:
  // Opens (or raises) the window with these sequences, lists them and
  // plots the first.
  static RNAPlot *PlotRNA(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                          int32_t lNumSeq);
  static RNAPlot *Instance();

  explicit RNAPlot(QWidget *parent = nullptr);
  ~RNAPlot() override;

  // Folds the chosen entry with the window's options and draws it.
  void FoldAndPlot(int32_t noGU, int32_t noGUClosing, int32_t noLP, double FoldT, const std::string &sSeq);
  // Draws the record with the current scales and settings; false when the
  // visibility choices stopped the drawing.
  bool DrawPlot(const std::string &sSeq);
  // The drawing as an SVG picture (the clipboard copy).
  QByteArray PlotSvg(const std::string &sSeq) const;
  // One click of a spacing arrow: the scale of that direction by 1.1 or
  // 0.9, held where the drawing fills the largest picture.
  void SpacingClick(bool bHorizontal, bool bUp);
  // The largest side of the picture: kMaxPictureSide pixels, or the visible
  // area when that is larger.
  static constexpr int kMaxPictureSide = 2048;
  int MaxPictureSide() const;
  void SaveData();
  void CopyBitmap();
  void CopySvg();
  void OpenData();
  void Cite();

  // Controls, for the window tests.
  QListWidget *lstSeq = nullptr;
  QLineEdit *txtT = nullptr;
  QCheckBox *chkGUPair = nullptr, *chkGUClosing = nullptr, *chkLonelyPair = nullptr;
  QCheckBox *chkNucVisible = nullptr, *chkBackBone = nullptr, *chkPair = nullptr;
  QSpinBox *UpDownFontSize = nullptr, *UpDownLineThick = nullptr;
  QPushButton *cmdRePlot = nullptr, *cmdRefold = nullptr;
  QLabel *lblInfo = nullptr;
  QWidget *Picture1 = nullptr;
  QScrollArea *frPic = nullptr;

  SecondaryStruct::RNAPlotData tPlot;
  double sngXScale = 1, sngYScale = 1, sngFontSize = 9.75, sngLineWidth = 3;
  QImage image; // what was drawn last

private:
  void FillSeqList();
  void RefoldChosen();
  std::string ChosenSeq() const;
  void Paint(class QPainter &p, const std::string &sSeq, bool bScreen) const;
  QSize PictureSize() const;

  std::vector<std::string> sPlotSeq_, sPlotSeqName_;
  // The temperature of the fold shown (degrees Celsius); NaN for a record
  // read from a file.
  double dFoldT_ = 37;
};
