#include "ui/sketch_window/form2.h"

#include "ui/common/message_box.h"
#include "ui/common/twips.h"
#include "ui/sketch_window/full_size.h"
#include "ui/sketch_window/painter_surface.h"
#include "ui/sketch_window/paper_output.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

namespace trenquil {

Form2::Form2(const DesignSheet& sheet, FailureReporter reporter, QWidget* parent)
    : QWidget(parent, Qt::Window), m_reportFailure(std::move(reporter))
{
    setObjectName("Form2");
    setWindowTitle("Form2");
    setAttribute(Qt::WA_StaticContents);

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
    m_record = SketchRecord::of(sheet);
    // Recorded first, so that paper and files can have the same drawing in millimetres.
    try {
        DrawPlanView(sheet, m_record.drawing, m_values);
    } catch (const ConversionFailure& failure) {
        m_loadFailure = failure;
        m_loadReport = failureReport(failure, FailedAction::Sketch, sheet);
    }
    QPainter painter(&m_image);
    const double dpi = screen()->logicalDotsPerInch();
    // One pixel wide in logical pixels: a screen pixel at any device pixel ratio.
    PainterSurface surface(painter, {QRectF(QPointF(0, 0), QSizeF(size())), dpi / 25.4, 1,
                                     palette().color(QPalette::Window)});
    m_record.drawing.replay(surface);
}

void Form2::present()
{
    show();
    raise();
    activateWindow();
    if (m_loadFailure) {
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

void Form2::addOutputActions()
{
    const auto add = [this](const QString& text, QKeySequence shortcut, auto handler) {
        auto* action = new QAction(text, this);
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    add("Guardar como PDF…", QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
        saveAs("Guardar como PDF", "pdf",
               [this](const QString& path) { return writePdf(path, m_record, paperSettings()); });
    });
    add("Guardar como SVG…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] {
        saveAs("Guardar como SVG", "svg",
               [this](const QString& path) { return writeSvg(path, m_record, paperSettings()); });
    });
    add("Guardar como PNG…", QKeySequence(), [this] {
        saveAs("Guardar como PNG", "png",
               [this](const QString& path) { return writePng(path, m_image); });
    });
    add("Imprimir…", QKeySequence(Qt::CTRL | Qt::Key_P), &Form2::print);
    add("Copiar imagen", QKeySequence(Qt::CTRL | Qt::Key_C),
        [this] { QGuiApplication::clipboard()->setImage(m_image); });
}

PaperSettings Form2::paperSettings() const
{
    PaperSettings settings;
    settings.paper = m_paper;
    return settings;
}

void Form2::contextMenuEvent(QContextMenuEvent* event)
{
    // Popped up, not run in a loop of its own: the window may close under it, taking it along.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions(actions());
    menu->addSeparator();
    // The building outputs, at full size.
    connect(menu->addAction("Plano a tamaño real (1:1)…"), &QAction::triggered, this, [this] {
        saveAs("Plano a tamaño real (1:1)", "pdf", [this](const QString& path) {
            return writeFullSizePdf(path, m_record, paperSettings());
        });
    });
    connect(menu->addAction("Guardar contornos DXF (1:1)…"), &QAction::triggered, this, [this] {
        saveAs("Guardar contornos DXF (1:1)", "dxf",
               [this](const QString& path) { return writeDxf(path, m_record); });
    });
    menu->addSeparator();
    // The paper of the saved plans; printing uses the one chosen in the print dialog.
    QMenu* papers = menu->addMenu("Tamaño del papel");
    auto* group = new QActionGroup(papers);
    for (const auto& [id, name] :
         {std::pair{QPageSize::A4, "A4"}, std::pair{QPageSize::Letter, "Carta"},
          std::pair{QPageSize::A3, "A3"}}) {
        QAction* choice = papers->addAction(name);
        choice->setCheckable(true);
        choice->setChecked(m_paper.id() == id);
        group->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, id = id] { m_paper = QPageSize(id); });
    }
    menu->popup(event->globalPos());
}

void Form2::saveAs(const QString& title, const QString& suffix,
                   const std::function<QString(const QString&)>& write)
{
    NestedLoop loop(*this);
    QFileDialog dialog(this, title, "trenquil." + suffix, suffix.toUpper() + " (*." + suffix + ")");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds the extension itself, so that it asks before replacing the file that will
    // really be written.
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || loop.closed() || dialog.selectedFiles().isEmpty())
        return;
    report(write(dialog.selectedFiles().constFirst()));
}

void Form2::print()
{
    NestedLoop loop(*this);
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted && !loop.closed())
        report(printPlan(printer, m_record, paperSettings()));
}

void Form2::report(const QString& problem)
{
    if (problem.isEmpty())
        return;
    NestedLoop loop(*this);
    showPlainMessage(this, QMessageBox::Warning, "Trenquil", problem);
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
