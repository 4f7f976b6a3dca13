#include "calc/calculate.h"
#include "calc/memory_sheet.h"
#include "output/paper_plan.h"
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
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfInfo(const QString& pdf)
{
    QProcess process;
    process.start("pdfinfo", {pdf});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool near(QRgb pixel, QColor colour, int by = 40)
{
    return qAbs(qRed(pixel) - colour.red()) < by && qAbs(qGreen(pixel) - colour.green()) < by &&
           qAbs(qBlue(pixel) - colour.blue()) < by;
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

struct Word {
    QRectF box; // in points
    QString text;
};

QList<Word> words(const QString& pdf)
{
    const QString html = pdfText(pdf, {"-bbox"});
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

// A sheet as CALCULAR leaves it for a design.
MemorySheet calculated(const NumberFormat& format, const QString& area, int ratio, Option type,
                       Option moments)
{
    MemorySheet sheet = examples::workedExampleInputs(format);
    sheet.setText(Field::AreaIntro, area.toStdString());
    sheet.values().AlargamientoAla = static_cast<std::int16_t>(ratio);
    sheet.select(type);
    sheet.select(moments);
    Calculate(sheet);
    if (!sheet.events().empty())
        qFatal("the design stopped at a check");
    return sheet;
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
        settings.locale = spanish ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale::c();
        settings.date = QDate(2026, 12, 20);
        const auto cm = [&](double x) { return settings.locale.toString(x, 'f', 2); };

        const QString saved = m_dir.filePath(QString("plan-%1-%2.pdf").arg(area).arg(spanish));
        QCOMPARE(writePdf(saved, record, settings), QString());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const QString printed = m_dir.filePath(QString("printed-%1-%2.pdf").arg(area).arg(spanish));
        printer.setOutputFileName(printed);
        QCOMPARE(printPlan(printer, record, settings), QString());

        for (const QString& pdf : {saved, printed}) {
            const QImage page = renderPdf(pdf);
            // The wing's leading edge is the first outline from the top; the band's edges and
            // the neutral point stand the given centimetres behind it, at half a millimetre
            // each.
            const QList<double> outlineRows = rowClusters(page, isOutline, 200);
            QVERIFY(!outlineRows.isEmpty());
            const double lead = outlineRows.front();
            const QList<double> edges = rowClusters(
                page, [](QRgb p) { return near(p, QColor(230, 120, 0)); }, 200);
            QCOMPARE(edges.size(), 2);
            QVERIFY2(qAbs(edges[0] - lead - forward / 2 * pixelsPerMm) <= tolerance,
                     qPrintable(QString::number(edges[0] - lead)));
            QVERIFY2(qAbs(edges[1] - lead - aft / 2 * pixelsPerMm) <= tolerance,
                     qPrintable(QString::number(edges[1] - lead)));
            const QPointF mark = centroid(page, [](QRgb p) { return near(p, QColor(0, 70, 200)); });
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

            // No text overlaps another, and none lies on an outline.
            const QList<Word> all = words(pdf);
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
                        QVERIFY2(!isOutline(page.pixel(x, y)), qPrintable(all[i].text));
            }
        }
    }

    void svgHoldsThePlanToo()
    {
        const MemorySheet sheet = examples::workedExampleResults();
        const SketchRecord record = sketchOf(sheet);
        const QString path = m_dir.filePath("plan.svg");
        QCOMPARE(writeSvg(path, record), QString());
        bool parsed = false;
        const QString texts = svgTexts(path, parsed, " ");
        QVERIFY(parsed);
        for (const char* expected : {"Trenquil — Planta a escala 1:20", "Punto neutro estimado",
                                     "8.47", "154.00", "Cola 47.50", "Morro 26.00"})
            QVERIFY2(texts.contains(expected), expected);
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
        QCOMPARE(writePdf(path, record, letter), QString());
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
        QCOMPARE(writePdf(path, record), QString());
        const QString text = pdfText(path).simplified();
        QVERIFY2(text.contains("Atención: con el centro de gravedad al 33 % el margen estático "
                               "estimado es sólo del"),
                 qPrintable(text));
        const QImage page = renderPdf(path);
        const double lead = rowClusters(page, isOutline, 200).front();
        const QList<double> edges = rowClusters(
            page, [](QRgb p) { return near(p, QColor(230, 120, 0)); }, 200);
        QCOMPARE(edges.size(), 2);
        const double mark = centroid(page, [](QRgb p) { return near(p, QColor(0, 70, 200)); }).y();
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
        QCOMPARE(writePdf(path, record), QString());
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
        QCOMPARE(writePdf(path, sketchOf(examples::workedExampleResults()), settings), QString());
        QVERIFY(pdfText(path).contains("20 de diciembre de 2026 — diseño «ala-grande»"));
    }

    void aPlanTooLargeNamesThePaperItWouldFit()
    {
        MemorySheet sheet = examples::workedExampleResults();
        sheet.setText(Field::EnvergaduraAla, "500");
        const SketchRecord record = sketchOf(sheet);
        const QString problem = writePdf(m_dir.filePath("wide.pdf"), record);
        QVERIFY2(problem.contains("no cabe en la página A4") && problem.contains("Cabría en A3"),
                 qPrintable(problem));
        // Too big for every paper: the 1:1 plan holds it, with an overview.
        sheet.setText(Field::EnvergaduraAla, "1500");
        const QString larger = writePdf(m_dir.filePath("wider.pdf"), sketchOf(sheet));
        QVERIFY2(larger.contains("El plano a tamaño real (1:1) lo lleva entero, con una vista de "
                                 "conjunto a escala 1:"),
                 qPrintable(larger));
    }
};

QTEST_MAIN(TestPaperPlan)
#include "test_paper_plan.moc"
