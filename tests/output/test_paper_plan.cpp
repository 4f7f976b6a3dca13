#include "calc/calculate.h"
#include "calc/memory_sheet.h"
#include "output/scale_plan/scale_plan.h"
#include "tests/support/page_measure.h"
#include "tests/support/worked_example.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <clocale>

using namespace trenquil;
using namespace trenquil::testing;

namespace {

constexpr double pixelsPerMm = 10;
// Positions on paper must be right within 0.3 mm.
constexpr double tolerance = 0.3 * pixelsPerMm;

QString pdfText(const QString& pdf, const QStringList& options = {})
{
    QProcess process;
    process.start("pdftotext", options + QStringList{pdf, "-"});
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfInfo(const QString& pdf)
{
    QProcess process;
    process.start("pdfinfo", {pdf});
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The centres of the runs of rows in which more than `minimum` pixels pass `test`.
QList<double> rowClusters(const QImage& image, const std::function<bool(QRgb)>& test, int minimum)
{
    QList<double> centres;
    int start = -1;
    for (int y = 0; y <= image.height(); ++y) {
        int n = 0;
        if (y < image.height())
            for (int x = 0; x < image.width(); ++x)
                n += test(image.pixel(x, y));
        if (n > minimum && start < 0)
            start = y;
        if (n <= minimum && start >= 0) {
            centres << (start + y - 1) / 2.0;
            start = -1;
        }
    }
    return centres;
}

QPointF centroid(const QImage& image, const std::function<bool(QRgb)>& test)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

bool isPart(QRgb p)
{
    for (const QColor& c : {finColour, rudderColour, hingeColour, aileronColour, sparColour,
                            ribColour, sectionColour})
        if (near(p, c, 25))
            return true;
    return false;
}

struct Word {
    QRectF box; // in points
    QString text;
};

// The words of one page.
QList<Word> words(const QString& pdf, int page = 1)
{
    const QString html =
        pdfText(pdf, {"-bbox", "-f", QString::number(page), "-l", QString::number(page)});
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<Word> all;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        all << Word{QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                    m.captured(5)};
    }
    return all;
}

MemorySheet calculated(const NumberFormat& format, const QString& area, int ratio, Option type,
                       Option moments)
{
    return examples::calculatedDesign(area.toStdString(), ratio, type, format, moments);
}

} // namespace

class TestPaperPlan : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // The three designs in both locales: the band, the neutral point, the dimensions and the
    // title block, on paper at true scale.
    void planShowsBalanceDimensionsAndInputs_data()
    {
        QTest::addColumn<bool>("spanish");
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("moments");
        QTest::addColumn<double>("chord");
        QTest::addColumn<double>("forward");
        QTest::addColumn<double>("aft");
        QTest::addColumn<double>("neutralPoint");
        QTest::addColumn<QStringList>("inputs");
        const struct {
            const char* name;
            const char* area;
            int ratio;
            Option type;
            Option moments;
            double chord, forward, aft, neutralPoint;
            QStringList inputs;
        } designs[] = {
            {"30 dm², 8, normal",
             "30",
             8,
             Option::OpcionNormal,
             Option::MomentoNormal,
             19,
             4.75,
             6.27,
             8.474,
             {"Superficie alar total: 30 dm²", "Alargamiento: 8 (Entrenador)",
              "Tipo de avión: Normal", "Momentos: Normal"}},
            {"50 dm², 14, glider",
             "50",
             14,
             Option::OpcionVelero,
             Option::MomentoNormal,
             18,
             4.50,
             5.94,
             12.822,
             {"Superficie alar total: 50 dm²", "Alargamiento: 14 (Velero)", "Tipo de avión: Velero",
              "Momentos: Normal"}},
            {"32 dm², 8, short",
             "32",
             8,
             Option::OpcionNormal,
             Option::MomentoCorto,
             20,
             5.00,
             6.60,
             7.997,
             {"Superficie alar total: 32 dm²", "Alargamiento: 8 (Entrenador)",
              "Tipo de avión: Normal", "Momentos: Corto"}},
        };
        for (const auto& d : designs)
            for (const bool spanish : {false, true})
                QTest::newRow(qPrintable(QString(d.name) + (spanish ? ", es_ES" : ", C")))
                    << spanish << QString(d.area) << d.ratio << int(d.type) << int(d.moments)
                    << d.chord << d.forward << d.aft << d.neutralPoint << d.inputs;
    }

