// The assembled aeroplane as the command line writes it with --3d, read back by a reader of
// the test's own: a binary STL of the right size, each part a closed mesh facing outwards, as
// much material in it as the part's outline and thickness hold.
#include "calc/calculate.h"
#include "plan/assembly.h"
#include "tests/support/page_measure.h"
#include "tests/support/worked_example.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

using namespace trenquil;
using namespace trenquil::testing;

namespace {

// Corners compare by exact float value, x first, then y, then z, which lets them serve as map keys
// in closed(). Two triangles share a corner only if the file stores equal coordinates for it;
// there is no welding by distance.
struct Corner {
    std::array<float, 3> at;
    friend auto operator<=>(const Corner&, const Corner&) = default;
};

// The corners keep the file's order, since that order says which way the face turns. The normal is
// the one stored in the file, kept apart so that it can be checked against the corners.
struct Face {
    std::array<Corner, 3> corners;
    std::array<float, 3> normal;
};

// The file's triangles by the part number in their attribute bytes; empty where the file is
// not a binary STL of its own length.
std::map<int, std::vector<Face>> readStl(const QByteArray& bytes, QString& problem)
{
    std::map<int, std::vector<Face>> parts;
    // A binary STL opens with an 80-byte header and a 4-byte triangle count, 84 bytes in all, so
    // anything shorter has no count to read.
    if (bytes.size() < 84) {
        problem = "shorter than a header";
        return parts;
    }
    const quint32 count = qFromLittleEndian<quint32>(bytes.constData() + 80);
    // The length must match exactly: 12 triangles need 84 + 50 * 12 = 684 bytes. The sum is done
    // in 64 bits because a garbled 32-bit count times 50 could overflow. Once this holds, every
    // read below stays inside the buffer.
    if (qint64(bytes.size()) != 84 + 50 * qint64(count)) {
        problem = QString("%1 bytes for %2 triangles").arg(bytes.size()).arg(count);
        return parts;
    }
    // Reads a little-endian float at a byte offset. The bytes go through an integer to put them in
    // the host's order, and memcpy then reuses the bits without an aliasing cast.
    const auto real = [&](qint64 at) {
        const quint32 word = qFromLittleEndian<quint32>(bytes.constData() + at);
        float value;
        std::memcpy(&value, &word, sizeof value);
        return value;
    };
    for (quint32 i = 0; i < count; ++i) {
        // Each 50-byte record holds the normal (12 bytes), three corners (12 each) and the
        // attribute (2). For triangle 1 the record starts at 134, and the y of its corner 2 lies
        // at 134 + 12 + 24 + 4 = 174.
        const qint64 at = 84 + 50 * qint64(i);
        Face face;
        for (int k = 0; k < 3; ++k)
            face.normal[std::size_t(k)] = real(at + 4 * k);
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                face.corners[std::size_t(c)].at[std::size_t(k)] = real(at + 12 + 12 * c + 4 * k);
        // The first triangle with a given number creates that part's list, so a part's triangles
        // need not lie together in the file.
        parts[qFromLittleEndian<quint16>(bytes.constData() + at + 48)].push_back(face);
    }
    return parts;
}

// Every edge of the part met once each way: by exactly two of its triangles, turning opposite
// ways, so that the mesh is closed and its faces agree on which side is out.
bool closed(const std::vector<Face>& faces)
{
    // Edges are counted with their direction, from one corner to the next in turning order, so the
    // same edge walked the other way is a separate key.
    std::map<std::pair<Corner, Corner>, int> edges;
    for (const Face& f : faces)
        for (int k = 0; k < 3; ++k)
            ++edges[{f.corners[std::size_t(k)], f.corners[std::size_t((k + 1) % 3)]}];
    for (const auto& [edge, count] : edges) {
        // A hole leaves an edge without its twin, a triangle turned over repeats a neighbour's
        // direction, and a third triangle on an edge raises a count above 1. A sound tetrahedron
        // gives 12 directed edges, each counted once and each with its twin.
        const auto twin = edges.find({edge.second, edge.first});
        if (count != 1 || twin == edges.end() || twin->second != 1)
            return false;
    }
    // With no faces the loop has nothing to reject, so an empty part is refused here.
    return !faces.empty();
}

// The enclosed volume, positive where the faces turn counterclockwise seen from outside.
double volumeOf(const std::vector<Face>& faces)
{
    // Sums six times the signed volume of the tetrahedron from the origin to each face. On a
    // closed mesh the space between origin and part cancels out, so the part's position does not
    // matter. The face (1,0,0), (0,1,0), (0,0,1) adds 1, a volume of 1/6.
    double six = 0;
    for (const Face& f : faces) {
        const auto& a = f.corners[0].at;
        const auto& b = f.corners[1].at;
        const auto& c = f.corners[2].at;
        six += double(a[0]) * (double(b[1]) * c[2] - double(b[2]) * c[1]) -
               double(a[1]) * (double(b[0]) * c[2] - double(b[2]) * c[0]) +
               double(a[2]) * (double(b[0]) * c[1] - double(b[1]) * c[0]);
    }
    return six / 6;
}

// The stored normals point the way the corners turn.
bool normalsOutward(const std::vector<Face>& faces)
{
    // Compares each stored normal with the cross product of two sides, by sign only; its length
    // and exact angle are not tested. That the turning itself faces outwards is shown by the
    // positive volume the test expects.
    for (const Face& f : faces) {
        const auto& a = f.corners[0].at;
        const auto& b = f.corners[1].at;
        const auto& c = f.corners[2].at;
        const double u[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
        const double v[3] = {double(c[0]) - a[0], double(c[1]) - a[1], double(c[2]) - a[2]};
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                             u[0] * v[1] - u[1] * v[0]};
        // A needle, its corners all but on a line, has no side that is out.
        const double longest = std::max(
            {u[0] * u[0] + u[1] * u[1] + u[2] * u[2], v[0] * v[0] + v[1] * v[1] + v[2] * v[2]});
        // The cross product and the squared length are both in square units, so the limit holds at
        // any scale. With sides (100, 0, 0) and (50, 0.0005, 0) the product is 0.05, under 1e-5 *
        // 10000 = 0.1, and the face is skipped: rounding could flip its sign.
        if (std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) < 1e-5 * longest)
            continue;
        if (n[0] * f.normal[0] + n[1] * f.normal[1] + n[2] * f.normal[2] < 0)
            return false;
    }
    return true;
}

