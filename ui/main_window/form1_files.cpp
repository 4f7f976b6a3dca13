// The main window's designs: opening and saving them, the recent list, the unsaved-changes
// question, and the About box.
#include "ui/common/file_folder.h"
#include "ui/common/message_box.h"
#include "ui/flight_dialog/flight_dialog.h"
#include "ui/main_window/form1.h"
#include "ui/sketch_window/form2.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>

namespace trenquil {
namespace {

constexpr int mostRecent = 8;
const char* const recentKey = "disenos_recientes";

QString programVersion()
{
    return QString("Trenquil %1").arg(TRENQUIL_VERSION);
}

// The design files among dropped or pasted addresses.
QString designIn(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && url.toLocalFile().endsWith(QString(".") + designSuffix))
            return url.toLocalFile();
    return {};
}

} // namespace

Design Form1::design() const
{
    Design d;
    for (const Field field : allFields)
        d.text(field) = m_fields[static_cast<std::size_t>(field)]->text();
    for (const Option option : allOptions)
        d.isSelected(option) = m_options[static_cast<std::size_t>(option)]->isChecked();
    if (m_list->currentIndex() >= 0)
        d.aspectRatio = m_list->currentIndex() + lowestAspectRatio;
    d.paper = m_session->paper();
    d.construction = m_session->construction();
    d.weight = m_session->weight();
    d.numbers = m_sheet->numberFormat();
    return d;
}

void Form1::setDesign(const Design& written)
{
    // The fields show the numbers as this machine writes them, each with its value.
    const Design design = designWithNumbers(written, m_sheet->numberFormat());
    // Set as a file says, not clicked: no handler runs, no focus moves.
    for (QButtonGroup* group : m_groups) {
        group->setExclusive(false);
        for (QAbstractButton* button : group->buttons()) {
            const QSignalBlocker quiet(button);
            button->setChecked(false);
        }
    }
    putDesign(
        design,
        [&](Field field, const QString& text) {
            QLineEdit* edit = m_fields[static_cast<std::size_t>(field)];
            edit->setText(text);
            // A long text shows from its start, as typed, not from its end.
            edit->setCursorPosition(0);
        },
        [&](Option option, bool selected) {
            QRadioButton* button = m_options[static_cast<std::size_t>(option)];
            const QSignalBlocker quiet(button);
            button->setChecked(selected);
        },
        m_sheet->values());
    for (QButtonGroup* group : m_groups)
        group->setExclusive(true);
    {
        const QSignalBlocker quiet(m_list);
        if (design.aspectRatio)
            m_list->setCurrentIndex(*design.aspectRatio - lowestAspectRatio);
        else {
            m_list->setCurrentIndex(-1);
            m_list->clearEditText();
        }
    }
    m_session->setPaper(design.paper);
    m_session->setConstruction(design.construction);
    m_session->setWeight(design.weight);
    updateTitle();
}

bool Form1::hasUnsavedChanges() const
{
    return !m_session->path().isEmpty() && design() != m_savedDesign;
}

void Form1::updateTitle()
{
    if (m_session->path().isEmpty()) {
        setWindowTitle("Trenquil");
        setWindowModified(false);
        return;
    }
    setWindowTitle(QString("%1[*] — Trenquil").arg(m_session->name()));
    setWindowModified(hasUnsavedChanges());
}

bool Form1::newDesign()
{
    if (!settleUnsavedChanges())
        return false;
    Design fresh;
    fresh.numbers = m_sheet->numberFormat();
    for (const Field field : allFields)
        fresh.text(field) = field == Field::MotorIntro || field == Field::AreaIntro ? "0" : "";
    m_session->setPath({});
    m_savedDesign = Design{};
    setDesign(fresh);
    m_fields[static_cast<std::size_t>(Field::AreaIntro)]->setFocus(Qt::OtherFocusReason);
    return true;
}

