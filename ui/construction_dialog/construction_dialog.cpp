#include "ui/construction_dialog/construction_dialog.h"

#include "calc/conversion_failure.h"
#include "calc/number_conventions.h"
#include "ui/common/message_box.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace trenquil {
namespace {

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
    try {
        return StrictRead(text.toStdString(), format);
    } catch (const ConversionFailure&) {
        return std::nullopt;
    }
}

QString decimalsWith(const NumberFormat& format)
{
    return QString::fromStdString(decimalMarkName(format));
}

} // namespace

ConstructionDialog::ConstructionDialog(const Construction& current,
                                       std::function<std::string(const Construction&)> check,
                                       NumberFormat format, QWidget* parent)
    : QDialog(parent), m_construction(current), m_check(std::move(check)),
      m_format(std::move(format))
{
    setObjectName("Construccion");
    setWindowTitle("Construcción");
    auto* layout = new QVBoxLayout(this);
    auto* decimals =
        new QLabel(QString("Escriba los decimales con %1.").arg(decimalsWith(m_format)), this);
    decimals->setObjectName("Decimales");
    layout->addWidget(decimals);
    m_form = new QFormLayout;
    layout->addLayout(m_form);
    m_airfoil = new QLineEdit(QString::fromStdString(current.airfoil), this);
    m_airfoil->setObjectName("Perfil");
    m_form->addRow("Perfil NACA (cuatro cifras)", m_airfoil);
    m_ribSpacing = addNumber("Separacion", "Separación de costillas (mm)", current.ribSpacing);
    m_sparWidth = addNumber("AnchoLarguero", "Ancho del larguero (mm)", current.sparWidth);
    m_sparHeight = addNumber("AltoLarguero", "Alto del larguero (mm)", current.sparHeight);
    m_sparPosition =
        addNumber("PosicionLarguero", "Larguero, % de la cuerda", current.sparPosition * 100);
    m_ailerons = new QCheckBox("Alerones", this);
    m_ailerons->setObjectName("Alerones");
    m_ailerons->setChecked(current.ailerons);
    m_form->addRow(m_ailerons);
    m_aileronChord =
        addNumber("CuerdaAleron", "Alerones, % de la cuerda", current.aileronChord * 100);
    m_aileronFrom =
        addNumber("AleronDesde", "Alerones desde, % de la media ala", current.aileronFrom * 100);
    m_aileronTo =
        addNumber("AleronHasta", "Alerones hasta, % de la media ala", current.aileronTo * 100);
    m_finAspectRatio =
        addNumber("AlargamientoDeriva", "Alargamiento de la deriva", current.finAspectRatio);
    m_finTaper = addNumber("EstrechamientoDeriva", "Estrechamiento de la deriva", current.finTaper);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ConstructionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ConstructionDialog::reject);
    layout->addWidget(buttons);
}

QLineEdit* ConstructionDialog::addNumber(const char* objectName, const QString& label, double value)
{
    auto* edit = new QLineEdit(shown(value, m_format), this);
    edit->setObjectName(objectName);
    m_form->addRow(label, edit);
    return edit;
}

std::optional<Construction> ConstructionDialog::typed(QString& problem) const
{
    Construction c = m_construction;
    c.airfoil = m_airfoil->text().trimmed().toStdString();
    c.ailerons = m_ailerons->isChecked();
    const struct {
        QLineEdit* edit;
        double* value;
        // Divided, not multiplied by 0.01: 95 % is then the 0.95 typed, not 0.9500000000000001.
        double divisor;
    } numbers[] = {
        {m_ribSpacing, &c.ribSpacing, 1},       {m_sparWidth, &c.sparWidth, 1},
        {m_sparHeight, &c.sparHeight, 1},       {m_sparPosition, &c.sparPosition, 100},
        {m_aileronChord, &c.aileronChord, 100}, {m_aileronFrom, &c.aileronFrom, 100},
        {m_aileronTo, &c.aileronTo, 100},       {m_finAspectRatio, &c.finAspectRatio, 1},
        {m_finTaper, &c.finTaper, 1},
    };
    for (const auto& n : numbers) {
        const auto value = numberOf(n.edit->text(), m_format);
        if (!value) {
            problem = QString("«%1» no es un número: %2. Escriba los decimales con %3.")
                          .arg(n.edit->text(),
                               static_cast<QLabel*>(m_form->labelForField(n.edit))->text(),
                               decimalsWith(m_format));
            return std::nullopt;
        }
        *n.value = *value / n.divisor;
    }
    return c;
}

void ConstructionDialog::accept()
{
    QString problem;
    const std::optional<Construction> c = typed(problem);
    if (c && m_check)
        problem = QString::fromStdString(m_check(*c));
    if (!problem.isEmpty()) {
        showPlainMessage(this, QMessageBox::Warning, "Construcción", problem);
        return;
    }
    m_construction = *c;
    QDialog::accept();
}

} // namespace trenquil