// Area of a polygon from its corners in order, the last joined to the first by the modulo. The
// absolute value makes the direction of drawing irrelevant. A 10 by 4 rectangle sums to 80 and
// returns 40.
double shoelace(const std::vector<PartPoint>& points)
{
    double twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PartPoint& a = points[i];
        const PartPoint& b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// The design file the command line reads, typed as the window takes it.
void writeDesign(const QString& path, const QString& area, const QString& engine, int ratio,
                 const char* type, const char* moments)
{
    QJsonObject fields;
    for (const char* name : {"AreaAla", "EnvergaduraAla", "CuerdaAla", "AreaEst", "EnvergaduraEst",
                             "CuerdaEst", "ProfundidadEst", "AreaDer", "Timon", "Cola", "Morro"})
        fields.insert(name, "");
    fields.insert("AreaIntro", area.isEmpty() ? "0" : area);
    fields.insert("MotorIntro", engine.isEmpty() ? "0" : engine);
    QJsonObject options;
    // Every option is written as false first; the three inserts after the loop then replace the
    // chosen ones, leaving one of motor or area, one type and one set of moments.
    for (const char* name : {"OpcionMotor", "OpcionArea", "OpcionAcrobatico", "OpcionNormal",
                             "OpcionVelero", "MomentoCorto", "MomentoNormal", "MomentoLargo"})
        options.insert(name, false);
    options.insert(engine.isEmpty() ? "OpcionArea" : "OpcionMotor", true);
    options.insert(type, true);
    options.insert(moments, true);
    const QJsonObject root{{"formato", "Diseño de Trenquil"},
                           {"version", 1},
                           {"programa", "prueba"},
                           {"campos", fields},
                           {"opciones", options},
                           {"alargamiento", ratio},
                           {"papel", QJsonValue()}};
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(root).toJson());
}

// Any name not listed falls through to MomentoNormal, so a new option used in the data rows needs
// its own branch here.
Option optionNamed(const QString& name)
{
    return name == "OpcionAcrobatico" ? Option::OpcionAcrobatico
           : name == "OpcionVelero"   ? Option::OpcionVelero
           : name == "OpcionNormal"   ? Option::OpcionNormal
           : name == "MomentoCorto"   ? Option::MomentoCorto
           : name == "MomentoLargo"   ? Option::MomentoLargo
                                      : Option::MomentoNormal;
}

} // namespace

