#include "ui/sketch_window/form2.h"

#include "output/common/painter_surface.h"
#include "output/cut/folder.h"
#include "output/full_size/sheet_parts.h"
#include "output/full_size/tiling.h"
#include "output/outputs.h"
#include "output/scale_plan/scale_plan.h"
#include "plan/planform_drawing.h"
#include "ui/common/file_folder.h"
#include "ui/common/message_box.h"
#include "ui/common/twips.h"
#include "ui/construction_dialog/construction_dialog.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <array>
#include <atomic>
#include <sys/stat.h>
#include <thread>

namespace trenquil {
namespace {

// The dialog of a kit's folder, the toolkit's own so that it behaves alike everywhere: a
// folder typed that is not there yet is taken, to be made with the kit in it, and one that
// cannot take a kit is refused while the dialog is open, with the reason.
class CutFolderDialog : public QFileDialog {
public:
    CutFolderDialog(QWidget* parent, const QString& title, const QString& folder)
        : QFileDialog(parent, title, folder)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptOpen);
        setFileMode(QFileDialog::Directory);
        setOption(QFileDialog::ShowDirsOnly);
    }
    /// The folder chosen, as typed or picked.
    const QString& chosen() const { return m_chosen; }

    void showEvent(QShowEvent* event) override
    {
        QFileDialog::showEvent(event);
        if (m_choose)
            return;
        m_name = findChild<QLineEdit*>("fileNameEdit");
        for (QDialogButtonBox* buttons : findChildren<QDialogButtonBox*>())
            if (!m_choose)
                m_choose = buttons->button(QDialogButtonBox::Open);
        if (!m_choose || !m_name)
            return;
        m_choose->installEventFilter(this);
        connect(m_name, &QLineEdit::textChanged, this, &CutFolderDialog::enableChoose,
                Qt::QueuedConnection);
    }

    // The toolkit's dialog turns its button off for a folder that is not there: on again
    // whenever a name is typed, and accept() says what is wrong with it, if anything.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_choose && event->type() == QEvent::EnabledChange && !m_choose->isEnabled())
            QMetaObject::invokeMethod(this, &CutFolderDialog::enableChoose, Qt::QueuedConnection);
        return QFileDialog::eventFilter(watched, event);
    }

    void accept() override
    {
        // ".." typed goes up a folder, as the toolkit's dialog does.
        if (const auto* name = findChild<QLineEdit*>("fileNameEdit"); name && name->text() == "..")
            return QFileDialog::accept();
        const QStringList files = selectedFiles();
        if (files.isEmpty())
            return;
        const QString folder = files.constFirst();
        if (const auto problem = cutFolderProblem(folder)) {
            showPlainMessage(this, QMessageBox::Warning, "Trenquil",
                             QString("«%1» no puede llevar las piezas: %2").arg(folder, *problem));
            return;
        }
        m_chosen = folder;
        // The toolkit's own check wants a folder that exists; this one may be made yet.
        QDialog::accept();
    }

private:
    void enableChoose()
    {
        if (m_choose && m_name && !m_name->text().isEmpty())
            m_choose->setEnabled(true);
    }

    QString m_chosen;
    QPointer<QLineEdit> m_name;
    QPointer<QPushButton> m_choose;
};

