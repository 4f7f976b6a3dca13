#include "output/cut/kit.h"
#include "output/full_size/pdf.h"
#include "output/scale_plan/scale_plan.h"
#include "tests/support/page_measure.h"
#include "tests/support/worked_example.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace trenquil;
using namespace trenquil::testing;

namespace {

QStringList filesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestCutFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // The kit on its sheets for designs from a park flyer to a 16 m glider, read back by
    // readers of their own (ezdxf, shapely, an XML parser): every piece inside its sheet, 3 mm
    // from any other, cut once, named inside itself; the DXF and the SVG in millimetres; the
    // fixed stabiliser cut half the 0.15 mm kerf outside its 20 % elevator's hinge and its span;
    // the bill's edge strips the half span's pieces, its ribs every rib.
    void aKitReadsBack_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("fuselage");
        QTest::newRow("0.5 m park flyer") << "6.25" << 4 << int(Option::OpcionAcrobatico) << true;
        QTest::newRow("worked example") << "30" << 8 << int(Option::OpcionNormal) << true;
        QTest::newRow("2.5 m glider") << "62.5" << 10 << int(Option::OpcionVelero) << true;
        // Its fuselage's 5.8 m sides are longer than any stock.
        QTest::newRow("16 m glider") << "1600" << 16 << int(Option::OpcionVelero) << false;
    }

    void aKitReadsBack()
    {
        QFETCH(QString, area);
        QFETCH(int, ratio);
        QFETCH(int, type);
        QFETCH(bool, fuselage);
        const SketchRecord record =
            sketchOf(examples::calculatedDesign(area.toStdString(), ratio, Option(type)));
        const QString folder = m_dir.filePath(QTest::currentDataTag());
        Construction rules = Construction::defaultsFor(Option(type));
        rules.fuselage = fuselage;
        const DesignModel model = modelOf(record, rules);
        QCOMPARE(writeCutFolder(folder, model, {}).problem(), QString());
        const QString out = run("/usr/bin/python3", {QFINDTESTDATA("read_cut.py"), folder, "3"});
        const QJsonObject read = QJsonDocument::fromJson(out.toUtf8()).object();
        QVERIFY2(!read.isEmpty(), qPrintable(out));
        QVERIFY2(read["failures"].toArray().isEmpty(), qPrintable(out.left(2000)));
        // The first sheet's SVG drawn by a renderer of its own at 10 pixels a millimetre (fewer
        // where that would pass its largest image): the sheet's size, and its cuts where the
        // DXF has them, to 0.3 mm.
        const QJsonObject first = read["first"].toObject();
        const double ppm =
            std::min(10.0, 12000 / std::max(first["width"].toDouble(), first["height"].toDouble()));
        const QString dpi = QString::number(ppm * 25.4);
        const QString png = folder + "-first.png";
        QCOMPARE(QProcess::execute("rsvg-convert", {"-d", dpi, "-p", dpi, "-b", "white", "-o", png,
                                                    first["svg"].toString()}),
                 0);
        const QImage drawn(png);
        QVERIFY2(std::abs(drawn.width() - ppm * first["width"].toDouble()) <= 1 &&
                     std::abs(drawn.height() - ppm * first["height"].toDouble()) <= 1,
                 qPrintable(QString("%1 x %2 px for %3 x %4 mm")
                                .arg(drawn.width())
                                .arg(drawn.height())
                                .arg(first["width"].toDouble())
                                .arg(first["height"].toDouble())));
        // Red, however thin a line its pixel holds.
        const QRect cut = extentOf(drawn, [](QRgb p) {
            return qRed(p) > 200 && qRed(p) - qGreen(p) > 40 && qRed(p) - qBlue(p) > 40;
        });
        const QJsonArray at = first["cuts"].toArray();
        const double within = std::max(1.5, 0.3 * ppm);
        QVERIFY2(std::abs(cut.left() - ppm * at[0].toDouble()) <= within &&
                     std::abs(cut.top() - ppm * at[1].toDouble()) <= within &&
                     std::abs(cut.right() + 1 - ppm * at[2].toDouble()) <= within &&
                     std::abs(cut.bottom() + 1 - ppm * at[3].toDouble()) <= within,
                 qPrintable(QString("%1,%2 %3,%4 for %5,%6 %7,%8")
                                .arg(cut.left())
                                .arg(cut.top())
                                .arg(cut.right())
                                .arg(cut.bottom())
                                .arg(ppm * at[0].toDouble())
                                .arg(ppm * at[1].toDouble())
                                .arg(ppm * at[2].toDouble())
                                .arg(ppm * at[3].toDouble())));
        const double span = *record.number(Field::EnvergaduraEst) * 10;
        const double fixed = 0.8 * *record.number(Field::CuerdaEst) * 10;
        bool stabiliser = false;
        for (const QJsonValue size : read["sizes"].toArray())
            stabiliser = stabiliser || (std::abs(size[0].toDouble() - (fixed + 0.15)) < 0.01 &&
                                        std::abs(size[1].toDouble() - (span + 0.15)) < 0.01);
        QVERIFY2(stabiliser, qPrintable(out.left(2000)));
        const double half = *record.number(Field::EnvergaduraAla) * 10 / 2;
        const int pieces = int(std::ceil(half / 1000 - 1e-9));
        const BuildRead& parts = model.build();
        QVERIFY(parts.parts);
        bool edge = false, ribs = false;
        for (const QJsonValue row : read["bill"].toArray()) {
            const QJsonObject r = row.toObject();
            if (r["pieza"] == "Borde de ataque")
                edge = r["cantidad"].toString().toInt() == 2 * pieces &&
                       std::abs(r["medida_mm"].toString().toDouble() - half / pieces) < 0.05;
            if (r["pieza"] == "Costilla")
                ribs = r["cantidad"].toString().toInt() == int(parts.parts->ribStations.size());
        }
        QVERIFY2(edge && ribs, qPrintable(out.left(3000)));
    }

    // The stock and the kerf the rules name: with 200 mm balsa the tail's 6 mm sheet is sold
    // whole, not glued from two widths, and at no kerf each outline is cut on its line (to the
    // micrometre the nester counts in).
    void theRulesStockAndKerfAreTheKits()
    {
        const SketchRecord record = sketchOf(examples::workedExampleResults());
        Construction rules = Construction::defaultsFor(Option::OpcionNormal);
        rules.stock.balsaWidth = 200;
        rules.stock.kerf = 0;
        const CutKit kit = cutKit(modelOf(record, rules));
        QCOMPARE(kit.problem, QString());
        bool tail = false, exact = false;
        for (const CutSheet& sheet : kit.layout.sheets) {
            if (sheet.material == "balsa" && sheet.thickness == 6)
                tail = sheet.width == 200 && sheet.widths == 1;
            for (const PlacedPiece& piece : sheet.pieces) {
                const PartBox box = boxOf(PartPath{piece.cut, true});
                exact =
                    exact ||
                    (std::abs(std::max(box.width(), box.height()) - 430) < 1e-3 &&
                     std::abs(std::min(box.width(), box.height()) - 0.8 * 146.511627906977) < 1e-3);
            }
        }
        QVERIFY(tail && exact);
    }

    // The templates are the sheets at 1:1: on stock 240 mm long a rib sheet is one page, its
    // edge 100 mm across with its ribs' lines inside it, each rib named on it.
    void templatesAreTheSheetsAtFullSize()
    {
        const SketchRecord record = sketchOf(examples::workedExampleResults());
        PaperSettings settings;
        Construction rules = Construction::defaultsFor(Option::OpcionNormal);
        rules.stock.balsaLength = 240;
        const DesignModel model = modelOf(record, rules);
        const QString folder = m_dir.filePath("plantillas");
        QCOMPARE(writeCutFolder(folder, model, settings).problem(), QString());
        const CutKit kit = cutKit(model);
        const FullSizeLayout layout = layOutFullSize(
            model, settings.paper, [&](const PartsList&) { return templateParts(kit); });
        QCOMPARE(layout.problem, QString());
        int page = layout.firstSheetPage();
        std::size_t sheet = 0;
        // A sheet of ribs alone: the sheeting's skins share the ribs' balsa, their long edges
        // as long as the sheet's.
        const auto ribsAlone = [&](std::size_t n) {
            return std::all_of(kit.layout.sheets[n].pieces.begin(),
                               kit.layout.sheets[n].pieces.end(), [&](const PlacedPiece& piece) {
                                   return kit.pieces[piece.piece].kind == Kind::Rib;
                               });
        };
        while (sheet < layout.parts.size() &&
               !(layout.parts[sheet].name.endsWith("balsa-1.5mm") && ribsAlone(sheet)))
            page += layout.tilings[sheet++].sheets();
        QVERIFY(sheet < layout.parts.size());
        QCOMPARE(layout.tilings[sheet].sheets(), 1);
        const QString pdf = QDir(folder).filePath("plantillas.pdf");
        const QImage image = renderPdf(pdf, page);
        // The sheet's long edges: the rows most of whose pixels are its grey.
        const QColor edge = planColourOf(styleOf(Kind::Stock).fullSize.colour);
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y) {
            int n = 0;
            for (int x = 0; x < image.width(); ++x)
                n += near(image.pixel(x, y), edge, 10);
            if (n > 1000)
                rows.push_back(y);
        }
        QVERIFY(!rows.empty());
        constexpr double px = dotsPerInch / 25.4;
        const double across = rows.back() - rows.front() + 1 - 0.2 * px;
        QVERIFY2(std::abs(across - 100 * px) <= 3, qPrintable(QString::number(across / px)));
        const QRect ribs = extentOf(image, isOutline);
        QVERIFY(ribs.top() > rows.front() && ribs.bottom() < rows.back());
        const QString text =
            run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        int named = 0;
        for (const PlacedPiece& piece : kit.layout.sheets[sheet].pieces)
            named += text.contains(QString::fromStdString(kit.pieces[piece.piece].name));
        QCOMPARE(named, int(kit.layout.sheets[sheet].pieces.size()));
        QVERIFY(named >= 4);
    }

    // The 1:20 plan states what the kit takes: as many sheets of each material and thickness
    // as the cut folder has, the edge strips each a half span long, and the ribs' count.
    void thePlanStatesTheKitsBill()
    {
        const SketchRecord record = sketchOf(examples::workedExampleResults());
        const QString folder = m_dir.filePath("para-el-plano");
        QCOMPARE(writeCutFolder(folder, modelOf(record), {}).problem(), QString());
        const QString pdf = m_dir.filePath("plano.pdf");
        QCOMPARE(writePdf(pdf, modelOf(record), {}).problem(), QString());
        const QString text = run("pdftotext", {pdf, "-"}).simplified();
        const QRegularExpression sheets(R"(Hojas para cortar: (.*?)\. )");
        const QRegularExpressionMatch stated = sheets.match(text);
        QVERIFY2(stated.hasMatch(), qPrintable(text));
        const QRegularExpression each(R"((balsa|contrachapado) de ([0-9.]+) mm, (\d+) de)");
        int materials = 0;
        for (auto m = each.globalMatch(stated.captured(1)); m.hasNext(); ++materials) {
            const QRegularExpressionMatch one = m.next();
            const QStringList files = QDir(folder).entryList(
                {QString("hoja-*-%1-%2mm.dxf").arg(one.captured(1), one.captured(2))});
            QCOMPARE(one.captured(3).toInt(), int(files.size()));
        }
        QCOMPARE(materials, 5);
        // 5 mm wide, and 12 deep: the section is 10.3 mm deep round its rear face's middle.
        QVERIFY2(text.contains("borde de ataque de 5 × 12 mm, 2 de 770 mm"), qPrintable(text));
        QVERIFY(text.contains("Costilla (30)"));
        // The sheeting as the cut folder counts its pieces, and the caps as its rows list them.
        const QString csv = QString::fromUtf8([&] {
            QFile file(QDir(folder).filePath("materiales.csv"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }());
        int skins = 0;
        for (const char* name : {"Forrado delantero arriba", "Forrado delantero abajo",
                                 "Forrado central arriba", "Forrado central abajo"}) {
            const QRegularExpression row(QString("pieza,balsa,1.5,%1,(\\d+),").arg(name));
            const QRegularExpressionMatch listed = row.match(csv);
            QVERIFY2(listed.hasMatch(), qPrintable(csv));
            skins += listed.captured(1).toInt();
            QVERIFY2(text.contains(QString("%1 (%2)").arg(name, listed.captured(1))),
                     qPrintable(text));
        }
        QCOMPARE(skins, 8);
        const QRegularExpressionMatch caps =
            QRegularExpression("liston,balsa,6 x 1.5,Tapa de costilla,(\\d+),(\\d+),").match(csv);
        QVERIFY2(caps.hasMatch(), qPrintable(csv));
        QVERIFY2(text.contains(QString("tapa de costilla de 6 × 1.5 mm, %1 de %2 mm")
                                   .arg(caps.captured(1), caps.captured(2))),
                 qPrintable(text));
    }

    // A folder of a kit's files is replaced whole, the sheets a smaller kit no longer has
    // gone; one holding anything else, a file where the folder should be, or a design with no
    // parts to cut change nothing.
    void aFolderIsReplacedWholeOrNotAtAll()
    {
        const SketchRecord record = sketchOf(examples::workedExampleResults());
        const QString folder = m_dir.filePath("kit");
        QVERIFY(QDir().mkpath(folder));
        write(QDir(folder).filePath("hoja-99-balsa-3mm.dxf"), "viejo");
        QCOMPARE(writeCutFolder(folder, modelOf(record), {}).problem(), QString());
        const QStringList kit = filesOf(folder);
        QVERIFY(!kit.contains("hoja-99-balsa-3mm.dxf"));
        QVERIFY(kit.contains("materiales.csv") && kit.contains("hoja-01-balsa-6mm.svg") &&
                kit.contains("plantillas.pdf"));
        QCOMPARE(filesOf(m_dir.path()).filter(".trenquil"), QStringList());

        write(QDir(folder).filePath("notas.txt"), "mías");
        const WriteResult others = writeCutFolder(folder, modelOf(record), {});
        QVERIFY(others.isFailed());
        QVERIFY2(others.problem().contains("la carpeta tiene otros ficheros («notas.txt»)"),
                 qPrintable(others.problem()));
        QStringList withNotes = kit + QStringList{"notas.txt"};
        withNotes.sort();
        QCOMPARE(filesOf(folder), withNotes);

        Construction rules = Construction::defaultsFor(Option::OpcionNormal);
        rules.ribSpacing = 0;
        QVERIFY(QFile::remove(QDir(folder).filePath("notas.txt")));
        const WriteResult none = writeCutFolder(folder, modelOf(record, rules), {});
        QVERIFY2(none.problem().contains("Sin piezas de construcción: El valor de «Separación"),
                 qPrintable(none.problem()));
        QCOMPARE(filesOf(folder), kit);

        const QString file = m_dir.filePath("fichero");
        write(file, "x");
        QVERIFY2(writeCutFolder(file, modelOf(record), {}).problem().contains("no es una carpeta"),
                 "a file");
    }

    // A folder that cannot take the kit is refused before a piece is nested, not after; one
    // that can is nested into, and the result says how many files went where.
    void theFolderIsCheckedBeforeTheNesting()
    {
        const SketchRecord record = sketchOf(examples::workedExampleResults());
        const QString folder = m_dir.filePath("antes");
        QVERIFY(QDir().mkpath(folder));
        write(QDir(folder).filePath("hoja-de-ruta.svg"), "<svg/>");
        int reports = 0;
        const auto counted = [&](int, int) {
            ++reports;
            return true;
        };
        const WriteResult refused = writeCutFolder(folder, modelOf(record), {}, counted);
        QVERIFY2(refused.problem().contains("«hoja-de-ruta.svg»"), qPrintable(refused.problem()));
        QCOMPARE(reports, 0);
        QVERIFY(QFile::remove(QDir(folder).filePath("hoja-de-ruta.svg")));
        const WriteResult written = writeCutFolder(folder + "/", modelOf(record), {}, counted);
        QVERIFY(written.isWritten() && reports > 0);
        QCOMPARE(written.note(), QString("Se han escrito %1 ficheros en «%2».")
                                     .arg(filesOf(folder).size() - 1)
                                     .arg(QFileInfo(folder).canonicalFilePath()));
    }
};

QTEST_MAIN(TestCutFiles)
#include "test_cut_files.moc"
