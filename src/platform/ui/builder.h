#pragma once

#include "platform/ui/colours.h"
#include "platform/ui/geometry.h"

#include <QString>

#include <functional>
#include <span>
#include <vector>

class QWidget;

namespace ui {

enum class ControlKind {
    Text,      // static text (ui::Label)
    Picture,   // numbered picture (ui::PictureView)
    Button,    // push button with a caption, or a picture face (ui::PictureButton)
    Edit,      // one-line edit field (QLineEdit)
    Memo,      // multi-line edit field (QPlainTextEdit)
    Separator, // raised horizontal line (QFrame)
    Group,     // frame around controls, with an optional caption (QGroupBox)
    Panel,     // raised panel that holds controls of its own (QFrame)
    Combo,     // drop-down list with a read-only entry (QComboBox)
    Check,     // tick box with an optional caption (QCheckBox)
};

enum ControlOption : unsigned {
    Wrap = 1u << 0,      // texts and memos wrap at word boundaries
    ReadOnly = 1u << 1,
    Hidden = 1u << 2,
    Disabled = 1u << 3,
    NoTabStop = 1u << 4, // buttons and fields are in the tab order unless this is set
    Masked = 1u << 5,    // an edit field that masks what is typed
};

// One control of a window's layout, in the platform's terms. A layout reads
// like the table that describes it:
//   Control::text({10, 52, 380, 20}, line).withFont("8.Arial Bold")
//       .withColours(Colour::Default, Colour::White).aligned(Qt::AlignCenter)
struct Control {
    ControlKind kind = ControlKind::Text;
    Box box;
    QString caption;       // text, the words of a button, a group's caption
    QString fontName;      // compound font name; empty: the window system's font
    Colour fg = Colour::Default;
    Colour bg = Colour::Default;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int picture = 0;       // a Picture's number, or the face of a Button
    unsigned options = 0;  // ControlOption flags
    std::function<void()> action; // buttons, clickable pictures and texts

    static Control text(const Box& box, const QString& caption);
    static Control image(const Box& box, int number);
    static Control button(const Box& box, const QString& caption);
    static Control pictureButton(const Box& box, int number);
    static Control edit(const Box& box, const QString& text = {});
    static Control memo(const Box& box, const QString& text = {});
    static Control separator(const Box& box);
    static Control group(const Box& box, const QString& caption = {});
    static Control panel(const Box& box);
    // The box is the platform's: its height includes the dropped-down list, so
    // the entry stands at the top of the box at its natural height and the
    // list has the rest. The caption is what the entry shows while no item is
    // chosen.
    static Control combo(const Box& box, const QString& prompt = {});
    // The action runs when the student ticks or clears it.
    static Control check(const Box& box, const QString& caption = {});

    Control& withFont(const QString& compoundName);
    Control& withColours(Colour foreground, Colour background);
    Control& aligned(Qt::Alignment a);
    Control& withOptions(unsigned flags);
    Control& onClick(std::function<void()> f);
};

// Creates the controls in order on the parent's drawing area and returns
// them in the same order, for the window's array of controls.
std::vector<QWidget*> build(QWidget* parent, std::span<const Control> controls);
QWidget* build(QWidget* parent, const Control& control);

// Sets a control's foreground and background colours (Default keeps the
// window system's).
void setColours(QWidget* widget, Colour fg, Colour bg);
// Gives a control (and what it holds) the window system's own colours,
// whatever colours its parent has.
void useSystemColours(QWidget* widget);
// Gives a picture control or a picture button another numbered picture.
void setPicture(QWidget* widget, int number);

} // namespace ui
