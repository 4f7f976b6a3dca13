// The kit's folder of --corte as a careless or a hostile user leaves it, run as a script runs
// the program: links, read-only and foreign folders, the user's own files, trailing slashes,
// what a killed run leaves, kills at every rename and at random, two runs at once, and outputs
// named over inputs. The program runs as an unprivileged user (nobody, where the suite runs
// as root) so that permissions hold as they do for a user.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <map>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t unprivileged = 65534;

bool asRoot()
{
    return ::geteuid() == 0;
}

// Gives `path` and all under it to the unprivileged user, where the test can.
void giveAway(const QString& path, uid_t to = unprivileged)
{
    if (!asRoot())
        return;
    ::lchown(QFile::encodeName(path).constData(), to, to);
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        ::lchown(QFile::encodeName(it.next()).constData(), to, to);
}

// The program's command, run as the unprivileged user, through `wrapper` (strace) if given.
QProcess* start(const QStringList& arguments, const QString& home, const QStringList& wrapper = {})
{
    auto* process = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("LC_ALL", "C.UTF-8");
    // What the toolkit and the fonts keep for themselves goes beside the home, not in it.
    const QString own = home + "-entorno";
    QDir().mkpath(own + "/run");
    QFile::setPermissions(own + "/run",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    giveAway(own);
    environment.insert("HOME", own);
    environment.insert("XDG_RUNTIME_DIR", own + "/run");
    environment.insert("XDG_CACHE_HOME", own + "/cache");
    environment.insert("XDG_CONFIG_HOME", own + "/config");
    environment.insert("SOURCE_DATE_EPOCH", "1767323045");
    // The leak checker stops the program's threads by tracing them, which it cannot do under
    // strace.
    if (!wrapper.isEmpty())
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(home);
    QStringList command = wrapper;
    if (asRoot())
        command << "setpriv" << QString("--reuid=%1").arg(unprivileged)
                << QString("--regid=%1").arg(unprivileged) << "--clear-groups";
    command << TRENQUIL_BINARY << arguments;
    process->start(command.takeFirst(), command);
    return process;
}

struct Run {
    int status = -1; // -1: killed
    QString err;
};

Run finish(QProcess* process)
{
    process->waitForFinished(-1);
    const Run run{process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1,
                  QString::fromUtf8(process->readAllStandardError())};
    delete process;
    return run;
}

Run runTrenquil(const QStringList& arguments, const QString& home, const QStringList& wrapper = {})
{
    return finish(start(arguments, home, wrapper));
}

// The worked example's inputs, at `area` dm².
void writeDesign(const QString& path, const QString& area)
{
    QJsonObject fields;
    for (const char* name :
         {"MotorIntro", "AreaAla", "EnvergaduraAla", "CuerdaAla", "AreaEst", "EnvergaduraEst",
          "CuerdaEst", "ProfundidadEst", "AreaDer", "Timon", "Cola", "Morro"})
        fields.insert(name, "");
    fields.insert("MotorIntro", "0");
    fields.insert("AreaIntro", area);
    QJsonObject options;
    for (const char* name : {"OpcionMotor", "OpcionArea", "OpcionAcrobatico", "OpcionNormal",
                             "OpcionVelero", "MomentoCorto", "MomentoNormal", "MomentoLargo"})
        options.insert(name, false);
    for (const char* name : {"OpcionArea", "OpcionNormal", "MomentoNormal"})
        options.insert(name, true);
    const QJsonObject root{{"formato", "Diseño de Trenquil"},
                           {"version", 1},
                           {"programa", "prueba"},
                           {"campos", fields},
                           {"opciones", options},
                           {"alargamiento", 8},
                           {"papel", QJsonValue()}};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(QJsonDocument(root).toJson());
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A folder's files by name, with their bytes: a kit, to compare whole.
using Files = std::map<QString, QByteArray>;

Files filesOf(const QString& folder)
{
    Files files;
    for (const QFileInfo& info :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile file(info.filePath());
        files[info.fileName()] = info.isFile() && file.open(QIODevice::ReadOnly)
                                     ? file.readAll()
                                     : QByteArray("not a file");
    }
    return files;
}

// Every entry under `root`, links not followed, with what it is: kind, owner, mode, and its
// bytes' sum or its link's target.
std::map<QString, QString> treeOf(const QString& root)
{
    std::map<QString, QString> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        QString what = QString("%1 %2 ").arg(info.st_uid).arg(info.st_mode, 0, 8);
        if (S_ISLNK(info.st_mode))
            what += "-> " + QFileInfo(path).symLinkTarget();
        else if (S_ISREG(info.st_mode)) {
            QFile file(path);
            what +=
                file.open(QIODevice::ReadOnly)
                    ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()
                    : QByteArray("unreadable");
        }
        tree[QDir(root).relativeFilePath(path)] = what;
    }
    return tree;
}

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const auto& [name, bytes] : filesOf(from))
        writeFile(QDir(to).filePath(name), bytes);
}

