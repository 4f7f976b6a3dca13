// Draws the program's artwork at build time: the airliner icon at 32 and 16 pixels in a
// 16-colour palette (the window's icons), in full colour at 48 to 256 pixels and as SVG (for
// desktops and software centres), and the 150 x 26 banner in 24-bit colour, with a twice as
// large one for high-resolution screens.
// Usage: make_artwork OUTPUT_DIRECTORY

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <cstdio>

namespace {

// The icon's palette: index 0 is transparent.
const QList<QRgb> iconColours{
    qRgba(0, 0, 0, 0),   qRgb(255, 255, 255), qRgb(224, 226, 232), qRgb(184, 188, 198),
    qRgb(128, 132, 146), qRgb(72, 76, 92),    qRgb(30, 80, 200),   qRgb(90, 140, 240),
    qRgb(14, 36, 110),   qRgb(0, 0, 0),
};

// A side view of an airliner, nose to the right, in a 32-unit square, climbing to the upper
// right. The small version has a fatter body and fewer, larger windows, to stay legible.
void drawAirliner(QPainter& p, bool small = false)
{
    p.translate(16, 16);
    p.rotate(-32);
    const QColor outline(72, 76, 92);

    // Far wing, behind the fuselage.
    QPainterPath farWing;
    farWing.moveTo(1, -1);
    farWing.lineTo(-4, -7);
    farWing.lineTo(-6.5, -7);
    farWing.lineTo(-3, -1);
    p.setPen(QPen(outline, 0.8));
    p.setBrush(QColor(184, 188, 198));
    p.drawPath(farWing);

    // Tail fin and stabiliser.
    QPainterPath fin;
    fin.moveTo(-10, -1.5);
    fin.lineTo(-14.5, -8.5);
    fin.lineTo(-12.5, -8.5);
    fin.lineTo(-6.5, -1.5);
    p.setBrush(QColor(224, 226, 232));
    p.drawPath(fin);

    // Fuselage: a long capsule with a rounded nose.
    const double h = small ? 3.6 : 2.8;
    QPainterPath body;
    body.moveTo(-14, -1.2);
    body.lineTo(9, -h);
    body.cubicTo(13, -h, 15.5, -1, 15.5, 0.4);
    body.cubicTo(15.5, 1.8, 13, h, 9, h);
    body.lineTo(-9, h);
    body.lineTo(-14, 0.6);
    body.closeSubpath();
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(body);

    // Cabin windows and the cockpit.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 80, 200));
    if (small) {
        for (double x = -6; x <= 8; x += 4)
            p.drawRect(QRectF(x, -1.8, 2.2, 2.0));
    } else {
        for (double x = -7.5; x <= 8; x += 2.2)
            p.drawRect(QRectF(x, -1.6, 1.4, 1.5));
    }
    p.setBrush(QColor(14, 36, 110));
    QPainterPath cockpit;
    cockpit.moveTo(11.5, -1.6);
    cockpit.lineTo(14.2, -1.2);
    cockpit.lineTo(14.6, -0.2);
    cockpit.lineTo(11.5, -0.2);
    cockpit.closeSubpath();
    p.drawPath(cockpit);

    // Near wing with its engine, in front of the fuselage.
    QPainterPath nearWing;
    nearWing.moveTo(2.5, 1);
    nearWing.lineTo(-5, 10);
    nearWing.lineTo(-8, 10);
    nearWing.lineTo(-3.5, 1.5);
    nearWing.closeSubpath();
    p.setPen(QPen(outline, 0.8));
    p.setBrush(QColor(224, 226, 232));
    p.drawPath(nearWing);
    p.setBrush(QColor(184, 188, 198));
    p.drawRoundedRect(QRectF(-3.5, 4.2, 5, 2.2), 1, 1);
}

int nearestColour(QRgb pixel)
{
    if (qAlpha(pixel) < 110)
        return 0;
    // Undo the premultiplication of the partly covered edge pixels.
    const double alpha = qAlpha(pixel) / 255.0;
    const double r = qRed(pixel) / alpha, g = qGreen(pixel) / alpha, b = qBlue(pixel) / alpha;
    int best = 1;
    double bestDistance = 1e18;
    for (int i = 1; i < iconColours.size(); ++i) {
        const double dr = r - qRed(iconColours[i]), dg = g - qGreen(iconColours[i]),
                     db = b - qBlue(iconColours[i]);
        const double distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// The airliner drawn pixel by pixel for 16 pixels, where a scaled drawing blurs to grey: a
// white body with a navy outline reads on a light panel and on a dark one alike.
// '.' transparent, 'k' navy outline, 'w' white, 'g' light grey, 'b' blue.
// clang-format off
const char* const smallAirliner[16] = {
    "................",
    "................",
    "..kk............",
    "..kgk...........",
    "..kggk..........",
    "..kgggkkkkkkkk..",
    ".kwwwwwwwwwwwbbk",
    ".kwbwbwbwbwbwwwk",
    "..kwwwwwwwwwwwk.",
    "...kkkkkggkkkk..",
    "......kggk......",
    ".....kggk.......",
    "....kggk........",
    "....kkk.........",
    "................",
    "................",
};
// clang-format on

QImage smallIcon()
{
    QImage indexed(16, 16, QImage::Format_Indexed8);
    indexed.setColorTable(iconColours);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const char c = smallAirliner[y][x];
            indexed.setPixel(x, y, c == 'k' ? 8 : c == 'w' ? 1 : c == 'g' ? 2 : c == 'b' ? 6 : 0);
        }
    return indexed;
}

QImage icon(int size)
{
    if (size == 16)
        return smallIcon();
    QImage canvas(size, size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        drawAirliner(p, size < 32);
    }
    QImage indexed(size, size, QImage::Format_Indexed8);
    indexed.setColorTable(iconColours);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            indexed.setPixel(x, y, static_cast<uint>(nearestColour(canvas.pixel(x, y))));
    return indexed;
}

// The icon in full colour, for the sizes a desktop shows beside the window's own two.
QImage largeIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    drawAirliner(p);
    return image;
}

bool writeScalableIcon(const QString& path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(32, 32));
    svg.setViewBox(QRect(0, 0, 32, 32));
    svg.setTitle("Trenquil");
    QPainter p;
    if (!p.begin(&svg))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    drawAirliner(p);
    return p.end();
}

