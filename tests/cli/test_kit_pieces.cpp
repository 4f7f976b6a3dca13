// The kit a builder cuts, from the command line over designs from a park flyer to a 16 m
// glider, read back from its cut folder by readers of its own (ezdxf, shapely, an XML parser):
// every piece's holes cut before the outline that holds them, the motor's bolts on the
// firewall, a landing gear's plate where the type lands on wheels, each plate as wide as the
// firewall between the same sides, the hatch's cover on its frame's lip, and the 16 m glider's
// sides in lengths of its stock.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

void writeDesign(const QString& path, const QString& area, int ratio, const QString& type,
                 const QString& moments, const QString& engine)
{
    QJsonObject fields;
    for (const char* name :
         {"MotorIntro", "AreaAla", "EnvergaduraAla", "CuerdaAla", "AreaEst", "EnvergaduraEst",
          "CuerdaEst", "ProfundidadEst", "AreaDer", "Timon", "Cola", "Morro"})
        fields.insert(name, "");
    fields.insert("MotorIntro", engine.isEmpty() ? "0" : engine);
    fields.insert("AreaIntro", area);
    QJsonObject options;
    for (const char* name : {"OpcionMotor", "OpcionArea", "OpcionAcrobatico", "OpcionNormal",
                             "OpcionVelero", "MomentoCorto", "MomentoNormal", "MomentoLargo"})
        options.insert(name, false);
    for (const QString& name :
         {engine.isEmpty() ? QString("OpcionArea") : "OpcionMotor", type, moments})
        options.insert(name, true);
    const QJsonObject root{{"formato", "Diseño de Trenquil"},
                           {"version", 1},
                           {"programa", "prueba"},
                           {"campos", fields},
                           {"opciones", options},
                           {"alargamiento", ratio},
                           {"papel", QJsonValue()}};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(QJsonDocument(root).toJson());
}

// The pieces' sides as read back, the narrow first, of the piece named `name`.
QJsonArray sidesOf(const QJsonObject& boxes, const QString& name)
{
    return boxes.value(name).toArray();
}

bool near(double a, double b, double within = 0.02)
{
    return std::abs(a - b) <= within;
}

} // namespace

