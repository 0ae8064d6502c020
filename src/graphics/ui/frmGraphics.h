// The graph window "Graph Tool": one graph of an analysis's arrays on the
// graph control, with the strip of type, style, legend, line and bar
// controls below it, the File, Edit, Graph, Statistics and Help menus, and
// the expand arrows. The engine reaches it only through GraphPort, which
// frmGraphicsPort implements: each drawing operation fills a fresh window
// and shows it modally (a 3-D scatter may stay open modeless).
//
// Implemented over frmGraphics.cpp (building the window, the drawing
// operations, the port) and frmGraphics_Commands.cpp (the menu and strip
// commands).
#pragma once

#include "graphics/GraphWindow.h"
#include "platform/GraphPort.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class GraphControl;
class QAction;
class QCheckBox;
class QComboBox;
class QGraphicsSimpleTextItem;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QValueAxis;
class QXYSeries;

class frmGraphics : public QDialog {
  Q_OBJECT
public:
  explicit frmGraphics(QWidget *parent = nullptr);
  ~frmGraphics() override;

  // The drawing operations: each loads the graph into the window; the
  // caller then shows it (the port shows it modally).
  void DrawGraph(const GraphPort::DrawGraphRequest &req);
  void Graph2To3(const GraphPort::Graph2To3Request &req);
  void DrawBar(const GraphPort::DrawBarRequest &req);
  void Draw3DScatter(const GraphPort::Draw3DScatterRequest &req);
  // Box-plot statistics of the groups; no window is shown.
  static void DrawBoxPlot(const GraphPort::DrawBoxPlotRequest &req);

  // Opens a page of the bundled help ("graph.html"); installed by the main
  // window. Returns false when the page could not be opened.
  static void SetHelpOpener(std::function<bool(const std::string &sPage)> fn);
  // Opens the page (an anchor may follow "#"), or says why it could not.
  static void OpenHelpPage(const std::string &sPage);

  // ---- commands (frmGraphics_Commands.cpp) ----
  void cboGraphType_Click();
  void cboGraphStyle_Click();
  void chkLegend_Click();
  void chkThickLine_Click();
  void udBarWidth_Change();
  void EditMinX_Click() { AxisLimit(0, true); }
  void EditMaxX_Click() { AxisLimit(0, false); }
  void EditMinZ_Click() { AxisLimit(1, true); }
  void EditMaxZ_Click() { AxisLimit(1, false); }
  void EditNumDigitX_Click() { AxisDecimals(0); }
  void EditNumDigitZ_Click() { AxisDecimals(1); }
  void EditXLabel_Click() { AxisTitle(0); }
  void EditZLabel_Click() { AxisTitle(1); }
  void EditXPos_Click(int iTop1Bottom2);
  void EditAddDataLabel_Click();
  void EditShortenDataLabel_Click();
  void Stat_Click(int iCode);
  void ExpandHorizontal(bool bUp);
  void ExpandVertical(bool bUp);
  void EditFitViewPort_Click();
  void EditCopyWMF_Click();
  void EditCopyBMP_Click();
  void EditCopyExcel_Click();
  void Graph1_PointClicked(int iSet, int iPoint);
  void FileSaveMetafile_Click();
  void FileSavePdf_Click();
  void FileSaveBitMap_Click();
  void FilePrint_Click();
  void FileExit_Click();
  void HelpCopyPaste_Click();
  // Clears the drawing and sets both expansion factors back to 1.
  void ResetView();

  // The window's state and controls, for the commands and for tests.
  const GraphWindow::State &State() const { return state_; }
  GraphControl *Graph1 = nullptr;
  QScrollArea *frGraph = nullptr;
  QComboBox *cboGraphType = nullptr;
  QComboBox *cboGraphStyle = nullptr;
  QCheckBox *chkLegend = nullptr;
  QCheckBox *chkThickLine = nullptr;
  QLabel *lblGraphStyle = nullptr;
  QLabel *lblBarWidth = nullptr;
  QSpinBox *udBarWidth = nullptr;
  QMenu *mnuXPosition = nullptr;
  std::vector<QAction *> StatItems; // the Statistics menu
  QAction *EditAddDataLabel = nullptr;
  QAction *EditShortenDataLabel = nullptr;
  QAction *nextDataLabel = nullptr;
  QAction *EditNumTickX = nullptr;
  QAction *EditNumTickZ = nullptr;

  // Shortcuts to what is drawn (the first set's series and the two axes).
  QXYSeries *Series() const;
  QValueAxis *AxisX() const;
  QValueAxis *AxisZ() const;
  const std::vector<QGraphicsSimpleTextItem *> &Labels() const;

protected:
  void closeEvent(QCloseEvent *e) override;
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  void BuildMenus(QMenuBar *bar);
  QWidget *BuildStrip();
  void FillGraphStyles(int iType);
  // Shows the strip's controls, and enables the menu items, that change
  // the graph of the current type and style; hides or greys the others.
  void ShowTypeControls();
  void LoadControl();
  void SetLegendBox(int iLegendCheck);
  void SetGraphTypeList(int iType);
  // The type to draw: a slow 3-D type of many values asks first and falls
  // back to its 2-D form on No.
  int AskSlowType(int iType, long long lNumPoint, long long lNumSeries);
  void AxisLimit(int iAxis, bool bMin);
  void AxisDecimals(int iAxis);
  void AxisTitle(int iAxis);
  void GrowToViewport();
  // Performs a copy (4) or save (6) action on the picture drawn as vector
  // graphics (iMode 2) or as a bitmap (3), then draws the screen as it was
  // (also when the action raises).
  void WithPicture(int iMode, int iAction);
  // Asks for a file name (the extension added when none was typed) and
  // writes the picture there; Cancel ends quietly. A write that fails is
  // told with the file's name and why, and Retry or Cancel.
  void SavePicture(const std::string &sTitle, const std::string &sExtList, const QString &sDefaultExt, int iMode);

  GraphWindow::State state_;
};

// The port the GUI installs at start-up: each request opens a frmGraphics
// and returns when the user closes it.
class frmGraphicsPort : public GraphPort::Port {
public:
  void Graph2To3(const GraphPort::Graph2To3Request &req) override;
  void DrawGraph(const GraphPort::DrawGraphRequest &req) override;
  void DrawBar(const GraphPort::DrawBarRequest &req) override;
  void Draw3DScatter(const GraphPort::Draw3DScatterRequest &req) override;
  void DrawBoxPlot(const GraphPort::DrawBoxPlotRequest &req) override;
  int32_t ScreenWidthTwips() const override;
  int32_t ScreenHeightTwips() const override;
};
