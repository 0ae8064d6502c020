// The graph window's commands: the strip below the graph, the Graph and
// Statistics menus (axes, titles, labels, overlays), the view (expand,
// fit), copying, saving, printing, leaving and help. Each runs under its
// own error trap and ends by having the control draw the graph again.
#include "graphics/ui/frmGraphics.h"

#include "graphics/GraphAxis.h"
#include "graphics/GraphTypes.h"
#include "graphics/ui/GraphControl.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"
#include "util/FileUtil.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include <cmath>
#include <limits>

namespace {

std::function<bool(const std::string &)> &HelpOpener() {
  static std::function<bool(const std::string &)> fn;
  return fn;
}

void Trapped(const std::function<void()> &fn) {
  ErrHandler::Trap trap;
  trap.Step(fn);
}

// A number typed into a limit prompt: the whole answer, blanks around it
// allowed, with a point as the decimal separator (as every number the
// program shows). Both axes read their answers alike. Cancel, Escape and
// an empty answer give no number without a word; any other answer that is
// no number is refused in words.
bool ReadNumber(const std::optional<std::string> &sAnswer, double &v) {
  if (!sAnswer || sAnswer->find_first_not_of(" \t") == std::string::npos)
    return false;
  if (StrUtil::ReadNumber(*sAnswer, v))
    return true;
  Ui::MsgBox("\"" + *sAnswer + "\" is not a number; the graph is left as it was.", Ui::vbExclamation, "Graph Tool");
  return false;
}

} // namespace

void frmGraphics::SetHelpOpener(std::function<bool(const std::string &)> fn) { HelpOpener() = std::move(fn); }

void frmGraphics::cboGraphType_Click() {
  Trapped([this] {
    Graph1->SetGraphType(cboGraphType->currentIndex() + 1);
    // The axes follow the values the new type draws (or keep the ends the
    // user typed): stacked areas of shares reach the top of their axis by
    // themselves (GraphControl), and no type leaves its ends to the next.
    FillGraphStyles(Graph1->GraphType());
    ShowTypeControls();
  });
}

void frmGraphics::ShowTypeControls() {
  const GraphTypes::Controls c = GraphTypes::ControlsOf(Graph1->GraphType(), Graph1->GraphStyle());
  lblGraphStyle->setVisible(c.bStyle);
  cboGraphStyle->setVisible(c.bStyle);
  chkLegend->setVisible(c.bLegend);
  chkThickLine->setVisible(c.bThickLine);
  lblBarWidth->setVisible(c.bBarWidth);
  udBarWidth->setVisible(c.bBarWidth);
  mnuXPosition->menuAction()->setEnabled(c.bXAxisPosition);
  for (QAction *a : StatItems)
    a->setEnabled(c.bStatistics);
  EditAddDataLabel->setEnabled(c.bDataLabels);
  EditShortenDataLabel->setEnabled(c.bDataLabels);
}

void frmGraphics::FillGraphStyles(int iType) {
  cboGraphStyle->clear();
  for (const auto &s : GraphTypes::StyleNames(iType))
    cboGraphStyle->addItem(QString::fromStdString(s));
  if (cboGraphStyle->count() > 0) {
    cboGraphStyle->setCurrentIndex(0);
    cboGraphStyle_Click();
  } else {
    Graph1->SetGraphStyle(0); // a type without styles draws its one form, not the style of the type before
  }
  Graph1->SetDrawAction(2);
}

void frmGraphics::cboGraphStyle_Click() {
  Trapped([this] {
    Graph1->SetGraphStyle(std::max(cboGraphStyle->currentIndex(), 0));
    Graph1->SetDrawAction(2);
    ShowTypeControls();
  });
}

void frmGraphics::chkLegend_Click() {
  Trapped([this] {
    Graph1->ClearLegend();
    if (chkLegend->isChecked())
      for (size_t i = 0; i < state_.sLegend.size(); ++i)
        Graph1->SetLegendText(static_cast<int>(i) + 1, QString::fromStdString(state_.sLegend[i]));
    Graph1->SetDrawAction(2);
  });
}

