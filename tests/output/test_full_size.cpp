#include "calc/calculate.h"
#include "calc/memory_sheet.h"
#include "output/common/palette.h"
#include "output/dxf/outlines.h"
#include "output/full_size/painter.h"
#include "output/full_size/pdf.h"
#include "output/scale_plan/scale_plan.h"
#include "tests/support/page_measure.h"
#include "tests/support/worked_example.h"

#include <QBuffer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

using namespace trenquil;
using namespace trenquil::testing;

namespace {

constexpr double tolerance = 3; // 0.3 mm

// What a reader of its own finds wrong with the DXF at `path` for `design`: all it says where
// it reports a failure or reads nothing; else nothing.
QString readBackFailures(const QString& script, const QString& path, const QJsonObject& design)
{
    const QString out = run(
        "/usr/bin/python3",
        {script, path, QString::fromUtf8(QJsonDocument(design).toJson(QJsonDocument::Compact))});
    const QJsonObject read = QJsonDocument::fromJson(out.toUtf8()).object();
    if (read.isEmpty())
        return "nothing read: " + out;
    return read["failures"].toArray().isEmpty() ? QString() : out;
}

int pageCount(const QString& pdf)
{
    static const QRegularExpression pages(R"(Pages:\s+(\d+))");
    return pages.match(run("pdfinfo", {pdf})).captured(1).toInt();
}

MemorySheet calculated(const QString& area, int ratio, Option type)
{
    return examples::calculatedDesign(area.toStdString(), ratio, type);
}

QRect scaled(const QRectF& mm, double px)
{
    return QRectF(mm.topLeft() * px, mm.size() * px).toAlignedRect();
}

// The black of texts and of the bar: nothing else on a sheet is drawn in it.
bool isText(QRgb p)
{
    return qRed(p) < 50 && qGreen(p) < 50 && qBlue(p) < 50;
}

// The part's own drawing: outline, band, guides, neutral point, the parts to cut.
bool isDrawing(QRgb p)
{
    if (isOutline(p) || (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 170) ||
        near(p, planColourOf(styleOf(Kind::Dimension).fullSize.colour), 30))
        return true;
    for (const QColor& c : {aileronColour, rudderColour, hingeColour, sparColour, ribColour})
        if (near(p, c, 25))
            return true;
    return false;
}

bool isCross(QRgb p)
{
    return qRed(p) > 150 && qGreen(p) < 60 && qBlue(p) > 150;
}

QPointF centroid(const QImage& image, QRect area, bool (*test)(QRgb))
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixel(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

// The first row from the top in `columns` with outline pixels.
int firstOutlineRow(const QImage& image, int fromX, int toX)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < toX; ++x)
            if (isOutline(image.pixel(x, y)))
                return y;
    return -1;
}

long peakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

