// The window's 16-pixel icon, as a panel shows it: its whole outline stands out on a light
// panel, and on a dark one its body, some forty pixels of it, does (contrast ratios of at least
// 3, as the web's accessibility guidelines count them).
#include <QImage>
#include <QTest>

#include <cmath>

namespace {

double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TestArtwork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theSmallIconReadsOnLightAndDarkPanels()
    {
        Q_INIT_RESOURCE(trenquil_artwork_resources);
        const QImage icon = QImage(":/trenquil/icon16.png").convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.size(), QSize(16, 16));
        const QRgb light = qRgb(242, 242, 242), dark = qRgb(40, 40, 44);
        const auto opaque = [&](int x, int y) {
            return icon.rect().contains(x, y) && qAlpha(icon.pixel(x, y)) == 255;
        };
        int pixels = 0, edge = 0, edgeOnLight = 0, onDark = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                if (!opaque(x, y))
                    continue;
                ++pixels;
                const QRgb c = icon.pixel(x, y);
                onDark += contrast(c, dark) >= 3;
                if (!opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) ||
                    !opaque(x, y + 1)) {
                    ++edge;
                    edgeOnLight += contrast(c, light) >= 3;
                }
            }
        QVERIFY2(pixels >= 60, qPrintable(QString::number(pixels)));
        QVERIFY2(edgeOnLight == edge,
                 qPrintable(QString("%1 of %2 edge pixels").arg(edgeOnLight).arg(edge)));
        QVERIFY2(onDark >= 40, qPrintable(QString("%1 of %2 pixels").arg(onDark).arg(pixels)));
    }
};

QTEST_GUILESS_MAIN(TestArtwork)
#include "test_artwork.moc"
