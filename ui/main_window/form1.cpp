#include "ui/main_window/form1.h"

#include "calc/calculate.h"
#include "ui/main_window/form1_layout.h"
#include "ui/sketch_window/form2.h"
#include "ui/twips.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <map>

namespace trenquil {
namespace {

QFont makeFont(const FontSpec& entry)
{
    QFont font(entry.family);
    font.setPointSizeF(entry.points);
    font.setBold(entry.bold);
    font.setItalic(entry.italic);
    return font;
}

// A label whose single-line border is drawn in black, whatever its text colour.
class DesignLabel : public QLabel {
public:
    DesignLabel(const QString& text, bool border, QWidget* parent)
        : QLabel(text, parent), m_border(border)
    {
        if (border)
            setContentsMargins(2, 1, 1, 1);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (!m_border)
            return;
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    bool m_border;
};

// A straight line two pixels wide; clicks on it are clicks on what lies beneath.
class LineWidget : public QWidget {
public:
    LineWidget(QColor colour, QWidget* parent) : QWidget(parent), m_colour(colour)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

// An option button that shows only its selector and takes clicks anywhere on its area.
class OptionButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    // Tab is the window's business: each option button is a stop of its own.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// The aspect-ratio list. Only a choice from the list, by mouse or arrow keys, is a choice:
// the toolkit's own matching of typed text to an item (on Enter, on leaving the field, by
// completion) is cut off, so typing never changes the chosen item.
class AspectRatioList : public QComboBox {
public:
    explicit AspectRatioList(QWidget* parent) : QComboBox(parent)
    {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        setMaxVisibleItems(aspectRatioItems().size());
        for (const QString& item : aspectRatioItems())
            addItem(item, 0);
        setCurrentIndex(-1);
        clearEditText();
        disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
        disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
        // A chosen item shows from its number on, even where it is wider than the box.
        connect(this, &QComboBox::currentIndexChanged, this,
                [this] { lineEdit()->setCursorPosition(0); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (view()->isVisible())
                QComboBox::keyPressEvent(event);
            else
                event->ignore();
            return;
        }
        QComboBox::keyPressEvent(event);
    }
};

Field fieldNamed(std::string_view name)
{
    for (const Field field : allFields)
        if (designName(field) == name)
            return field;
    return Field::MotorIntro;
}

Option optionNamed(std::string_view name)
{
    for (const Option option : allOptions)
        if (designName(option) == name)
            return option;
    return Option::OpcionMotor;
}

NumberFormat formatOf(const QLocale& locale)
{
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

} // namespace

void installFontSubstitutes()
{
    // The old dialog font is narrow: of the installed sans faces only Liberation Sans Narrow
    // fits every caption that was sized for it ("Normal" in its 33 pixels among them).
    // Liberation Sans keeps Arial's metrics.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans Narrow");
    QFont::insertSubstitution("Arial", "Liberation Sans");
}

Form1::Form1(const QLocale& locale, QWidget* parent) : QWidget(parent)
{
    setObjectName("Form1");
    setWindowTitle("Trenquil");
    QIcon icon;
    icon.addFile(":/trenquil/icon32.png", QSize(32, 32));
    icon.addFile(":/trenquil/icon16.png", QSize(16, 16));
    setWindowIcon(icon);
    setFont(makeFont(FontSpec{}));

    const double dpi = screen()->logicalDotsPerInch();
    const QRect client = twipsToPixels(form1Left, form1Top, form1Width, form1Height, dpi);
    setGeometry(client);
    setFixedSize(client.size());

    std::array<QLineEdit*, allFields.size()> fields{};
    std::array<QRadioButton*, allOptions.size()> options{};
    QComboBox* list = nullptr;
    std::map<std::string, QWidget*> containers;
    std::vector<std::pair<int, QWidget*>> tabOrder;

    for (const ControlSpec& entry : form1Layout()) {
        QWidget* parentWidget = entry.container ? containers.at(entry.container) : this;
        QWidget* widget = nullptr;
        switch (entry.kind) {
        case ControlKind::Label: {
            auto* label = new DesignLabel(entry.text, entry.border, parentWidget);
            label->setAlignment(entry.alignment | Qt::AlignTop);
            label->setAutoFillBackground(true);
            label->setAttribute(Qt::WA_NoMousePropagation);
            widget = label;
            break;
        }
        case ControlKind::TextField: {
            // The text comes once the font is set, so that it is laid out only once.
            auto* field = new QLineEdit(parentWidget);
            field->setAlignment(entry.alignment | Qt::AlignVCenter);
            fields[static_cast<std::size_t>(fieldNamed(entry.name))] = field;
            widget = field;
            break;
        }
        case ControlKind::RadioButton: {
            auto* button = new OptionButton(parentWidget);
            options[static_cast<std::size_t>(optionNamed(entry.name))] = button;
            widget = button;
            break;
        }
        case ControlKind::PushButton: {
            auto* button = new QPushButton(entry.text, parentWidget);
            button->setAutoDefault(false);
            widget = button;
            break;
        }
        case ControlKind::ComboBox:
            list = new AspectRatioList(parentWidget);
            widget = list;
            break;
        case ControlKind::GroupBox:
            widget = new QGroupBox(entry.text, parentWidget);
            widget->setAttribute(Qt::WA_NoMousePropagation);
            containers[entry.name] = widget;
            break;
        case ControlKind::Picture: {
            auto* picture = new QLabel(parentWidget);
            picture->setPixmap(entry.name == std::string_view("Image1")
                                   ? QPixmap(":/trenquil/banner.bmp")
                                   : icon.pixmap(32, 32));
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            picture->setAttribute(Qt::WA_NoMousePropagation);
            widget = picture;
            break;
        }
        case ControlKind::Line:
            widget = new LineWidget(entry.foreground.value_or(Qt::black), parentWidget);
            break;
        }

        widget->setObjectName(entry.name);
        widget->setFont(makeFont(entry.font));
        if (entry.kind == ControlKind::TextField)
            static_cast<QLineEdit*>(widget)->setText(entry.text);
        if (entry.kind == ControlKind::Line) {
            // A two-pixel line centred on its y.
            const QPoint from(twipsToPixels(entry.x, dpi), twipsToPixels(entry.y, dpi));
            widget->setGeometry(from.x(), from.y() - 1, twipsToPixels(entry.width, dpi), 2);
        } else {
            widget->setGeometry(twipsToPixels(entry.x, entry.y, entry.width, entry.height, dpi));
        }
        if (entry.background || entry.foreground) {
            QPalette palette = widget->palette();
            if (entry.background)
                palette.setColor(QPalette::Window, *entry.background);
            if (entry.foreground)
                palette.setColor(QPalette::WindowText, *entry.foreground);
            widget->setPalette(palette);
        }
        if (!entry.accessibleName.isEmpty())
            widget->setAccessibleName(entry.accessibleName);
        if (entry.tabPosition > 0) {
            widget->setFocusPolicy(Qt::StrongFocus);
            tabOrder.emplace_back(entry.tabPosition, widget);
        }
    }

    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    for (const auto& [position, widget] : tabOrder)
        m_tabStops.push_back(widget);

    m_sheet = std::make_unique<WindowSheet>(this, fields, options, list, formatOf(locale));

    connect(options[static_cast<std::size_t>(Option::OpcionMotor)], &QRadioButton::toggled, this,
            [this](bool selected) {
                if (selected)
                    OpcionMotor_Click();
            });
    connect(options[static_cast<std::size_t>(Option::OpcionArea)], &QRadioButton::toggled, this,
            [this](bool selected) {
                if (selected)
                    OpcionArea_Click();
            });
    connect(list, &QComboBox::activated, this, &Form1::AlargamientoIntro_Click);
    connect(findChild<QPushButton*>("Command1"), &QPushButton::clicked, this,
            &Form1::Command1_Click);
    connect(findChild<QPushButton*>("Command2"), &QPushButton::clicked, this,
            &Form1::Command2_Click);

    fields[static_cast<std::size_t>(Field::AreaIntro)]->setFocus(Qt::OtherFocusReason);
}

Form1::~Form1() = default;

Form2* Form1::sketch() const
{
    return m_sketch.data();
}

void Form1::mousePressEvent(QMouseEvent* event)
{
    m_pressedOnBackground = event->button() == Qt::LeftButton;
    event->accept();
}

void Form1::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressedOnBackground && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressedOnBackground = false;
    event->accept();
    if (click)
        Form_Click();
}

bool Form1::focusNextPrevChild(bool next)
{
    // Walks the tab order as designed. The toolkit takes Tab away from the unselected buttons
    // of an option group, which would leave the type and moment buttons out of its reach.
    const auto current = std::find(m_tabStops.begin(), m_tabStops.end(), focusWidget());
    if (current == m_tabStops.end())
        return QWidget::focusNextPrevChild(next);
    const auto count = static_cast<std::ptrdiff_t>(m_tabStops.size());
    const std::ptrdiff_t index = (current - m_tabStops.begin() + (next ? 1 : count - 1)) % count;
    m_tabStops[static_cast<std::size_t>(index)]->setFocus(next ? Qt::TabFocusReason
                                                               : Qt::BacktabFocusReason);
    return true;
}

void Form1::OpcionMotor_Click()
{
    m_sheet->MoveFocus(Field::MotorIntro);
}

void Form1::OpcionArea_Click()
{
    m_sheet->MoveFocus(Field::AreaIntro);
}

void Form1::Form_Click()
{
    // Selecting it from code raises its click like the user's selection would.
    static_cast<QRadioButton*>(m_sheet->widget(Option::OpcionArea))->setChecked(true);
}

void Form1::AlargamientoIntro_Click(int index)
{
    m_sheet->values().AlargamientoAla = static_cast<std::int16_t>(index + 4);
}

void Form1::Command1_Click()
{
    try {
        Calculate(*m_sheet);
    } catch (const ConversionFailure& failure) {
        report(failure, FailedAction::Calculation);
    }
}

void Form1::Command2_Click()
{
    if (m_sketch) {
        m_sketch->close();
        delete m_sketch.data();
    }
    auto* sketch = new Form2(*m_sheet);
    m_sketch = sketch;
    sketch->show();
    sketch->raise();
    sketch->activateWindow();
    if (sketch->loadFailure())
        report(*sketch->loadFailure(), FailedAction::Sketch);
}

void Form1::report(const ConversionFailure& failure, FailedAction action)
{
    const std::string fieldText = failure.field() ? m_sheet->text(*failure.field()) : std::string();
    const std::string text = failureReport(failure, action, fieldText, m_sheet->numberFormat());
    if (m_reportFailure) {
        m_reportFailure(text);
        return;
    }
    QWidget* over = this;
    if (action == FailedAction::Sketch && m_sketch)
        over = m_sketch.data();
    QMessageBox box(QMessageBox::Warning, "Trenquil", QString::fromStdString(text),
                    QMessageBox::Ok, over);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace trenquil
