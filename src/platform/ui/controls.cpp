#include "platform/ui/controls.h"

#include "platform/ui/fonts.h"
#include "platform/ui/pictures.h"

#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

void Label::onClick(std::function<void()> action)
{
    action_ = std::move(action);
    setCursor(action_ ? handCursor() : QCursor());
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (action_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        action_();
}

PictureView::PictureView(QWidget* parent, int number) : QWidget(parent), number_(number) {}

void PictureView::setPicture(int number)
{
    number_ = number;
    update();
}

void PictureView::onClick(std::function<void()> action)
{
    action_ = std::move(action);
    setCursor(action_ ? handCursor() : QCursor());
}

void PictureView::paintEvent(QPaintEvent*)
{
    if (number_ == 0)
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, picture(number_, size()));
}

void PictureView::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (action_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        action_();
}

QFont fittingFont(QFont f, const QString& text, int room, int smallestPixels)
{
    if (QFontMetrics(f).horizontalAdvance(text) <= room)
        return f;
    if (f.pixelSize() <= 0) // a font given in points, as the platform's default
        f.setPixelSize(QFontInfo(f).pixelSize());
    while (f.pixelSize() > smallestPixels && QFontMetrics(f).horizontalAdvance(text) > room)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

namespace {

// The font, down to 7 points, that fits the text in the room that a
// control's frame and margins leave in its width.
QFont fitting(const QFont& f, const QString& text, const QWidget* control)
{
    return fittingFont(f, text, control->width() - 8, font(FontName { 7, f.family() }).pixelSize());
}

} // namespace

void setCaption(QPushButton* button, const QString& caption, const QString& compoundFont)
{
    button->setFont(fitting(font(compoundFont), caption, button));
    button->setText(caption);
}

namespace {

// The font that a field was made with, before any text made it smaller.
QFont fontMadeWith(QLineEdit* field)
{
    static const char* const kMadeWith = "qdFontMadeWith";
    if (!field->property(kMadeWith).isValid())
        field->setProperty(kMadeWith, field->font());
    return field->property(kMadeWith).value<QFont>();
}

} // namespace

void setFittingText(QLineEdit* field, const QString& text)
{
    field->setFont(fitting(fontMadeWith(field), text, field));
    field->setText(text);
    field->setCursorPosition(0);
}

PictureButton::PictureButton(QWidget* parent, int number) : QPushButton(parent), number_(number) { refresh(); }

void PictureButton::setPicture(int number)
{
    number_ = number;
    refresh();
}

void PictureButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    refresh();
}

void PictureButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 2, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(6, 6, -6, -6), 3, 3);
}

void PictureButton::refresh()
{
    if (number_ == 0 || size().isEmpty()) {
        setIcon(QIcon());
        return;
    }
    // The face fills the button inside its bevel.
    const QSize face = size() - QSize(6, 6);
    setIcon(QIcon(picture(number_, face)));
    setIconSize(face);
}

} // namespace ui

namespace ui {

namespace {

// Keeps the message of one field: created with the first message, then
// reused by the next ones.
class FieldMessage : public QObject {
public:
    explicit FieldMessage(QLineEdit* field) : QObject(field), field_(field)
    {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, [this](const QString& now) { changed(now); });
    }

    static FieldMessage* of(const QLineEdit* field)
    {
        for (QObject* child : field->children())
            if (auto* keeper = dynamic_cast<FieldMessage*>(child))
                return keeper;
        return nullptr;
    }

    void show(const QString& message)
    {
        if (!active_)
            echo_ = field_->echoMode();
        active_ = false; // the change below is ours
        field_->setEchoMode(QLineEdit::Normal);
        setFittingText(field_, message); // whole, from its beginning
        message_ = field_->text(); // as the field's length limit left it
        active_ = true;
    }

    bool holds() const { return active_ && field_->text() == message_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!active_ || field_->isReadOnly())
            return false;
        if (event->type() == QEvent::KeyPress && editsText(static_cast<QKeyEvent*>(event)))
            replaceWith(QString());
        else if (event->type() == QEvent::InputMethod) {
            auto* im = static_cast<QInputMethodEvent*>(event);
            if (!im->commitString().isEmpty() || !im->preeditString().isEmpty())
                replaceWith(QString());
        }
        return false; // the key then acts on the emptied field
    }

private:
    static bool editsText(const QKeyEvent* key)
    {
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || key->matches(QKeySequence::Paste)
            || key->matches(QKeySequence::Cut))
            return true;
        const QString text = key->text();
        return !text.isEmpty() && text.at(0).isPrint();
    }

    // A change that did not come through a key (a drop, a paste with the
    // mouse, a text set by the program): what was put in beside the message.
    void changed(const QString& now)
    {
        if (!active_ || now == message_)
            return;
        qsizetype head = 0;
        while (head < now.size() && head < message_.size() && now[head] == message_[head])
            ++head;
        qsizetype tail = 0;
        while (tail < now.size() - head && tail < message_.size() - head
               && now[now.size() - 1 - tail] == message_[message_.size() - 1 - tail])
            ++tail;
        replaceWith(now.mid(head, now.size() - head - tail));
    }

    void replaceWith(const QString& text)
    {
        active_ = false;
        field_->setEchoMode(echo_);
        field_->setFont(fontMadeWith(field_)); // what the student types reads as ever
        if (field_->text() != text)
            field_->setText(text);
    }

    QLineEdit* field_;
    QString message_;
    QLineEdit::EchoMode echo_ = QLineEdit::Normal;
    bool active_ = false;
};

} // namespace

void writeMessage(QLineEdit* field, const QString& message)
{
    FieldMessage* keeper = FieldMessage::of(field);
    if (!keeper)
        keeper = new FieldMessage(field);
    keeper->show(message);
}

bool holdsMessage(const QLineEdit* field)
{
    const FieldMessage* keeper = FieldMessage::of(field);
    return keeper && keeper->holds();
}

void writeMessage(QComboBox* combo, const QString& message)
{
    combo->setCurrentIndex(-1);
    combo->setPlaceholderText(message);
}

void setEditorText(QPlainTextEdit* editor, const QString& crLfText)
{
    editor->setPlainText(QString(crLfText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString editorText(const QPlainTextEdit* editor)
{
    return editor->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace ui