// Runs the program on a design, computes the same design in-process, and checks the mesh read back
// against it piece by piece. The link between the two is the part number: number n in the file is
// assembly.pieces[n - 1].
class TestSolidModel : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void everyPartClosedAndAsMuchAsItsOutline_data()
    {
        // Each row fills either the area or the engine. An empty engine means the design starts
        // from its area, both in the file written and in the sheet computed here.
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("moments");
        QTest::newRow("0.6 m park flyer") << "6"
                                          << "" << 6 << "OpcionAcrobatico"
                                          << "MomentoCorto";
        QTest::newRow("worked example") << "30"
                                        << "" << 8 << "OpcionNormal"
                                        << "MomentoNormal";
        QTest::newRow("2.5 m glider") << "50"
                                      << "" << 13 << "OpcionVelero"
                                      << "MomentoLargo";
        QTest::newRow("10 c.c. engine") << ""
                                        << "10" << 8 << "OpcionNormal"
                                        << "MomentoNormal";
    }

    void everyPartClosedAndAsMuchAsItsOutline()
    {
        QFETCH(QString, area);
        QFETCH(QString, engine);
        QFETCH(int, ratio);
        QFETCH(QString, type);
        QFETCH(QString, moments);
        // The directory is shared by all the rows, so the row's tag keeps their files apart.
        const QString name = QString(QTest::currentDataTag()).replace(' ', '_');
        const QString designPath = m_dir.filePath(name + ".trenquil");
        const QString stl = m_dir.filePath(name + ".stl");
        writeDesign(designPath, area, engine, ratio, type.toUtf8().constData(),
                    moments.toUtf8().constData());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Fixes the child's locale, so that the result does not hang on the settings of whoever
        // runs the tests.
        environment.insert("LC_ALL", "C.UTF-8");
        process.setProcessEnvironment(environment);
        process.start(TRENQUIL_BINARY, {"--calcular", "--3d", stl, designPath});
        // -1 waits without a time limit; a program that fails to start still returns false.
        QVERIFY(process.waitForFinished(-1));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        QFile file(stl);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("Trenquil"));
        QString problem;
        const std::map<int, std::vector<Face>> parts = readStl(bytes, problem);
        QVERIFY2(!parts.empty(), qPrintable(problem));

        // The same design in the program's own model, for what each part is cut to.
        MemorySheet sheet = examples::workedExampleInputs();
        // These settings must mirror what writeDesign() put in the file, or the mesh would be
        // measured against another design.
        sheet.values().AlargamientoAla = std::int16_t(ratio);
        if (engine.isEmpty())
            sheet.setText(Field::AreaIntro, area.toStdString());
        else {
            sheet.setText(Field::AreaIntro, "0");
            sheet.setText(Field::MotorIntro, engine.toStdString());
            sheet.select(Option::OpcionMotor);
        }
        sheet.select(optionNamed(type));
        sheet.select(optionNamed(moments));
        // The model is taken from the sheet, so the calculation has to come before modelOf().
        Calculate(sheet);
        QVERIFY(sheet.events().empty());
        const DesignModel model = modelOf(sheet);
        const Assembly assembly = assemble(model);
        QVERIFY(model.build().parts && model.build().parts->fuselage);
        const BuildParts& build = *model.build().parts;
        // Numbered from 1, one number a part, every part there.
        QCOMPARE(parts.size(), assembly.pieces.size());
        // The map's keys are distinct and sorted, so N of them running from 1 to N leave no gap.
        // This also keeps the index number - 1 below within the pieces.
        QCOMPARE(parts.begin()->first, 1);
        QCOMPARE(parts.rbegin()->first, int(assembly.pieces.size()));

        int ribs = 0, caps = 0, formers = 0;
        for (const auto& [number, faces] : parts) {
            const SolidPiece& piece = assembly.pieces[std::size_t(number - 1)];
            const QByteArray what = QByteArray::number(number) + " " + piece.name.c_str();
            QVERIFY2(closed(faces), what + " is not closed");
            QVERIFY2(normalsOutward(faces), what + " has a normal pointing in");
            // Measured only after closed() has passed, since the signed sum means nothing on an
            // open mesh. A part turned inside out gives a negative volume and fails the
            // comparisons below.
            const double volume = volumeOf(faces);
            double expected = 0;
            // A piece with a source was cut from a sheet: the pair gives the part and then the
            // outline within it, and the volume due is that outline's area times the part's
            // thickness.
            if (piece.source) {
                const Part& part = model.parts().parts[piece.source->first];
                expected =
                    shoelace(part.outlines[piece.source->second].path.points) * part.thickness;
            } else if (piece.kind == Kind::Spar) {
                expected =
                    build.sizes.sparWidth * build.sizes.sparHeight * build.strips[0].length();
                ++caps;
            } else {
                // Edge stock carved to the section: no more than the strip sold.
                const double stock = piece.kind == Kind::LeadingEdge
                                         ? build.sizes.leadingEdge * build.sizes.leadingEdge
                                         : build.sizes.trailingEdge * build.sizes.trailingEdgeDepth;
                // The piece's own area is used for the expected volume next, so it is first held
                // to the stock sizes: from a 10 by 10 strip, more than 25 and at most 100.1.
                QVERIFY2(piece.area <= stock * 1.001 && piece.area > stock / 4, what);
                expected = piece.area * build.strips[0].length();
            }
            ribs += piece.kind == Kind::Rib;
            if (piece.sandedTo) {
                // Sanded to the narrowing fuselage: between its back face's and its front's.
                const double thickness = model.parts().parts[piece.source->first].thickness;
                // With an outline of 1000 mm², sanded to 900 and 3 mm thick, volumes from 2697.3
                // to 3003 pass. The exact comparison after this block is skipped, as it would
                // reject a tapered piece.
                QVERIFY2(volume <= expected * 1.001 &&
                             volume >= *piece.sandedTo * thickness * 0.999,
                         what + " " + QByteArray::number(volume) + " for " +
                             QByteArray::number(expected));
                ++formers;
                continue;
            }
            // The tolerance is a thousandth of the volume, 3 mm³ in 3000, which leaves room for
            // coordinates rounded to floats.
            QVERIFY2(std::abs(volume - expected) <= 0.001 * expected,
                     what + " " + QByteArray::number(volume) + " mm³ for " +
                         QByteArray::number(expected));
        }
        QCOMPARE(ribs, int(build.ribStations.size()));
        // Two caps for every piece of spar.
        QCOMPARE(caps, 2 * int(std::count_if(
                               build.strips.begin(), build.strips.end(),
                               [](const StripPiece& s) { return s.of == StripPiece::Of::Spar; })));
        // The formers behind the wing, in the narrowing tail, are sanded.
        QVERIFY(formers > 0);

        // Each half at its dihedral: the ribs' lowest points rise along the span as its
        // tangent, both ways from the root, measured between the root rib and the tip's.
        const auto extent = [&](const std::string& name) {
            // Finds the piece by name and measures its mesh, stored under its index plus one. It
            // returns the middle of its extent in y and its lowest z.
            for (std::size_t i = 0; i < assembly.pieces.size(); ++i)
                if (assembly.pieces[i].name == name) {
                    double low = HUGE_VAL, left = HUGE_VAL, right = -HUGE_VAL;
                    for (const Face& f : parts.at(int(i) + 1))
                        for (const Corner& c : f.corners) {
                            low = std::min(low, double(c.at[2]));
                            left = std::min(left, double(c.at[1]));
                            right = std::max(right, double(c.at[1]));
                        }
                    return std::pair{(left + right) / 2, low};
                }
            // A name not found gives NaN, which makes the slope NaN and its comparison false, so a
            // missing rib fails the test.
            return std::pair{double(NAN), double(NAN)};
        };
        const int tip = build.ribNumbers.front();
        const double dihedral = std::tan(model.construction().dihedral * M_PI / 180);
        for (const char* half : {" izq.", " der."}) {
            const auto [rootY, rootZ] = extent("Costilla 1" + std::string(half));
            const auto [tipY, tipZ] = extent("Costilla " + std::to_string(tip) + half);
            // The distance along y is taken without sign, so both halves should give the same
            // positive slope. A rise of 70 over 1000 is 0.07, within 2% of the tangent of 4°,
            // 0.0699.
            const double slope = (tipZ - rootZ) / std::abs(tipY - rootY);
            QVERIFY2(std::abs(slope - dihedral) <= 0.02 * dihedral,
                     qPrintable(QString("%1 for %2").arg(slope).arg(dihedral)));
        }
    }
};

QTEST_GUILESS_MAIN(TestSolidModel)
#include "test_solid_model.moc"
