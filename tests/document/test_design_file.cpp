// Design files: what is written reads back exactly, and a broken file of any kind is refused
// with a Spanish message naming it and the reason.
#include "document/design_file.h"
#include "tests/support/hostile_texts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace trenquil;

namespace {

// The design most tests start from. It already holds one option of each group it touches, which is
// why the case that adds OpcionMotor ends with two of one group. Its «47,5» carries a comma, which
// matters wherever the separators are being told from the texts.
Design workedExample()
{
    Design d;
    d.text(Field::MotorIntro) = "0";
    d.text(Field::AreaIntro) = "30";
    d.text(Field::Cola) = "47,5";
    d.isSelected(Option::OpcionArea) = true;
    d.isSelected(Option::OpcionNormal) = true;
    d.isSelected(Option::MomentoNormal) = true;
    d.aspectRatio = 8;
    d.paper = QPageSize::A3;
    return d;
}

// A failed check returns from this function only: the test is marked as failed, but its caller
// goes on. The file is emptied on opening and closed on return, so the bytes are there for the
// next read.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The worked example's file with one member of the JSON object changed.
QByteArray with(const char* key, const QJsonValue& value, const char* inner = nullptr)
{
    // Starting from the program's own bytes leaves the changed member as the only thing that can
    // be refused. With `inner`, `key` names an object and the value goes inside it: with("campos",
    // 30, "AreaIntro") changes one field. Without it, `key` itself is replaced.
    QJsonObject root =
        QJsonDocument::fromJson(designBytes(workedExample(), "Trenquil 1.0")).object();
    if (inner) {
        // toObject() gives a copy, so the changed object has to be put back into the root.
        QJsonObject object = root.value(key).toObject();
        object.insert(inner, value);
        root.insert(key, object);
    } else {
        // Inserting QJsonValue::Undefined removes the member, which is how the cases of a missing
        // field or missing separators are made.
        root.insert(key, value);
    }
    return QJsonDocument(root).toJson();
}

// The worked example's file with a construction whose section is `section`.
QByteArray withSection(const QJsonValue& section)
{
    QJsonObject root =
        QJsonDocument::fromJson(designBytes(workedExample(), "Trenquil 1.0")).object();
    // Holds just the rules that a file had before the structure and the fuselage; the reader has
    // to fill in the others. A null section stands for none, so the NACA code applies.
    QJsonObject rules{
        {"perfil", "2412"},         {"alerones", true},           {"separacion_costillas", 60},
        {"posicion_larguero", 0.3}, {"cuerda_alerones", 0.25},    {"alerones_desde", 0.45},
        {"alerones_hasta", 0.95},   {"alargamiento_deriva", 1.5}, {"estrechamiento_deriva", 0.6},
        {"parte_profundidad", 0.2}, {"perfil_fichero", section}};
    root.insert("construccion", rules);
    return QJsonDocument(root).toJson();
}

// The rules of a file before the fuselage, and `key` set to `value` among them.
QByteArray withRule(const char* key, const QJsonValue& value)
{
    // The null section keeps the profile out of the way, so a refusal comes from `key`. A key
    // already there is replaced, as «parte_profundidad» 0.2 by 1.5; one the old file lacks, as
    // «corte», is added.
    QJsonObject root = QJsonDocument::fromJson(withSection(QJsonValue::Null)).object();
    QJsonObject rules = root.value("construccion").toObject();
    rules.insert(key, value);
    root.insert("construccion", rules);
    return QJsonDocument(root).toJson();
}

// Gives the nested form the file uses for a section: {{1, 0}, {0, 0}} becomes [[1,0],[0,0]].
QJsonArray points(std::initializer_list<std::pair<double, double>> list)
{
    QJsonArray array;
    for (const auto& [x, y] : list)
        array.append(QJsonArray{x, y});
    return array;
}

} // namespace