bool Form1::openDesign(const QString& path)
{
    const DesignRead read = readDesign(path, m_sheet->numberFormat());
    if (!read.design) {
        if (!QFileInfo::exists(path) &&
            recentDesigns().contains(QFileInfo(path).absoluteFilePath())) {
            QMessageBox box(QMessageBox::Warning, "Trenquil",
                            read.problem + " ¿Quitarlo de «Diseños recientes»?",
                            QMessageBox::Yes | QMessageBox::No, this);
            box.setTextFormat(Qt::PlainText);
            if (box.exec() == QMessageBox::Yes)
                forget(path);
        } else {
            showPlainMessage(this, QMessageBox::Warning, "Trenquil", read.problem);
        }
        return false;
    }
    if (!settleUnsavedChanges())
        return false;
    m_session->setPath(path);
    setDesign(*read.design);
    m_savedDesign = design();
    updateTitle();
    remember(m_session->path());
    rememberFolder(m_session->path());
    if (!read.note.isEmpty())
        showPlainMessage(this, QMessageBox::Information, "Trenquil", read.note);
    // The file's rules meet the checks of Construcción… once there is a design to check them
    // against; the plans would only say it later.
    if (m_session->construction()) {
        PlanValues values;
        const SketchRecord record = SketchRecord::drawn(*m_sheet, values);
        const BuildRead& parts = m_session->model(record)->build();
        if (const std::string problem = rulesProblem(parts); !record.stopped && !problem.empty())
            showPlainMessage(this, QMessageBox::Information, "Trenquil",
                             QString("Las reglas de construcción de «%1» no dan %2: %3 "
                                     "Cámbielas en Construcción…, con el botón derecho sobre "
                                     "el croquis.")
                                 .arg(QFileInfo(path).fileName(),
                                      parts.parts ? QString("fuselaje") : QString("piezas"),
                                      fromUtf8(problem)));
    }
    return true;
}

