// Names in the graph window, offscreen: every name (of series, bars,
// boxes, slices and axes) shows as typed on every chart type, also with
// <, > and & in it (Qt Charts reads its labels, legend and titles as rich
// text: the series "p02_x<y" showed as "p02_x"); the names of boxes are
// shown whole at every size of the window and in the sans-serif families
// Debian resolves Arial to (they were cut to "p0...").
#include "GraphWindowTestSupport.h"
#include "QtTestSupport.h"

#include "graphics/GraphTypes.h"
#include "platform/qt/QtUi.h"

#include <QAbstractAxis>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QMessageBox>

#include <memory>

namespace {

const QStringList kSeries = {"p02_x<y", "A&B", "<b>C</b>"};
const QStringList kPoints = {"a<b", "x & y", "<i>k</i>", "q>r", "&amp;"};
const QString kXTitle = "x<1 & y>2", kYTitle = "<u>Z</u> &lt;";

GraphPort::DrawBarRequest NamedBars() {
  GraphPort::DrawBarRequest b;
  for (qsizetype i = 0; i < kPoints.size(); ++i) {
    b.XArray.push_back(kPoints[i].toStdString());
    b.ZMatrix.push_back({1.0 + static_cast<double>(i), 2.0 + 0.5 * static_cast<double>(i), 3.0 - 0.25 * static_cast<double>(i)});
  }
  b.XCount = static_cast<int32_t>(kPoints.size());
  b.NumDV = 3;
  b.XName = kXTitle.toStdString();
  b.ZName = kYTitle.toStdString();
  b.GraphType = GraphTypes::TwoDBar;
  for (const QString &s : kSeries)
    b.InLegend.push_back(s.toStdString());
  return b;
}

// Boxes of n groups named by name(g), each of a dozen values.
GraphPort::DrawGraphRequest Boxes(int n, const std::function<std::string(int)> &name) {
  GraphPort::DrawGraphRequest r;
  for (int i = 0; i < 12; ++i) {
    r.XArray.push_back(i + 1);
    std::vector<double> row;
    for (int g = 0; g < n; ++g)
      row.push_back(std::sin(0.7 * i + g) * (g + 1));
    r.ZMatrix.push_back(row);
  }
  r.XCount = 12;
  r.NumDV = static_cast<int16_t>(n);
  r.XName = "Group";
  r.ZName = "Value";
  r.GraphType = GraphTypes::BoxWhisker;
  for (int g = 0; g < n; ++g)
    r.InLegend.push_back(name(g));
  return r;
}

// Whether a name is shown whole: as one text, or broken at its blanks
// into lines that follow one another.
bool ShowsWhole(const QStringList &texts, const QString &name) {
  for (qsizetype i = 0; i < texts.size(); ++i) {
    QString joined = texts[i];
    for (qsizetype j = i + 1; joined.size() < name.size() && j < texts.size() && j < i + 3; ++j)
      joined += ' ' + texts[j];
    if (joined == name)
      return true;
  }
  return false;
}

// Lets the layout settle: a few rounds of events.
void Settle() {
  for (int k = 0; k < 8; ++k)
    QCoreApplication::processEvents();
}

} // namespace

class GraphNamesTest : public QObject {
  Q_OBJECT
private slots:
  // On every chart type, the names it shows read as typed: the axis titles
  // (a pie has no axes), the bars' labels wherever they are listed (a pie
  // labels its slices with them), the series in the legend where the type
  // has one, the boxes by their series' names. No text drawn is a name cut
  // short where its "<" or "&" began.
  void namesShowAsTypedOnEveryType() {
    Ui::ScopedScriptedUi ui;
    frmGraphics dlg;
    dlg.resize(1066, 666);
    ShowAndSettle(dlg);
    dlg.DrawBar(NamedBars());
    QStringList all = kSeries + kPoints;
    all << kXTitle << kYTitle;
    for (int t = 1; t <= GraphTypes::kNumTypes; ++t) {
      using namespace GraphTypes;
      ChooseType(dlg, t);
      Settle();
      const QString what = QString::fromStdString(TypeNames()[static_cast<size_t>(t - 1)]).trimmed();
      const QStringList texts = SvgTexts(dlg.Graph1->SvgBytes());
      const bool bPie = t == TwoDPie || t == ThreeDPie;
      QStringList want = kPoints;
      if (!bPie)
        want << kXTitle << kYTitle;
      if (dlg.Graph1->chart()->legend()->isVisible())
        want << kSeries;
      if (t == BoxWhisker)
        want = kSeries + QStringList{kXTitle, kYTitle};
      for (const QString &w : want)
        QVERIFY2(texts.contains(w), qPrintable(what + ": " + w + " not shown; shown: " + texts.join(" | ")));
      for (const QString &text : texts)
        for (const QString &name : all)
          QVERIFY2(text == name || !name.startsWith(text) || text.isEmpty(),
                   qPrintable(what + ": " + name + " shown as " + text));
      QVERIFY(ui->messages.empty());
    }
  }