// Whether `a` and `b` name one file that exists.
bool sameFile(const QString& a, const QString& b)
{
    struct stat first {
    }, second{};
    return !a.isEmpty() && !b.isEmpty() && ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

Form2::Form2(const DesignSheet& sheet, FailureReporter reporter, QWidget* parent)
    : QWidget(parent, Qt::Window), m_reportFailure(std::move(reporter))
{
    setObjectName("Form2");
    setWindowTitle("Form2");
    setAttribute(Qt::WA_StaticContents);
    // The sketch is a drawing on paper: its colours are chosen for white, on any desktop.
    QPalette paper = palette();
    paper.setColor(QPalette::Window, Qt::white);
    paper.setColor(QPalette::WindowText, Qt::black);
    setPalette(paper);

    const double dpi = screen()->logicalDotsPerInch();
    setGeometry(twipsToPixels(1545, 1590, 6960, 6060, dpi));

    m_command1 = new QPushButton("BORRAR", this);
    m_command1->setObjectName("Command1");
    m_command1->setAutoDefault(false);
    m_command1->setGeometry(twipsToPixels(240, 120, 1215, 375, dpi));
    connect(m_command1, &QPushButton::clicked, this, &Form2::Command1_Click);

    const qreal ratio = screen()->devicePixelRatio();
    m_image = QImage(size() * ratio, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(ratio);
    Form_Load(sheet);
    addOutputActions();
    setToolTip("Botón derecho: guardar o imprimir el plano");
}

void Form2::Form_Load(const DesignSheet& sheet)
{
    // Recorded first, so that paper and files can have the same drawing in millimetres.
    m_record = SketchRecord::drawn(sheet, m_values);
    if (m_record.stopped)
        m_loadReport = failureReport(*m_record.stopped, FailedAction::Sketch, sheet);
    QPainter painter(&m_image);
    const double dpi = screen()->logicalDotsPerInch();
    // One pixel wide in logical pixels: a screen pixel at any device pixel ratio.
    PainterSurface surface(painter,
                           {QRectF(QPointF(0, 0), QSizeF(size())), dpi / millimetresPerInch, 1,
                            palette().color(QPalette::Window)});
    paintSketch(surface);
}

void Form2::paintSketch(DrawingSurface& surface) const
{
    // The wing as its planform rules shape it; a rectangle as the load step drew it.
    const DesignGeometry& geometry = model()->geometry();
    if (geometry.wing && !geometry.wing->isRectangle())
        replayWithPlanform(m_record.drawing, geometry.wing->planform, surface);
    else
        m_record.drawing.replay(surface);
}

void Form2::redrawSketch()
{
    QPainter painter(&m_image);
    const double dpi = screen()->logicalDotsPerInch();
    PainterSurface surface(painter,
                           {QRectF(QPointF(0, 0), QSizeF(size())), dpi / millimetresPerInch, 1,
                            palette().color(QPalette::Window)});
    paintSketch(surface);
    update();
}

void Form2::present()
{
    show();
    raise();
    activateWindow();
    if (m_record.stopped) {
        NestedLoop loop(*this);
        deliverFailureReport(m_reportFailure, this, m_loadReport);
    }
}

void Form2::discard()
{
    close();
    if (m_nestedLoops == 0)
        delete this;
}

void Form2::closeEvent(QCloseEvent* event)
{
    event->accept();
    m_closed = true;
    if (m_nestedLoops == 0)
        deleteLater();
}

Form2::NestedLoop::~NestedLoop()
{
    // Posted from the outer loop, the deletion waits for control to return there.
    if (--m_window.m_nestedLoops == 0 && m_window.m_closed)
        m_window.deleteLater();
}

std::span<const Form2::Output> Form2::outputs()
{
    static const std::vector<Output> entries = [] {
        std::vector<Output> all;
        const auto add = [&](bool fullSize) {
            for (const OutputFormat& format : outputFormats())
                if (format.fullSize == fullSize)
                    all.push_back({format.menuText,
                                   format.shortcut.key() != Qt::Key_unknown
                                       ? QKeySequence(format.shortcut)
                                       : QKeySequence(),
                                   &format, nullptr});
        };
        add(false);
        all.push_back({"Imprimir…", QKeySequence(Qt::CTRL | Qt::Key_P), nullptr, &Form2::print});
        all.push_back(
            {"Copiar imagen", QKeySequence(Qt::CTRL | Qt::Key_C), nullptr, &Form2::copyImage});
        add(true);
        return all;
    }();
    return entries;
}

void Form2::addOutputActions()
{
    for (const Output& output : outputs()) {
        auto* action = new QAction(output.text, this);
        action->setShortcut(output.shortcut);
        connect(action, &QAction::triggered, this, [this, &output] {
            if (output.run)
                (this->*output.run)();
            else if (output.format->onSheets)
                saveOnSheets(*output.format);
            else
                saveAs(*output.format);
        });
        addAction(action);
    }
}

void Form2::setSession(std::shared_ptr<DesignSession> session)
{
    m_session = std::move(session);
}

QPageSize Form2::paper() const
{
    return m_session->paper() ? QPageSize(*m_session->paper()) : defaultPaper();
}

std::shared_ptr<const DesignModel> Form2::model() const
{
    return m_session->model(m_record);
}

Construction Form2::construction() const
{
    return model()->construction();
}

PaperSettings Form2::paperSettings() const
{
    PaperSettings settings;
    settings.paper = paper();
    settings.designName = m_session->name();
    return settings;
}

void Form2::contextMenuEvent(QContextMenuEvent* event)
{
    // Popped up, not run in a loop of its own: the window may close under it, taking it along.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The outputs' actions come first; those after them are the main window's, lent for
    // their shortcuts.
    const QList<QAction*> all = actions();
    for (qsizetype i = 0; i < all.size() && std::size_t(i) < outputs().size(); ++i) {
        // The building outputs, at full size, after the others.
        const Output& output = outputs()[std::size_t(i)];
        if (output.format && output.format->fullSize &&
            (i == 0 || !outputs()[std::size_t(i) - 1].format ||
             !outputs()[std::size_t(i) - 1].format->fullSize))
            menu->addSeparator();
        menu->addAction(all[i]);
    }
    menu->addSeparator();
    // The paper of the saved plans; printing uses the one chosen in the print dialog.
    QMenu* choices = menu->addMenu("Tamaño del papel");
    auto* group = new QActionGroup(choices);
    for (const Paper& paper : papers) {
        QAction* choice = choices->addAction(paper.name);
        choice->setCheckable(true);
        choice->setChecked(this->paper().id() == paper.id);
        group->addAction(choice);
        connect(choice, &QAction::triggered, this,
                [this, id = paper.id] { m_session->setPaper(id); });
    }
    // The rules of the parts to cut.
    connect(menu->addAction("Construcción…"), &QAction::triggered, this,
            &Form2::chooseConstruction);
    menu->popup(event->globalPos());
}

void Form2::chooseConstruction()
{
    NestedLoop loop(*this);
    ConstructionDialog dialog(
        construction(),
        [this](const Construction& c) { return m_session->rulesProblem(m_record, c); },
        m_record.format, this);
    if (dialog.exec() != QDialog::Accepted || loop.closed())
        return;
    const bool reshaped = dialog.construction().wingPlanform() != construction().wingPlanform();
    m_session->setConstruction(dialog.construction());
    if (reshaped)
        redrawSketch();
}

void Form2::saveAs(const OutputFormat& format, const FullSizeLayout* layout)
{
    NestedLoop loop(*this);
    const QString suffix = format.suffix;
    QString title = format.menuText;
    title.remove("…");
    const QString name = m_session->path().isEmpty() ? QString("trenquil") : m_session->name();
    QString chosen;
    if (format.folder) {
        // A folder of its own files: an empty one, a new one, or that of an earlier kit.
        CutFolderDialog dialog(this, title, startFolder(m_session->folder()));
        if (dialog.exec() != QDialog::Accepted || loop.closed() || dialog.chosen().isEmpty())
            return;
        chosen = dialog.chosen();
    } else {
        QFileDialog dialog(this, title,
                           QDir(startFolder(m_session->folder())).filePath(name + "." + suffix),
                           suffix.toUpper() + " (*." + suffix + ")");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The dialog adds the extension itself, so that it asks before replacing the file that
        // will really be written.
        dialog.setDefaultSuffix(suffix);
        if (dialog.exec() != QDialog::Accepted || loop.closed() || dialog.selectedFiles().isEmpty())
            return;
        chosen = dialog.selectedFiles().constFirst();
        // The design is what every output is made from: none is written over it.
        if (sameFile(chosen, m_session->path()))
            return report(QString("«%1» es el diseño abierto: no se escribe sobre él. Elija "
                                  "otro nombre.")
                              .arg(QFileInfo(chosen).fileName()));
    }
    rememberFolder(chosen);
    const WriteResult result = write(format, chosen, layout);
    if (result.isCancelled() || loop.closed())
        return;
    if (result.isFailed())
        return report(result.problem());
    // A drawing that stopped part-way goes out as drawn; the user hears what is missing.
    const QString missing = fullSizeDesign(*model()).missing;
    if (!missing.isEmpty() && format.fromDrawing)
        report(missing + " El fichero lleva lo que se dibujó.", QMessageBox::Information);
    // A folder of files says what it holds now.
    if (format.folder)
        report(result.note(), QMessageBox::Information);
}

WriteResult Form2::write(const OutputFormat& format, const QString& path,
                         const FullSizeLayout* layout)
{
    if (format.onSheets || format.folder)
        return writeOnSheets(format, path, layout);
    const PaperSettings settings = paperSettings();
    return format.write(path, {*model(), settings, m_image});
}

void Form2::saveOnSheets(const OutputFormat& format)
{
    const FullSizeLayout layout = layOutFullSize(*model(), paper());
    if (!layout.problem.isEmpty())
        return report(layout.problem);
    if (layout.sheets > sheetsWithoutAsking) {
        NestedLoop loop(*this);
        QMessageBox box(QMessageBox::Question, "Trenquil",
                        QString("El plano a tamaño real ocupa %1 hojas %2 (%3 páginas con el "
                                "plano y el mapa). ¿Escribirlo?")
                            .arg(QLocale().toString(layout.sheets), paperName(paper()),
                                 QLocale().toString(layout.pages())),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes || loop.closed())
            return;
    }
    // Written from the layout that was counted, not laid out again.
    saveAs(format, &layout);
}

WriteResult Form2::writeOnSheets(const OutputFormat& format, const QString& path,
                                 const FullSizeLayout* layout)
{
    // Written on a thread of its own, so that the window answers meanwhile; a progress dialog
    // appears once it has taken half a second, and Cancelar, closing the sketch or quitting
    // stop it between two sheets with the old file untouched.
    NestedLoop loop(*this);
    std::atomic<int> written = 0;
    std::atomic<int> total = 0;
    std::atomic<bool> stop = false;
    std::atomic<bool> finished = false;
    std::optional<WriteResult> result;
    const PaperSettings settings = paperSettings();
    std::thread writer([&, model = model()] {
        result = format.write(path, {*model,
                                     settings,
                                     {},
                                     [&](int sheet, int sheets) {
                                         written = sheet;
                                         total = sheets;
                                         return !stop;
                                     },
                                     layout});
        finished = true;
    });
    // A kit reports its pieces nested, then its templates' pages written, on one bar.
    QProgressDialog progress(format.folder ? "Encajando las piezas en las hojas y escribiendo sus "
                                             "plantillas…"
                                           : "Escribiendo el plano a tamaño real…",
                             "Cancelar", 0, 1, this);
    progress.setWindowTitle("Trenquil");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QEventLoop events;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &events, [&] {
        if (finished || progress.wasCanceled() || loop.closed()) {
            stop = true;
            events.quit();
            return;
        }
        if (total > 0) {
            progress.setMaximum(total);
            if (!format.folder)
                progress.setLabelText(
                    QString("Escribiendo la hoja %1 de %2…")
                        .arg(QLocale().toString(int(written)), QLocale().toString(int(total))));
            progress.setValue(written);
        }
    });
    poll.start(20);
    events.exec();
    // Also when the application quits, which ends every running loop.
    stop = true;
    writer.join();
    // Stopped in time, the writer says so itself; finished first, the file is written.
    return *result;
}

void Form2::print()
{
    NestedLoop loop(*this);
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted && !loop.closed())
        report(printPlan(printer, *model(), paperSettings()).problem());
}

void Form2::copyImage()
{
    QGuiApplication::clipboard()->setImage(m_image);
}

void Form2::report(const QString& problem, QMessageBox::Icon icon)
{
    if (problem.isEmpty())
        return;
    NestedLoop loop(*this);
    showPlainMessage(this, icon, "Trenquil", problem);
}

void Form2::Command1_Click()
{
    close();
}

void Form2::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    const qreal ratio = m_image.devicePixelRatio();
    painter.drawImage(
        area, m_image,
        QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
}

void Form2::mousePressEvent(QMouseEvent* event)
{
    // A click on the sketch does nothing.
    event->accept();
}

} // namespace trenquil