bool Form1::settleUnsavedChanges()
{
    if (!hasUnsavedChanges())
        return true;
    QMessageBox box(
        QMessageBox::Question, "Trenquil",
        QString("¿Guardar los cambios en «%1»?").arg(QFileInfo(m_session->path()).fileName()),
        QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    QPushButton* keep = box.addButton("Guardar", QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton("Descartar", QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton("Cancelar", QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == keep)
        return save();
    return box.clickedButton() == discard;
}

void Form1::chooseAndOpen()
{
    const QString folder = startFolder(m_session->folder());
    QFileDialog dialog(this, "Abrir diseño", folder, designFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        openDesign(dialog.selectedFiles().constFirst());
}

bool Form1::save()
{
    return m_session->path().isEmpty() ? saveAs() : writeDesignTo(m_session->path());
}

bool Form1::saveAs()
{
    const QString suggested =
        QDir(startFolder(m_session->folder()))
            .filePath(m_session->path().isEmpty() ? QString("diseño.") + designSuffix
                                                  : QFileInfo(m_session->path()).fileName());
    QFileDialog dialog(this, "Guardar diseño como", suggested, designFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Added by the dialog itself, so that it asks before replacing the file really written.
    dialog.setDefaultSuffix(designSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return writeDesignTo(dialog.selectedFiles().constFirst());
}

bool Form1::writeDesignTo(const QString& path)
{
    const Design current = design();
    if (const WriteResult written = writeDesign(path, current, programVersion());
        !written.isWritten()) {
        showPlainMessage(this, QMessageBox::Warning, "Trenquil", written.problem());
        return false;
    }
    m_session->setPath(path);
    m_savedDesign = current;
    updateTitle();
    remember(m_session->path());
    rememberFolder(m_session->path());
    return true;
}

QStringList Form1::recentDesigns() const
{
    return QSettings().value(recentKey).toStringList();
}

void Form1::remember(const QString& path)
{
    QStringList recent = recentDesigns();
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > mostRecent)
        recent.removeLast();
    QSettings().setValue(recentKey, recent);
}

void Form1::forget(const QString& path)
{
    QStringList recent = recentDesigns();
    recent.removeAll(QFileInfo(path).absoluteFilePath());
    QSettings().setValue(recentKey, recent);
}

void Form1::fillRecentMenu(QMenu* menu)
{
    const QStringList recent = recentDesigns();
    menu->setEnabled(!recent.isEmpty());
    for (const QString& path : recent) {
        const QFileInfo info(path);
        // The folder shows where two have the same name.
        int same = 0;
        for (const QString& other : recent)
            same += QFileInfo(other).fileName() == info.fileName();
        const QString text = same > 1 ? QString("%1 (%2)").arg(info.fileName(), info.absolutePath())
                                      : info.fileName();
        QAction* action = menu->addAction(text);
        action->setData(path);
        connect(action, &QAction::triggered, this, [this, path] { openDesign(path); });
    }
}

void Form1::showAbout()
{
    const QString text =
        QString(
            "%1\n"
            "Dimensionado inicial de aeromodelos radiocontrolados.\n\n"
            "Escriba la cilindrada del motor (C.C.) o la superficie alar total (Dm2), elija el "
            "alargamiento, el tipo de avión y la clase de momentos, y pulse CALCULAR. "
            "DIBUJAR abre la planta a escala 1:20; con el botón derecho sobre ella se guarda "
            "en PDF, SVG o PNG, se imprime, se escribe el plano a tamaño real (1:1) repartido "
            "en hojas, o los contornos en DXF para corte. Escriba los decimales con punto.\n\n"
            "Los diseños se guardan en ficheros .trenquil (Ctrl+S) y se abren con Ctrl+O; Ctrl+N "
            "empieza uno nuevo; el "
            "botón derecho sobre el fondo de la ventana da el mismo menú.\n\n"
            "Licencia: GPL-3.0-or-later (GNU General Public License, versión 3 o "
            "posterior). Es software libre, sin garantía alguna.\n\n"
            "Bibliotecas: Qt %2 (LGPL-3.0-only), dxflib %3 (GPL-2.0-or-later).")
            .arg(programVersion(), qVersion(), TRENQUIL_DXFLIB_VERSION);
    showPlainMessage(this, QMessageBox::NoIcon, "Acerca de Trenquil", text);
}

void Form1::editWeight()
{
    // The figures of the design as the window holds it, with the rules its plans are drawn with.
    PlanValues values;
    const auto figures = [model = m_session->model(SketchRecord::drawn(*m_sheet, values)),
                          format = m_sheet->numberFormat()](std::optional<double> weight) {
        return designFlightLines(model->flightAt(weight), format);
    };
    FlightDialog dialog(m_session->weight(), figures, m_sheet->numberFormat(), this);
    // The title follows the session's signal.
    if (dialog.exec() == QDialog::Accepted)
        m_session->setWeight(dialog.weight());
}

void Form1::addDesignActions()
{
    const auto add = [this](const QString& text, QKeySequence keys, auto handler) {
        auto* action = new QAction(text, this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
        m_designActions << action;
    };
    add("Nuevo diseño", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { newDesign(); });
    add("Abrir diseño…", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { chooseAndOpen(); });
    add("Guardar diseño", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { save(); });
    add("Guardar diseño como…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
        [this] { saveAs(); });
    add("Acerca de Trenquil", QKeySequence(Qt::Key_F1), [this] { showAbout(); });
    setAcceptDrops(true);
}

void Form1::contextMenuEvent(QContextMenuEvent* event)
{
    // Popped up over the window's background; the window lives for the whole run.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions(
        {m_designActions[0], m_designActions[1], m_designActions[2], m_designActions[3]});
    fillRecentMenu(menu->addMenu("Diseños recientes"));
    menu->addSeparator();
    menu->addAction("Peso y vuelo…", this, &Form1::editWeight);
    menu->addSeparator();
    menu->addAction(m_designActions[4]);
    menu->popup(event->globalPos());
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (settleUnsavedChanges())
        event->accept();
    else
        event->ignore();
}

void Form1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!designIn(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event)
{
    const QString path = designIn(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    openDesign(path);
}

} // namespace trenquil