void removeTree(const QString& path)
{
    QProcess::execute("chmod", {"-R", "u+rwx", path});
    QDir(path).removeRecursively();
}

} // namespace

class TestCutFolder : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Kits of the worked example at 30 dm² (the old kit) and at 40 (the new one), and one at
    // 20 for a third run.
    QString m_old, m_new, m_third;
    int m_case = 0;

    // A home of the unprivileged user's own, with the design of the new kit in it.
    QString home()
    {
        const QString home = m_dir.filePath(QString("casa-%1").arg(++m_case));
        QDir().mkpath(home);
        writeDesign(home + "/avion.trenquil", "40");
        return home;
    }

    QString kitOf(const QString& area)
    {
        const QString place = m_dir.filePath("kit-" + area);
        writeDesign(place + ".trenquil", area);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("SOURCE_DATE_EPOCH", "1767323045");
        environment.insert("LC_ALL", "C.UTF-8");
        process.setProcessEnvironment(environment);
        // Named as the design of every case, whose name the templates carry.
        const QString design = m_dir.filePath("ref-" + area + "/avion.trenquil");
        QDir().mkpath(QFileInfo(design).path());
        QFile::copy(place + ".trenquil", design);
        process.start(TRENQUIL_BINARY, {"--calcular", "--corte", place, design});
        process.waitForFinished(-1);
        if (process.exitCode() != 0)
            qFatal("no kit: %s", process.readAllStandardError().constData());
        return place;
    }

    // The new kit's first sheet, all that a killed write had staged.
    QString firstSheet()
    {
        for (const auto& [name, bytes] : filesOf(m_new))
            if (name.startsWith("hoja-"))
                return name;
        return {};
    }

    // Whether `folder` holds exactly one of the kits, and which.
    QString whichKit(const QString& folder)
    {
        const Files files = filesOf(folder);
        for (const QString& kit : {m_old, m_new, m_third})
            if (files == filesOf(kit))
                return kit;
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The unprivileged user passes through the test's folder to a home of its own.
        QVERIFY(
            QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ExeOther));
        m_old = kitOf("30");
        m_new = kitOf("40");
        m_third = kitOf("20");
        QVERIFY(filesOf(m_old) != filesOf(m_new) && filesOf(m_new) != filesOf(m_third));
        QVERIFY(filesOf(m_new).count(".trenquil-piezas"));
    }

    void cleanupTestCase() { QProcess::execute("chmod", {"-R", "u+rwx", m_dir.path()}); }

    // A table of hostile kit folders. Written, the folder holds exactly the new kit, a link to
    // it stays a link, and beside it only what a killed run left is gone; refused, with the
    // reason, nothing anywhere has changed.
    void aHostileFolderLosesNothing_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("folder");      // as given to --corte
        QTest::addColumn<QString>("message");     // none: written
        QTest::addColumn<QStringList>("removed"); // beside the kit, once written
        const QStringList none;
        const QStringList leftovers{
            ".trenquil-corte-kit.abcd1234", ".trenquil-corte-kit.abcd1234/" + firstSheet(),
            ".trenquil-corte-kit.abcd1234/.trenquil-x1y2z3w4", ".trenquil-corte-kit.lock"};
        // clang-format off
        QTest::newRow("a new folder")                   << ""               << "kit"          << "" << none;
        QTest::newRow("a new folder, slashed")          << ""               << "kit/"         << "" << none;
        QTest::newRow("an earlier kit")                 << "kit"            << "kit"          << "" << none;
        QTest::newRow("an earlier kit, slashed")        << "kit"            << "kit//"        << "" << none;
        QTest::newRow("a kit of before the lists")      << "unlisted"       << "kit"          << "" << none;
        QTest::newRow("a link to a kit")                << "link"           << "enlace"       << "" << none;
        QTest::newRow("a link to a kit, slashed")       << "link"           << "enlace/"      << "" << none;
        QTest::newRow("what a killed run left")         << "leftovers"      << "kit"          << "" << leftovers;
        QTest::newRow("a dangling link")                << "dangling"       << "enlace"       << "es un enlace a «nada», que no existe" << none;
        QTest::newRow("the user's file like a sheet")   << "user file"      << "kit"          << "la carpeta tiene otros ficheros («hoja-de-ruta.svg»)" << none;
        QTest::newRow("the user's folder like a sheet") << "user folder"    << "kit"          << "la carpeta tiene otra carpeta dentro («hoja-fotos.dxf»)" << none;
        QTest::newRow("a kit of before, a user's file") << "unlisted, user" << "kit"          << "la carpeta tiene otros ficheros («hoja-de-ruta.svg»)" << none;
        QTest::newRow("a sheet changed since")          << "changed"        << "kit"          << "«materiales.csv» ha cambiado desde que se escribió con las piezas" << none;
        QTest::newRow("a link among the sheets")        << "link inside"    << "kit"          << "la carpeta tiene un enlace («hoja-01-balsa-6mm.dxf»)" << none;
        QTest::newRow("a read-only kit")                << "read-only"      << "kit"          << "no se puede cambiar: Permiso denegado." << none;
        QTest::newRow("in a read-only folder")          << "read-only home" << "sub/kit"      << "no se puede escribir en la carpeta que la contiene" << none;
        QTest::newRow("someone else's kit")             << "foreign"        << "kit"          << "es de otro usuario: solo se reemplaza una carpeta propia." << none;
        QTest::newRow("someone else's sheet")           << "foreign sheet"  << "kit"          << "«materiales.csv» es de otro usuario" << none;
        QTest::newRow("a file")                         << "file"           << "kit"          << "no es una carpeta." << none;
        QTest::newRow("in a missing folder")            << ""               << "no-hay/kit"   << "la carpeta que la contiene" << none;
        // clang-format on
    }

    void aHostileFolderLosesNothing()
    {
        QFETCH(QString, scene);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        QFETCH(QStringList, removed);
        if (scene.startsWith("foreign") && !asRoot())
            QSKIP("only root can give a folder to someone else");
        const QString home = this->home();
        const QDir h(home);
        const QString kit = h.filePath("kit");
        if (scene != "" && scene != "dangling" && scene != "file" && scene != "read-only home")
            copyFolder(m_old, kit);
        if (scene.startsWith("unlisted"))
            QVERIFY(QFile::remove(h.filePath("kit/.trenquil-piezas")));
        if (scene.startsWith("link"))
            QVERIFY(QFile::link("kit", h.filePath("enlace")));
        if (scene == "dangling")
            QVERIFY(QFile::link("nada", h.filePath("enlace")));
        if (scene == "user file" || scene == "unlisted, user")
            writeFile(h.filePath("kit/hoja-de-ruta.svg"), "<svg/>");
        if (scene == "user folder") {
            QVERIFY(h.mkpath("kit/hoja-fotos.dxf"));
            writeFile(h.filePath("kit/hoja-fotos.dxf/foto.jpg"), "\xff\xd8 foto");
        }
        if (scene == "changed") {
            QFile csv(h.filePath("kit/materiales.csv"));
            QVERIFY(csv.open(QIODevice::Append));
            csv.write("mi nota\n");
        }
        if (scene == "link inside") {
            writeFile(h.filePath("mio.dxf"), "mío");
            QVERIFY(QFile::remove(h.filePath("kit/hoja-01-balsa-6mm.dxf")));
            QVERIFY(QFile::link("../mio.dxf", h.filePath("kit/hoja-01-balsa-6mm.dxf")));
        }
        if (scene == "leftovers") {
            // A write killed while it staged, and its lock; beside them a hidden folder of the
            // user's that only looks like one, and one of the program's earlier versions.
            const QString stage = h.filePath(".trenquil-corte-kit.abcd1234");
            copyFolder(m_new, stage);
            for (const auto& [name, bytes] : filesOf(stage))
                if (name != firstSheet())
                    QVERIFY(QFile::remove(QDir(stage).filePath(name)));
            writeFile(QDir(stage).filePath(".trenquil-x1y2z3w4"), "a part");
            writeFile(h.filePath(".trenquil-corte-kit.lock"), "");
            QVERIFY(h.mkpath(".trenquil-corte-kit.zzzzzzzz"));
            writeFile(h.filePath(".trenquil-corte-kit.zzzzzzzz/foto.jpg"), "mía");
            copyFolder(m_old, h.filePath(".trenquil-corte-antes-kit"));
        }
        if (scene == "file")
            writeFile(kit, "no soy una carpeta");
        if (scene == "read-only home")
            QVERIFY(h.mkpath("sub"));
        giveAway(home);
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadOther | QFileDevice::ExeOther;
        if (scene == "read-only")
            QVERIFY(QFile::setPermissions(kit, readOnly));
        if (scene == "read-only home")
            QVERIFY(QFile::setPermissions(h.filePath("sub"), readOnly));
        if (scene == "foreign") {
            giveAway(kit, 0);
            QVERIFY(QFile::setPermissions(kit, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | readOnly |
                                                   QFileDevice::WriteOther));
        }
        if (scene == "foreign sheet")
            giveAway(h.filePath("kit/materiales.csv"), 0);

        const auto before = treeOf(home);
        const Run run = runTrenquil({"--calcular", "--corte", folder, "avion.trenquil"}, home);
        auto after = treeOf(home);
        removeTree(h.filePath("sub"));
        if (!message.isEmpty()) {
            QCOMPARE(run.status, 2);
            QVERIFY2(run.err.startsWith(
                         QString("No se han podido escribir las piezas en «%1»: ").arg(folder)) &&
                         run.err.contains(message),
                     qPrintable(run.err));
            QVERIFY(after == before);
            return;
        }
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(whichKit(kit), m_new);
        if (scene.startsWith("link"))
            QCOMPARE(QFileInfo(h.filePath("enlace")).symLinkTarget(), kit);
        // Beside the kit, all as it was, but what a killed write left.
        auto expected = before;
        for (auto* tree : {&expected, &after})
            std::erase_if(*tree, [](const auto& entry) {
                return entry.first == "kit" || entry.first.startsWith("kit/");
            });
        for (const QString& gone : removed)
            QVERIFY2(expected.erase(gone) == 1, qPrintable(gone));
        QVERIFY(after == expected);
        QCOMPARE(QFileInfo(kit).ownerId(), asRoot() ? unprivileged : ::geteuid());
    }

    // Killed at each rename, removal and folder made or removed (strace's injection of
    // SIGKILL at the n-th of each such call), then at random moments of the whole run: the
    // folder holds the old kit whole or the new one whole, never none and never a mix; and a
    // run after them all writes the new kit and clears what they left.
    void aKilledWriteLeavesTheOldKitOrTheNew()
    {
        const QString home = this->home();
        const QString kit = QDir(home).filePath("kit");
        const auto reset = [&] {
            removeTree(kit);
            copyFolder(m_old, kit);
            giveAway(home);
        };
        reset();
        const QStringList arguments{"--calcular", "--corte", "kit", "avion.trenquil"};
        int kills = 0;
        const auto check = [&](const Run& run, const QString& when) {
            const QString found = whichKit(kit);
            QVERIFY2(found == m_old || found == m_new,
                     qPrintable(when + ": " + QStringList(QDir(kit).entryList()).join(' ')));
            if (run.status == -1)
                ++kills;
            else
                QVERIFY2(run.status == 0, qPrintable(when + ": " + run.err));
            if (found == m_new)
                reset();
        };
        if (QProcess::execute("strace", {"-o", "/dev/null", "true"}) == 0) {
            for (const char* call : {"mkdir", "rename", "renameat2", "unlink", "rmdir"}) {
                for (int n = 1;; ++n) {
                    const Run run =
                        runTrenquil(arguments, home,
                                    {"strace", "-f", "-qq", "-o", "/dev/null", "-e",
                                     QString("trace=%1").arg(call), "-e",
                                     QString("inject=%1:signal=KILL:when=%2").arg(call).arg(n)});
                    check(run, QString("killed at %1 #%2").arg(call).arg(n));
                    if (run.status != -1)
                        break;
                }
            }
            // The exchange and each removal after it were among them.
            QVERIFY2(kills >= 10, qPrintable(QString::number(kills)));
        } else {
            qWarning("strace cannot trace here: the kills at each rename are left out");
        }
        // A whole run's time, then kills anywhere in it.
        QElapsedTimer clock;
        clock.start();
        check(runTrenquil(arguments, home), "unkilled");
        const qint64 whole = clock.nsecsElapsed() / 1000;
        std::mt19937 random(51);
        for (int trial = 0; trial < 20; ++trial) {
            QProcess* process = start(arguments, home);
            QVERIFY(process->waitForStarted(-1));
            QThread::usleep(std::uniform_int_distribution<qint64>(0, whole)(random));
            ::kill(pid_t(process->processId()), SIGKILL);
            check(finish(process), QString("killed at random, trial %1").arg(trial));
        }
        const Run last = runTrenquil(arguments, home);
        QVERIFY2(last.status == 0, qPrintable(last.err));
        QCOMPARE(whichKit(kit), m_new);
        QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot |
                                      QDir::System),
                 (QStringList{"avion.trenquil", "kit"}));
    }

    // Three runs at once into one folder, each of a kit of its own: each writes its kit whole
    // or is refused, saying that another is writing; the folder ends as one of the kits
    // written, whole, with nothing left beside it.
    void runsAtOnceDoNotMix()
    {
        const QString home = this->home();
        const QDir h(home);
        writeDesign(h.filePath("viejo.trenquil"), "30");
        writeDesign(h.filePath("tercero.trenquil"), "20");
        copyFolder(m_old, h.filePath("kit"));
        giveAway(home);
        const std::map<QString, QString> kits{
            {"viejo.trenquil", m_old}, {"avion.trenquil", m_new}, {"tercero.trenquil", m_third}};
        int refused = 0;
        for (int trial = 0; trial < 8; ++trial) {
            std::vector<std::pair<QString, QProcess*>> runs;
            for (const auto& [design, kit] : kits) {
                // Each design named alike for the templates: one a folder.
                const QString own = h.filePath(QString("%1-%2").arg(trial).arg(design));
                h.mkpath(own);
                QFile::copy(h.filePath(design), own + "/avion.trenquil");
                giveAway(own);
                runs.emplace_back(
                    kit,
                    start({"--calcular", "--corte", home + "/kit", own + "/avion.trenquil"}, home));
            }
            QStringList written;
            for (auto& [kit, process] : runs) {
                const Run run = finish(process);
                if (run.status == 0)
                    written << kit;
                else {
                    ++refused;
                    QCOMPARE(run.status, 2);
                    QVERIFY2(run.err.contains("otro Trenquil está escribiendo piezas en ella: "
                                              "espere a que acabe y vuelva a intentarlo."),
                             qPrintable(run.err));
                }
            }
            QVERIFY(!written.isEmpty());
            QVERIFY2(written.contains(whichKit(h.filePath("kit"))),
                     qPrintable(h.entryList().join(' ')));
            QCOMPARE(h.entryList({".trenquil-corte*"}, QDir::AllEntries | QDir::Hidden),
                     QStringList());
        }
        qInfo("%d of 24 runs refused while another wrote", refused);
    }

    // No output over an input: the section file, the files of the kit's folder and the design
    // are named by no output, through links too. Refused before anything is written.
    void anOutputOverAnInputIsRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString replaced = "está en la carpeta de --corte, que se reemplaza entera";
        // clang-format off
        QTest::newRow("the section as output")   << QStringList{"--perfil", "perfil.dat", "--dxf", "perfil.dat"}    << "La salida de --dxf, «perfil.dat», es el perfil de --perfil";
        QTest::newRow("a link to the section")   << QStringList{"--perfil", "perfil.dat", "--pdf", "enlace.dat"}    << "La salida de --pdf, «enlace.dat», es el perfil de --perfil";
        QTest::newRow("a sheet of the kit")      << QStringList{"--dxf", "kit/hoja-01-balsa-6mm.dxf", "--corte", "kit"} << "La salida de --dxf, «kit/hoja-01-balsa-6mm.dxf», " + replaced;
        QTest::newRow("a new file in the kit")   << QStringList{"--pdf", "kit/plano.pdf", "--corte", "kit/"}        << "La salida de --pdf, «kit/plano.pdf», " + replaced;
        QTest::newRow("a sheet through a link")  << QStringList{"--svg", "enlace/hoja-01-balsa-6mm.svg", "--corte", "kit"} << replaced;
        QTest::newRow("the kit as a file")       << QStringList{"--dxf", "kit", "--corte", "enlace/"}               << "Dos salidas van al mismo fichero";
        QTest::newRow("the section in the kit")  << QStringList{"--perfil", "kit/perfil.dat", "--corte", "kit"}     << "El perfil de --perfil, «kit/perfil.dat», " + replaced;
        QTest::newRow("the design's folder")     << QStringList{"--corte", "."}                                    << "El diseño, «avion.trenquil», " + replaced;
        // clang-format on
    }

    void anOutputOverAnInputIsRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString home = this->home();
        const QDir h(home);
        copyFolder(m_old, h.filePath("kit"));
        QVERIFY(
            QFile::copy(QFINDTESTDATA("../sections/naca4412_selig.dat"), h.filePath("perfil.dat")));
        QVERIFY(QFile::copy(h.filePath("perfil.dat"), h.filePath("kit/perfil.dat")));
        QVERIFY(QFile::link("perfil.dat", h.filePath("enlace.dat")));
        QVERIFY(QFile::link("kit", h.filePath("enlace")));
        giveAway(home);
        const auto before = treeOf(home);
        const Run run =
            runTrenquil(QStringList{"--calcular"} << arguments << "avion.trenquil", home);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(message) && run.err.contains("no se escribe nada"),
                 qPrintable(run.err));
        QVERIFY(treeOf(home) == before);
    }
};

QTEST_MAIN(TestCutFolder)
#include "test_cut_folder.moc"
