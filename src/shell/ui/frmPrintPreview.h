// The "Print Preview" window of File | Print Preview: the first page of the
// display panel (its selection, or the whole text without one) as it comes
// out on a US Letter page, at the zooms "200", "100" and "50", moved with
// two scroll bars of range 0..500 pixels. The page picture is made once,
// while the window loads; a second File | Print Preview while it is open
// brings the same window forward.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstdint>

class QComboBox;
class QLabel;
class QScrollBar;
class QTextEdit;

class frmDocPreview : public QWidget {
  Q_OBJECT
public:
  // The menu entry: previews panel, not modally; returns the window.
  static frmDocPreview *ShowPreview(QTextEdit *panel);

  // The box to preview, set by the opener around the window's loading.
  static QTextEdit *rtf;

  // Page 12240 x 15840 twips; zoom k (1 "200", 2 "100", 3 "50") multiplies
  // each side by sqrt(0.6 z), z = 2, 1, 0.5, rounded to whole twips.
  static constexpr int kPageWidthTwips = 12240;
  static constexpr int kPageHeightTwips = 15840;
  static void ZoomSizeTwips(int k, int &iWidth, int &iHeight);

  explicit frmDocPreview(QWidget *parent = nullptr);

  QComboBox *cboScale = nullptr;
  QWidget *PicZ = nullptr;
  QLabel *picX = nullptr;
  QLabel *Pic[3] = {nullptr, nullptr, nullptr}; // Pic1, Pic2, Pic3
  QScrollBar *HScroll1 = nullptr;
  QScrollBar *VScroll1 = nullptr;

  std::int16_t ZoomChoice() const { return iZoom_; }
  QLabel *ShownPicture() const { return Pic[iZoom_ - 1]; }
  const QImage &PageImage() const { return page_; }
  void CloseWindow() { close(); }

private:
  void Form_Load();
  bool RenderZoom(int k);
  void ShowZoom();
  void MovePicture();

  std::int16_t iZoom_ = 2;
  QImage page_;
};