void frmGraphics::chkThickLine_Click() {
  Trapped([this] {
    Graph1->SetThickLines(chkThickLine->isChecked());
    Graph1->SetDrawAction(2);
  });
}

void frmGraphics::udBarWidth_Change() {
  Trapped([this] {
    Graph1->SetBarGap(100 - udBarWidth->value());
    Graph1->SetDrawAction(2);
  });
}

void frmGraphics::AxisLimit(int iAxis, bool bMin) {
  Trapped([&] {
    const char *sAxis = iAxis == 0 ? "X" : "Y";
    // An axis that has no ends to set (a pie's, the X axis of bars) is
    // said so before anything is asked.
    if (const std::string sNo = GraphTypes::AxisEndsRefusal(Graph1->GraphType(), iAxis, Graph1->ListsPoints());
        !sNo.empty()) {
      Ui::MsgBox(sNo, Ui::vbExclamation, "Graph Tool");
      return;
    }
    const std::string sPrompt =
        std::string("Enter the ") + (bMin ? "minimum" : "maximum") + " value for " + sAxis + "-axis: ";
    // Cancel, Escape and an answer that is no number change nothing (one
    // typed is refused in words); a number past what a double holds is
    // told.
    const std::optional<std::string> sAnswer = Ui::InputBox(sPrompt, "Graph Tool", "");
    double v = 0;
    const GraphWindow::TypedEnd read = GraphWindow::ReadAxisEnd(sAnswer, v);
    if (read == GraphWindow::TypedEnd::NoNumber) {
      if (sAnswer && sAnswer->find_first_not_of(" \t") != std::string::npos)
        Ui::MsgBox("\"" + *sAnswer + "\" is not a number; the graph is left as it was.", Ui::vbExclamation,
                   "Graph Tool");
      return;
    }
    if (read == GraphWindow::TypedEnd::Beyond)
      v = std::numeric_limits<double>::infinity();
    // The other end as the axis shows it (the limits held, those the
    // control chose for an axis it scales itself, or those a logarithmic
    // axis could take of them).
    const GraphControl &g = *Graph1;
    double lo = (iAxis == 0 ? g.XAxis() : g.YAxis()).Min, hi = (iAxis == 0 ? g.XAxis() : g.YAxis()).Max;
    bool bLog = false;
    Graph1->AxisEnds(iAxis, lo, hi, bLog);
    (bMin ? lo : hi) = v;
    if (const std::string sNo = GraphWindow::TypedEndsRefusal(sAxis, bMin, lo, hi, bLog); !sNo.empty()) {
      Ui::MsgBox(sNo, Ui::vbExclamation, "Graph Tool");
      return;
    }
    // Typed ends are labelled as the ends the window chooses itself (the
    // graph control): ticks on a round step, as many digits as tell them
    // apart, the exponent form for huge or tiny numbers.
    GraphControl::Axis &a = iAxis == 0 ? Graph1->XAxis() : Graph1->YAxis();
    a.LimitMode = 2;
    a.Min = lo;
    a.Max = hi;
    a.Ticks = iAxis == 0 ? state_.NumTickX : state_.NumTickZ;
    a.bFormatGiven = false;
    Graph1->SetDrawAction(2);
  });
}

void frmGraphics::AxisDecimals(int iAxis) {
  Trapped([&] {
    const std::string sPrompt = std::string("Please enter the number of digits after the decimal for ") +
                                (iAxis == 0 ? "X" : "Y") + "-axis label: ";
    // Cancel and Escape change nothing, as in the other prompts of the
    // menu; an answer that is no number or a negative one is refused.
    double v = 0;
    if (!ReadNumber(Ui::InputBox(sPrompt, "Waiting...", "3"), v))
      return;
    v = std::nearbyint(v);
    if (v < 0) {
      Ui::MsgBox("The number of digits after the decimal is 0 or more; the axis is left as it was.",
                 Ui::vbExclamation, "Graph Tool");
      return;
    }
    // More decimals than a double holds only pad the labels with zeros.
    const int n = static_cast<int>(std::min(v, 15.0));
    GraphControl::Axis &a = iAxis == 0 ? Graph1->XAxis() : Graph1->YAxis();
    a.Format = QString::fromStdString(GraphAxis::DecimalsFormat(n));
    a.bFormatGiven = true;
    Graph1->SetDrawAction(2);
  });
}