// Each slot ending in _data fills the table for the test of the same name, which then runs once
// per row and takes its columns with QFETCH. The tests share one temporary folder and keep apart
// by file name; rows of one test overwrite the same file.
class TestDesignFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // Every hostile text in every field, and every state of options, list and paper, reads
    // back character for character through a file.
    void whatIsWrittenReadsBack_data()
    {
        QTest::addColumn<QString>("text");
        for (const testing::HostileText& t : testing::hostileTexts())
            QTest::newRow(t.name) << t.text;
        QTest::newRow("quotes and escapes") << QString("\"\\\\/\\n\\u0000 «»");
        // Thirteen characters repeated 80,000 times make 1,040,000, then cut to two below the
        // limit so that the field's number still fits behind them.
        QTest::newRow("the longest, of mixed scripts")
            << QString::fromUtf8("12,5 مرحبا ñ ").repeated(80'000).left(longestFieldText - 2);
    }

    void whatIsWrittenReadsBack()
    {
        QFETCH(QString, text);
        Design design = workedExample();
        // A different ending in each field makes two swapped fields show in the comparison. The
        // two places left free are enough while field numbers have at most two digits.
        for (const Field field : allFields)
            // Each its own, within the longest a field keeps.
            design.text(field) = text.left(longestFieldText - 2) + QString::number(int(field));
        // The values below move away from the glider's own, such as a dihedral of 2.5° against 4°
        // and a stock length of 914.4 against 1000, so that a rule replaced by a default on the
        // way does not pass unseen.
        Construction rules = Construction::defaultsFor(Option::OpcionVelero);
        rules.ribSpacing = 45.5;
        rules.airfoil = "6409";
        // Every rule of the structure set, and a section whose points only a file keeps.
        rules.sparWidth = 7;
        rules.sparHeight = 2.5;
        rules.sparWeb = 2;
        rules.leadingEdge = 4.5;
        rules.trailingEdge = 15;
        rules.sheeting = Sheeting::All;
        rules.sheetThickness = 1.5;
        rules.stockLength = 914.4;
        rules.dihedral = 2.5;
        rules.joinerBays = 3;
        rules.tailSheet = 4;
        rules.fuselage = true;
        rules.wingPosition = WingPosition::Low;
        rules.wingIncidence = 1.25;
        rules.stabiliserIncidence = -0.5;
        rules.downThrust = 1;
        rules.sideThrust = 3;
        rules.fuselageWidth = 72.5;
        rules.fuselageDepth = 90;
        rules.fuselageSheet = 2.5;
        rules.formerSpacing = 110;
        rules.doublers = true;
        rules.stock.balsaWidth = 75;
        rules.stock.balsaLength = 914.4;
        rules.stock.plywoodWidth = 600;
        rules.stock.plywoodLength = 1200;
        rules.stock.gap = 2.5;
        rules.stock.kerf = 0.2;
        // The points run from the trailing edge over the top to the nose and back underneath.
        // 0.0712345678901234 has to return as the same double, so a writer that rounded to fewer
        // digits would fail here; the name brings quotes that need escaping.
        rules.section =
            SectionFile{"Perfil «propio» 0.1 % \"x\"",
                        {{1, 0.001}, {0.3, 0.0712345678901234}, {0, 0}, {0.3, -0.02}, {1, -0.001}}};
        design.construction = rules;
        // These differ from the decimal point handed to readDesign as the machine's format, so the
        // comparison also shows that the file's own separators win.
        design.numbers = {",", "\u00A0"};
        const QString path = m_dir.filePath("ida-y-vuelta.trenquil");
        // An empty problem() means the design was written.
        QCOMPARE(writeDesign(path, design, "Trenquil 1.0").problem(), QString());
        const DesignRead read = readDesign(path, NumberFormat::decimalPoint());
        QVERIFY2(read.design, qPrintable(read.problem));
        QVERIFY(*read.design == design);
        // And with nothing chosen at all.
        const Design empty;
        // The same path is used again, so a short design replaces a much longer file and nothing
        // of the old one may be left behind it.
        QCOMPARE(writeDesign(path, empty, "Trenquil 1.0").problem(), QString());
        QVERIFY(*readDesign(path, NumberFormat::decimalPoint()).design == empty);
    }

    void aBrokenFileIsRefusedWithItsReason_data()
    {
        // `reason` is a fragment of the message, long enough to tell one refusal from another.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray good = designBytes(workedExample(), "Trenquil 1.0");
        // clang-format off
        QTest::newRow("not JSON")          << QByteArray("Envergadura 154\n")            << "su JSON se rompe";
        QTest::newRow("truncated")         << good.left(good.size() / 2)                 << "su JSON se rompe";
        QTest::newRow("empty")             << QByteArray()                               << "su JSON se rompe";
        QTest::newRow("another JSON")      << QByteArray("{\"a\": 1}")                   << "no es un diseño de Trenquil";
        QTest::newRow("a JSON array")      << QByteArray("[1, 2]")                       << "no es un diseño de Trenquil";
        // A version above those the reader knows is refused by its number, before its content can
        // be misread as an older format.
        QTest::newRow("newer version")     << with("version", 3)                         << "versión más nueva del formato (3)";
        QTest::newRow("version as text")   << with("version", "1")                       << "versión del formato no es válida";
        QTest::newRow("field not text")    << with("campos", 30, "AreaIntro")            << "«Area Total» no es un texto";
        QTest::newRow("field missing")     << with("campos", QJsonValue::Undefined, "Cola") << "«Cola» de los momentos no es un texto";
        QTest::newRow("option not bool")   << with("opciones", "sí", "OpcionArea")       << "«OpcionArea» no es verdadera ni falsa";
        QTest::newRow("two of a group")    << with("opciones", true, "OpcionMotor")      << "más de una opción del mismo grupo";
        // One character over the limit, so the row marks the exact edge; the round-trip test fills
        // fields from the other side.
        QTest::newRow("a field beyond a paste") << with("campos", QString(longestFieldText + 1, '7'), "Morro") << "el campo «Morro» de los momentos pasa de";
        QTest::newRow("ratio off the list")<< with("alargamiento", 17)                   << "el alargamiento no es uno de la lista";
        // Converting a double this large to int is undefined in C++, so it has to be refused
        // before any such conversion.
        QTest::newRow("ratio beyond an int")<< with("alargamiento", 1.2e61)                << "el alargamiento no es uno de la lista";
        // Cut to a whole number this would be 8, the valid ratio of the worked example, and the
        // file would be accepted with a value it does not hold.
        QTest::newRow("ratio not whole")   << with("alargamiento", 8.5)                  << "el alargamiento no es uno de la lista";
        QTest::newRow("unknown paper")     << with("papel", "A5")                        << "el papel no es A4, Carta ni A3";
        // The text "60" looks like a number but is not converted: the JSON type itself has to be
        // right.
        QTest::newRow("rules not numbers")  << with("construccion", QJsonObject{{"perfil", "2412"}, {"alerones", true}, {"separacion_costillas", "60"}}) << "«separacion_costillas» de la construcción no es un número";
        QTest::newRow("rules not an object")<< with("construccion", 60)                  << "la construcción no es un objeto";
        QTest::newRow("a section not an object") << withSection(60)                      << "el perfil de la construcción no tiene nombre y puntos.";
        QTest::newRow("a section's point not two numbers") << withSection(QJsonObject{{"nombre", "p"}, {"puntos", QJsonArray{QJsonArray{1, 0}, QJsonArray{1}}}}) << "el perfil de la construcción tiene un punto que no son dos números.";
        // The upper line goes from 0.1 at x = 0.6 to -0.08 at x = 0.4, where the lower line is at
        // -0.05. There the top lies under the bottom, and that is the 40 % the message gives.
        QTest::newRow("a section crossing itself") << withSection(QJsonObject{{"nombre", "ocho"}, {"puntos", points({{1, 0}, {0.6, 0.1}, {0.4, -0.08}, {0, 0}, {0.4, -0.05}, {0.6, -0.1}, {1, 0}})}}) << "el perfil de la construcción «ocho» se cruza consigo misma al 40 % de la cuerda.";
        // One point over the limit. All 1001 are the same point, which is no outline either, so
        // the expected reason also requires the count to be judged before the shape.
        QTest::newRow("a section of 1001 points") << withSection(QJsonObject{{"nombre", "p"}, {"puntos", QJsonArray(QJsonArray::fromVariantList(QVariantList(1001, QVariantList{0.5, 0})))}}) << "el perfil de la construcción tiene 1001 puntos; se admiten hasta 1000.";
        QTest::newRow("a section's name with a control") << withSection(QJsonObject{{"nombre", "a\nb"}, {"puntos", points({{1, 0}, {0, 0}, {1, 0.1}})}}) << "tiene un nombre vacío, de más de 60 bytes o con caracteres de control.";
        QTest::newRow("no separators")     << with("numeros", QJsonValue::Undefined)     << "no dice con qué separadores escribe sus números";
        // With a comma for both, «1,234» could be read as a little over one or as more than a
        // thousand.
        QTest::newRow("one separator twice")<< with("numeros", QJsonObject{{"decimal", ","}, {"grupos", ","}}) << "no dice con qué separadores";
        QTest::newRow("a digit as separator")<< with("numeros", "1", "decimal")          << "no dice con qué separadores";
        // The length is given because the constructor would otherwise stop at the NUL: two quotes,
        // eight letters, the NUL and the four characters of « 1.0» make 15. `good` is copied
        // first, as replace() changes the array it is called on.
        QTest::newRow("a raw NUL in a text")  << QByteArray(good).replace("\"Trenquil 1.0\"", QByteArray("\"Trenquil\0 1.0\"", 15)) << "su JSON se rompe en el byte";
        QTest::newRow("a lone high surrogate")<< QByteArray(good).replace("Trenquil 1.0", "Trenquil \\ud800") << "su JSON se rompe en el byte";
        QTest::newRow("a lone low surrogate") << QByteArray(good).replace("Trenquil 1.0", "Trenquil \\udc00x") << "su JSON se rompe en el byte";
        QTest::newRow("a pair the wrong way") << QByteArray(good).replace("Trenquil 1.0", "\\ud800\\u0041") << "su JSON se rompe en el byte";
        // The bytes FF and FE occur nowhere in UTF-8. The reason differs from the rows above: the
        // encoding is reported as such, not as a break in the JSON.
        QTest::newRow("invalid UTF-8")     << QByteArray(good).replace("Trenquil 1.0", "Trenquil \xff\xfe") << "no es texto UTF-8";
        QTest::newRow("a wing neither high nor low") << withRule("posicion_ala", "media") << "«posicion_ala» de la construcción no es «alta» ni «baja».";
        QTest::newRow("a fuselage switch not true or false") << withRule("fuselaje", "sí") << "«fuselaje» de la construcción no es true ni false.";
        QTest::newRow("an incidence not a number") << withRule("incidencia_ala", "2") << "«incidencia_ala» de la construcción no es un número";
        // Here the message is checked through to its limits, 0 mm and 25 mm, so changing the range
        // of this rule means changing this row.
        QTest::newRow("sheeting of 1e15 mm")  << withRule("espesor_forrado", 1e15)      << "«espesor_forrado» de la construcción: el valor de «Espesor del forrado (mm)», 1e+15 mm, no se puede construir: debe estar entre 0 mm y 25 mm.";
        QTest::newRow("formers 1e12 mm apart") << withRule("separacion_cuadernas", 1e12) << "«separacion_cuadernas» de la construcción: el valor de «Separación de cuadernas (mm)», 1e+12 mm, no se puede construir";
        // The file keeps the share as a fraction and the message shows it as a percentage: 1.5
        // becomes 150 %.
        QTest::newRow("a share of the elevator above all") << withRule("parte_profundidad", 1.5) << "«parte_profundidad» de la construcción: el valor de «Timón de profundidad, % del estabilizador», 150 %,";
        QTest::newRow("a kerf of a metre")    << withRule("corte", 1000)                << "«corte» de la construcción: el valor de «Corte del láser (mm)», 1000 mm,";
        // clang-format on
    }

    // A file from before the wing's structure and the tail pieces had rules of their own
    // takes its type's: a glider's 4° of dihedral, sheeting to the spar, 1 m stock, every size
    // by its rule, the NACA code for its section.
    void aFileBeforeTheStructureTakesItsTypesRules()
    {
        const QString path = m_dir.filePath("antiguo.trenquil");
        QJsonObject root = QJsonDocument::fromJson(withSection(QJsonValue::Null)).object();
        QJsonObject rules = root.value("construccion").toObject();
        // Removed rather than left null, since a file of that age does not have the member at all.
        rules.remove("perfil_fichero");
        rules.insert("alerones", false);
        root.insert("construccion", rules);
        QJsonObject options = root.value("opciones").toObject();
        // The normal type is switched off as the glider is switched on, because two options of one
        // group would have the file refused before its rules were looked at.
        options.insert("OpcionNormal", false);
        options.insert("OpcionVelero", true);
        root.insert("opciones", options);
        write(path, QJsonDocument(root).toJson());
        const DesignRead read = readDesign(path, NumberFormat::decimalPoint());
        QVERIFY2(read.design && read.design->construction, qPrintable(read.problem));
        const Construction& c = *read.design->construction;
        QCOMPARE(c.dihedral, 4.0);
        QVERIFY(c.sheeting == Sheeting::ToSpar);
        QCOMPARE(c.stockLength, 1000.0);
        QCOMPARE(c.joinerBays, 2.0);
        QCOMPARE(c.sparWeb, 3.0);
        QVERIFY(!c.sparWidth && !c.sparHeight && !c.leadingEdge && !c.trailingEdge &&
                !c.sheetThickness && !c.tailSheet && !c.section);
        // This one is not a default: it comes from the file's own «perfil», which has to survive
        // while the absent rules are filled in.
        QCOMPARE(c.airfoil, std::string("2412"));
        // And the glider's fuselage: a high wing at 2.5°, no thrust, no doublers, every size by
        // its rule.
        QVERIFY(c.fuselage && c.wingPosition == WingPosition::High && !c.doublers);
        QCOMPARE(c.wingIncidence, 2.5);
        QCOMPARE(c.downThrust, 0.0);
        QVERIFY(!c.fuselageWidth && !c.fuselageDepth && !c.fuselageSheet && !c.formerSpacing);
    }

    void aBrokenFileIsRefusedWithItsReason()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = m_dir.filePath("roto.trenquil");
        write(path, bytes);
        const DesignRead read = readDesign(path, NumberFormat::decimalPoint());
        QVERIFY(!read.design);
        // The message names the file without its folder. The start and the reason are checked
        // apart, so the words between them may change freely.
        QVERIFY2(read.problem.startsWith("No se ha podido abrir «roto.trenquil»: ") &&
                     read.problem.contains(reason),
                 qPrintable(read.problem));
    }

    // What JSON allows is read, to the byte where it stops being JSON: a pair of escaped
    // surrogates is one character; a raw control character is refused where it stands.
    void strictJsonToTheByte()
    {
        const QByteArray good = designBytes(workedExample(), "Trenquil 1.0");
        // parseDesign takes the bytes directly, and the name serves for its messages. D83D and
        // DE00 together are U+1F600, so the escapes are valid, unlike the lone halves refused
        // above.
        const DesignRead pair =
            parseDesign(QByteArray(good).replace("Trenquil 1.0", "\\ud83d\\ude00"), "par.trenquil",
                        NumberFormat::decimalPoint());
        QVERIFY2(pair.design, qPrintable(pair.problem));
        QByteArray tab = good;
        // Eight letters into the text stands its space. Putting the tab in its place keeps the
        // length, so the offset found here is the very one the message must give, counted from 0.
        const qsizetype at = tab.indexOf("Trenquil 1.0") + 8;
        tab[at] = '\t';
        QCOMPARE(parseDesign(tab, "tab.trenquil", NumberFormat::decimalPoint()).problem,
                 QString("No se ha podido abrir «tab.trenquil»: no es un diseño de Trenquil: su "
                         "JSON se rompe en el byte %1.")
                     .arg(at));
    }

    // A save respects what is at the path: through a link it replaces the link's target and
    // keeps the link; a device, a pipe or a folder is refused and left as it was; a file the
    // user may not write is refused; the replaced file keeps its mode.
    void aWriteRespectsWhatThePathIs()
    {
        const QDir dir(m_dir.filePath("rutas"));
        QVERIFY(QDir().mkpath(dir.path()));
        // The same design and program name give the same bytes, so what each save leaves can be
        // compared with these.
        const QByteArray bytes = designBytes(workedExample(), "Trenquil 1.0");
        // stat() follows links, so this is the mode of the target. A failure gives 0, which
        // matches none of the modes expected below.
        const auto modeOf = [](const QString& path) {
            struct stat info {};
            return ::stat(QFile::encodeName(path).constData(), &info) == 0
                       ? unsigned(info.st_mode & 07777)
                       : 0u;
        };
        // A file that cannot be opened gives a text of its own, so that it is not mistaken for an
        // empty one.
        const auto contents = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
        };

        const QString target = dir.filePath("destino.trenquil");
        write(target, "old");
        // Owner read and write plus group read is 0640. A replacement made as a new file would
        // start with a mode of its own, so finding 0640 afterwards shows that the old one was
        // carried over.
        QVERIFY(
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QFile::link(target, dir.filePath("enlace.trenquil")));
        QCOMPARE(
            writeDesign(dir.filePath("enlace.trenquil"), workedExample(), "Trenquil 1.0").problem(),
            QString());
        QVERIFY(QFileInfo(dir.filePath("enlace.trenquil")).isSymLink());
        QCOMPARE(contents(target), bytes);
        QCOMPARE(modeOf(target), 0640u);

        // This link leads to a file that does not exist yet: the save has to create it there and
        // leave the link in place.
        QVERIFY(QFile::link(dir.filePath("nuevo.trenquil"), dir.filePath("colgante.trenquil")));
        QCOMPARE(writeDesign(dir.filePath("colgante.trenquil"), workedExample(), "Trenquil 1.0")
                     .problem(),
                 QString());
        QVERIFY(QFileInfo(dir.filePath("colgante.trenquil")).isSymLink());
        QCOMPARE(contents(dir.filePath("nuevo.trenquil")), bytes);

        // Opening a pipe for writing waits until someone reads it, so a writer that opened it
        // before looking at its type would hang this test instead of failing it.
        const QString pipe = dir.filePath("tubo.trenquil");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(QFile::link("/dev/null", dir.filePath("nulo.trenquil")));
        QVERIFY(QFile::link("/proc/self/fd/1", dir.filePath("salida.trenquil")));
        for (const char* name : {"tubo.trenquil", "nulo.trenquil", "salida.trenquil"})
            QVERIFY2(writeDesign(dir.filePath(name), workedExample(), "Trenquil 1.0")
                         .problem()
                         .contains("No es un fichero normal"),
                     name);
        // Still there and still no regular file: the refused save did not put a design in the
        // pipe's place.
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
        QVERIFY(QFileInfo(dir.filePath("nulo.trenquil")).isSymLink());
        QVERIFY(QFileInfo(dir.filePath("salida.trenquil")).isSymLink());
        QVERIFY(writeDesign(dir.path(), workedExample(), "Trenquil 1.0")
                    .problem()
                    .contains("Es una carpeta"));

        const QString readOnly = dir.filePath("solo-lectura.trenquil");
        write(readOnly, "kept");
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup));
        // Replacing a file by renaming another over it needs permission on the folder alone, so
        // this refusal has to come from the mode of the file itself.
        const QString problem = writeDesign(readOnly, workedExample(), "Trenquil 1.0").problem();
        if (::geteuid() == 0) {
            // Root may write any file: it is replaced, still read-only.
            QCOMPARE(problem, QString());
            QCOMPARE(modeOf(readOnly), 0440u);
        } else {
            QVERIFY2(problem.contains("Permiso denegado"), qPrintable(problem));
            QCOMPARE(contents(readOnly), QByteArray("kept"));
        }
    }

    // Where the file system has no unnamed files, a killed write leaves its named temporary
    // file: the next save in that folder removes the program's own old ones, and nothing else.
    void aKilledWritesLeftoversGoAtTheNextSave()
    {
        // The variable marks the run with the preloaded open() that refuses O_TMPFILE. With
        // unnamed files the leftovers this test looks for do not arise.
        if (qEnvironmentVariableIsEmpty("TRENQUIL_TEST_NO_TMPFILE"))
            QSKIP("the fallback writes only in test_design_file_without_tmpfile");
        const QDir dir(m_dir.filePath("restos"));
        QVERIFY(QDir().mkpath(dir.path()));
        // The first two have the form of the program's temporary files, a dot, the prefix and
        // eight characters. The third has only five after the prefix and the fourth lacks the dot,
        // so neither may be taken for one.
        const QStringList names{".trenquil-abcdefgh", ".trenquil-0123abcd", ".trenquil-corto",
                                "trenquil-abcdefgh"};
        for (const QString& name : names)
            write(dir.filePath(name), "resto");
        // Killed an hour ago, all but the second, which a write may still be making.
        const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
        // ReadWrite opens without emptying the file, and setFileTime needs it open.
        for (const QString& name : {names[0], names[2], names[3]}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadWrite) &&
                    file.setFileTime(hourAgo, QFileDevice::FileModificationTime));
        }
        QCOMPARE(writeDesign(dir.filePath("d.trenquil"), workedExample(), "Trenquil 1.0").problem(),
                 QString());
        // Only this name has both the right form and the age; each of the others fails one of the
        // two conditions.
        QVERIFY(!QFile::exists(dir.filePath(names[0])));
        for (const QString& name : {names[1], names[2], names[3]})
            QVERIFY2(QFile::exists(dir.filePath(name)), qPrintable(name));
        // And the save itself leaves nothing of its own.
        QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden).size(), 4);
    }

    // A version-1 file does not say how its numbers are written: its results tell, written as
    // the calculation writes them; where they do not, the texts are taken as this machine
    // writes them and the user is told which fields to check.
    void aFirstVersionFileIsReadAsItsResultsShow_data()
    {
        // `decimal` is the separator the reader must settle on. «·» is the one of the made-up
        // machine below, so it means that the file did not tell.
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("chord");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("note");
        // clang-format off
        QTest::newRow("results with a comma") << "30"   << "14,6511627906977" << ","  << "";
        // The input has a comma and the result a point: the result decides, as the calculation
        // wrote it, and no note is needed.
        QTest::newRow("results with a point") << "30,5" << "14.6511627906977" << "."  << "";
        // Nothing here holds a separator, so the machine's is taken without a note: the texts read
        // the same either way.
        QTest::newRow("whole numbers only")   << "30"   << "14"               << "·"  << "";
        QTest::newRow("no results, an input") << "30,5" << ""                 << "·"  << "Revise «Area Total».";
        // A comma and a point in one result point both ways, so it settles nothing and is itself
        // the field to check.
        QTest::newRow("both in the results")  << "30"   << "14,6.5"           << "·"  << "Revise «Cuerda» del estabilizador.";
        // clang-format on
    }

    void aFirstVersionFileIsReadAsItsResultsShow()
    {
        QFETCH(QString, area);
        QFETCH(QString, chord);
        QFETCH(QString, decimal);
        QFETCH(QString, note);
        Design old = workedExample();
        // The worked example's «47,5» would be one more input with a separator, and the note would
        // name it in rows that expect another field or no note at all.
        old.text(Field::Cola) = "";
        old.text(Field::AreaIntro) = area;
        old.text(Field::CuerdaEst) = chord;
        QJsonObject root = QJsonDocument::fromJson(designBytes(old, "Trenquil 1.0")).object();
        // What the current writer gives is turned into a first-version file by its number and by
        // taking out the separators that such a file lacks.
        root.insert("version", 1);
        root.remove("numeros");
        // A machine of its own separators, so that what is taken from it shows.
        const NumberFormat local{"·", "'"};
        const DesignRead read =
            parseDesign(QJsonDocument(root).toJson(), "antiguo.trenquil", local);
        QVERIFY2(read.design, qPrintable(read.problem));
        QCOMPARE(QString::fromStdString(read.design->numbers.decimalSeparator), decimal);
        QVERIFY2(note.isEmpty() ? read.note.isEmpty() : read.note.endsWith(note),
                 qPrintable(read.note));
        QVERIFY(read.note.isEmpty() || read.note.contains("se leen con «·», como en este equipo"));
        // Shown on a machine with a decimal point, the results keep their values.
        if (!chord.isEmpty() && decimal != "·")
            QCOMPARE(designWithNumbers(*read.design, NumberFormat::decimalPoint())
                         .text(Field::CuerdaEst),
                     QString("14.6511627906977"));
    }

    // Refused before anything is read: a folder, a file that is gone, a 200 MB file (made
    // sparse, so that it costs no disk).
    void whatIsNoDesignIsNotRead()
    {
        QVERIFY(QDir(m_dir.path()).mkdir("carpeta.trenquil"));
        QVERIFY(readDesign(m_dir.filePath("carpeta.trenquil"), NumberFormat::decimalPoint())
                    .problem.contains("es una carpeta"));
        QVERIFY(readDesign(m_dir.filePath("no-esta.trenquil"), NumberFormat::decimalPoint())
                    .problem.contains("no existe"));
        const QString huge = m_dir.filePath("enorme.trenquil");
        {
            // The block closes the file before it is read. resize() sets the length without
            // writing any data.
            QFile file(huge);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(200'000'000));
        }
        const DesignRead read = readDesign(huge, NumberFormat::decimalPoint());
        QVERIFY(!read.design);
        // The message gives both the size found and the most a design may have, so the user sees
        // why the file was turned away.
        QVERIFY2(read.problem.contains("mide") && read.problem.contains("y un diseño no pasa de"),
                 qPrintable(read.problem));
    }
};

// The class is declared in this source file, so the output of moc has to be included after it for
// its slots to be found and run.
QTEST_MAIN(TestDesignFile)
#include "test_design_file.moc"
