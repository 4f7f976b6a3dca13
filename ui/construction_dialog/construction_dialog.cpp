/*
 * Turns the table of construction rules into a form and reads the form back into a Construction.
 * The constructor lays out the boxes, addRules() makes a control for each rule shown and files it
 * in m_controls, and typed() walks the same table to collect what the controls hold. The chosen
 * section is kept apart, in m_section. Edits stay in the dialog until accept() has read and
 * checked them and overwrites m_construction, so cancelling leaves the starting values.
 */
#include "ui/construction_dialog/construction_dialog.h"

#include "document/section_file.h"
#include "ui/common/dialog_number.h"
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

// Gives at most six significant digits, without trailing zeros, and the user's separator: with a
// comma, 2.50 shows as 2,5 and 0.1234567 as 0,123457. QString::number ignores the locale and
// writes a point, so a plain replacement is enough.
QString shown(double value, const NumberFormat& format)
{
    return QString::number(value, 'g', 6)
        .replace('.', QString::fromStdString(format.decimalSeparator));
}

// Room beside a field's text for its frame and margins, pixels.
constexpr int fieldRoom = 16;

} // namespace

// The section is copied out of `current`, so choosing or dropping one here touches only the dialog
// until it is accepted. `check` may be empty; then only each field's own reading and bounds are
// tested.
ConstructionDialog::ConstructionDialog(const Construction& current,
                                       std::function<std::string(const Construction&)> check,
                                       NumberFormat format, QWidget* parent)
    : QDialog(parent), m_construction(current), m_check(std::move(check)),
      m_format(std::move(format)), m_section(current.section)
{
    setObjectName("Construccion");
    setWindowTitle("Construcción");
    auto* layout = new QVBoxLayout(this);
    // The wing and the sheets to cut on the left; the joint, the ailerons, the fin and the
    // fuselage on the right: two columns fit a laptop's screen.
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    // Each column as wide as the other, its boxes at the top: the fields' rules show whole.
    QVBoxLayout* left = new QVBoxLayout;
    QVBoxLayout* right = new QVBoxLayout;
    for (QVBoxLayout* column : {left, right}) {
        columns->addLayout(column, 1);
        // The stretch goes in first and stays last, taking the spare height: group() inserts each
        // box at count() - 1, just before it. With one box and the stretch there, count is 2 and
        // the next box goes in at 1.
        column->addStretch();
    }
    const auto group = [&](const QString& title, QVBoxLayout* column) {
        auto* box = new QGroupBox(title, this);
        auto* form = new QFormLayout(box);
        column->insertWidget(column->count() - 1, box);
        return form;
    };
    QFormLayout* wing = group("Ala", left);
    m_airfoil = new QLineEdit(QString::fromStdString(current.airfoil), this);
    m_airfoil->setObjectName("Perfil");
    wing->addRow(QString::fromUtf8(airfoilRule(0).label), m_airfoil);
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
    wing->addRow(QString::fromUtf8(airfoilRule(1).label), fromFile);
    connect(choose, &QPushButton::clicked, this, &ConstructionDialog::askForSectionFile);
    connect(m_dropSection, &QPushButton::clicked, this, [this] {
        // The code's field kept its text while a file's section was in use, so dropping the
        // section brings that code back.
        m_section.reset();
        showSection();
    });
    showSection();
    QFormLayout* rest = group("Unión, alerones y deriva", right);
    QFormLayout* body = group("Fuselaje", right);
    QFormLayout* stock = group("Hojas para cortar", left);
    addRules([&](RuleGroup g) {
        switch (g) {
        case RuleGroup::Wing:
            return wing;
        case RuleGroup::JointAndTail:
            return rest;
        case RuleGroup::Body:
            return body;
        case RuleGroup::Stock:
            return stock;
        case RuleGroup::Hidden:
            break;
        }
        // Reached for Hidden: addRules() makes no control where the form is null. The cast gives
        // this return the same type as the others, which a lambda without a declared return type
        // needs.
        return static_cast<QFormLayout*>(nullptr);
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ConstructionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ConstructionDialog::reject);
    // Under the fields, how they read a number.
    auto* decimals = new QLabel(dialogNumberHint(), this);
    decimals->setObjectName("Decimales");
    layout->addWidget(decimals);
    layout->addWidget(buttons);
}

// The control follows the rule's facts, tested in this order: a rule with items gets a list, one
// stored in a bool a tick box, the rest a text field. typed() tells them apart again by widget
// class, so a new kind of control needs a branch in both.
void ConstructionDialog::addRules(const std::function<QFormLayout*(RuleGroup)>& formOf)
{
    for (const RuleFacts& rule : allRules()) {
        QFormLayout* form = formOf(rule.group);
        if (!form)
            continue;
        const QString label = QString::fromUtf8(rule.label);
        const std::optional<double> value = shownValue(m_construction, rule.rule);
        QWidget* control = nullptr;
        if (!rule.items.empty()) {
            auto* list = new QComboBox(this);
            for (const char* item : rule.items)
                list->addItem(QString::fromUtf8(item));
            // The value of a list rule is its item's position from 0, so 2 selects the third;
            // typed() hands currentIndex() back the same way. It is dereferenced untested, so such
            // a rule must always have a value.
            list->setCurrentIndex(int(*value));
            form->addRow(label, list);
            control = list;
        } else if (std::holds_alternative<bool Construction::*>(rule.member)) {
            auto* box = new QCheckBox(label, this);
            box->setChecked(*value != 0);
            form->addRow(box);
            control = box;
        } else {
            auto* edit = new QLineEdit(value ? shown(*value, m_format) : QString(), this);
            edit->setToolTip(dialogNumberHint());
            // Never squeezed below a number of six figures.
            int least = edit->fontMetrics().horizontalAdvance("0000,00");
            // Empty, a size's field says what it follows, whole.
            if (rule.byRule) {
                edit->setPlaceholderText("por regla: " +
                                         QString::fromStdString(ruleText(rule.rule, m_format)));
                least = edit->fontMetrics().horizontalAdvance(edit->placeholderText());
            }
            edit->setMinimumWidth(least + fieldRoom);
            form->addRow(label, edit);
            control = edit;
        }
        control->setObjectName(rule.control);
        m_controls[std::size_t(rule.rule)] = control;
    }
}

std::optional<Construction> ConstructionDialog::typed(QString& problem) const
{
    // Starting from the accepted values matters for rules without a control: their slot in
    // m_controls is null, the three casts below give null too, and the value passes through
    // unchanged.
    Construction c = m_construction;
    c.airfoil = m_airfoil->text().trimmed().toStdString();
    c.section = m_section;
    for (const RuleFacts& rule : allRules()) {
        QWidget* control = m_controls[std::size_t(rule.rule)];
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            setShownValue(c, rule.rule, list->currentIndex());
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            setShownValue(c, rule.rule, box->isChecked());
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            // A size left empty follows its rule.
            if (rule.byRule && edit->text().trimmed().isEmpty()) {
                // An empty value, not zero, marks the size as following its rule. The blank text
                // must not go on to be read as a number.
                setShownValue(c, rule.rule, std::nullopt);
                continue;
            }
            const DialogNumber number =
                readDialogNumber(edit->text(), QString::fromUtf8(rule.label));
            if (!number.value) {
                problem = number.problem;
                return std::nullopt;
            }
            if (const std::string why = boundsProblem(rule.rule, *number.value, m_format);
                !why.empty()) {
                problem = QString::fromStdString(why);
                return std::nullopt;
            }
            setShownValue(c, rule.rule, number.value);
        }
    }
    return c;
}

