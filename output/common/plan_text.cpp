/*
 * Formats, measures and paints the texts of the plans. Measuring works in millimetres through a
 * fixed layout resolution, and painting turns millimetres into device dots after dropping the
 * painter's transform, so callers give places on the page in both. Each painting function saves
 * the painter and restores it before it returns.
 */
#include "output/common/plan_text.h"

#include <QFontMetricsF>
#include <QPainter>

#include <mutex>
#include <unordered_map>

namespace trenquil {

namespace {

constexpr double pointsPerInch = 72;
// Texts are laid out at this many dots a millimetre, so that their size in millimetres is the
// same on every device.
constexpr double layoutDotsPerMillimetre = 100;

} // namespace

NumberFormat numberFormatOf(const QLocale& locale)
{
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

QString fixedText(double x, int decimals, const NumberFormat& format)
{
    // The C locale writes a point and no grouping, so one replacement is enough: 1234.5 with two
    // decimals and a comma gives "1234,50".
    return QLocale::c().toString(x, 'f', decimals).replace('.', fromUtf8(format.decimalSeparator));
}

QString spanishDate(const QDate& date)
{
    // The quotes keep the letters of "de" from being read as date fields.
    return QLocale(QLocale::Spanish, QLocale::Spain).toString(date, "d 'de' MMMM 'de' yyyy");
}

QFont planFont(double points, bool bold)
{
    QFont font("Liberation Sans");
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

namespace {

// The font at `points`, sized in pixels of a device of `dotsPerMillimetre`.
QFont deviceFont(double points, bool bold, double dotsPerMillimetre)
{
    QFont font = planFont(points, bold);
    // 12 points are 12 / 72 * 25.4 = 4.23 mm, or 423 pixels at 100 dots a millimetre. At least 1,
    // since Qt takes no pixel size of 0.
    font.setPixelSize(
        qMax(1, qRound(points / pointsPerInch * millimetresPerInch * dotsPerMillimetre)));
    return font;
}

} // namespace

QSizeF textSize(const QString& text, double points, bool bold)
{
    // The 1:1 plan measures the same few texts on each of its hundreds of sheets, and shaping
    // a text is dear: the last sizes are kept, for every thread that writes.
    struct Key {
        QString text;
        double points;
        bool bold;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Key& k) const
        {
            return qHashMulti(0, k.text, k.points, k.bold);
        }
    };
    static std::mutex lock;
    static std::unordered_map<Key, QSizeF, Hash> sizes;
    Key key{text, points, bold};
    {
        // Held for the lookup alone, so that threads can shape different texts at once. Two may
        // measure the same text; the second emplace then changes nothing.
        const std::lock_guard held(lock);
        if (const auto found = sizes.find(key); found != sizes.end())
            return found->second;
    }
    const QFontMetricsF metrics(deviceFont(points, bold, layoutDotsPerMillimetre));
    const QSizeF size =
        QSizeF(metrics.horizontalAdvance(text), metrics.height()) / layoutDotsPerMillimetre;
    const std::lock_guard held(lock);
    // Emptied whole at 4096 entries, which bounds the memory without tracking use.
    if (sizes.size() >= 4096)
        sizes.clear();
    sizes.emplace(std::move(key), size);
    return size;
}

// With neither right nor centre given, the text starts at `at`; with neither top nor middle, it
// stands above it. A text of 20 by 4 mm at (100, 50), right and bottom, has its corner at (80,
// 46).
QRectF textRect(QPointF at, const QString& text, Qt::Alignment alignment, double points, bool bold)
{
    const QSizeF size = textSize(text, points, bold);
    const double left = alignment & Qt::AlignRight     ? at.x() - size.width()
                        : alignment & Qt::AlignHCenter ? at.x() - size.width() / 2
                                                       : at.x();
    const double top = alignment & Qt::AlignTop       ? at.y()
                       : alignment & Qt::AlignVCenter ? at.y() - size.height() / 2
                                                      : at.y() - size.height();
    return QRectF(QPointF(left, top), size);
}

void paintText(QPainter& painter, double dotsPerMillimetre, QPointF at, const QString& s,
               Qt::Alignment alignment, double points, bool bold)
{
    painter.save();
    painter.resetTransform();
    painter.setFont(planFont(points, bold));
    painter.setPen(Qt::black);
    const QPointF device = at * dotsPerMillimetre;
    // The text is aligned inside a square of 200 mm whose matching side lies on `at`. At 10 dots a
    // millimetre, a right-aligned text at x = 50 gets a square from -1500 to 500, so it ends at
    // 500.
    const double room = 200 * dotsPerMillimetre;
    const double left = alignment & Qt::AlignRight     ? device.x() - room
                        : alignment & Qt::AlignHCenter ? device.x() - room / 2
                                                       : device.x();
    const double top = alignment & Qt::AlignTop       ? device.y()
                       : alignment & Qt::AlignVCenter ? device.y() - room / 2
                                                      : device.y() - room;
    painter.drawText(QRectF(left, top, room, room), int(alignment), s);
    painter.restore();
}

void paintTurnedText(QPainter& painter, double dotsPerMillimetre, QPointF at, const QString& s,
                     double points)
{
    painter.save();
    painter.resetTransform();
    // Moved before turning, so that the turn is about `at`. The text then runs down the page and
    // further lines go to its left.
    painter.translate(at * dotsPerMillimetre);
    painter.rotate(90);
    painter.setFont(planFont(points));
    painter.setPen(Qt::black);
    const double room = 200 * dotsPerMillimetre;
    painter.drawText(QRectF(0, 0, room, room), int(Qt::AlignLeft | Qt::AlignTop), s);
    painter.restore();
}

void paintCalibrationBar(QPainter& painter, double dotsPerMillimetre, QPointF at)
{
    painter.save();
    painter.resetTransform();
    painter.scale(dotsPerMillimetre, dotsPerMillimetre);
    // Flat caps keep the bar at 100 mm; square ones would add 0.15 mm at each end.
    painter.setPen(QPen(Qt::black, 0.3, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(at, at + QPointF(calibrationBarLength, 0));
    for (const double x : {0.0, calibrationBarLength / 2, calibrationBarLength})
        painter.drawLine(at + QPointF(x, -2), at + QPointF(x, 2));
    painter.restore();
}

QString printable(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    // Goes by code points: a character above U+FFFF is tested as one, not as two surrogates that
    // the ranges below would refuse.
    for (const char32_t c : text.toUcs4()) {
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        safe += QString::fromUcs4(allowed ? &c : U"\uFFFD", 1);
    }
    return safe;
}

QString printable(const std::string& text)
{
    return printable(QString::fromStdString(text));
}

QString documentTitle(const QString& designName, const QString& what)
{
    if (designName.isEmpty())
        return "Trenquil — " + what;
    // Only the name is filtered, being typed by the user; `what` goes in as given.
    return "«" + printable(designName) + "» — " + what + " — Trenquil";
}

} // namespace trenquil
