#pragma once

#include "calc/flight.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace trenquil {

/// "Peso y vuelo…": the flying weight, typed in grams or left to the estimate (the parts', else
/// the type's), and the lines of figures it gives, worked out by `figures` as the user types.
/// Accepting a weight that is none says why, naming the field, and stays open.
class FlightDialog : public QDialog {
    Q_OBJECT

public:
    FlightDialog(std::optional<double> weight,
                 std::function<std::vector<std::string>(std::optional<double>)> figures,
                 NumberFormat format, QWidget* parent = nullptr);

    /// The weight as accepted; empty for the estimate.
    std::optional<double> weight() const { return m_weight; }

    void accept() override;

private:
    // The weight as it stands in the dialog, or why it is none.
    WeightRead typed() const;
    void showFigures();

    std::optional<double> m_weight;
    std::function<std::vector<std::string>(std::optional<double>)> m_figures;
    NumberFormat m_format;
    QRadioButton* m_estimated = nullptr;
    QRadioButton* m_given = nullptr;
    QLineEdit* m_grams = nullptr;
    QLabel* m_lines = nullptr;
};

} // namespace trenquil
