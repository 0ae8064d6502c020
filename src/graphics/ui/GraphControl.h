// The graph control of the graph window (Graph1): our own layer on Qt
// Charts. The window hands it counts, values, axis settings, titles, type
// and style, colours, legend and data labels, then asks it to draw; the
// control turns them into a chart each time it draws.
//
// Types Qt Charts lacks are drawn in their nearest two-dimensional form
// (see GraphTypes.h). The statistics overlays are computed here from the
// values held (GraphOverlay). Large line and scatter series are thinned to
// what the screen can show (GraphThin) each time the plot changes size;
// the values held stay complete.
//
// Round a polar chart's circle the labels are fitted to the room the
// control's size leaves, not to the plot area, which Qt Charts works out
// from the labels themselves (GraphControl_Polar.cpp).
//
// Every axis of values is labelled by the control itself (GraphTicks): its
// ticks stand on round steps, each label names the value where its tick
// stands, and there are as many as fit the axis, in every chart type. The
// ends of an axis follow the values the chart type on show draws (stacked
// areas their totals, boxes their whiskers ...) unless they were typed or
// given with the graph.
//
// A draw rebuilds the chart only when a setting changed since the last one.
//
// Draw actions: 2 draw (pictures then copied or saved as vector graphics),
// 3 draw (pictures then copied or saved as bitmaps), 4 copy the picture to
// the clipboard (PNG, and SVG after action 2), 5 print, 6 write the picture
// to the image file (SVG, PDF, PNG or BMP by the file's extension; raises
// when the file cannot be written, and the old file is kept).
#pragma once

#include "graphics/GraphClip.h"

#include <QChartView>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QAbstractAxis;
class QAbstractSeries;
class QCategoryAxis;
class QGraphicsSimpleTextItem;
class QPrinter;
class QValueAxis;
class QXYSeries;

class GraphControl : public QChartView {
  Q_OBJECT
public:
  struct Axis {
    double Min = 0, Max = 1;
    // 2: Min and Max apply (typed, or given with the graph); else the ends
    // follow the values the chart type on show draws.
    int LimitMode = 0;
    int Ticks = 6; // tick intervals wanted; fewer when their labels would not fit
    // Ends the control chooses may go below 0 (when the values do).
    bool bAllowNeg = true;
    // The decimals the user chose ("0.000"), when bFormatGiven; else the
    // labels take the digits their ticks need.
    QString Format = "0";
    bool bFormatGiven = false;
    QString Title;
  };

  explicit GraphControl(QWidget *parent = nullptr);
  ~GraphControl() override;

  // A name (of a set, a bar, a slice, an axis) as Qt Charts is handed it:
  // its legend, axis titles and labels and slice labels are rich text, so
  // the name goes escaped ("p02_x<y" would show as "p02_x", "a&amp;b" as
  // "a&b"), a run of blanks kept. Every name shows as typed.
  static QString RichText(const QString &sPlain);

  // Counts; setting them sizes the value arrays (new values are 0).
  void SetPointCount(int n);
  void SetSetCount(int n);
  int PointCount() const { return nPoint_; }
  int SetCount() const { return nSet_; }

  // Values: set and point from 1.
  void SetData(int iSet, int iPoint, double v);
  double Data(int iSet, int iPoint) const;
  void SetXValue(int iPoint, double v);
  double XValue(int iPoint) const;
  // The whole series at once (faster than point by point).
  void SetSeries(int iSet, const std::vector<double> &values);
  void SetXValues(const std::vector<double> &x);
  void SetPointLabel(int iPoint, const QString &s); // bar categories
  // Whether points carry labels of their own (bars' data): on every chart
  // type they then stand at 0, 1, 2 ... in their order, under an X axis
  // that lists their labels as the bars' axis does, so that each stands
  // over the label that names it (a list has no ends to type).
  bool ListsPoints() const;
  // The set's own x values (a 3-D scatter's sets each have their own).
  void SetSetXValues(int iSet, const std::vector<double> &x);

