#include "ui/construction_dialog/construction_dialog.h"

#include "ui/common/message_box.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace trenquil {
namespace {

QString shown(double value)
{
    return QLocale().toString(value, 'g', 6);
}

// A number as the user's locale writes it, or with a point.
std::optional<double> numberOf(const QString& text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (ok)
        return value;
    const double c = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional(c) : std::nullopt;
}

} // namespace

ConstructionDialog::ConstructionDialog(const Construction& current,
                                       std::function<std::string(const Construction&)> check,
                                       QWidget* parent)
    : QDialog(parent), m_construction(current), m_check(std::move(check))
{
    setObjectName("Construccion");
    setWindowTitle("Construcción");
    auto* layout = new QVBoxLayout(this);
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
    auto* edit = new QLineEdit(shown(value), this);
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
        double scale;
    } numbers[] = {
        {m_ribSpacing, &c.ribSpacing, 1},
        {m_sparWidth, &c.sparWidth, 1},
        {m_sparHeight, &c.sparHeight, 1},
        {m_sparPosition, &c.sparPosition, 0.01},
        {m_aileronChord, &c.aileronChord, 0.01},
        {m_aileronFrom, &c.aileronFrom, 0.01},
        {m_aileronTo, &c.aileronTo, 0.01},
        {m_finAspectRatio, &c.finAspectRatio, 1},
        {m_finTaper, &c.finTaper, 1},
    };
    for (const auto& n : numbers) {
        const auto value = numberOf(n.edit->text());
        if (!value) {
            problem = QString("«%1» no es un número: %2.")
                          .arg(n.edit->text(),
                               static_cast<QLabel*>(m_form->labelForField(n.edit))->text());
            return std::nullopt;
        }
        *n.value = *value * n.scale;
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
