#pragma once

#include "calc/conversion_failure.h"
#include "document/design_file.h"
#include "document/design_session.h"
#include "ui/common/failure_report.h"
#include "ui/main_window/form1_layout.h"
#include "ui/main_window/window_sheet.h"

#include <QLocale>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace trenquil {

class Form2;

/// "MS Sans Serif" and "Arial" are not on a Linux desktop: maps them to installed fonts of
/// close metrics. Call before the first window is built.
void installFontSubstitutes();

/// The main window, built from its layout table; it backs the design sheet and handles the
/// six events of the design.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(const QLocale& locale = QLocale::system(), QWidget* parent = nullptr);
    ~Form1() override;

    DesignSheet& sheet() { return *m_sheet; }
    /// The open sketch window, or null.
    Form2* sketch() const;
    /// How conversion failures reach the user, here and in the sketches this window opens.
    void setFailureReporter(FailureReporter reporter) { m_reportFailure = std::move(reporter); }

    /// What the user has set: every field's text, the options, the aspect ratio and the paper.
    Design design() const;
    /// Puts `design` in the window in place of what it holds, as opened from a file: no
    /// handler runs and no focus moves.
    void setDesign(const Design& design);
    /// Opens the design file at `path`, first asking about unsaved changes; a file that cannot
    /// be read is reported and changes nothing. Returns whether it was opened.
    bool openDesign(const QString& path);
    /// The file the design was last opened from or saved to; empty for a design never saved.
    const QString& designPath() const { return m_session->path(); }
    /// Whether the design, opened or saved, has changed since.
    bool hasUnsavedChanges() const;
    /// "Nuevo diseño": first asks about unsaved changes, then puts the window as it starts,
    /// with no file. Returns whether it did.
    bool newDesign();
    /// The designs opened or saved lately, newest first, at most eight.
    QStringList recentDesigns() const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void setUpWindow();
    QWidget* createControl(const ControlSpec& row, QWidget* parent);
    void createControls();
    void groupOptions();
    void connectHandlers();
    void addDesignActions();

    void chooseAndOpen();
    // The title names the design once it has a file, and marks it while it has changes.
    void updateTitle();
    bool save();
    bool saveAs();
    bool writeDesignTo(const QString& path);
    // Asks what to do with unsaved changes; false when the user cancels.
    bool settleUnsavedChanges();
    void remember(const QString& path);
    void forget(const QString& path);
    void fillRecentMenu(QMenu* menu);
    void showAbout();
    // "Peso y vuelo…": the flying weight of the design and the figures it gives.
    void editWeight();

    void OpcionMotor_Click();
    void OpcionArea_Click();
    void Form_Click();
    void AlargamientoIntro_Click(int index);
    void Command1_Click();
    void Command2_Click();

    std::array<QLineEdit*, allFields.size()> m_fields{};
    std::array<QRadioButton*, allOptions.size()> m_options{};
    QComboBox* m_list = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
    std::array<QGroupBox*, 2> m_frames{};
    std::array<QButtonGroup*, 3> m_groups{};
    std::unique_ptr<WindowSheet> m_sheet;
    std::vector<QWidget*> m_tabStops;
    QPointer<Form2> m_sketch;
    FailureReporter m_reportFailure;
    bool m_pressedOnBackground = false;
    // The design's file, paper, rules and weight, shared with the sketch.
    std::shared_ptr<DesignSession> m_session = std::make_shared<DesignSession>();
    Design m_savedDesign;
    QList<QAction*> m_designActions;
};

} // namespace trenquil
