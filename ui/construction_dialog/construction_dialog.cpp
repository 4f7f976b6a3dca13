/*
 * Shows a set of construction rules as editable fields and turns the typed text back into a
 * Construction. The constructor fills the fields; typed() reads them into a fresh copy, and the
 * caller's check judges that copy. Both accept() and chooseSectionFile() follow this path and show
 * a warning when it fails. The accepted values and the section being edited are held apart, so
 * choosing or dropping a file changes nothing for the caller until accept() succeeds. Number texts
 * are written and read with the same format.
 */
#include "ui/construction_dialog/construction_dialog.h"

#include "calc/conversion_failure.h"
#include "calc/number_conventions.h"
#include "output/section_file.h"
#include "ui/common/file_folder.h"
#include "ui/common/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trenquil {
namespace {

// Writes six significant digits, which hides floating-point tails: a share stored as 0.07 and
// multiplied by 100 shows as 7. QString::number writes a point whatever the locale, hence the
// replacement. typed() reads this text back, so even an untouched field yields the value as
// rounded here.
QString shown(double value, const NumberFormat& format)
{
    return QString::number(value, 'g', 6)
        .replace('.', QString::fromStdString(format.decimalSeparator));
}

// A number as the user's locale writes it, and only so: "2.5" and "2,5" are not both taken,
// and no rule needs thousands, so a group separator is the other decimal mark mistyped ("1,5"
// is not 15).
std::optional<double> numberOf(const QString& text, const NumberFormat& format)
{
    if (text.contains(QString::fromStdString(format.groupSeparator)))
        return std::nullopt;
    // StrictRead reports unreadable text by throwing; only ConversionFailure becomes an empty
    // result, and any other exception passes through to the caller.
    try {
        return StrictRead(text.toStdString(), format);
    } catch (const ConversionFailure&) {
        return std::nullopt;
    }
}

// Room beside a field's text for its frame and margins, pixels.
constexpr int fieldRoom = 16;

QString decimalsWith(const NumberFormat& format)
{
    return QString::fromStdString(decimalMarkName(format));
}

} // namespace

