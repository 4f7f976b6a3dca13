#pragma once

// How a 1:1 sheet and a page of the map are painted, for the full-size PDF.
#include "calc/lengths.h"
#include "output/full_size/geometry.h"
#include "output/full_size/map.h"
#include "output/full_size/tiling.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <optional>
#include <vector>

namespace trenquil::sheets {

inline constexpr double crossSize = 8;
inline constexpr double labelPoints = 9;
inline constexpr double bandPoints = 7;
inline constexpr double smallestPoints = 5;

// A label of a part at 1:1, in its own millimetres, placed so that it lies wholly on one
// sheet at least; each sheet writes the labels that lie wholly on it.
struct Label {
    QString text;
    QRectF rect;
    /// Written a quarter round, with its turned part.
    bool turned = false;
};

// The largest points, up to `points`, at which `text` is no wider than `width` mm.
inline double fittingPoints(const QString& text, double width, double points, bool bold = false)
{
    while (points > smallestPoints && textSize(text, points, bold).width() > width)
        points -= 0.5;
    return points;
}

// Lines drawn one after another in one pen, those that run on from the last one drawn as one
// polyline: a section of 3 000 points is then one path in the PDF, not 3 000 strokes, half the
// bytes to compress and a quarter fewer to write; and a dashed line keeps its dashes along a
// curve whose points lie closer than a dash (drawn apart, each piece began with a dash, and
// the section went solid round the nose). A solid line runs on where it turns by less than a
// degree, so that its corners keep the square ends they had; a dashed one round any bend of a
// curve, breaking only at a corner.
class LineRun {
public:
    explicit LineRun(QPainter& painter) : m_painter(painter) {}
    LineRun(const LineRun&) = delete;
    LineRun& operator=(const LineRun&) = delete;
    ~LineRun() { flush(); }

    // The pen of the lines that follow; the run so far is drawn in the last one.
    void setPen(const QPen& pen)
    {
        flush();
        m_painter.setPen(pen);
        // How little a joint may turn, as the squared cosine of its turn: by a degree for a
        // solid line, by thirty for a dashed one.
        m_straightness = pen.style() == Qt::SolidLine ? 0.9997 : 0.75;
    }

    void add(const QLineF& line)
    {
        if (line.p1() == line.p2()) {
            flush();
            m_painter.drawLine(line);
            return;
        }
        if (m_run.isEmpty() || line.p1() != m_run.last() || !runsOn(line)) {
            flush();
            m_run << line.p1();
        }
        m_run << line.p2();
    }

    void flush()
    {
        if (m_run.size() == 2)
            m_painter.drawLine(m_run[0], m_run[1]);
        else if (m_run.size() > 2)
            m_painter.drawPolyline(m_run);
        m_run.clear();
    }

private:
    // Onwards and turning by less than the pen allows. Within a degree, a bevelled joint and
    // the two square ends it replaces differ by less than a hundredth of the pen's width.
    bool runsOn(const QLineF& line) const
    {
        const QPointF a = m_run.last() - m_run[m_run.size() - 2];
        const QPointF b = line.p2() - line.p1();
        const double dot = QPointF::dotProduct(a, b);
        return dot > 0 &&
               dot * dot >= m_straightness * QPointF::dotProduct(a, a) * QPointF::dotProduct(b, b);
    }

    QPainter& m_painter;
    double m_straightness = 1;
    QPolygonF m_run;
};

class SheetPainter {
public:
    SheetPainter(QPainter& painter, double dpm, const NumberFormat& format)
        : m_painter(painter), m_dpm(dpm), m_format(format)
    {
    }

    // Where each of the part's labels goes: wholly on the sheet that holds its anchor.
    std::vector<Label> labels(const SheetPart& part, const Tiling& t) const;

    // One sheet of a part: the part in the sheet's window, the crosses on the seams it shares
    // with printed neighbours, its labels, and in the band below its name and the bar.
    void sheet(const SheetPart& part, const std::vector<Label>& labels, const Tiling& t, int row,
               int column, int page, int pages);

    // Which sheet goes where: each part's grid of sheets with their page numbers, over its
    // outline, on as many portrait pages as keep the numbers readable.
    void mapPage(const MapLayout& map, int mapPage, const FullSizeLayout& layout,
                 const std::vector<int>& firstPages, QSizeF page);

private:
    // A label's length, as the 1:1 labels give it: centimetres to the tenth of a millimetre.
    QString length(double millimetres) const;

    // The lines of each kind in their pen, the cut outline over the rest; only what lies on
    // the sheet.
    void drawPart(const SheetPart& part, const QRectF& shown);

    QPainter& m_painter;
    double m_dpm;
    NumberFormat m_format;
};

} // namespace trenquil::sheets
