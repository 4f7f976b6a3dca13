#include "ui/main_window/form1.h"

#include "calc/calculate.h"
#include "calc/number_conventions.h"
#include "ui/common/message_box.h"
#include "ui/common/twips.h"
#include "ui/main_window/form1_layout.h"
#include "ui/main_window/form1_widgets.h"
#include "ui/sketch_window/form2.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace trenquil {

using namespace form1;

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
    setUpWindow();
    createControls();
    groupOptions();
    m_sheet =
        std::make_unique<WindowSheet>(this, m_fields, m_options, m_list, numberFormatOf(locale));
    connectHandlers();
    // The title follows what the sketch's menus choose for the design, as it follows the fields.
    connect(m_session.get(), &DesignSession::changed, this, &Form1::updateTitle);
    addDesignActions();
    m_fields[static_cast<std::size_t>(Field::AreaIntro)]->setFocus(Qt::OtherFocusReason);
}

void Form1::setUpWindow()
{
    setObjectName("Form1");
    setWindowTitle("Trenquil");
    QIcon icon;
    icon.addFile(":/trenquil/icon32.png", QSize(32, 32));
    icon.addFile(":/trenquil/icon16.png", QSize(16, 16));
    setWindowIcon(icon);
    setFont(makeFont(FontSpec{}));
    const QRect client =
        twipsToPixels(form1Left, form1Top, form1Width, form1Height, screen()->logicalDotsPerInch());
    setGeometry(client);
    setFixedSize(client.size());
}

// Makes the widget of one row of the layout table and keeps a typed pointer to every control
// that the handlers reach.
QWidget* Form1::createControl(const ControlSpec& row, QWidget* parent)
{
    switch (row.kind) {
    case ControlKind::Label: {
        auto* label = new DesignLabel(row.text, row.border, parent);
        label->setAlignment(row.alignment | Qt::AlignTop);
        label->setAutoFillBackground(true);
        label->setAttribute(Qt::WA_NoMousePropagation);
        return label;
    }
    case ControlKind::TextField: {
        // The text comes once the font is set, so that it is laid out only once.
        auto* field = new DesignField(parent);
        // Typing stops at the length a design file keeps, so that a saved design always opens;
        // a longer paste or drop is refused whole, with a message, before the toolkit would cut
        // it.
        field->setMaxLength(int(longestFieldText));
        field->setAlignment(row.alignment | Qt::AlignVCenter);
        m_fields[static_cast<std::size_t>(std::get<Field>(row.key))] = field;
        return field;
    }
    case ControlKind::RadioButton: {
        auto* button = new OptionButton(parent);
        m_options[static_cast<std::size_t>(std::get<Option>(row.key))] = button;
        return button;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(row.text, parent);
        button->setAutoDefault(false);
        (std::get<Command>(row.key) == Command::Command1 ? m_command1 : m_command2) = button;
        return button;
    }
    case ControlKind::ComboBox:
        m_list = new AspectRatioList(parent);
        return m_list;
    case ControlKind::GroupBox: {
        auto* frame = new QGroupBox(row.text, parent);
        frame->setAttribute(Qt::WA_NoMousePropagation);
        m_frames[static_cast<std::size_t>(std::get<Frame>(row.key))] = frame;
        return frame;
    }
    case ControlKind::Picture: {
        auto* picture = new QLabel(parent);
        const bool banner = designName(row.key) == "Image1";
        // On a high-resolution screen, the twice as large drawings, shown at the same size.
        const bool sharp = devicePixelRatioF() > 1;
        QPixmap image = banner
                            ? QPixmap(sharp ? ":/trenquil/banner@2x.png" : ":/trenquil/banner.bmp")
                        : sharp ? QPixmap(":/trenquil/icon64.png")
                                : windowIcon().pixmap(32, 32);
        if (sharp)
            image.setDevicePixelRatio(2);
        picture->setPixmap(image);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        picture->setAttribute(Qt::WA_NoMousePropagation);
        return picture;
    }
    case ControlKind::Line:
        return new LineWidget(row.foreground.value_or(Qt::black), parent);
    }
    return nullptr;
}

