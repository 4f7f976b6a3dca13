#pragma once

// The main window's own widgets: its labels, lines, option buttons, fields and the aspect
// ratio list, each drawn and behaving as the design's layout asks.
#include "document/design_file.h"
#include "ui/common/message_box.h"
#include "ui/main_window/form1_layout.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace trenquil::form1 {

/// `text` where it reads on `background` (4.5 : 1); else mixed towards black or white, whichever
/// stands out more, to 7 : 1, which leaves room for a desktop's antialiased glyph edges. On a
/// light desktop the designed colours read as they are; a dark one lightens the dark blue
/// captions, and darkens its light text on the designed cyan, instead of leaving them unreadable.
QColor readableOn(const QColor& text, const QColor& background);

QFont makeFont(const FontSpec& entry);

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

// Where the installed face is wider than the design's, a caption's type is made smaller until
// it fits its label, never below 8 points; the label keeps its place and size.
inline void fitCaption(QLabel& label)
{
    constexpr double smallest = 8;
    QFont font = label.font();
    const int room = label.contentsRect().width();
    while (font.pointSizeF() > smallest &&
           QFontMetricsF(font).horizontalAdvance(label.text()) > room)
        font.setPointSizeF(std::max(smallest, font.pointSizeF() - 0.25));
    label.setFont(font);
}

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

// A field that shows its whole text in a tooltip when the text is wider than the box, so that
// a long result can be read without scrolling through it. The text is escaped, so that it
// shows as typed, never as markup.
//
// A paste or drop that would make the text longer than the field holds is refused with a
// message, never cut: a field lays out its whole text to paint it.
class DesignField : public QLineEdit {
public:
    explicit DesignField(QWidget* parent) : QLineEdit(parent)
    {
        connect(this, &QLineEdit::textChanged, this, [this] { setHint({}); });
    }

    /// A quiet note on how the field was read: in its tooltip, for a screen reader, and as a
    /// thin amber line under the text, until the text changes.
    void setHint(const QString& hint)
    {
        if (hint == m_hint)
            return;
        m_hint = hint;
        setAccessibleDescription(hint);
        update();
    }
    const QString& hint() const { return m_hint; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLineEdit::paintEvent(event);
        if (m_hint.isEmpty())
            return;
        QPainter painter(this);
        painter.fillRect(QRect(2, height() - 3, width() - 4, 2), QColor(230, 140, 0));
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event == QKeySequence::Paste &&
            !acceptsInsertion(QGuiApplication::clipboard()->text(QClipboard::Clipboard))) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The middle button pastes the selection of the desktop.
        if (event->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection() &&
            !acceptsInsertion(QGuiApplication::clipboard()->text(QClipboard::Selection))) {
            event->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    void dropEvent(QDropEvent* event) override
    {
        if (event->mimeData()->hasText() && !acceptsInsertion(event->mimeData()->text())) {
            event->ignore();
            return;
        }
        QLineEdit::dropEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu* menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The toolkit's paste entry: named in newer versions, known by its keys in all.
        const QString keys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* action : menu->actions())
            if (action->objectName() == "edit-paste" || action->text().endsWith('\t' + keys)) {
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, [this] {
                    if (acceptsInsertion(QGuiApplication::clipboard()->text(QClipboard::Clipboard)))
                        paste();
                });
            }
        menu->popup(event->globalPos());
    }

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QLineEdit::event(event);
        if (!m_hint.isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               "<p style='white-space:pre'>" + m_hint.toHtmlEscaped() + "</p>",
                               this);
            return true;
        }
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        const QMargins margins = textMargins();
        // The edit keeps two pixels either side of its text.
        const int room = area.width() - margins.left() - margins.right() - 4;
        if (fontMetrics().horizontalAdvance(text()) > room)
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               "<p style='white-space:pre'>" + text().toHtmlEscaped() + "</p>",
                               this);
        else
            QToolTip::hideText();
        return true;
    }

private:
    // Whether `inserted`, put in place of the selection, leaves a text the field holds; if not,
    // says so with both lengths.
    bool acceptsInsertion(const QString& inserted)
    {
        const qsizetype length = text().size() - selectedText().size() + inserted.size();
        if (length <= longestFieldText)
            return true;
        const QLocale locale;
        showPlainMessage(window(), QMessageBox::Warning, "Trenquil",
                         QString("El texto tiene %1 caracteres y el campo admite %2 como mucho; "
                                 "no se ha pegado nada.")
                             .arg(locale.toString(qlonglong(inserted.size())),
                                  locale.toString(qlonglong(longestFieldText))));
        return false;
    }

    QString m_hint;
};

// The aspect-ratio list. Only a choice from the list, by mouse or keys, is a choice: the
// toolkit's own matching of typed text to an item (on Enter, on leaving the field, by
// completion) is cut off, so typing never changes the chosen item. However an item is chosen,
// it shows from its number on, even where it is wider than the box.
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
        connect(this, &QComboBox::currentIndexChanged, this, [this] { showFromStart(); });
    }

    void hidePopup() override
    {
        QComboBox::hidePopup();
        showFromStart();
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
        showFromStart();
    }

    void wheelEvent(QWheelEvent* event) override
    {
        QComboBox::wheelEvent(event);
        showFromStart();
    }

    void changeEvent(QEvent* event) override
    {
        QComboBox::changeEvent(event);
        if (event->type() != QEvent::FontChange)
            return;
        // An italic digit leans out to the left of its place; the edit clips what lies
        // before its text area once an item is wider than the box.
        const QFontMetrics metrics(font());
        int overhang = 0;
        for (char digit = '0'; digit <= '9'; ++digit)
            overhang = std::max(overhang, -metrics.leftBearing(QChar(digit)));
        lineEdit()->setTextMargins(overhang, 0, 0, 0);
    }

private:
    void showFromStart()
    {
        if (currentIndex() >= 0 && lineEdit()->text() == currentText())
            lineEdit()->home(false);
    }
};

} // namespace trenquil::form1
