#pragma once

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

#include <functional>

namespace ui {

// A static text that may react to a click of the left button (then it shows
// the hand pointer, as the program's links do).
class Label : public QLabel {
public:
    using QLabel::QLabel;
    void onClick(std::function<void()> action);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> action_;
};

// A numbered picture shown at the control's size; clickable pictures show
// the hand pointer (cursor 1) and act on a click of the left button.
class PictureView : public QWidget {
public:
    explicit PictureView(QWidget* parent, int number = 0);
    void setPicture(int number);
    int pictureNumber() const { return number_; }
    void onClick(std::function<void()> action);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int number_;
    std::function<void()> action_;
};

// A push button whose face is a numbered picture.
class PictureButton : public QPushButton {
public:
    explicit PictureButton(QWidget* parent, int number = 0);
    void setPicture(int number);
    int pictureNumber() const { return number_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The face hides the style's focus mark: a focused button draws a frame
    // of its own on it.
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    int number_;
};

// The font, a pixel smaller at a time down to `smallestPixels`, until the
// text is no wider than `room` (a font given in points goes over to pixels
// first); unchanged when the text fits already.
QFont fittingFont(QFont font, const QString& text, int room, int smallestPixels);
// Gives a push button its caption in the font, made smaller (down to 7
// points) when the caption would not fit the button's width otherwise.
void setCaption(QPushButton* button, const QString& caption, const QString& compoundFont);
// Gives an edit field a text to show whole, from its beginning: in the font
// that the field was made with, made smaller (down to 7 points) when the text
// would not fit the field's width otherwise.
void setFittingText(QLineEdit* field, const QString& text);

// A message that a form's check writes into an edit field in place of its
// text. A masked field shows it in plain letters; the first key the student
// types (or anything pasted or dropped) replaces the whole message, and the
// field masks again. The message is never mistaken for what the student typed:
// holdsMessage tells while it stands.
void writeMessage(QLineEdit* field, const QString& message);
bool holdsMessage(const QLineEdit* field);
// The same for a combo box: nothing is chosen and its entry shows the message
// until the student chooses.
void writeMessage(QComboBox* combo, const QString& message);

// Texts of several lines (memos, drafts, the marked text) end their lines with
// CR LF, as the platform's editor did; a Qt editor holds LF. A lone LF would
// join two words for the word count.
void setEditorText(QPlainTextEdit* editor, const QString& crLfText);
QString editorText(const QPlainTextEdit* editor);

} // namespace ui
