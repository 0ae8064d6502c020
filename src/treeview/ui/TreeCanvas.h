// The drawing surface of both tree windows: shows a tree picture inside a
// scroll area at the screen's resolution (Ctrl + wheel zooms), and turns
// mouse actions on the node labels into signals: a click, a right click,
// and, in the editor, dragging one label onto another or onto the waste
// bin drawn at the top-left corner of the visible part.
#pragma once

#include "treeview/TreeLayout.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class TreeCanvas : public QWidget {
  Q_OBJECT
public:
  explicit TreeCanvas(QWidget *parent = nullptr);

  // The picture to show; its boxes that show node labels are what can be
  // clicked or dragged, where they are drawn.
  void SetPicture(const TreePicture *pic);
  void SetEditor(bool bEditor) { bEditor_ = bEditor; }
  void SetZoom(double dZoom);
  double Zoom() const { return zoom_; }

  // Screen pixels per twip at the current zoom.
  double PxPerTwip() const;
  QPointF ToTwips(const QPoint &px) const;
  QPoint ToPixels(double xTwips, double yTwips) const;
  // The label whose box is under a point (twips), -1 when none.
  std::int32_t LabelAt(const QPointF &twips) const;
  // The waste bin's place in widget pixels (editor only).
  QRect BinRect() const;
  std::int32_t DraggedLabel() const { return dragged_; }

signals:
  void labelClicked(int index);
  void labelRightClicked(int index);
  void dragOver(int dragged, int over);
  void dropOnLabel(int dragged, int target);
  void dropOnBin(int dragged);

protected:
  void paintEvent(QPaintEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void wheelEvent(QWheelEvent *e) override;

private:
  QRect VisibleRect() const;
  const TreePicture *pic_ = nullptr;
  double zoom_ = 1.0;
  bool bEditor_ = false;
  std::int32_t dragged_ = -1;
  std::int32_t over_ = -1;
  QPoint pressPos_;
  bool bDragging_ = false;
};
