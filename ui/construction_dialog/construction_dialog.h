#pragma once

#include "calc/number_format.h"
#include "plan/construction.h"
#include "plan/construction_rules.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trenquil {

/// "Construcción…": the design rules of the parts to cut (airfoil by its NACA code or from a
/// coordinate file, ribs, spar, edge stock, sheeting, joint, ailerons, fin, tail sheet, fuselage,
/// stock), a row of the rules table each, shown with their current values in the decimals of
/// `format`, the user's, and read with a comma or a point alike; a size left empty follows its
/// rule, which the field shows. A value out of its rule's bounds is refused, naming it. Accepting
/// checks them against the design with `check` (empty when they hold, else the Spanish reason) and
/// stays open, saying why, on a bad value; nothing is drawn with it.
class ConstructionDialog : public QDialog {
    Q_OBJECT

public:
    ConstructionDialog(const Construction& current,
                       std::function<std::string(const Construction&)> check, NumberFormat format,
                       QWidget* parent = nullptr);

    /// The values as accepted.
    const Construction& construction() const { return m_construction; }

    void accept() override;

    /// Takes the section from the coordinate file at `path` in place of the NACA code, where the
    /// file reads and the rules hold with it; else says why, naming the file, and keeps the
    /// section as it was.
    void chooseSectionFile(const QString& path);

private:
    // Asks for a coordinate file and takes its section.
    void askForSectionFile();
    // Shows the section in use: the file's name and the code's field off, or the code.
    void showSection();
    // The control of each rule shown, in its group's box.
    void addRules(const std::function<QFormLayout*(RuleGroup)>& formOf);
    // The values as typed, or why one of them is not a number or cannot be built.
    std::optional<Construction> typed(QString& problem) const;

    Construction m_construction;
    std::function<std::string(const Construction&)> m_check;
    NumberFormat m_format;
    QLineEdit* m_airfoil = nullptr;
    std::optional<SectionFile> m_section;
    QLabel* m_sectionName = nullptr;
    QPushButton* m_dropSection = nullptr;
    /// Each rule's control, by the rule; none for a rule the dialog does not show.
    std::array<QWidget*, ruleCount> m_controls{};
};

} // namespace trenquil