  Axis &XAxis() { return Touch(axis_[0]); }
  Axis &YAxis() { return Touch(axis_[1]); }
  Axis &ThirdAxis() { return Touch(axis_[2]); }
  const Axis &XAxis() const { return axis_[0]; }
  const Axis &YAxis() const { return axis_[1]; }
  void SetXAxisPosition(int iTop1Bottom2) { Touch(iXPos_) = iTop1Bottom2; }
  int XAxisPosition() const { return iXPos_; }

  void SetGraphType(int iType) { Touch(iType_) = iType; }
  int GraphType() const { return iType_; }
  void SetGraphStyle(int iStyle) { Touch(iStyle_) = iStyle; }
  int GraphStyle() const { return iStyle_; }
  void SetSetColour(int iSet, int iColour);
  int SetColour(int iSet) const;
  static QColor Colour(int iColour);

  // Legend: cleared by ClearLegend, texts per set from 1.
  void ClearLegend();
  void SetLegendText(int iSet, const QString &s);
  QString LegendText(int iSet) const;

  void SetDataLabelsShown(bool b) { Touch(bDataLabels_) = b; }
  bool DataLabelsShown() const { return bDataLabels_; }
  void SetDataLabel(int iPoint, const QString &s);
  QString DataLabel(int iPoint) const;

  void SetThickLines(bool b) { Touch(bThick_) = b; }
  void SetOverlay(int iCode) { Touch(iOverlay_) = iCode; }
  int Overlay() const { return iOverlay_; }
  void SetBarGap(int iGap) { Touch(iBarGap_) = iGap; }
  int BarGap() const { return iBarGap_; }

  void SetImageFile(const QString &s) { sImageFile_ = s; }
  // The printer of action 5; without one a print dialog asks for it.
  void SetPrinter(QPrinter *p) { printer_ = p; }

  // Performs a draw action (see above); returns false for an unknown
  // action. DrawAction reports how the picture on show was drawn: 2
  // (vector pictures) or 3 (bitmaps).
  bool SetDrawAction(int iAction);
  int DrawAction() const { return iAction_; }

  // The picture as the window shows it, at the control's size: a chart
  // changed since it was last drawn is drawn first, and the layout Qt
  // Charts leaves for later (the legend, the axes' labels) is done, so
  // that every picture, saved, copied or printed, shows what the window
  // will show. Vector pictures are cut at the plot exactly as the window
  // cuts them (ClippingPaintDevice), and written at 96 dots an inch, so
  // that viewers open them at the window's size.
  QImage RenderImage() const;
  QByteArray SvgBytes() const;
  QByteArray PdfBytes() const; // empty when it could not be made
  // Writes the picture to the file, in the form its extension names,
  // through the atomic file writer; raises when the picture cannot be made
  // or the file cannot be written (the old file is then kept).
  void WritePicture(const QString &sPath) const;
  void Print(QPrinter &printer) const;