  // The legend of lines drawn from numbers (not bars' data) and their
  // value axes' titles read as typed too.
  void seriesOfNumbersAreNamedAsTyped() {
    GraphPort::DrawGraphRequest r;
    for (int i = 0; i < 20; ++i) {
      r.XArray.push_back(i);
      r.ZMatrix.push_back({0.1 * i, 1.0 - 0.05 * i, 0.5});
    }
    r.XCount = 20;
    r.NumDV = 3;
    r.XName = kXTitle.toStdString();
    r.ZName = kYTitle.toStdString();
    r.GraphType = GraphTypes::Lines;
    for (const QString &s : kSeries)
      r.InLegend.push_back(s.toStdString());
    frmGraphics dlg;
    dlg.DrawGraph(r);
    ShowAndSettle(dlg);
    const QStringList texts = SvgTexts(dlg.Graph1->SvgBytes());
    for (const QString &w : kSeries + QStringList{kXTitle, kYTitle})
      QVERIFY2(texts.contains(w), qPrintable(w + " not shown; shown: " + texts.join(" | ")));
  }

  // A series name of 80 characters shows whole in the legend on every type
  // that has one, at the window's opening size (the legend at the right
  // had 0.4 of the chart and cut it at 63 characters with "..."), beside a
  // short one; at the smallest size of the window the long name is cut
  // only as far as the whole width needs.
  void longSeriesNamesShowWholeWhereThereIsRoom() {
    Ui::ScopedScriptedUi ui;
    const QString sLong = "Cytochrome c oxidase subunit I, Drosophila melanogaster isolate 12 of 40 (mtDNA)";
    QCOMPARE(sLong.size(), 80);
    GraphPort::DrawBarRequest b = NamedBars();
    b.InLegend = {sLong.toStdString(), "short", "p02_x<y"};
    for (const QSize size : {QSize(1066, 666), QSize(1600, 1000), QSize(560, 420)}) {
      frmGraphics dlg;
      dlg.resize(size);
      ShowAndSettle(dlg);
      dlg.DrawBar(b);
      int nLegends = 0;
      for (int t = 1; t <= GraphTypes::kNumTypes; ++t) {
        ChooseType(dlg, t);
        Settle();
        QLegend *legend = dlg.Graph1->chart()->legend();
        if (!legend->isVisible())
          continue;
        ++nLegends;
        const QString what = QString("%1 at %2 x %3")
                                 .arg(QString::fromStdString(GraphTypes::TypeNames()[static_cast<size_t>(t - 1)]).trimmed())
                                 .arg(size.width())
                                 .arg(size.height());
        const QStringList texts = SvgTexts(dlg.Graph1->SvgBytes());
        QVERIFY2(texts.contains("short") && texts.contains("p02_x<y"), qPrintable(what + ": " + texts.join(" | ")));
        if (size.width() >= 1066) {
          QVERIFY2(ShowsWhole(texts, sLong), qPrintable(what + ": " + texts.join(" | ")));
        } else {
          // Cut to the room there is: what shows of it fills most of the
          // width, not 0.4 of it.
          qsizetype longest = 0;
          for (const QString &text : texts)
            if (sLong.startsWith(text.chopped(text.endsWith("...") ? 3 : 0)))
              longest = std::max(longest, text.size());
          QVERIFY2(longest >= 50, qPrintable(what + ": " + texts.join(" | ")));
        }
      }
      QVERIFY(nLegends >= 10);
    }
    QVERIFY(ui->messages.empty());
  }

  // Twelve boxes at 1280 x 970 with the Legend box ticked: the legend is
  // drawn and names every box, also where the names under the boxes are
  // thinned to every second one (six boxes had no name and there was no
  // legend).
  void everyBoxIsNamedWhenTheLegendIsTicked() {
    Ui::ScopedScriptedUi ui;
    const auto longName = [](int g) { return "Escherichia coli K-12 substr. MG1655 isolate " + std::to_string(101 + g); };
    frmGraphics dlg;
    dlg.resize(1280, 970);
    ShowAndSettle(dlg);
    dlg.DrawGraph(Boxes(12, longName));
    Settle();
    QVERIFY(dlg.chkLegend->isVisible() && dlg.chkLegend->isChecked());
    QLegend *legend = dlg.Graph1->chart()->legend();
    QVERIFY(legend->isVisible());
    int nMarkers = 0;
    for (QLegendMarker *m : legend->markers())
      nMarkers += m->isVisible() ? 1 : 0;
    QCOMPARE(nMarkers, 12);
    const QStringList texts = SvgTexts(dlg.Graph1->SvgBytes());
    for (int g = 0; g < 12; ++g)
      QVERIFY2(ShowsWhole(texts, QString::fromStdString(longName(g))), qPrintable(texts.join(" | ")));
    // Unticked, the legend goes with the names.
    dlg.chkLegend->setChecked(false);
    Settle();
    QVERIFY(!legend->isVisible());
    QVERIFY(ui->messages.empty());
  }