// To be called after each change of m_section, from which the label and both enabled states are
// derived. Disabling the code's field leaves its text alone, and typed() still reads it.
void ConstructionDialog::showSection()
{
    m_sectionName->setText(m_section ? QString::fromStdString(m_section->name)
                                     : QString("ninguno: se usa el NACA"));
    m_airfoil->setEnabled(!m_section);
    m_dropSection->setEnabled(m_section.has_value());
}

void ConstructionDialog::askForSectionFile()
{
    QFileDialog dialog(this, "Perfil de un fichero", startFolder(),
                       "Coordenadas de perfil (*.dat *.txt);;Todos los ficheros (*)");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    rememberFolder(path);
    chooseSectionFile(path);
}

// Tries the new section on a copy and assigns m_section last, so a file that cannot be read or
// fails the check leaves the section in use as it was.
void ConstructionDialog::chooseSectionFile(const QString& path)
{
    const SectionFileAt read = readSectionFileAt(path);
    QString problem = read.problem;
    if (read.section && m_check) {
        // With the rest as typed, or as they were where a field is not a number yet.
        QString typing;
        // One bad field makes typed() return nothing, and then the whole of m_construction stands
        // in, not just that field's old value. The reason left in `typing` is not shown here;
        // accept() gives it if the field is still bad.
        Construction c = typed(typing).value_or(m_construction);
        c.section = read.section;
        if (const std::string why = m_check(c); !why.empty())
            problem = unusableSection(path, QString::fromStdString(why));
    }
    if (!problem.isEmpty()) {
        showPlainMessage(this, QMessageBox::Warning, "Construcción", problem);
        return;
    }
    m_section = read.section;
    showSection();
}

// Checks all the values together, even with a section that passed when it was chosen, since other
// fields may have changed after that.
void ConstructionDialog::accept()
{
    QString problem;
    const std::optional<Construction> c = typed(problem);
    if (c && m_check)
        problem = QString::fromStdString(m_check(*c));
    // No problem is taken to mean that `c` holds a value, so typed() must give a reason whenever
    // it returns nothing.
    if (!problem.isEmpty()) {
        showPlainMessage(this, QMessageBox::Warning, "Construcción", problem);
        return;
    }
    m_construction = *c;
    QDialog::accept();
}

} // namespace trenquil