class TestKitPieces : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void theKitsPiecesFit_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("moments");
        QTest::addColumn<QString>("engine");
        // clang-format off
        QTest::newRow("0.6 m park flyer") << "6"    << 6  << "OpcionAcrobatico" << "MomentoCorto"  << "";
        QTest::newRow("worked example")   << "30"   << 8  << "OpcionNormal"     << "MomentoNormal" << "";
        QTest::newRow("2.5 m glider")     << "50"   << 13 << "OpcionVelero"     << "MomentoLargo"  << "";
        QTest::newRow("10 c.c. engine")   << "30"   << 8  << "OpcionNormal"     << "MomentoNormal" << "10";
        QTest::newRow("16 m glider")      << "1600" << 16 << "OpcionVelero"     << "MomentoLargo"  << "";
        // clang-format on
    }

    void theKitsPiecesFit()
    {
        QFETCH(QString, area);
        QFETCH(int, ratio);
        QFETCH(QString, type);
        QFETCH(QString, moments);
        QFETCH(QString, engine);
        QVERIFY(m_dir.isValid());
        const QString design = m_dir.filePath(QString(QTest::currentDataTag()) + ".trenquil");
        const QString kit = m_dir.filePath(QString(QTest::currentDataTag()) + "-kit");
        writeDesign(design, area, ratio, type, moments, engine);
        QProcess trenquil;
        trenquil.start(TRENQUIL_BINARY, {"--calcular", "--corte", kit, design});
        QVERIFY(trenquil.waitForFinished(-1));
        QVERIFY2(trenquil.exitCode() == 0, trenquil.readAllStandardError().constData());
        // The stock's default gap between pieces.
        QProcess reader;
        reader.start("/usr/bin/python3", {QFINDTESTDATA("../output/read_cut.py"), kit, "3"});
        QVERIFY(reader.waitForFinished(-1));
        QCOMPARE(reader.exitCode(), 0);
        const QJsonObject read = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
        QVERIFY2(read["failures"].toArray().isEmpty(),
                 QJsonDocument(read["failures"].toArray()).toJson().constData());
        const QJsonObject holes = read["holes"].toObject(), boxes = read["boxes"].toObject();

        // The firewall, whole or in lengths, carries the motor's bolts.
        int bolts = 0;
        for (auto it = holes.begin(); it != holes.end(); ++it)
            if (it.key().startsWith("Cortafuegos"))
                bolts += int(it.value().toArray().size());
        QVERIFY2(bolts >= 4, qPrintable(QString("%1 holes in the firewall").arg(bolts)));

        const bool wheels = type != "OpcionVelero";
        const auto has = [&](const QString& name) {
            const QStringList names = boxes.keys();
            return std::any_of(names.begin(), names.end(),
                               [&](const QString& key) { return key.startsWith(name); });
        };
        QCOMPARE(has("Placa del tren"), wheels);
        for (const char* name :
             {"Marco de la escotilla", "Tapa de la escotilla", "Bandeja de servos"})
            QVERIFY2(has(name), name);

        // Each plate between the sides as wide as the firewall between them, the firewall
        // being narrower than it is high; the cover as large as the frame less its lip all
        // round, the lip being the program's 5 mm.
        const QJsonArray wall = sidesOf(boxes, "Cortafuegos");
        if (!wall.isEmpty()) {
            for (const char* plate : {"Placa del tren", "Placa de sujeción del ala",
                                      "Bandeja de servos", "Marco de la escotilla"}) {
                const QJsonArray sides = sidesOf(boxes, plate);
                if (sides.isEmpty())
                    continue;
                QVERIFY2(near(sides[0].toDouble(), wall[0].toDouble()) ||
                             near(sides[1].toDouble(), wall[0].toDouble()),
                         qPrintable(QString("%1: %2 × %3 between sides %4 apart")
                                        .arg(plate)
                                        .arg(sides[0].toDouble())
                                        .arg(sides[1].toDouble())
                                        .arg(wall[0].toDouble())));
            }
            const QJsonArray frame = sidesOf(boxes, "Marco de la escotilla");
            const QJsonArray cover = sidesOf(boxes, "Tapa de la escotilla");
            QVERIFY(!frame.isEmpty() && !cover.isEmpty());
            for (int i = 0; i < 2; ++i)
                QVERIFY2(near(cover[i].toDouble() + 2 * 5, frame[i].toDouble()),
                         qPrintable(QString("cover %1, frame %2")
                                        .arg(cover[i].toDouble())
                                        .arg(frame[i].toDouble())));
        }

        // A side longer than its stock in lengths, each within the 1000 mm balsa.
        if (QString(QTest::currentDataTag()) == "16 m glider") {
            QVERIFY2(!boxes.contains("Lateral izq."), "the 5.8 m side in one piece");
            int lengths = 0;
            for (auto it = boxes.begin(); it != boxes.end(); ++it)
                if (it.key().startsWith("Lateral ") && it.key().endsWith(" izq.")) {
                    ++lengths;
                    QVERIFY2(it.value().toArray()[1].toDouble() <= 1000 - 3, qPrintable(it.key()));
                }
            QVERIFY2(lengths >= 6, qPrintable(QString("%1 lengths").arg(lengths)));
            QVERIFY(boxes.contains("Cubrejunta 1 izq.") && boxes.contains("Cubrejunta 1 der."));
        }
        // No plywood sheet glued up of sheets: no plywood piece is cut across a joint.
        for (const QJsonValue& row : read["bill"].toArray()) {
            const QJsonObject r = row.toObject();
            if (r["tipo"].toString() == "hoja" && r["material"].toString() == "contrachapado")
                QVERIFY2(!r["pieza"].toString().contains("largos a tope") &&
                             !r["pieza"].toString().contains("anchos encolados"),
                         qPrintable(r["pieza"].toString()));
        }
    }
};

QTEST_GUILESS_MAIN(TestKitPieces)
#include "test_kit_pieces.moc"