  // For tests and the window: the drawn series of a set (nullptr when the
  // type draws none), the axes drawn, the data-label items.
  QXYSeries *SetSeriesItem(int iSet) const;
  QAbstractAxis *HorizontalAxisItem() const { return axisItems_[0]; }
  QAbstractAxis *VerticalAxisItem() const { return axisItems_[1]; }
  // The ends of the X (0) or Y (1) axis as drawn, and whether it is
  // logarithmic; false where the chart on show has no such axis of values.
  // An X axis that lists bars, candles or labelled points gives the places
  // it spans (the first stands at 0, the next at 1 ...).
  bool AxisEnds(int iAxis, double &lo, double &hi, bool &bLog) const;
  const std::vector<QGraphicsSimpleTextItem *> &DataLabelItems() const { return labelItems_; }
  // The scene position of a point (set and point from 1) as drawn.
  QPointF PointPosition(int iSet, int iPoint) const;

signals:
  // A click on a data point: set and point from 1.
  void PointClicked(int iSet, int iPoint);

protected:
  void mousePressEvent(QMouseEvent *e) override;

private:
  // Marks the chart out of date (a redraw then rebuilds it) and hands the
  // setting back.
  template <class T> T &Touch(T &v) {
    dirty_ = true;
    return v;
  }
  void Redraw();
  void BuildXY();
  void BuildArea();
  void BuildBars();
  void FitBarLabels();
  // The legend, where it shows: at the right while its widest name fits in
  // the part of the chart Qt Charts gives a legend there, else below the
  // plot (the whole width), in a smaller type down to 7 points where the
  // names need it. Only names wider than all that room are cut short.
  void FitLegend();
  // A polar chart's labels (GraphControl_Polar.cpp): those of the points
  // round the circle, the radius the circle gets, and whether labels of a
  // given size keep apart at given angles.
  void FitPolarLabels(QCategoryAxis *cat);
  double PolarRadius(double dLabelWidth, double dLabelHeight) const;
  static double PolarLabelNeed(double dLabelWidth, double dLabelHeight);
  static double PolarChord(double dRadius, double dDegrees);
  bool IsPolar() const;
  QStringList PointLabels() const;
  QCategoryAxis *NewCategoryAxis(const QStringList &labels);
  qsizetype FirstLabelledBar(int k) const;
  void SetCategoryStep(QCategoryAxis *cat, int k, double dLead, int nLines = 1);
  // The text of bar i's label in at most nLines lines (broken at blanks)
  // in the given type, as the axis is handed it.
  QString BarLabelText(qsizetype i, int nLines, const QFont &font) const;
  // How far across a category axis its labels may reach before Qt Charts
  // cuts them short.
  double LabelDepth(const QCategoryAxis *cat) const;
  void BuildPie();
  void BuildCandles();
  void BuildBoxes();
  // Candles and boxes: the reach of their values, cut at the typed ends of
  // the Y axis widened by their span (GraphClip; everything without typed
  // ends).
  GraphClip::Range TypedValueBox() const;
  void BuildOverlays();
  // The axes of values (GraphControl_Axes.cpp). Ends: the ends of axis k
  // (0 X, 1 Y): typed or given ones, else round ones around the values
  // reach (on a logarithmic axis the powers of ten around its values above
  // 0). AddValueAxis adds the axis from lo to hi, labelled by its own
  // axis of categories (GraphTicks: every label at its tick's value, as
  // many as fit, wanted of them at most, 0 for the axis's own count), and
  // gives back the axis the series are to be placed by (the labelled one,
  // or a hidden logarithmic one). FitValueLabels chooses the ticks again
  // when the plot changes size. ApplyAxes gives the x-y types and areas
  // their two axes (X over the x values, Y from ylo to yhi) and places
  // every series by them.
  void Ends(int k, const std::vector<double> &reach, bool bLog, double &lo, double &hi) const;
  QAbstractAxis *AddValueAxis(int k, double lo, double hi, bool bLog, Qt::Alignment align, int wanted = 0);
  void FitValueLabels(int k);
  void ApplyAxes(const std::vector<double> &xReach, bool bLogX, double ylo, double yhi, bool bLogY);
  // Lines, areas and symbols are cut at a box around the plot (GraphClip):
  // the axes' ranges widened by their span, in the axes' own measure
  // (logarithms on a logarithmic axis); on a polar chart at twice the
  // plot's radius. ClipBox gives false where the axes are not (yet) made;
  // Clipped cuts a line, or drops the symbols past the box;
  // ClipFixedSeries cuts the series that are not thinned (sticks,
  // overlays, areas).
  bool ClipBox(GraphClip::Range &x, GraphClip::Range &y, bool &bLogX, bool &bLogY) const;
  QList<QPointF> Clipped(const QList<QPointF> &pts, bool bSymbols) const;
  void ClipFixedSeries();
  void PlaceDataLabels();
  void Rethin();
  void UseChart(bool bPolar);
  // Where the points stand along X: their places in the list of labelled
  // points, else their x values; SetX: a set's own x values where given.
  const std::vector<double> &PointX() const { return listX_.empty() ? x_ : listX_; }
  const std::vector<double> &SetX(int s) const;
  void AddSeries(QAbstractSeries *series, int iSet);
  // What Qt Charts is handed along X (k = 0) and Y (1): the values times a
  // power of two, 1 unless the values (stacked ones as they pile up) or the
  // typed ends come so near the largest double that the chart's own
  // arithmetic (the span of an axis, a point's distance from its end, the
  // box things are cut at) would pass it and every point would be drawn
  // at the edge. Halving by powers of two is exact, so what is drawn is
  // the same picture; ticks, labels, clicks and copies read the values
  // themselves.
  void ChooseDrawnScales();
  double Drawn(int k, double v) const { return v * drawn_[k]; }
  QPointF Drawn(double x, double y) const { return QPointF(x * drawn_[0], y * drawn_[1]); }
  QPen SetPen(int s) const;
  // Draws a chart that changed and completes the layout left for later.
  void Settle() const;