// The banner at `scale` times its 150 x 26 pixels.
QImage banner(int scale = 1)
{
    QImage image(150 * scale, 26 * scale, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    QLinearGradient sky(0, 0, 150, 26);
    sky.setColorAt(0, QColor(10, 34, 110));
    sky.setColorAt(0.55, QColor(34, 96, 200));
    sky.setColorAt(1, QColor(120, 186, 245));
    p.fillRect(QRect(0, 0, 150, 26), sky);

    // A contrail sweeping up to a small aeroplane on the right.
    QPainterPath trail;
    trail.moveTo(-4, 24);
    trail.cubicTo(50, 25, 95, 20, 128, 9);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(trail);
    p.save();
    p.translate(134, 7);
    p.rotate(-20);
    p.scale(0.42, 0.42);
    p.translate(-16, -16);
    drawAirliner(p);
    p.restore();

    QFont font("Liberation Sans");
    font.setPixelSize(13);
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(QColor(0, 0, 40, 120));
    p.drawText(QRectF(7, 3, 120, 20), Qt::AlignLeft | Qt::AlignVCenter, "Aeromodelismo");
    p.setPen(Qt::white);
    p.drawText(QRectF(6, 2, 120, 20), Qt::AlignLeft | Qt::AlignVCenter, "Aeromodelismo");
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_artwork OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool written = icon(32).save(out.filePath("icon32.png")) &&
                   icon(16).save(out.filePath("icon16.png")) &&
                   banner().save(out.filePath("banner.bmp")) &&
                   banner(2).save(out.filePath("banner@2x.png")) &&
                   writeScalableIcon(out.filePath("trenquil.svg"));
    for (const int size : {48, 64, 128, 256})
        written = written && largeIcon(size).save(out.filePath(QString("icon%1.png").arg(size)));
    if (!written) {
        std::fprintf(stderr, "make_artwork: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