void frmGraphics::AxisTitle(int iAxis) {
  Trapped([&] {
    const std::string sPrompt = iAxis == 0 ? "Enter the label for the X axis:" : "Enter the label for the Y axis:";
    // The title on show is offered for editing; Cancel and Escape keep it
    // (the analysis's own title too), as OK without a change does.
    const GraphControl &g = *Graph1;
    const QString sNow = (iAxis == 0 ? g.XAxis() : g.YAxis()).Title;
    const std::optional<std::string> sAnswer = Ui::InputBox(sPrompt, "ORVAK", sNow.toStdString());
    if (!sAnswer)
      return;
    (iAxis == 0 ? state_.sXLabel : state_.sZLabel) = *sAnswer;
    (iAxis == 0 ? Graph1->XAxis() : Graph1->YAxis()).Title = QString::fromStdString(*sAnswer);
    Graph1->SetDrawAction(2);
  });
}

void frmGraphics::EditXPos_Click(int iTop1Bottom2) {
  Graph1->SetXAxisPosition(iTop1Bottom2);
  Graph1->SetDrawAction(2);
}

void frmGraphics::EditAddDataLabel_Click() {
  // The menu item's check mark has already been toggled by the click.
  const bool b = EditAddDataLabel->isChecked();
  EditShortenDataLabel->setVisible(b);
  Graph1->SetDataLabelsShown(b);
  Graph1->SetDrawAction(2);
}

void frmGraphics::EditShortenDataLabel_Click() {
  Trapped([this] {
    // The labels cut cannot come back: an answer that gives no count
    // (Cancel, no number, a negative one) leaves them as they are, and one
    // typed is refused in words.
    const auto sAns = Ui::InputBox("How many characters to keep in the label?", "Data label option", "2");
    const std::optional<int> n = GraphWindow::TruncateCount(sAns);
    if (!n) {
      if (sAns && sAns->find_first_not_of(" \t") != std::string::npos)
        Ui::MsgBox("\"" + *sAns + "\" is no number of characters (0 or more); the labels are left as they were.",
                   Ui::vbExclamation, "Graph Tool");
      return;
    }
    Graph1->SetDataLabelsShown(true);
    for (int i = 1; i <= Graph1->PointCount(); ++i)
      Graph1->SetDataLabel(i, QString::fromStdString(
                                  GraphWindow::TruncateLabel(Graph1->DataLabel(i).toStdString(), *n)));
    Graph1->SetDrawAction(2);
  });
}

void frmGraphics::Stat_Click(int iCode) {
  Graph1->SetOverlay(iCode);
  Graph1->SetDrawAction(2);
}

void frmGraphics::ExpandHorizontal(bool bUp) {
  Trapped([&] {
    state_.ExpandX = GraphWindow::NextExpandFactor(state_.ExpandX, bUp);
    const int w = GraphWindow::ExpandedExtent(Graph1->width(), state_.ExpandX, frGraph->viewport()->width());
    Graph1->resize(w, Graph1->height());
    Graph1->SetDrawAction(2);
  });
}

void frmGraphics::ExpandVertical(bool bUp) {
  Trapped([&] {
    state_.ExpandZ = GraphWindow::NextExpandFactor(state_.ExpandZ, bUp);
    const int h = GraphWindow::ExpandedExtent(Graph1->height(), state_.ExpandZ, frGraph->viewport()->height());
    Graph1->resize(Graph1->width(), h);
    Graph1->SetDrawAction(2);
  });
}

void frmGraphics::EditFitViewPort_Click() {
  Graph1->resize(frGraph->viewport()->size());
  frGraph->horizontalScrollBar()->setValue(0);
  frGraph->verticalScrollBar()->setValue(0);
  Graph1->SetDrawAction(2);
}