  int nPoint_ = 0, nSet_ = 0;
  std::vector<std::vector<double>> data_; // [set][point]
  std::vector<double> x_;
  std::vector<double> listX_; // 0, 1, 2 ... while the chart lists labelled points
  std::vector<std::vector<double>> setX_; // per-set x when given
  std::vector<QString> pointLabel_;
  Axis axis_[3];
  int iXPos_ = 2;
  int iType_ = 6, iStyle_ = 0;
  std::vector<int> colour_;
  std::vector<QString> legend_;
  bool bDataLabels_ = false;
  std::vector<QString> dataLabel_;
  bool bThick_ = true;
  int iOverlay_ = 0;
  int iBarGap_ = 20;
  QString sImageFile_;
  QPrinter *printer_ = nullptr;
  int iAction_ = 2;
  bool bVectorPicture_ = true;
  bool dirty_ = true;

  QChart *cartesian_ = nullptr;
  QChart *polar_ = nullptr;
  QAbstractAxis *axisItems_[2] = {nullptr, nullptr}; // the axes shown
  // An axis of values as it is labelled (the X axis, 0, and the Y axis, 1,
  // of the control, lying or standing).
  struct ValueScale {
    QCategoryAxis *shown = nullptr; // draws the ticks and labels
    QAbstractAxis *place = nullptr; // places the series: shown, or a hidden logarithmic axis
    double lo = 0, hi = 1;
    bool bLog = false;
    int wanted = 6;
    std::string sUserFormat;
    double dFitLength = -1; // the axis length the labels were last fitted to
    int iFits = 0;          // changes of the labels for that length
  };
  ValueScale scale_[2];
  QCategoryAxis *barAxis_ = nullptr; // the axis of bar (or candle) labels
  std::vector<QXYSeries *> setSeries_;       // a drawn series per set (xy types)
  std::vector<std::vector<int32_t>> shown_;  // indices drawn per set after thinning
  std::vector<QXYSeries *> thinned_;         // series redrawn on resize
  std::vector<int> thinnedSet_;
  std::vector<bool> thinnedScatter_;
  std::vector<QGraphicsSimpleTextItem *> labelItems_;
  bool bLogX_ = false, bLogY_ = false;
  double drawn_[2] = {1, 1};
  int iLabelFits_ = 0; // changes of the bar labels' type, angle or step since the chart was built
  QStringList barLabels_; // the label of every bar (or candle)
  int iLabelEvery_ = 0;   // every k-th of them is shown,
  int iLabelLines_ = 1;   // in at most this many lines,
  double dLabelLead_ = 0; // the axis starting this many bars' widths early
  double dLabelFitLength_ = -1; // the axis length the labels were last fitted to
};