  // A clicked point's series is named in a plain-text box.
  void aClickedPointNamesItsSeriesAsTyped() {
    std::unique_ptr<Ui::Port> previous = Ui::Install(std::make_unique<Ui::QtUi>());
    struct Restore {
      std::unique_ptr<Ui::Port> &p;
      ~Restore() { Ui::Install(std::move(p)); }
    } restore{previous};
    frmGraphics dlg;
    GraphPort::DrawGraphRequest r;
    r.XArray = {1, 2, 3};
    r.ZMatrix = {{1, 2}, {2, 3}, {3, 1}};
    r.XCount = 3;
    r.NumDV = 2;
    r.XName = "x";
    r.ZName = "y";
    r.GraphType = GraphTypes::TwoDScatter;
    r.InLegend = {"<b>bold</b>", "p02_x<y"};
    dlg.DrawGraph(r);
    ShowAndSettle(dlg);
    for (int set : {1, 2}) {
      QString shown;
      QtTestSupport::WhenShown<QMessageBox>([&shown](QMessageBox &box) {
        if (auto *label = box.findChild<QLabel *>("qt_msgbox_label"))
          shown = label->textFormat() == Qt::PlainText ? label->text() : "(rich text) " + label->text();
        box.accept();
      });
      dlg.Graph1_PointClicked(set, 2);
      QCOMPARE(shown.section('\n', 0, 0), QString::fromStdString(r.InLegend[static_cast<size_t>(set - 1)]));
    }
  }

  // Box names lie whole under their boxes at every size of the window, in
  // DejaVu Sans and Liberation Sans (Qt Charts asks for Arial; Debian gives
  // whichever is installed, so the labels are set to each family in turn
  // as the type the axis starts from), flat, in a smaller type, upright or
  // broken at their blanks; where there are too many for that, every
  // second, fifth ... box is named, and where not even one fits beside the
  // legend, the legend alone names them.
  void boxNamesAreShownWholeAtEverySizeAndFont() {
    Ui::ScopedScriptedUi ui;
    const auto shortName = [](int g) { return std::string(g < 9 ? "p0" : "p") + std::to_string(g + 1) + "_x<y"; };
    const auto longName = [](int g) { return "Escherichia coli K-12 MG" + std::to_string(1655 + g); };
    const struct {
      const char *what;
      GraphPort::DrawGraphRequest r;
      bool bAll; // every box named
    } graphs[] = {{"4 short", Boxes(4, shortName), true},
                  {"12 short", Boxes(12, shortName), true},
                  {"12 long", Boxes(12, longName), true},
                  {"40 short", Boxes(40, shortName), false}};
    QStringList families;
    for (const QString &f : {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")})
      if (QFontDatabase::families().contains(f))
        families << f;
    if (families.isEmpty())
      families << QString(); // whatever the machine gives Arial
    for (const QString &family : families)
      for (const QSize size : {QSize(560, 420), QSize(1066, 666), QSize(1600, 1000)})
        for (const auto &g : graphs) {
          const QString what = QString("%1 in %2 at %3 x %4").arg(g.what, family).arg(size.width()).arg(size.height());
          frmGraphics dlg;
          dlg.resize(size);
          ShowAndSettle(dlg);
          dlg.DrawGraph(g.r);
          auto *axis = qobject_cast<QCategoryAxis *>(dlg.Graph1->HorizontalAxisItem());
          QVERIFY2(axis, qPrintable(what));
          if (!family.isEmpty()) {
            QFont f = axis->property("baseLabelFont").value<QFont>();
            f.setFamily(family);
            axis->setProperty("baseLabelFont", f);
            axis->setLabelsFont(f);
            dlg.resize(size + QSize(1, 1)); // fitted again to the new type
            Settle();
            dlg.resize(size);
          }
          dlg.EditFitViewPort_Click();
          Settle();
          if (!family.isEmpty())
            QCOMPARE(QFontInfo(axis->labelsFont()).family(), family);
          // No name cut short under the boxes. Where not even one fits
          // there, the legend names them all and none stands under them
          // (Qt Charts then keeps the flag of the labels it had before).
          QVERIFY2(!axis->labelsTruncated() || (axis->count() == 0 && dlg.Graph1->chart()->legend()->isVisible()),
                   qPrintable(what));
          const QStringList texts = SvgTexts(dlg.Graph1->SvgBytes());
          int named = 0;
          for (const std::string &name : g.r.InLegend)
            named += ShowsWhole(texts, QString::fromStdString(name)) ? 1 : 0;
          for (const QString &text : texts)
            QVERIFY2(!text.contains("..."), qPrintable(what + ": " + text + " in " + texts.join(" | ")));
          if (g.bAll)
            QVERIFY2(named == g.r.NumDV, qPrintable(what + ": " + texts.join(" | ")));
          else
            QVERIFY2(named >= 2, qPrintable(what + ": " + texts.join(" | ")));
        }
    QVERIFY(ui->messages.empty());
  }
};

QTEST_MAIN(GraphNamesTest)
#include "GraphNames_test.moc"