void frmGraphics::WithPicture(int iMode, int iAction) {
  const int kept = Graph1->DrawAction();
  if (kept != iMode)
    Graph1->SetDrawAction(iMode);
  // The screen is drawn as before also when the action fails.
  struct Restore {
    GraphControl *g;
    int kept, mode;
    ~Restore() {
      if (kept != mode)
        g->SetDrawAction(kept);
    }
  } restore{Graph1, kept, iMode};
  Graph1->SetDrawAction(iAction);
}

// The picture is drawn as vector graphics for the copy; a screen drawn as
// a bitmap is drawn so again afterwards.
void frmGraphics::EditCopyWMF_Click() {
  Trapped([this] { WithPicture(2, 4); });
}

void frmGraphics::EditCopyBMP_Click() {
  Trapped([this] { WithPicture(3, 4); });
}

void frmGraphics::EditCopyExcel_Click() {
  Trapped([this] {
    const std::string sText =
        GraphWindow::FormatGraphData(state_.ZData, Graph1->PointCount(), Graph1->SetCount(), state_.XData, 7,
                                     state_.sXName, state_.sLegend, 20, state_.XText);
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(QString::fromStdString(sText));
  });
}

void frmGraphics::Graph1_PointClicked(int iSet, int iPoint) {
  Trapped([&] {
    const std::string sText = GraphWindow::PointClickText(state_, iSet, iPoint);
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(QString::fromStdString(sText));
    Ui::MsgBox(sText, Ui::vbOKOnly, "ORVAK");
  });
}

void frmGraphics::SavePicture(const std::string &sTitle, const std::string &sExtList, const QString &sDefaultExt,
                              int iMode) {
  QString sPath = QString::fromStdString(
      FileUtil::GetFileNameDlg(sTitle, sExtList, 2, QDir::currentPath().toStdString(), ""));
  if (sPath.isEmpty())
    return;
  // The command chose the format: a name that does not end in one of its
  // extensions gets the first ("fig.3" -> "fig.3.svg"), since the picture
  // is written in the format its name ends in.
  std::vector<std::string> exts{sDefaultExt.toStdString()};
  for (const QString &e : QString::fromStdString(sExtList).split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (e.trimmed().compare(sDefaultExt, Qt::CaseInsensitive) != 0)
      exts.push_back(e.trimmed().toStdString());
  sPath = QString::fromStdString(FileUtil::WithFormatExtension(sPath.toStdString(), exts));
  Graph1->SetImageFile(sPath);
  // A save that fails (a full disk, a folder that cannot be written) names
  // the file and why, keeps the old file, and offers Retry or Cancel.
  ErrHandler::SaveStep(sPath.toStdString(), [&] { WithPicture(iMode, 6); });
}

void frmGraphics::FileSaveMetafile_Click() {
  Trapped([this] { SavePicture("Save metafile ......", "svg", "svg", 2); });
}

void frmGraphics::FileSavePdf_Click() {
  Trapped([this] { SavePicture("Save PDF file ......", "pdf", "pdf", 2); });
}

void frmGraphics::FileSaveBitMap_Click() {
  Trapped([this] { SavePicture("Save bitmap file ......", "png,bmp", "png", 3); });
}

void frmGraphics::FilePrint_Click() {
  Trapped([this] {
    Graph1->SetDrawAction(5);
    Graph1->SetDrawAction(2);
  });
}

void frmGraphics::FileExit_Click() {
  ResetView();
  accept();
}

void frmGraphics::ResetView() {
  state_.ExpandX = state_.ExpandZ = 1;
}

void frmGraphics::OpenHelpPage(const std::string &sPage) {
  if (!HelpOpener() || !HelpOpener()(sPage))
    Ui::MsgBox("The help page " + sPage + " could not be opened: it is missing from the program's help folder. " +
                   "Please reinstall ORVAK.",
               Ui::vbExclamation);
}

void frmGraphics::HelpCopyPaste_Click() { OpenHelpPage("graph.html"); }
