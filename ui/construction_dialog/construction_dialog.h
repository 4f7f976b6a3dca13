#pragma once

#include "calc/number_format.h"
#include "plan/construction.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trenquil {

/// "Construcción…": the design rules of the parts to cut (airfoil by its NACA code or from a
/// coordinate file, ribs, spar, edge stock, sheeting, joint, ailerons, fin, tail sheet), shown with
/// their current values and read with the decimals of `format`, the user's; a size left empty
/// follows its rule, which the field shows. Accepting checks them against the design with `check`
/// (empty when they hold, else the Spanish reason) and stays open, saying why, on a bad value;
/// nothing is drawn with it.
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
    QLineEdit* addNumber(QFormLayout* form, const char* objectName, const QString& label,
                         double value);
    QLineEdit* addSize(QFormLayout* form, const char* objectName, const QString& label,
                       const std::optional<double>& value, const QString& rule);
    // The values as typed, or why one of them is not a number.
    std::optional<Construction> typed(QString& problem) const;

    Construction m_construction;
    std::function<std::string(const Construction&)> m_check;
    NumberFormat m_format;
    QLineEdit* m_airfoil = nullptr;
    std::optional<SectionFile> m_section;
    QLabel* m_sectionName = nullptr;
    QPushButton* m_dropSection = nullptr;
    QLineEdit* m_ribSpacing = nullptr;
    QLineEdit* m_sparWidth = nullptr;
    QLineEdit* m_sparHeight = nullptr;
    QLineEdit* m_sparPosition = nullptr;
    QLineEdit* m_sparWeb = nullptr;
    QLineEdit* m_leadingEdge = nullptr;
    QLineEdit* m_trailingEdge = nullptr;
    QComboBox* m_sheeting = nullptr;
    QLineEdit* m_sheetThickness = nullptr;
    QLineEdit* m_stockLength = nullptr;
    QLineEdit* m_dihedral = nullptr;
    QLineEdit* m_joinerBays = nullptr;
    QCheckBox* m_ailerons = nullptr;
    QLineEdit* m_aileronChord = nullptr;
    QLineEdit* m_aileronFrom = nullptr;
    QLineEdit* m_aileronTo = nullptr;
    QLineEdit* m_finAspectRatio = nullptr;
    QLineEdit* m_finTaper = nullptr;
    QLineEdit* m_tailSheet = nullptr;
    QCheckBox* m_fuselage = nullptr;
    QComboBox* m_wingPosition = nullptr;
    QLineEdit* m_wingIncidence = nullptr;
    QLineEdit* m_stabiliserIncidence = nullptr;
    QLineEdit* m_downThrust = nullptr;
    QLineEdit* m_sideThrust = nullptr;
    QLineEdit* m_fuselageWidth = nullptr;
    QLineEdit* m_fuselageDepth = nullptr;
    QLineEdit* m_fuselageSheet = nullptr;
    QLineEdit* m_formerSpacing = nullptr;
    QCheckBox* m_doublers = nullptr;
    QLineEdit* m_balsaWidth = nullptr;
    QLineEdit* m_balsaLength = nullptr;
    QLineEdit* m_plywoodWidth = nullptr;
    QLineEdit* m_plywoodLength = nullptr;
    QLineEdit* m_pieceGap = nullptr;
    QLineEdit* m_kerf = nullptr;
};

} // namespace trenquil
