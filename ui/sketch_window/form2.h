#pragma once

#include "calc/conversion_failure.h"
#include "calc/design_sheet.h"
#include "document/design_session.h"
#include "output/common/page.h"
#include "output/outputs.h"
#include "plan/construction.h"
#include "plan/plan_view.h"
#include "plan/sketch_record.h"
#include "ui/common/failure_report.h"

#include <QImage>
#include <QKeySequence>
#include <QMessageBox>
#include <QPageSize>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

class QPushButton;

namespace trenquil {

/// The plan-view sketch window. Its drawing is made once, while it is built, into an image of
/// its first client area; painting only copies that image, so the sketch never follows later
/// edits. Enlarging the window shows plain background beyond the first client area. Its
/// context menu and shortcuts save the drawing at true 1:20 (PDF, SVG, print) or as it stands
/// in the window (PNG, copy).
///
/// Closing it deletes it, but never under a dialog or message box of its own that is still
/// running: then it hides at once and goes when that has ended.
class Form2 : public QWidget {
    Q_OBJECT

public:
    /// One entry of the context menu: a file of the table of outputs, or an action of the
    /// window's own (`run`: printing, copying).
    struct Output {
        QString text;
        QKeySequence shortcut;
        const OutputFormat* format;
        void (Form2::*run)();
    };
    /// Every entry, in the menu's order: the plans at 1:20, the window's own actions, the
    /// outputs at full size.
    static std::span<const Output> outputs();

    /// Writes `format` to `path` from the drawing, the paper and the rules of the design; a
    /// plan on sheets is written off the window's thread, behind a progress dialog that can
    /// stop it.
    WriteResult write(const OutputFormat& format, const QString& path,
                      const FullSizeLayout* layout = nullptr);

    /// A full-size plan of more sheets than this asks before it is written.
    static constexpr int sheetsWithoutAsking = 100;

    /// Builds the window at its place and draws from `sheet`. A ConversionFailure stops the
    /// drawing with what was drawn kept; loadFailure() tells which, and present() reports it
    /// through `reporter`.
    explicit Form2(const DesignSheet& sheet, FailureReporter reporter = {},
                   QWidget* parent = nullptr);

    /// Shows the window in front and reports a failure of its drawing over it.
    void present();
    /// Closes the window and deletes it now, or once its running dialog has ended.
    void discard();

    const QImage& image() const { return m_image; }
    const PlanValues& values() const { return m_values; }
    const std::optional<ConversionFailure>& loadFailure() const { return m_record.stopped; }
    /// The drawing and the results as they stood at load, for the paper and file outputs.
    const SketchRecord& record() const { return m_record; }
    /// The design beyond its fields, shared with the window that opened this one: its file,
    /// whose name and folder the outputs take, its paper, rules and weight. The menus change it.
    DesignSession& session() { return *m_session; }
    void setSession(std::shared_ptr<DesignSession> session);
    /// The paper the saved plans go on: the design's, else the user's.
    QPageSize paper() const;
    /// What the saved plans are written with: the paper, the locale, the date, the design.
    PaperSettings paperSettings() const;
    /// The design as the outputs take it, with the session's rules and weight.
    std::shared_ptr<const DesignModel> model() const;
    /// The construction rules the parts follow: the design's, else its aircraft type's.
    Construction construction() const;
    /// Opens "Construcción…".
    void chooseConstruction();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Marks a dialog or message box of this window as running, so that a close meanwhile
    // waits for it; `closed()` tells afterwards whether the window is on its way out.
    class NestedLoop {
    public:
        explicit NestedLoop(Form2& window) : m_window(window) { ++m_window.m_nestedLoops; }
        ~NestedLoop();
        NestedLoop(const NestedLoop&) = delete;
        NestedLoop& operator=(const NestedLoop&) = delete;
        bool closed() const { return m_window.m_closed; }

    private:
        Form2& m_window;
    };

    void Form_Load(const DesignSheet& sheet);
    /// The recorded sketch onto `surface`, the wing as its planform rules shape it.
    void paintSketch(DrawingSurface& surface) const;
    /// The image painted again, after the planform's rules changed.
    void redrawSketch();
    void Command1_Click();
    void addOutputActions();
    void saveAs(const OutputFormat& format, const FullSizeLayout* layout = nullptr);
    WriteResult writeOnSheets(const OutputFormat& format, const QString& path,
                              const FullSizeLayout* layout);
    void print();
    void copyImage();
    void saveOnSheets(const OutputFormat& format);
    void report(const QString& problem, QMessageBox::Icon icon = QMessageBox::Warning);

    QPushButton* m_command1 = nullptr;
    QImage m_image;
    PlanValues m_values;
    std::string m_loadReport;
    SketchRecord m_record;
    std::shared_ptr<DesignSession> m_session = std::make_shared<DesignSession>();
    FailureReporter m_reportFailure;
    int m_nestedLoops = 0;
    bool m_closed = false;
};

} // namespace trenquil