class TestFullSize : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // Read back by an independent reader: millimetres, the four layers, closed outlines of the
    // worked example's sizes, centre lines, the band's two lines and the neutral point.
    void dxfReadsBackInMillimetresOnItsLayers()
    {
        const MemorySheet sheet = examples::workedExampleResults();
        const SketchRecord record = sketchOf(sheet);
        const QString path = m_dir.filePath("contornos.dxf");
        QCOMPARE(writeDxf(path, modelOf(record)).problem(), QString());
        const QString read = run("/usr/bin/python3", {QFINDTESTDATA("read_dxf.py"), path});
        const QStringList lines = read.split('\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.contains("units 4"), qPrintable(read));
        for (const char* layer : {"ALA", "ESTABILIZADOR", "PROFUNDIDAD", "EJES", "CG"})
            QVERIFY2(lines.value(1).split(' ').contains(layer), qPrintable(lines.value(1)));
        // The wing in its two halves, meeting at the joint.
        QCOMPARE(lines.filter("entity LWPOLYLINE ALA 1 770.00 190.00").size(), 2);
        // The stabiliser in three pieces, hinged: the fixed part and the elevator, 20 % of the
        // 146.51 mm chord, in two halves that stand 2 mm clear of the 6 mm rudder's face swung
        // 30°: at the hinge (3 + 2) / cos 30° = 5.77 mm off the centre line.
        QVERIFY2(lines.contains("entity LWPOLYLINE ESTABILIZADOR 1 430.00 117.21"),
                 qPrintable(read));
        QCOMPARE(lines.filter("entity LWPOLYLINE PROFUNDIDAD 1 209.23 29.30").size(), 2);
        // The two centre lines, the 30 rib stations, the root ribs' line on the joiner, and on
        // each fuselage side both faces of its 8 formers.
        QCOMPARE(lines.filter("entity LINE EJES").size(), 2 + 30 + 1 + 2 * 8 * 2);
        QCOMPARE(lines.filter("entity LINE CG 0 1540.00 0.00").size(), 2);
        // The neutral point on the wing and on each fuselage side.
        QCOMPARE(lines.filter("entity POINT CG").size(), 1 + 2);
    }

    // Every real of the DXF in the shortest fixed form that reads back to its double, as Python
    // writes that double, none of more than 17 significant digits; the code page in the header,
    // which ezdxf reads the texts by. The 16 m glider's file, mostly coordinates, at least 13 %
    // smaller than the same numbers to sixteen decimals.
    void dxfNumbersAreTheShortestThatReadBack_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("smallerBy"); // at least, of the file
        // clang-format off
        QTest::newRow("worked example") << "30" << 8 << int(Option::OpcionNormal) << 0.0;
        QTest::newRow("16 m glider") << "1600" << 16 << int(Option::OpcionVelero) << 0.13;
        // clang-format on
    }

    void dxfNumbersAreTheShortestThatReadBack()
    {
        QFETCH(QString, area);
        QFETCH(int, ratio);
        QFETCH(int, type);
        QFETCH(double, smallerBy);
        const QString path = m_dir.filePath("numeros.dxf");
        QCOMPARE(writeDxf(path, modelOf(calculated(area, ratio, Option(type)))).problem(),
                 QString());
        const QString out = run("/usr/bin/python3", {QFINDTESTDATA("read_dxf_numbers.py"), path});
        const QJsonObject read = QJsonDocument::fromJson(out.toUtf8()).object();
        QVERIFY2(read["reals"].toInt() > 1000, qPrintable(out));
        QVERIFY2(read["failures"].toArray().isEmpty(), qPrintable(out));
        QVERIFY(read["most_digits"].toInt() <= 17);
        QCOMPARE(read["codepage"].toString(), QString("ANSI_1252"));
        QCOMPARE(read["encoding"].toString(), QString("cp1252"));
        const double size = double(QFileInfo(path).size());
        const double before =
            size - read["characters"].toDouble() + read["sixteen_decimals"].toDouble();
        QVERIFY2(size <= before * (1 - smallerBy), qPrintable(QString::number(size / before)));
    }

    // The parts a builder cuts, read back by readers of their own (ezdxf, shapely): one closed,
    // simple outline a rib, none over another, at the wing's chord and the section's thickness,
    // with the spar's notches; the hinges at their fractions; fin and rudder of the design's
    // areas.
    void dxfCarriesThePartsToCut()
    {
        const SketchRecord record = sketchOf(examples::workedExampleResults());
        const QString path = m_dir.filePath("piezas.dxf");
        QCOMPARE(writeDxf(path, modelOf(record)).problem(), QString());
        const QJsonObject parts =
            QJsonDocument::fromJson(
                run("/usr/bin/python3", {QFINDTESTDATA("read_parts.py"), path}).toUtf8())
                .object();
        // 30 ribs: ribs 1 and 2 of each half, which the joiner passes, in two pieces.
        QCOMPARE(parts["ribs"].toInt(), 34);
        const QJsonArray texts = parts["texts"].toArray();
        QVERIFY(texts.contains(
            QJsonValue("Costillas: 30, de la 1 a la 15 en cada media ala desde la raíz")));
        // The rules they follow, stated beside them.
        QVERIFY(texts.contains(QJsonValue("Supuestos de construcción:")));
        QVERIFY(texts.contains(QJsonValue("Larguero: tapas de 6 × 2 mm (envergadura / 250 × alto / "
                                          "10) al 30 %, 3 mm de costilla entre muescas.")));
        QVERIFY(parts["ribs_closed"].toBool() && parts["ribs_valid"].toBool());
        QCOMPARE(parts["rib_overlap"].toDouble(), 0.0);
        // Between the 5 mm leading edge and the 19 mm trailing edge.
        QVERIFY(qAbs(parts["rib_chord"].toDouble() - (190 - 5 - 19)) < 0.05);
        // 2412: 12 % of the chord at its thickest, 1.5 mm of sheeting less top and bottom; at
        // the spar (30 %), two 2 mm notches less.
        double thickest = 0, atSpar = 0;
        for (const QJsonValue d : parts["rib_depths"].toArray()) {
            const double x = d[0].toDouble(), depth = d[1].toDouble();
            thickest = std::max(thickest, depth);
            if (qAbs(x + 5 - 0.30 * 190) < 1)
                atSpar = depth;
        }
        QVERIFY2(qAbs((thickest + 3) / 190 - 0.12) < 0.003, qPrintable(QString::number(thickest)));
        QVERIFY2(qAbs(atSpar - (2 * 0.06 * 190 * 0.99 - 3 - 4)) < 0.6,
                 qPrintable(QString::number(atSpar)));
        QCOMPARE(parts["ailerons"].toArray().size(), 2);
        QVERIFY(qAbs(parts["ailerons"][0][0].toDouble() - 385) < 0.01);
        const QJsonArray wingHinges = parts["hinges_below_wing_top"].toArray();
        QCOMPARE(wingHinges.size(), 2);
        QVERIFY(qAbs(wingHinges[0].toDouble() - 0.75 * 190) < 0.01);
        const QJsonArray tailHinges = parts["hinges_below_tail_top"].toArray();
        // One for each half of the elevator, both on the one line.
        QCOMPARE(tailHinges.size(), 2);
        for (const QJsonValue hinge : tailHinges)
            QVERIFY(qAbs(hinge.toDouble() - 0.8 * 146.511627906977) < 0.01);
        // Fin and rudder each a closed piece, meeting at the hinge without overlapping: above
        // the root the fixed fin is the fin's area less the rudder's; under it, its tab.
        QVERIFY2(qAbs(parts["fin_above_root"].toDouble() / 22050 - 1) < 0.001,
                 qPrintable(QString::number(parts["fin_above_root"].toDouble())));
        const QJsonArray tab = parts["fin_tab"].toArray(), slot = parts["tail_slot"].toArray();
        QVERIFY2(qAbs(parts["fin_area"].toDouble() - tab[0].toDouble() * tab[1].toDouble() -
                      (22050 - 7717.5)) < 15,
                 qPrintable(QString::number(parts["fin_area"].toDouble())));
        // The tab fits the slot in the stabiliser: as long as the slot is deep, as deep as the
        // 6 mm stabiliser, the slot as wide as the 6 mm fin.
        QVERIFY(tab.size() == 2 && slot.size() == 2);
        QVERIFY(qAbs(tab[0].toDouble() - slot[1].toDouble()) < 0.05);
        QVERIFY(qAbs(tab[1].toDouble() - 6) < 0.05 && qAbs(slot[0].toDouble() - 6) < 0.05);
        QVERIFY(tab[0].toDouble() > 20);
        // The rudder swung 30° either way stays 2 mm off both halves of the elevator.
        QVERIFY2(parts["rudder_clearance"].toDouble() >= 2 - 0.01,
                 qPrintable(QString::number(parts["rudder_clearance"].toDouble())));
        // Fixed stabiliser, the elevator's two halves, fixed fin, rudder.
        const QJsonArray pieces = parts["tail_pieces"].toArray();
        QCOMPARE(pieces.size(), 5);
        for (const QJsonValue piece : pieces)
            QVERIFY(piece[0].toBool() && piece[1].toBool());
        QVERIFY2(qAbs(parts["rudder_area"].toDouble() / 7717.5 - 1) < 0.001,
                 qPrintable(QString::number(parts["rudder_area"].toDouble())));
        // Each half's spar its own piece.
        QCOMPARE(parts["spar"].toArray().size(), 2);
        const QJsonArray spar = parts["spar"][0].toArray();
        QVERIFY(qAbs(spar[0].toDouble() - 770) < 0.01 && qAbs(spar[1].toDouble() - 6) < 0.01);
        QVERIFY(qAbs(spar[2].toDouble() - (0.30 * 190 - 3)) < 0.01);
    }

    // The wing's structure over designs from a park flyer to a 16 m glider, read back by
    // readers of their own (ezdxf, shapely) against an independent NACA model and the stated
    // rules: every rib one simple polygon, within 0.05 mm of its section less the sheeting, the
    // edge stock's seats and the spar's notches; its section on PERFIL; the gauge and the
    // joiner at the dihedral, the joiner over two bays; the strips in pieces no longer than the
    // stock, as the notes list them; each rib named.
    void wingStructureReadsBack_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("type");
        // clang-format off
        QTest::newRow("0.5 m park flyer") << "6.25" << 4  << int(Option::OpcionAcrobatico);
        QTest::newRow("worked example")   << "30"   << 8  << int(Option::OpcionNormal);
        QTest::newRow("2.5 m glider")     << "62.5" << 10 << int(Option::OpcionVelero);
        QTest::newRow("aerobatic")        << "45"   << 6  << int(Option::OpcionAcrobatico);
        QTest::newRow("4 m glider")       << "100"  << 16 << int(Option::OpcionVelero);
        QTest::newRow("16 m glider")      << "1600" << 16 << int(Option::OpcionVelero);
        // clang-format on
    }

    void wingStructureReadsBack()
    {
        QFETCH(QString, area);
        QFETCH(int, ratio);
        QFETCH(int, type);
        const SketchRecord record = sketchOf(calculated(area, ratio, Option(type)));
        const Construction rules = Construction::defaultsFor(Option(type));
        const QString path = m_dir.filePath("ala.dxf");
        QCOMPARE(writeDxf(path, modelOf(record)).problem(), QString());
        const QJsonObject design{{"chord", *record.number(Field::CuerdaAla) * 10},
                                 {"span", *record.number(Field::EnvergaduraAla) * 10},
                                 {"airfoil", QString::fromStdString(rules.airfoil)},
                                 {"dihedral", rules.dihedral},
                                 {"ailerons", rules.ailerons}};
        QCOMPARE(readBackFailures(QFINDTESTDATA("read_wing.py"), path, design), QString());
    }

    // The fuselage over designs from a park flyer to a 16 m glider, read back by readers of
    // their own (ezdxf, shapely): the wing's seat where the nose moment puts the leading edge,
    // the root section at the stated incidence to 0.1 mm and 0.1°, high or low by the type;
    // the stabiliser's seat at the tail moment and the tail post at its hinge; every former as
    // high as the sides at its station, to 0.1 mm.
    void fuselageReadsBack_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("type");
        // clang-format off
        QTest::newRow("0.5 m park flyer") << "6.25" << 4  << int(Option::OpcionAcrobatico);
        QTest::newRow("worked example")   << "30"   << 8  << int(Option::OpcionNormal);
        QTest::newRow("2.5 m glider")     << "62.5" << 10 << int(Option::OpcionVelero);
        QTest::newRow("16 m glider")      << "1600" << 16 << int(Option::OpcionVelero);
        // clang-format on
    }

    void fuselageReadsBack()
    {
        QFETCH(QString, area);
        QFETCH(int, ratio);
        QFETCH(int, type);
        const SketchRecord record = sketchOf(calculated(area, ratio, Option(type)));
        const Construction rules = Construction::defaultsFor(Option(type));
        const QString path = m_dir.filePath("fuselaje.dxf");
        QCOMPARE(writeDxf(path, modelOf(record)).problem(), QString());
        const QJsonObject design{
            {"chord", *record.number(Field::CuerdaAla) * 10},
            {"morro", *record.number(Field::Morro)},
            {"cola", *record.number(Field::Cola)},
            {"stabiliser", *record.number(Field::CuerdaEst) * 10},
            {"elevator", rules.elevatorShare},
            {"airfoil", QString::fromStdString(rules.airfoil)},
            {"position", rules.wingPosition == WingPosition::High ? "alta" : "baja"},
            {"incidence", rules.wingIncidence}};
        QCOMPARE(readBackFailures(QFINDTESTDATA("read_fuselage.py"), path, design), QString());
    }

    // Rules that build no parts, their reason quoting an airfoil code from a file with a line
    // break in it: the DXF's note stays one value, and an independent reader reads the file.
    void aNoteQuotingAFileStaysOneValue()
    {
        Construction rules = Construction::defaultsFor(Option::OpcionNormal);
        rules.airfoil = "24\n2";
        const QString path = m_dir.filePath("nota.dxf");
        QCOMPARE(writeDxf(path, modelOf(examples::workedExampleResults(), rules)).problem(),
                 QString());
        const QString read = run("/usr/bin/python3", {QFINDTESTDATA("read_dxf.py"), path});
        QVERIFY2(read.contains("entity TEXT NOTAS"), qPrintable(read));
        QVERIFY(read.contains("entity LWPOLYLINE ALA"));
        QVERIFY(!read.contains("COSTILLAS 1"));
    }

    // Sheet counts against the least a builder would tile by hand. A sheet prints all but
    // 5 mm of printer margin round it and an 8 mm band for its label and bar: on A4 a window of
    // 200 x 279 mm upright or 287 x 192 mm across (Letter 205.9 x 261.4 or 269.4 x 197.9; A3
    // 287 x 402 or 410 x 279). A part is its drawing and 0.5 mm round it (the fin and the rib
    // 12 mm more below, for their labels), and windows step by their size less the 10 mm
    // overlap, so a length L takes ceil((L - 10) / (window - 10)) sheets, and each part takes
    // the orientation that needs fewer. The wing goes as two halves; the joiner and the
    // dihedral gauge, a sheet each, come last; the ribs the joiner passes, their two pieces
    // printed together as the rib, one sheet more (the "+ 1" below).
    //  - worked example on A4: each half 771 x 191 across, ceil(761 / 277) = 3 by 1; stabiliser
    //    431 x 147.5 across, ceil(421 / 277) = 2 (upright it takes 3); fin (151.6 x 181.9 mm)
    //    152.6 x 194.9 and rib (190 mm) one each: 3 + 3 + 2 + 1 + 1 + 2 + 1 = 13. Letter: the same.
    //    A3: halves ceil(761 / 400) = 2 across, the rest one or two: 2 + 2 + 2 + 1 + 1 + 2 + 1
    //    = 11.
    //  - 2.5 m glider (62.5 dm², 10, Velero): each half 1251 x 251 upright, ceil(1241 / 190) = 7
    //    by 1 (across: 5 by 2); stabiliser 721 x 183.3 across, 3; fin (218.8 x 262.5 mm)
    //    219.8 x 276 takes 2 either way; rib 1: 7 + 7 + 3 + 2 + 1 + 2 + 1 = 23. Letter: halves
    //    ceil(1241 / 195.9) = 7 upright, so 23 again.
    //  - 0.5 m park flyer (6.25 dm², 4, Acrobático): each half 251 x 121 across, 1; stabiliser
    //    191 x 70.1, fin (69.2 x 83 mm) and rib 1 each, joiner and gauge, + 1: 8 on A4 and on
    //    Letter.
    // A part also turns a quarter round where that takes fewer, and one that fits a window but
    // for the room round its line is centred on it:
    //  - 2.2 m trainer (62.5 dm², 8, Normal) on A4: each half 1116 x 281 takes 4 by 2 across, 6
    //    by 2 upright, but turned across 1 by ceil(1106 / 182) = 7; stabiliser 621 x 212.7
    //    upright ceil(611 / 190) = 4; fin 2, rib 1: 7 + 7 + 4 + 2 + 1 + 2 + 1 = 24.
    //  - 2.3 m glider (52 dm², 10, Velero) on A4: the fin's root is 199.53 mm, 200.53 with its
    //    room against a 200 mm window: centred, one sheet, not a second for its trailing edge;
    //    halves 6, stabiliser 3, rib 1: 6 + 6 + 3 + 1 + 1 + 2 + 1 = 20.
    void sheetCountsAreTheLeastByHand_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("sheets");
        // clang-format off
        QTest::newRow("worked example, A4")      << "30"   << 8  << int(Option::OpcionNormal)     << int(QPageSize::A4)     << 13;
        QTest::newRow("worked example, Carta")   << "30"   << 8  << int(Option::OpcionNormal)     << int(QPageSize::Letter) << 13;
        QTest::newRow("worked example, A3")      << "30"   << 8  << int(Option::OpcionNormal)     << int(QPageSize::A3)     << 11;
        QTest::newRow("2.5 m glider, A4")        << "62.5" << 10 << int(Option::OpcionVelero)     << int(QPageSize::A4)     << 23;
        QTest::newRow("2.5 m glider, Carta")     << "62.5" << 10 << int(Option::OpcionVelero)     << int(QPageSize::Letter) << 23;
        QTest::newRow("0.5 m park flyer, A4")    << "6.25" << 4  << int(Option::OpcionAcrobatico) << int(QPageSize::A4)     << 8;
        QTest::newRow("0.5 m park flyer, Carta") << "6.25" << 4  << int(Option::OpcionAcrobatico) << int(QPageSize::Letter) << 8;
        QTest::newRow("2.2 m trainer, A4")       << "62.5" << 8  << int(Option::OpcionNormal)     << int(QPageSize::A4)     << 24;
        QTest::newRow("2.3 m glider, A4")        << "52"   << 10 << int(Option::OpcionVelero)     << int(QPageSize::A4)     << 20;
        // clang-format on
    }

    void sheetCountsAreTheLeastByHand()
    {
        QFETCH(QString, area);
        QFETCH(int, ratio);
        QFETCH(int, type);
        QFETCH(int, paper);
        QFETCH(int, sheets);
        const MemorySheet sheet = calculated(area, ratio, Option(type));
        PaperSettings settings;
        settings.paper = QPageSize(QPageSize::PageSizeId(paper));
        // The wing's and the tail's sheets, counted by hand above; the fuselage's apart.
        Construction rules = Construction::defaultsFor(Option(type));
        rules.fuselage = false;
        const DesignModel model = modelOf(sheet, rules);
        const QString path = m_dir.filePath("count.pdf");
        QCOMPARE(writeFullSizePdf(path, model, settings).problem(), QString());
        // The plan and the map come first, the map on as many pages as its rows need (two for
        // the trainer's 23 sheets).
        const FullSizeLayout layout = layOutFullSize(model, settings.paper);
        QCOMPARE(layout.sheets, sheets);
        const int pages = 1 + layout.mapPages + sheets;
        QCOMPARE(pageCount(path), pages);
        const QString text = run("pdftotext", {path, "-"});
        QVERIFY(text.contains(QString("Ala, mitad izquierda — página %1 de %2 — fila 1, columna 1")
                                  .arg(layout.mapPages + 2)
                                  .arg(pages)));
        QVERIFY(text.contains("Ala, mitad derecha — página"));
        QVERIFY(text.contains("Estabilizador — página"));
        QVERIFY(text.contains("Deriva — página"));
        QVERIFY(text.contains("Costilla — página"));
        QVERIFY(text.contains("Unión — página"));
        QVERIFY(text.contains(QString("Galga de diedro — página %1 de %1").arg(pages)));
        QVERIFY(text.contains("Mapa de las hojas"));
        QVERIFY(text.contains("Escala 1:1 — la barra mide 100 mm"));
    }

    // The parts to cut at 1:1 within 0.3 mm: the rib template (0012 here, so that its depth is
    // its thickness) with the spar's 6 mm notch, the fin of the design's area with its
    // rudder, and the aileron's hinge on the wing's first sheet.
    void partsAreDrawnAtFullSize()
    {
        const SketchRecord record = sketchOf(examples::workedExampleResults());
        PaperSettings settings;
        Construction rules = Construction::defaultsFor(Option::OpcionNormal);
        rules.airfoil = "0012";
        const DesignModel model = modelOf(record, rules);
        const QString path = m_dir.filePath("parts.pdf");
        QCOMPARE(writeFullSizePdf(path, model, settings).problem(), QString());
        const FullSizeLayout layout = layOutFullSize(model, settings.paper);
        const auto pageOf = [&](const QString& name) {
            int page = layout.firstSheetPage();
            for (std::size_t i = 0; i < layout.parts.size(); ++i) {
                if (layout.parts[i].name == name)
                    return page;
                page += layout.tilings[i].sheets();
            }
            return -1;
        };
        constexpr double px = dotsPerInch / 25.4;
        const double line = 0.4 * px;

        const QImage rib = renderPdf(path, pageOf("Costilla"));
        const QRect section = extentOf(rib, isOutline);
        // Between the 5 mm leading edge and the 19 mm trailing edge, 1.5 mm inside the section.
        QVERIFY2(qAbs(section.width() - line - (190 - 5 - 19) * px) <= tolerance,
                 qPrintable(QString::number(section.width())));
        QVERIFY2(qAbs(section.height() - line - (0.12 * 190 - 3) * px) <= tolerance,
                 qPrintable(QString::number(section.height())));
        // The notch's floor at 30 % of the chord, where 0012 is thickest: the 2 mm cap (19.8 mm
        // deep inside the sheeting, / 10) under the top.
        const int sparColumn = int(section.left() + line / 2 + (0.3 * 190 - 5) * px);
        int floor = -1;
        for (int y = section.top(); y < section.bottom() && floor < 0; ++y)
            if (isOutline(rib.pixel(sparColumn, y)))
                floor = y;
        QVERIFY2(qAbs(floor - section.top() - 2 * px) <= tolerance,
                 qPrintable(QString::number(floor - section.top())));

        const QImage fin = renderPdf(path, pageOf("Deriva"));
        const QRect side =
            extentOf(fin, [](QRgb p) { return isOutline(p) || near(p, rudderColour, 25); });
        const double area = 2.205e4, height = std::sqrt(1.5 * area);
        const double root = 2 * area / (height * 1.6);
        QVERIFY2(qAbs(side.width() - line - root * px) <= tolerance,
                 qPrintable(QString("%1 for %2").arg(side.width()).arg(root * px)));
        // With its tab, as deep as the 6 mm tail sheet.
        QVERIFY2(qAbs(side.height() - line - (height + 6) * px) <= tolerance,
                 qPrintable(QString("%1 for %2").arg(side.height()).arg(height * px)));
        // The rudder: from its hinge to the trailing edge.
        const QRect hingeLine = extentOf(fin, [](QRgb p) { return near(p, hingeColour, 25); });
        const double rudder = side.right() + 1 - line / 2 - (hingeLine.left() + line / 2);
        QVERIFY2(qAbs(rudder - 0.77175e4 / height * px) <= tolerance,
                 qPrintable(QString::number(rudder)));

        const QImage wing = renderPdf(path, pageOf("Ala, mitad izquierda"));
        const int lead = firstOutlineRow(wing, 0, wing.width());
        int hinge = -1;
        for (int y = lead; y < wing.height() && hinge < 0; ++y) {
            int n = 0;
            for (int x = 0; x < wing.width(); ++x)
                n += near(wing.pixel(x, y), hingeColour, 25);
            if (n > 300)
                hinge = y;
        }
        QVERIFY2(qAbs(hinge + line / 2 - lead - line / 2 - 0.75 * 190 * px) <= tolerance,
                 qPrintable(QString::number(hinge - lead)));
        const QString text = run("pdftotext", {path, "-"});
        QVERIFY(text.contains("Costilla (plantilla): cortar 30"));
        // The tail's sheet: the stabiliser's 146.5 mm chord / 25 is 5.9, so the 6 mm sold.
        QVERIFY(text.contains("Deriva (de lado) en balsa de 6 mm: altura 18.19 cm"));
        QVERIFY(text.contains("Estabilizador fijo en balsa de 6 mm: envergadura 43.00 cm"));
        for (const char* half : {"izq.", "der."})
            QVERIFY(text.contains(
                QString("Timón de profundidad %1 en balsa de 6 mm: envergadura 20.92 cm")
                    .arg(half)));
    }

    // A sheet only for drawing that no printed neighbour shows whole. A part 301 x 401 mm with
    // its room (as labels take), on A4 upright: 2 columns of windows 200 mm wide stepping by
    // 190 (the second shows from 189.5 mm), 2 rows; its left edge runs down the first column,
    // and a line across from it ends at `end`. Ending at 195 mm, in the overlap, the line is
    // whole on the first sheet: 2 sheets. At 205 mm it needs the next: 3. Across (287 x 192)
    // and turned it takes no fewer.
    void aSheetOnlyForWhatNoOtherShows_data()
    {
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("sheets");
        QTest::newRow("ends in the overlap") << 195.0 << 2;
        QTest::newRow("goes beyond it") << 205.0 << 3;
    }

    void aSheetOnlyForWhatNoOtherShows()
    {
        QFETCH(double, end);
        QFETCH(int, sheets);
        SheetPart part;
        part.name = "Prueba";
        part.kind = Kind::Fin;
        part.lines = {{QLineF(0, 0, 0, 400), Kind::Fin}, {QLineF(0, 50, end, 50), Kind::Fin}};
        part.extent = QRectF(-0.5, -0.5, 301, 401);
        const std::optional<Tiling> t = tile(part, QPageSize(QPageSize::A4));
        QVERIFY(t);
        QCOMPARE(t->sheets(), sheets);
    }

    // Every sheet of designs from the park flyer to a 16 m wing, on A4 and Letter, in pixels:
    // some of the part's drawing on it, and no text cut by the edge of what the sheet shows
    // (the text layer cannot tell: a clipped label keeps its whole text there). The big wings
    // without their fuselage, whose hundreds of sheets would only repeat the small ones'.
    void sheetsCarryDrawingAndWholeTexts_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("span");
        for (const auto& [paperName, paper] :
             {std::pair{"A4", QPageSize::A4}, std::pair{"Carta", QPageSize::Letter}}) {
            for (const auto& [name, area, ratio] :
                 {std::tuple{"0.5 m", "6.25", 4}, std::tuple{"worked example", "30", 8},
                  std::tuple{"4 m", "400", 4}, std::tuple{"16 m", "6400", 4}})
                QTest::newRow(qPrintable(QString("%1, %2").arg(name, paperName)))
                    << QString(area) << ratio << int(paper) << QString();
            // A span whose label, at 30 % of it, falls on the first seam.
            QTest::newRow(qPrintable(QString("label on a seam, %1").arg(paperName)))
                << "30" << 8 << int(paper) << "94";
        }
    }

    void sheetsCarryDrawingAndWholeTexts()
    {
        QFETCH(QString, area);
        QFETCH(int, ratio);
        QFETCH(int, paper);
        QFETCH(QString, span);
        MemorySheet sheet =
            calculated(area, ratio, ratio <= 6 ? Option::OpcionAcrobatico : Option::OpcionNormal);
        if (!span.isEmpty())
            sheet.setText(Field::EnvergaduraAla, span.toStdString());
        const SketchRecord record = sketchOf(sheet);
        PaperSettings settings;
        settings.paper = QPageSize(QPageSize::PageSizeId(paper));
        std::optional<Construction> rules;
        if (area.toDouble() > 100) {
            rules = modelOf(record).construction();
            rules->fuselage = false;
        }
        const DesignModel model = modelOf(record, rules);
        const FullSizeLayout layout = layOutFullSize(model, settings.paper);
        const QString path = m_dir.filePath("whole.pdf");
        QCOMPARE(writeFullSizePdf(path, model, settings).problem(), QString());
        QCOMPARE(pageCount(path), layout.pages());
        constexpr int dpi = 72;
        const double px = dpi / 25.4;
        int page = layout.firstSheetPage();
        for (const Tiling& t : layout.tilings) {
            const int first = page;
            page += t.sheets();
            // Every sheet of the small designs; of the big ones a spread that takes in
            // corners, edges, seams and the middle.
            for (int p = first; p < page; ++p) {
                if (t.sheets() > 40 && p % 7 != 0 && p != first && p != page - 1)
                    continue;
                const QImage image = renderPdf(path, p, dpi);
                QCOMPARE(image.size(), (t.page * px).toSize());
                const QRect printable = scaled(t.printable, px);
                const QRect window = scaled(t.window, px);
                int drawing = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x) {
                        const QRgb pixel = image.pixel(x, y);
                        const QPoint at(x, y);
                        if (isText(pixel)) {
                            QVERIFY2(printable.adjusted(1, 1, -1, -1).contains(at),
                                     qPrintable(QString("page %1: text ink at %2, %3 outside the "
                                                        "printable area")
                                                    .arg(p)
                                                    .arg(x)
                                                    .arg(y)));
                            const bool onEdge =
                                window.contains(at) && !window.adjusted(2, 2, -2, -2).contains(at);
                            QVERIFY2(
                                !onEdge,
                                qPrintable(
                                    QString("page %1: text cut at %2, %3").arg(p).arg(x).arg(y)));
                        }
                        drawing += window.contains(at) && isDrawing(pixel);
                    }
                QVERIFY2(drawing > 0, qPrintable(QString("page %1 is blank").arg(p)));
            }
        }
    }

    // A wing too big for the 1:20 page: the 1:1 plan opens with an overview at a stated
    // smaller scale, with the inputs and results; the map pages keep every mark on the paper,
    // whatever the count.
    void aBigDesignGetsAnOverviewAndAMapThatFits_data()
    {
        QTest::addColumn<int>("paper");
        QTest::newRow("A4") << int(QPageSize::A4);
        QTest::newRow("Carta") << int(QPageSize::Letter);
    }

    void aBigDesignGetsAnOverviewAndAMapThatFits()
    {
        QFETCH(int, paper);
        const SketchRecord record = sketchOf(calculated("6400", 4, Option::OpcionAcrobatico));
        PaperSettings settings;
        settings.paper = QPageSize(QPageSize::PageSizeId(paper));
        QVERIFY(!planPaper(modelOf(record), settings.paper).fits);
        const QString path = m_dir.filePath("overview.pdf");
        QCOMPARE(writeFullSizePdf(path, modelOf(record), settings).problem(), QString());
        const QString first = run("pdftotext", {"-f", "1", "-l", "1", path, "-"});
        static const QRegularExpression scale(R"(Planta a escala 1:(\d+))");
        const int overview = scale.match(first).captured(1).toInt();
        QVERIFY2(overview > 20, qPrintable(first));
        QVERIFY(first.contains(QString("Escala 1:%1").arg(overview)));
        QVERIFY(first.contains("Resultados") && first.contains("Superficie alar total: 6400"));
        // Ribs 60 mm apart would stand 0.3 mm apart at 1:200: not drawn, and the plan says so.
        QVERIFY(first.simplified().contains(
            "A esta escala las costillas quedan demasiado juntas para dibujarlas"));
        const QImage overviewPage = renderPdf(path, 1);
        int ribPixels = 0;
        for (int y = 0; y < overviewPage.height(); ++y)
            for (int x = 0; x < overviewPage.width(); ++x)
                ribPixels += near(overviewPage.pixel(x, y), ribColour, 25);
        QCOMPARE(ribPixels, 0);
        const FullSizeLayout layout = layOutFullSize(modelOf(record), settings.paper);
        QVERIFY(layout.mapPages >= 1);
        const double px = 72 / 25.4;
        for (int page = 2; page < layout.firstSheetPage(); ++page) {
            const QImage map = renderPdf(path, page, 72);
            // The map keeps to its 10 mm margins, its lines' width aside: 8 mm stay white.
            const int white = int(8 * px);
            const QRect inside = map.rect().adjusted(white, white, -white, -white);
            for (int y = 0; y < map.height(); ++y)
                for (int x = 0; x < map.width(); ++x)
                    if (!inside.contains(x, y))
                        QVERIFY2(
                            map.pixel(x, y) == qRgb(255, 255, 255),
                            qPrintable(QString("page %1: ink at %2, %3").arg(page).arg(x).arg(y)));
        }
        // Every sheet's number once on the map.
        const QString maps =
            run("pdftotext",
                {"-f", "2", "-l", QString::number(layout.firstSheetPage() - 1), path, "-"});
        for (int page = layout.firstSheetPage(); page <= layout.pages(); page += 13)
            QVERIFY2(maps.split(QRegularExpression("\\s+")).contains(QString::number(page)),
                     qPrintable(QString::number(page)));
    }

    // Cost in proportion to what is on the sheets: the bytes per sheet of a 16 m wing are
    // those of a 2 m one.
    void bytesPerSheetStayFlat()
    {
        const auto perSheet = [&](const char* area) {
            const SketchRecord record = sketchOf(calculated(area, 4, Option::OpcionAcrobatico));
            const QString path = m_dir.filePath("flat.pdf");
            if (!writeFullSizePdf(path, modelOf(record)).isWritten())
                return -1.0;
            return double(QFileInfo(path).size()) /
                   layOutFullSize(modelOf(record), defaultPaper()).sheets;
        };
        const double small = perSheet("100");
        const double large = perSheet("6400");
        QVERIFY(small > 0 && large > 0);
        QVERIFY2(large < 1.3 * small,
                 qPrintable(QString("%1 bytes a sheet at 2 m, %2 at 16 m").arg(small).arg(large)));
    }

    // An outline's pieces that run on from each other are one stroke: a fine section is a
    // smaller file than its pieces one by one, yet its corners stay square, not
    // bevelled, and a dashed line keeps its pieces' own dashes.
    void linesThatRunOnAreOneStroke()
    {
        const QPen pen = penOf(styleOf(Kind::Rib).fullSize);
        // Half a circle of 3 000 pieces, then a rectangle's four sides.
        std::vector<QLineF> arc;
        for (int i = 0; i < 3000; ++i) {
            const double a = M_PI * i / 3000, b = M_PI * (i + 1) / 3000;
            arc.emplace_back(50 + 40 * std::cos(a), 50 + 40 * std::sin(a), 50 + 40 * std::cos(b),
                             50 + 40 * std::sin(b));
        }
        const std::vector<QLineF> box{
            {10, 10, 90, 10}, {90, 10, 90, 40}, {90, 40, 10, 40}, {10, 40, 10, 10}};
        const auto pdfBytes = [&](bool joined) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter pdf(&buffer);
            QPainter painter(&pdf);
            painter.scale(pdf.resolution() / 25.4, pdf.resolution() / 25.4);
            {
                sheets::LineRun run(painter);
                run.setPen(pen);
                for (const QLineF& l : arc)
                    joined ? run.add(l) : painter.drawLine(l);
            }
            painter.end();
            return buffer.size();
        };
        const qint64 joined = pdfBytes(true), apart = pdfBytes(false);
        QVERIFY2(joined < apart * 4 / 5,
                 qPrintable(QString("%1 bytes joined, %2 apart").arg(joined).arg(apart)));

        // 40 pixels a millimetre: the 0.4 mm pen's square ends reach 8 pixels past each corner.
        constexpr double px = 40;
        const auto drawn = [&](const QPen& pen, const std::vector<QLineF>& lines) {
            QImage image(int(100 * px), int(50 * px), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(px, px);
            {
                sheets::LineRun run(painter);
                run.setPen(pen);
                for (const QLineF& l : lines)
                    run.add(l);
            }
            return image;
        };
        const QImage square = drawn(pen, box);
        for (const QPointF corner :
             {QPointF(10, 10), QPointF(90, 10), QPointF(90, 40), QPointF(10, 40)}) {
            const QPoint outer = ((corner + QPointF(corner.x() < 50 ? -0.18 : 0.18,
                                                    corner.y() < 25 ? -0.18 : 0.18)) *
                                  px)
                                     .toPoint();
            QVERIFY2(
                square.pixel(outer) != qRgb(255, 255, 255),
                qPrintable(
                    QString("the corner at %1, %2 is cut off").arg(corner.x()).arg(corner.y())));
        }
        // A dashed curve of pieces shorter than its dashes, each turning by more than a
        // degree, keeps its gaps: each 2.4 mm of a dash of 1.6 mm and a gap of 0.8 mm along a
        // circle of 0.2 mm pieces shows some paper.
        QPen dashed = pen;
        dashed.setStyle(Qt::DashLine);
        std::vector<QLineF> bend;
        for (int i = 0; i < 157; ++i) {
            const double a = 0.04 * i, b = 0.04 * (i + 1);
            bend.emplace_back(50 + 5 * std::cos(a), 25 + 5 * std::sin(a), 50 + 5 * std::cos(b),
                              25 + 5 * std::sin(b));
        }
        const QImage dashes = drawn(dashed, bend);
        for (std::size_t from = 0; from + 12 <= bend.size(); from += 12) {
            bool paper = false;
            for (std::size_t i = from; i < from + 12; ++i)
                paper = paper || dashes.pixel((bend[i].p1() * px).toPoint()) == qRgb(255, 255, 255);
            QVERIFY2(
                paper,
                qPrintable(QString("no gap along the pieces %1 to %2").arg(from).arg(from + 11)));
        }
    }

    // Two neighbouring sheets laid on each other by their crosses continue the outline, and
    // the bar on each is 100 mm, for the worked example and a 4 m wing on A4 and Letter.
    void neighbouringSheetsMeetAtTheirCrosses_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("paper");
        QTest::newRow("worked example, A4") << "30" << 8 << int(QPageSize::A4);
        QTest::newRow("4 m, A4") << "400" << 4 << int(QPageSize::A4);
        QTest::newRow("4 m, Carta") << "400" << 4 << int(QPageSize::Letter);
    }

    void neighbouringSheetsMeetAtTheirCrosses()
    {
        QFETCH(QString, area);
        QFETCH(int, ratio);
        QFETCH(int, paper);
        const SketchRecord record = sketchOf(
            calculated(area, ratio, ratio <= 6 ? Option::OpcionAcrobatico : Option::OpcionNormal));
        PaperSettings settings;
        settings.paper = QPageSize(QPageSize::PageSizeId(paper));
        const QString path = m_dir.filePath("seam.pdf");
        QCOMPARE(writeFullSizePdf(path, modelOf(record), settings).problem(), QString());
        const FullSizeLayout layout = layOutFullSize(modelOf(record), settings.paper);
        const Tiling& wing = layout.tilings.front();
        QVERIFY(wing.isPrinted(0, 0) && wing.isPrinted(0, 1));
        const QImage first = renderPdf(path, layout.firstSheetPage());
        const QImage second = renderPdf(path, layout.firstSheetPage() + 1);
        const double px = dotsPerInch / 25.4;
        const QRect window = scaled(wing.window, px);
        const QRect band(0, window.bottom(), first.width(), first.height() - window.bottom());
        for (const QImage* sheet : {&first, &second})
            QVERIFY2(qAbs(longestBlackRun(*sheet, band) - 1000) <= tolerance,
                     qPrintable(QString::number(longestBlackRun(*sheet, band))));

        // The upper cross of the seam: by the right edge of the first sheet's window, the left
        // edge of the second's, in the upper half.
        const int half = window.height() / 2;
        const QPointF right =
            centroid(first, QRect(window.right() - 200, window.top(), 200, half), isCross);
        const QPointF left =
            centroid(second, QRect(window.left(), window.top(), 200, half), isCross);
        QVERIFY(right.x() > 0 && left.x() > 0);
        const QPointF shift = right - left;
        // The wing's leading edge just either side of the seam, in the first sheet's pixels.
        const int before = firstOutlineRow(first, int(right.x()) - 150, int(right.x()) - 60);
        const int after = firstOutlineRow(second, int(left.x()) + 60, int(left.x()) + 150);
        QVERIFY(before > 0 && after > 0);
        QVERIFY2(qAbs(before - (after + shift.y())) <= tolerance,
                 qPrintable(QString("%1 against %2").arg(before).arg(after + shift.y())));
        // And the crosses stand where the overlap says: a window less 10 mm apart.
        QVERIFY2(qAbs(shift.x() - (wing.window.width() - sheetOverlap) * px) <= tolerance,
                 qPrintable(QString::number(shift.x())));
    }

    // Page by page, straight to the file: a 4 m wing on about 40 sheets takes no more memory
    // than the worked example's dozen.
    void memoryStaysFlatWithThePageCount()
    {
        const MemorySheet small = examples::workedExampleResults();
        const MemorySheet large = examples::fourMetreWingResults();
        const SketchRecord smallRecord = sketchOf(small);
        const SketchRecord largeRecord = sketchOf(large);
        QCOMPARE(writeFullSizePdf(m_dir.filePath("small.pdf"), modelOf(smallRecord)).problem(),
                 QString());
        const long afterSmall = peakMemoryKiB();
        const QString path = m_dir.filePath("large.pdf");
        QCOMPARE(writeFullSizePdf(path, modelOf(largeRecord)).problem(), QString());
        QVERIFY2(pageCount(path) >= 40, qPrintable(QString::number(pageCount(path))));
        QVERIFY2(peakMemoryKiB() - afterSmall < 10 * 1024,
                 qPrintable(QString("%1 KiB more").arg(peakMemoryKiB() - afterSmall)));
    }

    // A drawing that stopped part-way: what was drawn goes out, and the outputs say what is
    // missing.
    void aPartialDrawingGoesOutAsDrawn()
    {
        MemorySheet sheet = examples::workedExampleResults();
        sheet.setText(Field::CuerdaEst, "14.65 cm");
        const SketchRecord record = sketchOf(sheet);
        QVERIFY(record.stopped);
        const QString pdf = m_dir.filePath("partial.pdf");
        QCOMPARE(writeFullSizePdf(pdf, modelOf(record)).problem(), QString());
        QVERIFY(run("pdftotext", {pdf, "-"})
                    .simplified()
                    .contains("El estabilizador no se ha dibujado: no se ha podido leer «Cuerda» "
                              "del estabilizador."));
        const QString dxf = m_dir.filePath("partial.dxf");
        QCOMPARE(writeDxf(dxf, modelOf(record)).problem(), QString());
        const QString read = run("/usr/bin/python3", {QFINDTESTDATA("read_dxf.py"), dxf});
        QVERIFY(read.contains("LWPOLYLINE ALA"));
        QVERIFY(!read.contains("LWPOLYLINE ESTABILIZADOR"));
        QFile drawn(dxf);
        QVERIFY(drawn.open(QIODevice::ReadOnly));
        QVERIFY(
            QString::fromLatin1(drawn.readAll()).contains("El estabilizador no se ha dibujado"));
    }
};

QTEST_MAIN(TestFullSize)
#include "test_full_size.moc"