// The format parameter has been moved from by the time the body runs, so the body must use
// m_format. The section is copied into m_section, which the file buttons edit while m_construction
// keeps the accepted one.
ConstructionDialog::ConstructionDialog(const Construction& current,
                                       std::function<std::string(const Construction&)> check,
                                       NumberFormat format, QWidget* parent)
    : QDialog(parent), m_construction(current), m_check(std::move(check)),
      m_format(std::move(format)), m_section(current.section)
{
    setObjectName("Construccion");
    setWindowTitle("Construcción");
    auto* layout = new QVBoxLayout(this);
    auto* decimals =
        new QLabel(QString("Escriba los decimales con %1.").arg(decimalsWith(m_format)), this);
    decimals->setObjectName("Decimales");
    layout->addWidget(decimals);
    // The wing and the sheets to cut on the left; the joint, the ailerons, the fin and the
    // fuselage on the right: two columns fit a laptop's screen.
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    // Each column as wide as the other, its boxes at the top: the fields' rules show whole.
    QVBoxLayout* left = new QVBoxLayout;
    QVBoxLayout* right = new QVBoxLayout;
    for (QVBoxLayout* column : {left, right}) {
        columns->addLayout(column, 1);
        // The stretch stays the last item of its column and takes up the spare height below the
        // boxes.
        column->addStretch();
    }
    const auto group = [&](const QString& title, QVBoxLayout* column) {
        auto* box = new QGroupBox(title, this);
        // The form must be the box's own layout: typed() finds a field's label through the field's
        // parent widget and that parent's layout.
        auto* form = new QFormLayout(box);
        // Inserts just before the stretch. With only the stretch present, count() is 1 and the box
        // goes to index 0; the next one goes to index 1. Boxes in a column therefore stand in the
        // order of the group() calls.
        column->insertWidget(column->count() - 1, box);
        return form;
    };
    QFormLayout* wing = group("Ala", left);
    m_airfoil = new QLineEdit(QString::fromStdString(current.airfoil), this);
    m_airfoil->setObjectName("Perfil");
    wing->addRow("Perfil NACA (cuatro cifras)", m_airfoil);
    // Or a section from a coordinate file, which then stands for the code.
    auto* fromFile = new QHBoxLayout;
    m_sectionName = new QLabel(this);
    m_sectionName->setObjectName("PerfilFichero");
    // The name comes from a file: never read as markup.
    m_sectionName->setTextFormat(Qt::PlainText);
    auto* choose = new QPushButton("Elegir…", this);
    choose->setObjectName("ElegirPerfil");
    m_dropSection = new QPushButton("Quitar", this);
    m_dropSection->setObjectName("QuitarPerfil");
    fromFile->addWidget(m_sectionName, 1);
    fromFile->addWidget(choose);
    fromFile->addWidget(m_dropSection);
    wing->addRow("Perfil de un fichero .dat", fromFile);
    connect(choose, &QPushButton::clicked, this, &ConstructionDialog::askForSectionFile);
    // Only the file's section is dropped. The code's field kept its text while it was disabled, so
    // that code comes back into use.
    connect(m_dropSection, &QPushButton::clicked, this, [this] {
        m_section.reset();
        showSection();
    });
    // Must follow the creation of m_airfoil, m_sectionName and m_dropSection, since showSection()
    // uses all three.
    showSection();
    m_ribSpacing =
        addNumber(wing, "Separacion", "Separación de costillas (mm)", current.ribSpacing);
    m_sparWidth = addSize(wing, "AnchoLarguero", "Ancho del larguero (mm)", current.sparWidth,
                          "envergadura / 250");
    m_sparHeight = addSize(wing, "AltoLarguero", "Alto del larguero (mm)", current.sparHeight,
                           "alto de la costilla / 10");
    // Shares of a length are stored as fractions and shown as percentages, so 0.3 appears as 30. A
    // field multiplied by 100 here needs the divisor 100 in typed().
    m_sparPosition =
        addNumber(wing, "PosicionLarguero", "Larguero, % de la cuerda", current.sparPosition * 100);
    m_sparWeb = addNumber(wing, "AlmaMinima", "Alma mínima entre muescas (mm)", current.sparWeb);
    m_leadingEdge =
        addSize(wing, "BordeAtaque", "Borde de ataque (mm)", current.leadingEdge, "cuerda / 40");
    m_trailingEdge = addSize(wing, "BordeSalida", "Ancho del borde de salida (mm)",
                             current.trailingEdge, "cuerda / 10");
    m_sheeting = new QComboBox(this);
    m_sheeting->setObjectName("Forrado");
    // The list index is cast to and from Sheeting, here and in typed(), so the items must stand in
    // the order of the enum's values.
    m_sheeting->addItems({"Sin forrado", "Del borde de ataque al larguero", "En toda el ala"});
    m_sheeting->setCurrentIndex(int(current.sheeting));
    wing->addRow("Forrado", m_sheeting);
    m_sheetThickness = addSize(wing, "EspesorForrado", "Espesor del forrado (mm)",
                               current.sheetThickness, "según la envergadura");
    m_stockLength =
        addNumber(wing, "LargoListones", "Largo de los listones (mm)", current.stockLength);
    QFormLayout* rest = group("Unión, alerones y deriva", right);
    m_dihedral = addNumber(rest, "Diedro", "Diedro por media ala (°)", current.dihedral);
    m_joinerBays =
        addNumber(rest, "VanosUnion", "Vanos de la unión a cada lado", current.joinerBays);
    m_ailerons = new QCheckBox("Alerones", this);
    m_ailerons->setObjectName("Alerones");
    m_ailerons->setChecked(current.ailerons);
    rest->addRow(m_ailerons);
    m_aileronChord =
        addNumber(rest, "CuerdaAleron", "Alerones, % de la cuerda", current.aileronChord * 100);
    m_aileronFrom = addNumber(rest, "AleronDesde", "Alerones desde, % de la media ala",
                              current.aileronFrom * 100);
    m_aileronTo = addNumber(rest, "AleronHasta", "Alerones hasta, % de la media ala",
                            current.aileronTo * 100);
    m_finAspectRatio =
        addNumber(rest, "AlargamientoDeriva", "Alargamiento de la deriva", current.finAspectRatio);
    m_finTaper =
        addNumber(rest, "EstrechamientoDeriva", "Estrechamiento de la deriva", current.finTaper);
    m_tailSheet = addSize(rest, "EspesorCola", "Balsa de la cola (mm)", current.tailSheet,
                          "cuerda del estabilizador / 25");
    QFormLayout* body = group("Fuselaje", right);
    m_fuselage = new QCheckBox("Fuselaje de caja", this);
    m_fuselage->setObjectName("Fuselaje");
    m_fuselage->setChecked(current.fuselage);
    body->addRow(m_fuselage);
    m_wingPosition = new QComboBox(this);
    m_wingPosition->setObjectName("PosicionAla");
    // As with the sheeting, the order of the items must match the values of WingPosition.
    m_wingPosition->addItems({"Ala alta", "Ala baja"});
    m_wingPosition->setCurrentIndex(int(current.wingPosition));
    body->addRow("Posición del ala", m_wingPosition);
    m_wingIncidence =
        addNumber(body, "IncidenciaAla", "Incidencia del ala (°)", current.wingIncidence);
    m_stabiliserIncidence =
        addNumber(body, "IncidenciaEstabilizador", "Incidencia del estabilizador (°)",
                  current.stabiliserIncidence);
    m_downThrust = addNumber(body, "EmpujeAbajo", "Motor hacia abajo (°)", current.downThrust);
    m_sideThrust = addNumber(body, "EmpujeDerecha", "Motor a la derecha (°)", current.sideThrust);
    m_fuselageWidth = addSize(body, "AnchoFuselaje", "Ancho del fuselaje (mm)",
                              current.fuselageWidth, "cuerda / 3 o motor + 20 mm");
    // The factor in the rule goes through shown(), so a user with a decimal comma reads "1,25 ×
    // ancho" and sees the mark the fields expect.
    m_fuselageDepth = addSize(body, "AltoFuselaje", "Alto del fuselaje (mm)", current.fuselageDepth,
                              shown(1.25, m_format) + " × ancho");
    m_fuselageSheet = addSize(body, "EspesorFuselaje", "Balsa del fuselaje (mm)",
                              current.fuselageSheet, "alto / 40");
    m_formerSpacing = addSize(body, "SeparacionCuadernas", "Separación de cuadernas (mm)",
                              current.formerSpacing, "2 × ancho");
    m_doublers = new QCheckBox("Refuerzos de contrachapado", this);
    m_doublers->setObjectName("Refuerzos");
    m_doublers->setChecked(current.doublers);
    body->addRow(m_doublers);
    // Created last but placed in the left column, so it stands below the wing's box.
    QFormLayout* stock = group("Hojas para cortar", left);
    m_balsaWidth = addNumber(stock, "AnchoBalsa", "Ancho de la balsa (mm)", current.balsaWidth);
    m_balsaLength = addNumber(stock, "LargoBalsa", "Largo de la balsa (mm)", current.balsaLength);
    m_plywoodWidth = addNumber(stock, "AnchoContrachapado", "Ancho del contrachapado (mm)",
                               current.plywoodWidth);
    m_plywoodLength = addNumber(stock, "LargoContrachapado", "Largo del contrachapado (mm)",
                                current.plywoodLength);
    m_pieceGap =
        addNumber(stock, "SeparacionPiezas", "Separación entre piezas (mm)", current.pieceGap);
    m_kerf = addNumber(stock, "Corte", "Corte del láser (mm)", current.kerf);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK leads to the overridden accept(), which may refuse and leave the dialog open. Cancel
    // closes without touching m_construction.
    connect(buttons, &QDialogButtonBox::accepted, this, &ConstructionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ConstructionDialog::reject);
    layout->addWidget(buttons);
}