    void planShowsBalanceDimensionsAndInputs()
    {
        QFETCH(bool, spanish);
        QFETCH(QString, area);
        QFETCH(int, ratio);
        QFETCH(int, type);
        QFETCH(int, moments);
        QFETCH(double, forward);
        QFETCH(double, aft);
        QFETCH(double, neutralPoint);
        QFETCH(QStringList, inputs);
        const NumberFormat format =
            spanish ? NumberFormat::decimalComma() : NumberFormat::decimalPoint();
        const MemorySheet sheet = calculated(format, area, ratio, Option(type), Option(moments));
        const SketchRecord record = sketchOf(sheet);
        PaperSettings settings;
        settings.date = QDate(2026, 12, 20);
        const auto cm = [&](double x) { return fixedText(x, 2, format); };

        const QString saved = m_dir.filePath(QString("plan-%1-%2.pdf").arg(area).arg(spanish));
        QCOMPARE(writePdf(saved, modelOf(record), settings).problem(), QString());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const QString printed = m_dir.filePath(QString("printed-%1-%2.pdf").arg(area).arg(spanish));
        printer.setOutputFileName(printed);
        QCOMPARE(printPlan(printer, modelOf(record), settings).problem(), QString());

        for (const QString& pdf : {saved, printed}) {
            const QImage page = renderPdf(pdf);
            // The wing's leading edge is the first outline from the top; the band's edges and
            // the neutral point stand the given centimetres behind it, at half a millimetre
            // each.
            const QList<double> outlineRows = rowClusters(page, isOutline, 200);
            QVERIFY(!outlineRows.isEmpty());
            const double lead = outlineRows.front();
            const QList<double> edges = rowClusters(
                page, [](QRgb p) { return near(p, planColour(Kind::BandEdge)); }, 200);
            QCOMPARE(edges.size(), 2);
            QVERIFY2(qAbs(edges[0] - lead - forward / 2 * pixelsPerMm) <= tolerance,
                     qPrintable(QString::number(edges[0] - lead)));
            QVERIFY2(qAbs(edges[1] - lead - aft / 2 * pixelsPerMm) <= tolerance,
                     qPrintable(QString::number(edges[1] - lead)));
            const QPointF mark =
                centroid(page, [](QRgb p) { return near(p, planColour(Kind::NeutralPoint)); });
            QVERIFY2(qAbs(mark.y() - lead - neutralPoint / 2 * pixelsPerMm) <= tolerance,
                     qPrintable(QString::number(mark.y() - lead)));

            // The texts: title, date, inputs, balance, dimensions and results.
            const QString text = pdfText(pdf).simplified();
            QVERIFY(text.contains("Trenquil — Planta a escala 1:20"));
            // In Spanish whatever the locale.
            QVERIFY2(text.contains("20 de diciembre de 2026"), qPrintable(text));
            QVERIFY(!text.contains("diseño «"));
            for (const QString& input : inputs)
                QVERIFY2(text.contains(input), qPrintable(input));
            QVERIFY2(text.contains(QString("de %1 a %2 cm").arg(cm(forward), cm(aft))),
                     qPrintable(text));
            QVERIFY(text.contains(QString("%1 cm del borde de ataque").arg(cm(neutralPoint))));
            QVERIFY(text.contains("Área del timón de profundidad"));
            QVERIFY(text.contains("dm²"));
            QVERIFY(!text.contains("Atención"));
            for (const Field field :
                 {Field::EnvergaduraAla, Field::CuerdaAla, Field::EnvergaduraEst, Field::CuerdaEst})
                QVERIFY(text.contains(cm(*record.number(field))));
            QVERIFY(text.contains("Cola " + cm(*record.number(Field::Cola))));
            QVERIFY(text.contains("Morro " + cm(*record.number(Field::Morro))));

            // On each page, no text overlaps another, and none lies on an outline.
            const int pages = pdfInfo(pdf).contains(QRegularExpression("Pages:\\s+2\\n")) ? 2 : 1;
            for (int number = 1; number <= pages; ++number) {
                const QImage page = renderPdf(pdf, number);
                const QList<Word> all = words(pdf, number);
                QVERIFY(all.size() > 40);
                for (int i = 0; i < all.size(); ++i) {
                    for (int j = i + 1; j < all.size(); ++j)
                        QVERIFY2(!all[i]
                                      .box.adjusted(0.2, 0.2, -0.2, -0.2)
                                      .intersects(all[j].box.adjusted(0.2, 0.2, -0.2, -0.2)),
                                 qPrintable(all[i].text + " / " + all[j].text));
                    const QRectF px(all[i].box.topLeft() * dotsPerInch / 72,
                                    all[i].box.bottomRight() * dotsPerInch / 72);
                    for (int y = int(px.top()); y <= int(px.bottom()); ++y)
                        for (int x = int(px.left()); x <= int(px.right()); ++x)
                            QVERIFY2(!isOutline(page.pixel(x, y)) && !isPart(page.pixel(x, y)),
                                     qPrintable(all[i].text));
                }
            }
        }
    }

