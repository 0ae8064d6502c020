// "Chart Tool": a resizable window around one chart, with scroll bars for a
// chart zoomed past the window, and menus for the chart type, line width,
// axes, legend, zooming, copying and printing. The chart's state and the
// window's layout are graphics/ChartTool.h; this class draws them.
#pragma once

#include "graphics/ChartTool.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <string>

class QAction;
class QChartView;
class QMenu;
class QScrollBar;

class frmChart : public QMainWindow {
  Q_OBJECT
public:
  explicit frmChart(QWidget *parent = nullptr);

  QChartView *MSChart1 = nullptr;
  QScrollBar *VScroll1 = nullptr;
  QScrollBar *HScroll1 = nullptr;

  QAction *Item(const std::string &sName) const;
  const ChartTool::Settings &Settings() const { return settings_; }
  const ChartTool::Layout &CurrentLayout() const { return layout_; }

  // ---- commands ----
  void SetChartType(int iCode);
  void ChtToggleLogY_Click();
  void SetLegend(bool bShow);
  void SetLineWidth(int iWidth);
  void EditLimit(bool bX, bool bMax);
  void EditTicks(bool bX);
  void EditLabel(bool bX);
  void ChartCopy_Click();
  void ChartPrint_Click();
  void ChtZoomH_Click();
  void ChtZoomInV_Click();
  void ChtNormalView_Click();

protected:
  void resizeEvent(QResizeEvent *e) override;

private:
  QAction *AddItem(QMenu *menu, const char *sName, const QString &sCaption, std::function<void()> fn);
  ChartTool::Window CurrentWindow() const;
  void ApplyLayout();
  void Redraw();

  ChartTool::Settings settings_ = ChartTool::StartContent();
  ChartTool::Layout layout_;
  std::map<std::string, QAction *> items_;
};