// Makes a field for a number that must be given. The object name lets the control be found by
// name, and adding the row moves the field into the group box that owns the form. A new field also
// needs a row in one of typed()'s tables, or its text is never read.
QLineEdit* ConstructionDialog::addNumber(QFormLayout* form, const char* objectName,
                                         const QString& label, double value)
{
    auto* edit = new QLineEdit(shown(value, m_format), this);
    edit->setObjectName(objectName);
    // Never squeezed below a number of six figures.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance("0000,00") + fieldRoom);
    form->addRow(label, edit);
    return edit;
}

QLineEdit* ConstructionDialog::addSize(QFormLayout* form, const char* objectName,
                                       const QString& label, const std::optional<double>& value,
                                       const QString& rule)
{
    // The 0 only stands in for a missing value and is cleared at once. A stored 0 stays visible as
    // "0", so it remains distinct from an empty field, which means the rule applies.
    QLineEdit* edit = addNumber(form, objectName, label, value.value_or(0));
    if (!value)
        edit->clear();
    // Empty, the field says what it follows, whole.
    edit->setPlaceholderText("por regla: " + rule);
    // Replaces the minimum width addNumber() set, now measured on the longer hint.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(edit->placeholderText()) +
                          fieldRoom);
    return edit;
}

// Reads the fields without changing the dialog. At the first text that is not a number it fills
// `problem` and returns nothing; on success `problem` is left as it was. Ranges and combinations
// are not judged here but by m_check.
std::optional<Construction> ConstructionDialog::typed(QString& problem) const
{
    // Starting from the accepted values keeps any member that has no control in this dialog.
    Construction c = m_construction;
    c.airfoil = m_airfoil->text().trimmed().toStdString();
    c.section = m_section;
    c.ailerons = m_ailerons->isChecked();
    c.sheeting = Sheeting(m_sheeting->currentIndex());
    c.fuselage = m_fuselage->isChecked();
    c.wingPosition = WingPosition(m_wingPosition->currentIndex());
    c.doublers = m_doublers->isChecked();
    // Both casts rest on how the fields are built: the field's parent is a group box laid out by a
    // QFormLayout, and addRow() made the label from a string, which gives a QLabel. A field placed
    // in another kind of layout would break them.
    const auto notANumber = [&](QLineEdit* edit) {
        const auto* form = static_cast<QFormLayout*>(edit->parentWidget()->layout());
        // The three texts go in with a single arg() call, which does not look for placeholders
        // inside inserted text. Labels such as "Larguero, % de la cuerda", or a typed "%2",
        // therefore come out unchanged.
        problem = QString("«%1» no es un número: %2. Escriba los decimales con %3.")
                      .arg(edit->text(), static_cast<QLabel*>(form->labelForField(edit))->text(),
                           decimalsWith(m_format));
    };
    // Each row ties a field to the member of the local copy it fills. These numbers are required,
    // so an empty field gets no special treatment as the sizes below do. A typed 30 for the spar
    // position becomes 30 / 100 = 0.3.
    const struct {
        QLineEdit* edit;
        double* value;
        // Divided, not multiplied by 0.01: 95 % is then the 0.95 typed, not 0.9500000000000001.
        double divisor;
    } numbers[] = {
        {m_ribSpacing, &c.ribSpacing, 1},
        {m_sparPosition, &c.sparPosition, 100},
        {m_sparWeb, &c.sparWeb, 1},
        {m_stockLength, &c.stockLength, 1},
        {m_dihedral, &c.dihedral, 1},
        {m_joinerBays, &c.joinerBays, 1},
        {m_aileronChord, &c.aileronChord, 100},
        {m_aileronFrom, &c.aileronFrom, 100},
        {m_aileronTo, &c.aileronTo, 100},
        {m_finAspectRatio, &c.finAspectRatio, 1},
        {m_finTaper, &c.finTaper, 1},
        {m_wingIncidence, &c.wingIncidence, 1},
        {m_stabiliserIncidence, &c.stabiliserIncidence, 1},
        {m_downThrust, &c.downThrust, 1},
        {m_sideThrust, &c.sideThrust, 1},
        {m_balsaWidth, &c.balsaWidth, 1},
        {m_balsaLength, &c.balsaLength, 1},
        {m_plywoodWidth, &c.plywoodWidth, 1},
        {m_plywoodLength, &c.plywoodLength, 1},
        {m_pieceGap, &c.pieceGap, 1},
        {m_kerf, &c.kerf, 1},
    };
    // Rows are read in table order, so with several bad fields the message names the first one in
    // the table.
    for (const auto& n : numbers) {
        const auto value = numberOf(n.edit->text(), m_format);
        if (!value) {
            notANumber(n.edit);
            return std::nullopt;
        }
        *n.value = *value / n.divisor;
    }
    // Optional sizes, in the unit shown, so no divisor is needed.
    const std::pair<QLineEdit*, std::optional<double>*> sizes[] = {
        {m_sparWidth, &c.sparWidth},           {m_sparHeight, &c.sparHeight},
        {m_leadingEdge, &c.leadingEdge},       {m_trailingEdge, &c.trailingEdge},
        {m_sheetThickness, &c.sheetThickness}, {m_tailSheet, &c.tailSheet},
        {m_fuselageWidth, &c.fuselageWidth},   {m_fuselageDepth, &c.fuselageDepth},
        {m_fuselageSheet, &c.fuselageSheet},   {m_formerSpacing, &c.formerSpacing},
    };
    for (const auto& [edit, value] : sizes) {
        // Blank text, spaces included, means "follow the rule" and must be caught before
        // numberOf(), where it would be taken as an attempt at a number.
        if (edit->text().trimmed().isEmpty()) {
            *value = std::nullopt;
            continue;
        }
        *value = numberOf(edit->text(), m_format);
        // Tests whether a number was read, not whether it is zero: a typed 0 gives an optional
        // holding 0, which passes here.
        if (!*value) {
            notANumber(edit);
            return std::nullopt;
        }
    }
    return c;
}

