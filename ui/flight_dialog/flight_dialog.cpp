#include "ui/flight_dialog/flight_dialog.h"

#include "calc/number_conventions.h"
#include "ui/common/dialog_number.h"
#include "ui/common/message_box.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trenquil {
namespace {

constexpr const char* weightLabel = "Peso en vuelo (g)";

} // namespace

FlightDialog::FlightDialog(std::optional<double> weight,
                           std::function<std::vector<std::string>(std::optional<double>)> figures,
                           NumberFormat format, QWidget* parent)
    : QDialog(parent), m_weight(weight), m_figures(std::move(figures)), m_format(std::move(format))
{
    setObjectName("PesoYVuelo");
    setWindowTitle("Peso y vuelo");
    auto* layout = new QVBoxLayout(this);
    m_estimated = new QRadioButton("Estimar el peso por las piezas (o por el tipo de avión)", this);
    m_estimated->setObjectName("PesoEstimado");
    layout->addWidget(m_estimated);
    auto* given = new QHBoxLayout;
    m_given = new QRadioButton(QString::fromUtf8(weightLabel) + ":", this);
    m_given->setObjectName("PesoEscrito");
    m_grams = new QLineEdit(this);
    m_grams->setObjectName("Peso");
    if (weight)
        m_grams->setText(QString::fromStdString(NumberText(*weight, m_format)));
    given->addWidget(m_given);
    given->addWidget(m_grams);
    layout->addLayout(given);
    auto* hint = new QLabel(dialogNumberHint(), this);
    hint->setObjectName("PesoAyuda");
    hint->setAlignment(Qt::AlignRight);
    layout->addWidget(hint);
    (weight ? m_given : m_estimated)->setChecked(true);
    m_lines = new QLabel(this);
    m_lines->setObjectName("Cifras");
    // The figures quote nothing typed but the weight; plain text all the same.
    m_lines->setTextFormat(Qt::PlainText);
    m_lines->setWordWrap(true);
    m_lines->setMinimumWidth(420);
    layout->addWidget(m_lines);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &FlightDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FlightDialog::reject);
    layout->addWidget(buttons);
    connect(m_grams, &QLineEdit::textEdited, this, [this] {
        m_given->setChecked(true);
        showFigures();
    });
    connect(m_estimated, &QRadioButton::toggled, this, &FlightDialog::showFigures);
    showFigures();
}

WeightRead FlightDialog::typed() const
{
    if (m_estimated->isChecked())
        return {};
    const QString text = m_grams->text();
    if (text.trimmed().isEmpty())
        return readWeight(text.toStdString(), m_format);
    const DialogNumber number = readDialogNumber(text, QString::fromUtf8(weightLabel));
    if (!number.value)
        return {std::nullopt, number.problem.toStdString()};
    if (std::string problem = weightProblem(*number.value); !problem.empty())
        return {std::nullopt, problem};
    return {number.value, {}};
}

void FlightDialog::showFigures()
{
    const WeightRead weight = typed();
    if (!weight.problem.empty()) {
        m_lines->setText(QString::fromStdString(weight.problem));
        return;
    }
    QStringList lines;
    for (const std::string& line : m_figures(weight.grams))
        lines << QString::fromStdString(line);
    m_lines->setText(lines.join('\n'));
}

void FlightDialog::accept()
{
    const WeightRead weight = typed();
    if (!weight.problem.empty()) {
        showPlainMessage(this, QMessageBox::Warning, "Peso y vuelo",
                         QString::fromStdString(weight.problem));
        m_grams->setFocus();
        return;
    }
    m_weight = weight.grams;
    QDialog::accept();
}

} // namespace trenquil