void Form1::createControls()
{
    const double dpi = screen()->logicalDotsPerInch();
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const ControlSpec& row : form1Layout()) {
        QWidget* parent = row.container ? m_frames[static_cast<std::size_t>(*row.container)]
                                        : static_cast<QWidget*>(this);
        QWidget* widget = createControl(row, parent);
        const std::string_view name = designName(row.key);
        widget->setObjectName(
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        widget->setFont(makeFont(row.font));
        if (row.kind == ControlKind::TextField)
            static_cast<QLineEdit*>(widget)->setText(row.text);
        if (row.kind == ControlKind::Line) {
            // A two-pixel line centred on its y.
            const QPoint from(twipsToPixels(row.x, dpi), twipsToPixels(row.y, dpi));
            widget->setGeometry(from.x(), from.y() - 1, twipsToPixels(row.width, dpi), 2);
        } else {
            widget->setGeometry(twipsToPixels(row.x, row.y, row.width, row.height, dpi));
        }
        if (row.kind == ControlKind::Label)
            fitCaption(*static_cast<QLabel*>(widget));
        // A colour of the layout's comes with its partner: a background with a text colour
        // that reads on it, a text colour made to read on the desktop's background.
        if ((row.background || row.foreground) && row.kind != ControlKind::Line) {
            QPalette palette = widget->palette();
            const QColor background = row.background.value_or(palette.color(QPalette::Window));
            palette.setColor(QPalette::Window, background);
            palette.setColor(
                QPalette::WindowText,
                readableOn(row.foreground.value_or(palette.color(QPalette::WindowText)),
                           background));
            widget->setPalette(palette);
        }
        if (row.tabPosition > 0) {
            widget->setAccessibleName(trenquil::accessibleName(row));
            widget->setFocusPolicy(Qt::StrongFocus);
            tabOrder.emplace_back(row.tabPosition, widget);
        }
    }

    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    for (const auto& [position, widget] : tabOrder)
        m_tabStops.push_back(widget);
}

// Each of the three groups of the design is an exclusive group of its own: selecting a button
// clears only the others of its group, and a click on the selected one keeps it. (Left to the
// toolkit, the buttons on the window itself would count those of the group boxes as theirs.)
void Form1::groupOptions()
{
    for (const Option option : allOptions) {
        auto& group = m_groups[static_cast<std::size_t>(facts(option).group)];
        if (!group) {
            group = new QButtonGroup(this);
            group->setExclusive(true);
        }
        group->addButton(m_options[static_cast<std::size_t>(option)]);
    }
}

void Form1::connectHandlers()
{
    const auto onSelected = [this](Option option, void (Form1::*handler)()) {
        connect(m_options[static_cast<std::size_t>(option)], &QRadioButton::toggled, this,
                [this, handler](bool selected) {
                    if (selected)
                        (this->*handler)();
                });
    };
    onSelected(Option::OpcionMotor, &Form1::OpcionMotor_Click);
    onSelected(Option::OpcionArea, &Form1::OpcionArea_Click);
    connect(m_list, &QComboBox::activated, this, &Form1::AlargamientoIntro_Click);
    connect(m_command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    // Whatever changes the design changes the title's mark.
    for (QLineEdit* field : m_fields)
        connect(field, &QLineEdit::textChanged, this, &Form1::updateTitle);
    for (QRadioButton* option : m_options)
        connect(option, &QRadioButton::toggled, this, &Form1::updateTitle);
    connect(m_list, &QComboBox::currentIndexChanged, this, &Form1::updateTitle);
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
    m_options[static_cast<std::size_t>(Option::OpcionArea)]->setChecked(true);
}

void Form1::AlargamientoIntro_Click(int index)
{
    m_sheet->values().AlargamientoAla = static_cast<std::int16_t>(index + 4);
}

void Form1::Command1_Click()
{
    // The field the input mode reads leniently, as it was read.
    const std::optional<Field> input =
        m_options[std::size_t(Option::OpcionMotor)]->isChecked()  ? std::optional(Field::MotorIntro)
        : m_options[std::size_t(Option::OpcionArea)]->isChecked() ? std::optional(Field::AreaIntro)
                                                                  : std::nullopt;
    const std::string read = input ? m_sheet->text(*input) : std::string();
    try {
        Calculate(*m_sheet);
    } catch (const ConversionFailure& failure) {
        deliverFailureReport(m_reportFailure, this,
                             failureReport(failure, FailedAction::Calculation, *m_sheet));
    }
    // A decimal comma stops the read: the field says what was read, without a box.
    if (!input || m_sheet->text(*input) != read)
        return;
    if (const auto number = LenientReadStopsAtComma(read))
        static_cast<DesignField*>(m_fields[std::size_t(*input)])
            ->setHint(QString("Se ha leído %1: escriba los decimales con punto")
                          .arg(QString::fromUtf8(number->data(), qsizetype(number->size()))));
}

void Form1::Command2_Click()
{
    if (m_sketch)
        m_sketch->discard();
    auto* sketch = new Form2(*m_sheet, m_reportFailure);
    m_sketch = sketch;
    // The design's file, paper, rules and weight go with its plans; what the sketch's menus
    // choose there is the design's.
    sketch->setSession(m_session);
    // Saving the design means the same in the sketch as here.
    sketch->addActions({m_designActions[2], m_designActions[3]});
    sketch->present();
}

} // namespace trenquil