// Brings the name, the code's field and the drop button into line with m_section; call it after
// every change to that member. Disabling the code's field does not clear it, and typed() still
// reads its text.
void ConstructionDialog::showSection()
{
    m_sectionName->setText(m_section ? QString::fromStdString(m_section->name)
                                     : QString("ninguno: se usa el NACA"));
    m_airfoil->setEnabled(!m_section);
    m_dropSection->setEnabled(m_section.has_value());
}

void ConstructionDialog::askForSectionFile()
{
    // No design folder is passed, so without a usable remembered folder the dialog opens in the
    // home folder.
    QFileDialog dialog(this, "Perfil de un fichero", startFolder(),
                       "Coordenadas de perfil (*.dat *.txt);;Todos los ficheros (*)");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // Remembered before the file is read, so the next dialog opens here even if this file is
    // refused.
    rememberFolder(path);
    chooseSectionFile(path);
}

// Works in two stages: the file is read, then the rules are checked with its section in place.
// m_section is assigned only after both, so a refused file leaves the section and its display
// alone.
void ConstructionDialog::chooseSectionFile(const QString& path)
{
    const SectionFileAt read = readSectionFileAt(path);
    QString problem = read.problem;
    if (read.section && m_check) {
        // With the rest as typed, or as they were where a field is not a number yet.
        QString typing;
        // One unreadable field makes typed() return nothing, and then all the accepted values are
        // used, not just that field's. The message in `typing` is dropped, because an unfinished
        // field should not block choosing a file.
        Construction c = typed(typing).value_or(m_construction);
        // typed() filled in the section still in use, so the new one has to replace it before the
        // check.
        c.section = read.section;
        if (const std::string why = m_check(c); !why.empty())
            problem = unusableSection(path, QString::fromStdString(why));
    }
    if (!problem.isEmpty()) {
        showPlainMessage(this, QMessageBox::Warning, "Construcción", problem);
        return;
    }
    // Provisional until OK: construction() still returns the earlier section.
    m_section = read.section;
    showSection();
}

// Closes the dialog only when the fields read and the check, if there is one, returns an empty
// reason.
void ConstructionDialog::accept()
{
    QString problem;
    const std::optional<Construction> c = typed(problem);
    // When typed() returned nothing, `problem` already holds its message and the check is skipped.
    // The return below then comes before the dereference of `c`.
    if (c && m_check)
        problem = QString::fromStdString(m_check(*c));
    if (!problem.isEmpty()) {
        showPlainMessage(this, QMessageBox::Warning, "Construcción", problem);
        return;
    }
    // Stored before QDialog::accept(), which emits accepted(), so a slot on that signal already
    // reads the new values from construction().
    m_construction = *c;
    QDialog::accept();
}

} // namespace trenquil
