#include "ui/sketch_window/form2.h"

#include "ui/sketch_window/image_surface.h"
#include "ui/twips.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace trenquil {

Form2::Form2(const DesignSheet& sheet, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("Form2");
    setWindowTitle("Form2");
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_DeleteOnClose);

    const double dpi = screen()->logicalDotsPerInch();
    setGeometry(twipsToPixels(1545, 1590, 6960, 6060, dpi));

    m_command1 = new QPushButton("BORRAR", this);
    m_command1->setObjectName("Command1");
    m_command1->setAutoDefault(false);
    m_command1->setGeometry(twipsToPixels(240, 120, 1215, 375, dpi));
    connect(m_command1, &QPushButton::clicked, this, &Form2::Command1_Click);

    const qreal ratio = screen()->devicePixelRatio();
    m_image = QImage(size() * ratio, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(ratio);
    Form_Load(sheet);
}

void Form2::Form_Load(const DesignSheet& sheet)
{
    ImageSurface surface(m_image, palette().color(QPalette::Window),
                         screen()->logicalDotsPerInch());
    try {
        DrawPlanView(sheet, surface, m_values);
    } catch (const ConversionFailure& failure) {
        m_loadFailure = failure;
    }
}

void Form2::Command1_Click()
{
    close();
}

void Form2::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    const qreal ratio = m_image.devicePixelRatio();
    painter.drawImage(area, m_image,
                      QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                             area.height() * ratio));
}

void Form2::mousePressEvent(QMouseEvent* event)
{
    // A click on the sketch does nothing.
    event->accept();
}

} // namespace trenquil