    // The parts to cut at 1:20 within 0.3 mm, from the field values and the rules they follow,
    // for a park flyer, the worked example, a glider (no ailerons) and an aerobatic model with
    // rules of its own; and the rules stated on the plan.
    // The fuselage's side view right of the planform at 1:20, its stations level with the
    // wing's: the firewall where the nose moment's line ends, its length to the elevator's hinge
    // within 0.3 mm, the balance band across it where the planform has it.
    void theSideViewStandsLevelWithThePlanform_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("type");
        // A kit with its fittings and its weight sends the side view to a second A4 page: on A3
        // it stays on the first.
        QTest::newRow("0.5 m park flyer") << "6.25" << 4 << int(Option::OpcionAcrobatico);
        QTest::newRow("1.5 m glider") << "25" << 10 << int(Option::OpcionVelero);
    }

    void theSideViewStandsLevelWithThePlanform()
    {
        QFETCH(QString, area);
        QFETCH(int, ratio);
        QFETCH(int, type);
        const SketchRecord record = sketchOf(calculated(NumberFormat::decimalPoint(), area, ratio,
                                                        Option(type), Option::MomentoNormal));
        const QString path = m_dir.filePath(QString("side-%1.pdf").arg(QTest::currentDataTag()));
        PaperSettings settings;
        settings.paper = QPageSize(QPageSize::A3);
        QCOMPARE(writePdf(path, modelOf(record), settings).problem(), QString());
        const QImage page = renderPdf(path);
        // Ten pixels a millimetre of paper, a millimetre of paper 20 of the design.
        constexpr double px = 10.0 / 20;
        const double chordCm = *record.number(Field::CuerdaAla);
        // As the sketch rounds them: the quarter chord and the tail moment to whole centimetres.
        const double nose = (*record.number(Field::Morro) - std::nearbyint(chordCm / 4)) * 10;
        const double tail = std::nearbyint(*record.number(Field::Cola)) * 10;
        const double length = nose + tail + 0.8 * *record.number(Field::CuerdaEst) * 10;
        const double lead = rowClusters(page, isOutline, 60).value(0);
        const QRect side =
            extentOf(page, [](QRgb p) { return near(p, planColour(Kind::SideView), 25); });
        QVERIFY(side.isValid());
        const QRect wing = extentOf(page, isOutline) & QRect(0, int(lead) - 2, page.width(), 4);
        QVERIFY2(side.left() > wing.right(), qPrintable(QString::number(side.left())));
        QVERIFY2(qAbs(side.top() - (lead - nose * px)) <= tolerance,
                 qPrintable(QString::number(lead - side.top())));
        QVERIFY2(qAbs(side.height() - 1 - length * px) <= tolerance,
                 qPrintable(QString::number(side.height())));
        // The band's edges on the wing and across the side view: a narrow band's fill lies
        // under them.
        const auto band = [&](QRect columns) {
            return extentOf(
                page, [](QRgb p) { return near(p, planColour(Kind::BandEdge), 30); }, columns);
        };
        const QRect onWing = band(QRect(wing.left(), 0, wing.width(), page.height()));
        const QRect onSide = band(QRect(side.left(), 0, side.width(), page.height()));
        QVERIFY(onWing.isValid() && onSide.isValid());
        QVERIFY2(qAbs(onSide.top() - onWing.top()) <= tolerance &&
                     qAbs(onSide.bottom() - onWing.bottom()) <= tolerance,
                 qPrintable(QString("%1-%2 / %3-%4")
                                .arg(onWing.top())
                                .arg(onWing.bottom())
                                .arg(onSide.top())
                                .arg(onSide.bottom())));
    }

    // Where the first page has no room for the side view, the fuselage's rules and the bill,
    // a second page of the same paper holds them at the same scale and the first says so; in
    // the SVG the second page stands under the first. A design with room keeps one page.
    void whatPageOneCannotHoldGoesOnPageTwo_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("moments");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("pages");
        // A plan with its kit, fittings and weight takes a second A4 page; on A3 it has room.
        QTest::newRow("0.5 m park flyer on A3")
            << "6.25" << 4 << int(Option::OpcionAcrobatico) << int(Option::MomentoNormal)
            << int(QPageSize::A3) << 1;
        QTest::newRow("worked example") << "30" << 8 << int(Option::OpcionNormal)
                                        << int(Option::MomentoNormal) << int(QPageSize::A4) << 2;
        QTest::newRow("2.5 m glider") << "50" << 13 << int(Option::OpcionVelero)
                                      << int(Option::MomentoLargo) << int(QPageSize::A4) << 2;
    }

    void whatPageOneCannotHoldGoesOnPageTwo()
    {
        QFETCH(QString, area);
        QFETCH(int, ratio);
        QFETCH(int, type);
        QFETCH(int, moments);
        QFETCH(int, paper);
        QFETCH(int, pages);
        const SketchRecord record = sketchOf(
            calculated(NumberFormat::decimalPoint(), area, ratio, Option(type), Option(moments)));
        PaperSettings settings;
        settings.paper = QPageSize(QPageSize::PageSizeId(paper));
        const QString pdf = m_dir.filePath(QString("pages-%1.pdf").arg(QTest::currentDataTag()));
        QCOMPARE(writePdf(pdf, modelOf(record), settings).problem(), QString());
        QVERIFY(pdfInfo(pdf).contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(pages))));
        const QString first = pdfText(pdf, {"-l", "1"}).simplified();
        const QString all = pdfText(pdf).simplified();
        // The kit's bill and the fuselage's rules are on the plan, on whichever page.
        for (const char* expected : {"Fuselaje de caja", "Hojas para cortar:", "Piezas:"})
            QVERIFY2(all.contains(expected), expected);
        const auto sideOf = [](const QImage& page) {
            return extentOf(page, [](QRgb p) { return near(p, planColour(Kind::SideView), 25); });
        };
        const QImage page1 = renderPdf(pdf, 1);
        if (pages == 1) {
            QVERIFY(!first.contains("página 2"));
            QVERIFY(sideOf(page1).isValid());
            return;
        }
        QVERIFY2(first.contains("siguen en la página 2"), qPrintable(first));
        QVERIFY(!first.contains("Hojas para cortar:"));
        QVERIFY(!sideOf(page1).isValid());
        const QString second = pdfText(pdf, {"-f", "2"}).simplified();
        for (const char* expected :
             {"página 2", "Fuselaje de caja", "Hojas para cortar:", "100 mm — compruebe"})
            QVERIFY2(second.contains(expected), expected);
        // At the plan's scale: firewall to hinge, as the sketch rounds the moments.
        const QRect side = sideOf(renderPdf(pdf, 2));
        QVERIFY(side.isValid());
        const double chordCm = *record.number(Field::CuerdaAla);
        const double length = (*record.number(Field::Morro) - std::nearbyint(chordCm / 4)) * 10 +
                              std::nearbyint(*record.number(Field::Cola)) * 10 +
                              0.8 * *record.number(Field::CuerdaEst) * 10;
        QVERIFY2(qAbs(side.height() - 1 - length * 10.0 / 20) <= tolerance,
                 qPrintable(QString::number(side.height())));
        // One taller SVG: both pages, the second's texts under the first's.
        const QString svg = m_dir.filePath(QString("pages-%1.svg").arg(QTest::currentDataTag()));
        QCOMPARE(writeSvg(svg, modelOf(record), settings).problem(), QString());
        bool parsed = false;
        const QString texts = svgTexts(svg, parsed, " ");
        QVERIFY(parsed);
        QVERIFY(texts.indexOf("siguen en la página 2") < texts.indexOf("página 2: fuselaje"));
        QVERIFY(texts.contains("Hojas para cortar:"));
    }

    void partsStandAtTrueScale_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("own");
        QTest::newRow("0.5 m park flyer") << "6.25" << 4 << int(Option::OpcionAcrobatico) << false;
        QTest::newRow("worked example") << "30" << 8 << int(Option::OpcionNormal) << false;
        QTest::newRow("glider") << "50" << 14 << int(Option::OpcionVelero) << false;
        QTest::newRow("aerobatic, own rules") << "24" << 5 << int(Option::OpcionAcrobatico) << true;
    }

    void partsStandAtTrueScale()
    {
        QFETCH(QString, area);
        QFETCH(int, ratio);
        QFETCH(int, type);
        QFETCH(bool, own);
        const SketchRecord record = sketchOf(calculated(NumberFormat::decimalPoint(), area, ratio,
                                                        Option(type), Option::MomentoNormal));
        PaperSettings settings;
        // Half a millimetre a centimetre, ten pixels a millimetre.
        constexpr double px = 5;
        // The rules: the type's stated defaults, or the user's.
        bool ailerons = Option(type) != Option::OpcionVelero;
        double aileronChord = 0.25, from = 0.45, to = 0.95, aspect = 1.5, taper = 0.6;
        std::optional<Construction> rules;
        if (own) {
            Construction c = Construction::defaultsFor(Option(type));
            c.aileronChord = aileronChord = 0.3;
            c.aileronFrom = from = 0.2;
            c.aileronTo = to = 0.9;
            c.finAspectRatio = aspect = 2;
            c.finTaper = taper = 0.5;
            rules = c;
        }
        const QString path = m_dir.filePath(QString("parts-%1.pdf").arg(QTest::currentDataTag()));
        QCOMPARE(writePdf(path, modelOf(record, rules), settings).problem(), QString());
        const QImage page = renderPdf(path);

        const double span = *record.number(Field::EnvergaduraAla) * px;
        const double chord = *record.number(Field::CuerdaAla) * px;
        const double tailChord = *record.number(Field::CuerdaEst) * px;
        // Outline rows: the wing's edges, then the stabiliser's.
        const QList<double> rows = rowClusters(page, isOutline, 60);
        QCOMPARE(rows.size(), 4);
        const double lead = rows[0], tailLead = rows[2];
        const QRect wing = extentOf(page, isOutline) & QRect(0, int(lead) - 2, page.width(), 4);
        QVERIFY2(qAbs(wing.width() - 1 - span) <= tolerance,
                 qPrintable(QString::number(wing.width())));

        // The hinges across: the ailerons' at their share of the chord, the elevator's at 80 %.
        const QList<double> hinges = rowClusters(
            page, [](QRgb p) { return near(p, hingeColour, 25); }, 20);
        QCOMPARE(hinges.size(), ailerons ? 2 : 1);
        if (ailerons)
            QVERIFY2(qAbs(hinges[0] - lead - (1 - aileronChord) * chord) <= tolerance,
                     qPrintable(QString::number(hinges[0] - lead)));
        QVERIFY2(qAbs(hinges.back() - tailLead - 0.8 * tailChord) <= tolerance,
                 qPrintable(QString::number(hinges.back() - tailLead)));
        // The ailerons' outer ends and inner ends, each from its tip.
        const QRect aileronBox = extentOf(page, [](QRgb p) { return near(p, aileronColour, 25); });
        QCOMPARE(aileronBox.isValid(), ailerons);
        if (ailerons) {
            const double half = span / 2;
            QVERIFY2(qAbs(aileronBox.left() - wing.left() - (1 - to) * half) <= tolerance,
                     qPrintable(QString::number(aileronBox.left() - wing.left())));
            QVERIFY2(qAbs(wing.right() - aileronBox.right() - (1 - to) * half) <= tolerance,
                     qPrintable(QString::number(wing.right() - aileronBox.right())));
            QVERIFY(page.pixel(int(wing.left() + (1 - from) * half) - 4, int(lead + chord - 4)) !=
                    aileronColour.rgb());
        }
        // The spar, 6 mm wide at 30 % of the chord.
        const QList<double> spar = rowClusters(
            page, [](QRgb p) { return near(p, sparColour, 25); }, 200);
        QVERIFY(!spar.isEmpty());
        QVERIFY2(qAbs((spar.front() + spar.back()) / 2 - lead - 0.3 * chord) <= tolerance,
                 qPrintable(QString::number(spar.front() - lead)));
        // Rib stations no further apart than 60 mm, 3 mm at 1:20; across the joint, whose two
        // ribs stand on one line, two bays.
        QList<int> ribs;
        const int ribRow = int(lead + 0.1 * chord);
        for (int x = wing.left() + 3; x < wing.right() - 3; ++x)
            if (near(page.pixel(x, ribRow), ribColour, 25) &&
                !near(page.pixel(x - 1, ribRow), ribColour, 25))
                ribs << x;
        QVERIFY(ribs.size() > 4);
        const double joint = wing.left() + span / 2;
        for (int i = 1; i < ribs.size(); ++i) {
            const double step = ribs[i] - ribs[i - 1];
            const bool acrossTheJoint = ribs[i - 1] < joint && ribs[i] > joint;
            QVERIFY2(step <= (acrossTheJoint ? 60.0 : 30.0) + tolerance,
                     qPrintable(QString::number(step)));
        }

        // The fin in side view: height² / area and tip / root as the rules say, of the design's
        // area, and the rudder of its own area along the trailing edge.
        const double finArea = *record.number(Field::AreaDer) * 1e4; // mm²
        const double height = std::sqrt(aspect * finArea);
        const double root = 2 * finArea / (height * (1 + taper));
        const double rudder = *record.number(Field::Timon) * 1e4 / height;
        const double line = 2.5; // the parts' 0.25 mm lines
        const QRect fin = extentOf(
            page, [](QRgb p) { return near(p, finColour, 25) || near(p, rudderColour, 25); });
        const QRect rudderBox = extentOf(page, [](QRgb p) { return near(p, rudderColour, 25); });
        QVERIFY2(qAbs(fin.width() - line - root / 2) <= tolerance,
                 qPrintable(QString("%1 for %2").arg(fin.width()).arg(root / 2)));
        // With its tab under the root, as deep as the tail's sheet (the chord / 25, up to the
        // next sheet sold, at least 3 mm), through the stabiliser's slot.
        double sheet = 10;
        for (const double sold : {3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
            if (sold >= *record.number(Field::CuerdaEst) * 10 / 25) {
                sheet = sold;
                break;
            }
        QVERIFY2(qAbs(fin.height() - line - (height + sheet) / 2) <= tolerance,
                 qPrintable(QString("%1 for %2").arg(fin.height()).arg((height + sheet) / 2)));
        QVERIFY2(qAbs(rudderBox.width() - line - rudder / 2) <= tolerance,
                 qPrintable(QString("%1 for %2").arg(rudderBox.width()).arg(rudder / 2)));
        QVERIFY(qAbs(rudderBox.right() - fin.right()) <= 1);

        // The rib's section at the wing's chord; an aerobatic model's 0012 is 12 % deep.
        // It runs between the edge stock, a leading edge of chord / 40 (to half a millimetre,
        // 3 to 20 mm) and a trailing edge of chord / 10 (to a millimetre, 6 to 60 mm), and
        // stands 1.5 mm inside the section all round for the sheeting.
        const double chordMm = *record.number(Field::CuerdaAla) * 10;
        const double edges = std::clamp(std::round(chordMm / 40 * 2) / 2, 3.0, 20.0) +
                             std::clamp(std::round(chordMm / 10), 6.0, 60.0);
        const double perMm = px / 10;
        const QRect section = extentOf(page, [](QRgb p) { return near(p, sectionColour, 25); });
        QVERIFY2(qAbs(section.width() - 1.5 - (chord - edges * perMm)) <= tolerance,
                 qPrintable(QString("%1 for %2").arg(section.width()).arg(chord - edges * perMm)));
        if (Option(type) == Option::OpcionAcrobatico)
            QVERIFY2(qAbs(section.height() - 1.5 - (0.12 * chord - 2 * 1.5 * perMm)) <= tolerance,
                     qPrintable(QString("%1 for %2").arg(section.height()).arg(0.12 * chord)));

        const QString text = pdfText(path).simplified();
        QVERIFY(text.contains("Supuestos de construcción:"));
        QVERIFY(text.contains(QRegularExpression("Costilla NACA \\d{4} \\(cortar \\d+\\)")));
        QVERIFY2(text.contains(QString("Timón prof. %1")
                                   .arg(QLocale::c().toString(
                                       0.2 * *record.number(Field::CuerdaEst), 'f', 2))),
                 qPrintable(text));
        QVERIFY(
            text.contains(QString("deriva: alargamiento %1").arg(QLocale::c().toString(aspect))));
        QVERIFY(text.contains(ailerons ? "Alerones del" : "Sin alerones."));
    }

    void svgHoldsThePlanToo()
    {
        const MemorySheet sheet = examples::workedExampleResults();
        const SketchRecord record = sketchOf(sheet);
        const QString path = m_dir.filePath("plan.svg");
        QCOMPARE(writeSvg(path, modelOf(record)).problem(), QString());
        bool parsed = false;
        const QString texts = svgTexts(path, parsed, " ");
        QVERIFY(parsed);
        for (const char* expected : {"Trenquil — Planta a escala 1:20", "Punto neutro estimado",
                                     "8.47", "154.00", "Cola 47.50", "Morro 26.00"})
            QVERIFY2(texts.contains(expected), expected);
    }

    // Rules that build no parts (here an airfoil code read from a file with a control
    // character in it): the plan draws none, says why, and stays a well-formed SVG.
    void rulesWithoutPartsAreSaidOnThePlan()
    {
        PaperSettings settings;
        Construction rules = Construction::defaultsFor(Option::OpcionNormal);
        rules.airfoil = "24\x01"
                        "2";
        const QString path = m_dir.filePath("sin-piezas.svg");
        QCOMPARE(
            writeSvg(path, modelOf(examples::workedExampleResults(), rules), settings).problem(),
            QString());
        bool parsed = false;
        const QString texts = svgTexts(path, parsed, " ");
        QVERIFY(parsed);
        QVERIFY2(texts.contains("Sin piezas de construcción: El perfil «24"), qPrintable(texts));
        QVERIFY(texts.contains(QChar::ReplacementCharacter));
        QVERIFY(!texts.contains("Deriva (de lado)"));
    }

    // The user's paper: Letter where LC_PAPER says so, A4 in Spain; the PDF takes it.
    void paperFollowsTheLocale()
    {
        const QByteArray before = std::setlocale(LC_PAPER, nullptr);
        const auto paperOf = [](const char* locale) {
            if (!std::setlocale(LC_PAPER, locale))
                qFatal("locale %s is not installed", locale);
            return defaultPaper().id();
        };
        QCOMPARE(paperOf("en_US.UTF-8"), QPageSize::Letter);
        const MemorySheet sheet = examples::workedExampleResults();
        const SketchRecord record = sketchOf(sheet);
        QCOMPARE(defaultPaper().id(), QPageSize::Letter);
        QCOMPARE(paperOf("es_ES.UTF-8"), QPageSize::A4);
        std::setlocale(LC_PAPER, before.constData());

        PaperSettings letter;
        letter.paper = QPageSize(QPageSize::Letter);
        const QString path = m_dir.filePath("letter.pdf");
        QCOMPARE(writePdf(path, modelOf(record), letter).problem(), QString());
        QVERIFY2(pdfInfo(path).contains("612 x 792 pts (letter)"), qPrintable(pdfInfo(path)));
    }

    // Too short a tail moment: the plan warns and brings the band's aft edge forward to where
    // the margin is 5 %.
    void aSmallMarginIsWarnedAbout()
    {
        MemorySheet sheet = examples::workedExampleResults();
        sheet.setText(Field::Cola, "30");
        const SketchRecord record = sketchOf(sheet);
        const QString path = m_dir.filePath("short.pdf");
        QCOMPARE(writePdf(path, modelOf(record)).problem(), QString());
        const QString text = pdfText(path).simplified();
        QVERIFY2(text.contains("Atención: con el centro de gravedad al 33 % el margen estático "
                               "estimado es sólo del"),
                 qPrintable(text));
        const QImage page = renderPdf(path);
        const double lead = rowClusters(page, isOutline, 200).front();
        const QList<double> edges = rowClusters(
            page, [](QRgb p) { return near(p, planColour(Kind::BandEdge)); }, 200);
        QCOMPARE(edges.size(), 2);
        const double mark =
            centroid(page, [](QRgb p) { return near(p, planColour(Kind::NeutralPoint)); }).y();
        // The aft edge stands 5 % of the 19 cm chord (0.475 mm) ahead of the neutral point.
        QVERIFY2(qAbs(mark - edges[1] - 0.05 * 19 / 2 * pixelsPerMm) <= tolerance,
                 qPrintable(QString::number(mark - edges[1])));
        QVERIFY(edges[1] - lead < 0.33 * 19 / 2 * pixelsPerMm);
    }

    // A result that cannot be read leaves out just what depends on it.
    void aMissingFieldLeavesOutWhatNeedsIt()
    {
        MemorySheet sheet = examples::workedExampleResults();
        sheet.setText(Field::Cola, "47.5 cm");
        const SketchRecord record = sketchOf(sheet);
        const QString path = m_dir.filePath("missing.pdf");
        QCOMPARE(writePdf(path, modelOf(record)).problem(), QString());
        const QString text = pdfText(path).simplified();
        QVERIFY(text.contains("Trenquil — Planta a escala 1:20"));
        QVERIFY(text.contains("«Cola» de los momentos"));
        QVERIFY(text.contains("Sin centrado ni punto neutro"));
        QVERIFY(!text.contains("Punto neutro estimado"));
        QVERIFY(!text.contains("Cola 47"));
        QVERIFY(text.contains("154.00") && text.contains("14.65"));
        QVERIFY(text.contains("47.5 cm"));
    }

    // A design that has a file carries its name in the title block.
    void theTitleBlockNamesTheDesign()
    {
        PaperSettings settings;
        settings.designName = "ala-grande";
        settings.date = QDate(2026, 12, 20);
        const QString path = m_dir.filePath("con-nombre.pdf");
        QCOMPARE(writePdf(path, modelOf(examples::workedExampleResults()), settings).problem(),
                 QString());
        QVERIFY(pdfText(path).contains("20 de diciembre de 2026 — diseño «ala-grande»"));
    }

    // The "Vuelo" block: each figure as worked out by hand from its formula, then to its step
    // (5 g, 0.5 g/dm² and g/dm³, 0.5 km/h, 5 W; a half away from 0), beside the results; on a
    // wide plan, beside the title block, and the 4 m wing still fits A4. The estimate is the
    // type's where the kit has no fuselage to weigh.
    void theFlightFiguresStandBesideTheResults_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("weight"); // 0: the estimate
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QList<double>>("figures"); // g, g/dm², g/dm³, km/h, km/h, W
        QTest::addColumn<QList<double>>("stated");
        const int normal = int(Option::OpcionNormal);
        // clang-format off
        QTest::newRow("worked example, estimated") << "30" << 8 << normal << 0.0 << false << QList<double>{1350, 45, 8.21584, 29.1353, 37.8759, 236.25} << QList<double>{1350, 45, 8, 29, 38, 235};
        QTest::newRow("worked example, 1 kg") << "30" << 8 << normal << 1000.0 << false << QList<double>{1000, 33.3333, 6.08581, 25.0757, 32.5984, 175} << QList<double>{1000, 33.5, 6, 25, 32.5, 175};
        QTest::newRow("worked example, 2.5 kg") << "30" << 8 << normal << 2500.0 << false << QList<double>{2500, 83.3333, 15.2145, 39.6481, 51.5426, 437.5} << QList<double>{2500, 83.5, 15, 39.5, 51.5, 440};
        QTest::newRow("glider") << "60" << 12 << int(Option::OpcionVelero) << 1800.0 << false << QList<double>{1800, 30, 3.87298, 21.8826, 28.4474, 234} << QList<double>{1800, 30, 4, 22, 28.5, 235};
        QTest::newRow("aerobatic") << "45" << 6 << int(Option::OpcionAcrobatico) << 3500.0 << false << QList<double>{3500, 77.7778, 11.5944, 42.3464, 55.0503, 857.5} << QList<double>{3500, 78, 11.5, 42.5, 55, 860};
        QTest::newRow("4 m wing typed in, estimated") << "76" << 0 << normal << 0.0 << true << QList<double>{3420, 45, 5.16185, 29.1353, 37.8759, 598.5} << QList<double>{3420, 45, 5, 29, 38, 600};
        // clang-format on
    }

    void theFlightFiguresStandBesideTheResults()
    {
        QFETCH(QString, area);
        QFETCH(int, ratio);
        QFETCH(int, type);
        QFETCH(double, weight);
        QFETCH(bool, wide);
        QFETCH(QList<double>, figures);
        QFETCH(QList<double>, stated);
        // Ratio 0: the worked example's results with a 4 m span typed in, its area beside them.
        MemorySheet sheet = examples::workedExampleResults(NumberFormat::decimalComma());
        if (ratio == 0) {
            sheet.setText(Field::EnvergaduraAla, "400");
            sheet.setText(Field::AreaAla, area.toStdString());
            sheet.select(Option(type));
        } else {
            sheet = calculated(NumberFormat::decimalComma(), area, ratio, Option(type),
                               Option::MomentoNormal);
        }
        PaperSettings settings;
        std::optional<Construction> rules;
        if (weight <= 0) {
            // The type's estimate: a kit without its fuselage, which the parts do not weigh.
            rules = Construction::defaultsFor(Option(type));
            rules->fuselage = false;
        }
        const DesignModel model =
            modelOf(sheet, rules, weight > 0 ? std::optional(weight) : std::nullopt);
        const PaperPlan plan = planPaper(model, settings.paper);
        QVERIFY(plan.fits);
        QCOMPARE(plan.sideBySide, wide);
        const QString path = m_dir.filePath("vuelo.pdf");
        QCOMPARE(writePdf(path, model, settings).problem(), QString());
        const QString text = pdfText(path).simplified();
        const char* const patterns[] = {
            R"(Peso en vuelo: (\S+) g)",
            R"(Carga alar: (\S+) g/dm²)",
            R"(Carga alar cúbica: (\S+) g/dm³)",
            R"(Velocidad de pérdida: (\S+) km/h)",
            R"(aterrizaje \(1,3 × pérdida\): (\S+) km/h)",
            R"(Potencia en eléctrico: (\S+) W)",
        };
        const double steps[] = {5, 0.5, 0.5, 0.5, 0.5, 5};
        for (int i = 0; i < figures.size(); ++i) {
            QVERIFY(std::abs(stated[i] - figures[i]) <= steps[i] / 2);
            const auto m = QRegularExpression(patterns[i]).match(text);
            QVERIFY2(m.hasMatch(), patterns[i]);
            bool ok = false;
            const double shown =
                QLocale(QLocale::Spanish, QLocale::Spain).toDouble(m.captured(1), &ok);
            QVERIFY2(ok && shown == stated[i],
                     qPrintable(
                         QString("%1: %2 for %3").arg(patterns[i], m.captured(1)).arg(figures[i])));
        }
        QCOMPARE(text.contains("estimado al centro de la banda"), weight == 0);
        // Beside the results on a narrow page, over them beside the title on a wide one.
        const QList<Word> all = words(path);
        const auto find = [&](const QString& w) {
            for (const Word& word : all)
                if (word.text == w)
                    return word.box;
            return QRectF();
        };
        const QRectF heading = find("Vuelo"), results = find("Resultados"),
                     title = find("Trenquil");
        QVERIFY(!heading.isNull() && !results.isNull());
        if (wide) {
            QCOMPARE(heading.left(), results.left());
            QVERIFY(std::abs(heading.bottom() - title.bottom()) < 3);
        } else {
            QCOMPARE(heading.top(), results.top());
            QVERIFY(heading.left() > results.left() + 100 / 25.4 * 72);
        }
    }

    void aPlanTooLargeNamesThePaperItWouldFit()
    {
        MemorySheet sheet = examples::workedExampleResults();
        sheet.setText(Field::EnvergaduraAla, "500");
        const SketchRecord record = sketchOf(sheet);
        const QString problem = writePdf(m_dir.filePath("wide.pdf"), modelOf(record)).problem();
        QVERIFY2(problem.contains("no cabe en la página A4") && problem.contains("Cabría en A3"),
                 qPrintable(problem));
        // Too big for every paper: the 1:1 plan holds it, with an overview.
        sheet.setText(Field::EnvergaduraAla, "1500");
        const QString larger =
            writePdf(m_dir.filePath("wider.pdf"), modelOf(sketchOf(sheet))).problem();
        QVERIFY2(larger.contains("El plano a tamaño real (1:1) lo lleva entero, con una vista de "
                                 "conjunto a escala 1:"),
                 qPrintable(larger));
    }
};

QTEST_MAIN(TestPaperPlan)
#include "test_paper_plan.moc"
