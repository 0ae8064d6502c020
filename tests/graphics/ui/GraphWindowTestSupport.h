// Helpers shared by the tests of the graph window: showing it, typing axis
// ends, reading its pictures and axes, and the charts the tests draw.
#pragma once

#include "graphics/ui/frmGraphics.h"
#include "graphics/ui/GraphControl.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"

#include <QCategoryAxis>
#include <QChart>
#include <QComboBox>
#include <QTest>
#include <QValueAxis>
#include <QXmlStreamReader>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace GraphWindowTest {

// Shows the window and waits until the chart has laid out its plot area.
inline void ShowAndSettle(frmGraphics &dlg) {
  dlg.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dlg));
  QTRY_VERIFY(dlg.Graph1->chart()->plotArea().width() > 100);
  QTRY_VERIFY(dlg.Graph1->chart()->plotArea().height() > 100);
}

// Types an end of an axis into its Graph menu prompt (X or Y, minimum or
// maximum) and gives back the messages the window showed.
inline std::vector<Ui::ScriptedUi::Message> TypeAxisEnd(frmGraphics &dlg, bool bX, bool bMin, const char *answer) {
  Ui::ScopedScriptedUi ui;
  ui->QueueInput(std::string(answer));
  if (bX)
    bMin ? dlg.EditMinX_Click() : dlg.EditMaxX_Click();
  else
    bMin ? dlg.EditMinZ_Click() : dlg.EditMaxZ_Click();
  return ui->messages;
}

// A point's place in the control's own pixels.
inline QPoint PixelOf(const GraphControl &g, int iSet, int iPoint) {
  return g.mapFromScene(g.chart()->mapToScene(g.PointPosition(iSet, iPoint)));
}

inline bool IsColour(QRgb px, const QColor &c) {
  return std::abs(qRed(px) - c.red()) < 60 && std::abs(qGreen(px) - c.green()) < 60 &&
         std::abs(qBlue(px) - c.blue()) < 60;
}

// The texts of an SVG document.
inline QStringList SvgTexts(const QByteArray &svg) {
  QStringList texts;
  QXmlStreamReader xml(svg);
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
      texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
  return texts;
}

// The labels of an axis of values, from its low end up.
inline QStringList AxisLabels(QValueAxis *axis) {
  auto *cat = qobject_cast<QCategoryAxis *>(axis);
  return cat ? cat->categoriesLabels() : QStringList();
}

// Keeps the current folder: the save dialogs move it to the chosen file's.
struct KeepFolder {
  std::filesystem::path p = std::filesystem::current_path();
  ~KeepFolder() { std::filesystem::current_path(p); }
};

// The 5' UTR chart of n sites counted from 0: the observed counts 0, 1, 2
// over and over with one 9 at site 17 (one 5 when bFive), and the expected
// ones 0.47 up to site 51, then 0.05; drawn as bars.
inline GraphPort::DrawBarRequest FiveUtrBars(int n, bool bFive = false) {
  GraphPort::DrawBarRequest b;
  for (int i = 0; i < n; ++i) {
    b.XArray.push_back(std::to_string(i));
    b.ZMatrix.push_back({i == 17 ? (bFive ? 5.0 : 9.0) : static_cast<double>(i % 3), i < 52 ? 0.47 : 0.05});
  }
  b.XCount = n;
  b.NumDV = 2;
  b.XName = "mRNA Site (counted from 0, as in the report)";
  b.ZName = "SD count";
  b.GraphType = 3;
  b.InLegend = {"N_Observed", "N_expected"};
  return b;
}

// Chooses a chart type (and a style, from 0) as the user does in the strip.
inline void ChooseType(frmGraphics &dlg, int iType, int iStyle = 0) {
  dlg.cboGraphType->setCurrentIndex(iType - 1);
  dlg.cboGraphType_Click();
  if (iStyle > 0) {
    dlg.cboGraphStyle->setCurrentIndex(iStyle);
    dlg.cboGraphStyle_Click();
  }
}

} // namespace GraphWindowTest

using namespace GraphWindowTest;
