#pragma once

#include "calc/conversion_failure.h"
#include "calc/design_sheet.h"
#include "ui/sketch_window/paper_plan.h"
#include "ui/sketch_window/plan_view.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

namespace trenquil {

/// The plan-view sketch window. Its drawing is made once, while it is built, into an image of
/// its first client area; painting only copies that image, so the sketch never follows later
/// edits. Enlarging the window shows plain background beyond the first client area. Its
/// context menu and shortcuts save the drawing at true 1:20 (PDF, SVG, print) or as it stands
/// in the window (PNG, copy).
class Form2 : public QWidget {
    Q_OBJECT

public:
    /// Builds the window at its place and draws from `sheet`. A ConversionFailure stops the
    /// drawing with what was drawn kept; loadFailure() tells which, for the opener to report.
    explicit Form2(const DesignSheet& sheet, QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    const PlanValues& values() const { return m_values; }
    const std::optional<ConversionFailure>& loadFailure() const { return m_loadFailure; }
    /// The drawing and the results as they stood at load, for the paper and file outputs.
    const SketchRecord& record() const { return m_record; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Form_Load(const DesignSheet& sheet);
    void Command1_Click();
    void addOutputActions();
    void saveAs(const QString& title, const QString& suffix,
                const std::function<QString(const QString&)>& write);
    void print();
    void report(const QString& problem);

    QPushButton* m_command1 = nullptr;
    QImage m_image;
    PlanValues m_values;
    std::optional<ConversionFailure> m_loadFailure;
    SketchRecord m_record;
};

} // namespace trenquil
