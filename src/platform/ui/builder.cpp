/*
 * Turns descriptions of controls into live Qt widgets. The static factories fill in a Control, the
 * chained setters refine it, and build makes the matching widget, then applies font, colours,
 * focus, enabled state, place and visibility in that order. The parent widget owns what is made.
 * Fields that a kind has no use for are ignored; alignment, for instance, counts just for texts
 * and edit fields. The remaining functions recolour a widget or change its picture, also after it
 * was built.
 */
#include "platform/ui/builder.h"

#include "platform/ui/controls.h"
#include "platform/ui/fonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace ui {

namespace {

Control made(ControlKind kind, const Box& box)
{
    Control c;
    c.kind = kind;
    c.box = box;
    return c;
}

QWidget* make(QWidget* parent, const Control& c)
{
    switch (c.kind) {
    case ControlKind::Text: {
        auto* label = new Label(c.caption, parent);
        label->setAlignment(c.alignment);
        label->setWordWrap(c.options & Wrap);
        // Plain text keeps Qt from reading a caption such as "<b>" as markup.
        label->setTextFormat(Qt::PlainText);
        if (c.action)
            label->onClick(c.action);
        return label;
    }
    case ControlKind::Picture: {
        auto* view = new PictureView(parent, c.picture);
        if (c.action)
            view->onClick(c.action);
        return view;
    }
    case ControlKind::Button: {
        QPushButton* button = c.picture ? new PictureButton(parent, c.picture) : new QPushButton(parent);
        if (!c.picture)
            button->setText(c.caption);
        // In a dialog, Enter could otherwise press an auto-default button.
        button->setAutoDefault(false);
        // The lambda holds its own copy of the action, since the Control may be gone by the time
        // of the click.
        if (c.action)
            QObject::connect(button, &QPushButton::clicked, button, [action = c.action] { action(); });
        return button;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(c.caption, parent);
        edit->setAlignment(c.alignment);
        edit->setReadOnly(c.options & ReadOnly);
        if (c.options & Masked)
            edit->setEchoMode(QLineEdit::Password);
        return edit;
    }
    case ControlKind::Memo: {
        auto* memo = new QPlainTextEdit(c.caption, parent);
        memo->setReadOnly(c.options & ReadOnly);
        memo->setLineWrapMode((c.options & Wrap) ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        if (c.options & Wrap)
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return memo;
    }
    case ControlKind::Separator: {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Raised);
        return line;
    }
    case ControlKind::Group:
        return new QGroupBox(c.caption, parent);
    case ControlKind::Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        return panel;
    }
    case ControlKind::Combo: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(false);
        combo->setPlaceholderText(c.caption);
        return combo;
    }
    case ControlKind::Check: {
        auto* box = new QCheckBox(c.caption, parent);
        // clicked stays quiet when code calls setChecked; toggled would run the action then as
        // well.
        if (c.action)
            QObject::connect(box, &QCheckBox::clicked, box, [action = c.action] { action(); });
        return box;
    }
    }
    // Reached only by a kind outside the enumeration; the caller still gets a widget, not null.
    return new QWidget(parent);
}

} // namespace

Control Control::text(const Box& box, const QString& caption)
{
    Control c = made(ControlKind::Text, box);
    c.caption = caption;
    return c;
}

Control Control::image(const Box& box, int number)
{
    Control c = made(ControlKind::Picture, box);
    c.picture = number;
    return c;
}

Control Control::button(const Box& box, const QString& caption)
{
    Control c = made(ControlKind::Button, box);
    c.caption = caption;
    return c;
}

Control Control::pictureButton(const Box& box, int number)
{
    Control c = made(ControlKind::Button, box);
    c.picture = number;
    return c;
}

Control Control::edit(const Box& box, const QString& text)
{
    Control c = made(ControlKind::Edit, box);
    c.caption = text;
    return c;
}

Control Control::memo(const Box& box, const QString& text)
{
    Control c = made(ControlKind::Memo, box);
    c.caption = text;
    return c;
}

Control Control::separator(const Box& box) { return made(ControlKind::Separator, box); }

Control Control::group(const Box& box, const QString& caption)
{
    Control c = made(ControlKind::Group, box);
    c.caption = caption;
    return c;
}

Control Control::panel(const Box& box) { return made(ControlKind::Panel, box); }

Control Control::combo(const Box& box, const QString& prompt)
{
    Control c = made(ControlKind::Combo, box);
    c.caption = prompt;
    return c;
}

Control Control::check(const Box& box, const QString& caption)
{
    Control c = made(ControlKind::Check, box);
    c.caption = caption;
    return c;
}

// The setters return a reference to the same Control. A temporary ends with the full expression,
// so store the chain's result by value, not by reference.
Control& Control::withFont(const QString& compoundName)
{
    fontName = compoundName;
    return *this;
}

Control& Control::withColours(Colour foreground, Colour background)
{
    fg = foreground;
    bg = background;
    return *this;
}

Control& Control::aligned(Qt::Alignment a)
{
    alignment = a;
    return *this;
}

// Replaces all flags: pass Wrap | ReadOnly (1 | 2 = 3) in one call, as a second call would drop
// the first one's.
Control& Control::withOptions(unsigned flags)
{
    options = flags;
    return *this;
}

Control& Control::onClick(std::function<void()> f)
{
    action = std::move(f);
    return *this;
}

void setColours(QWidget* widget, Colour fg, Colour bg)
{
    QPalette pal = widget->palette();
    const QColor f = colour(fg);
    const QColor b = colour(bg);
    // An invalid colour stands for Default and leaves the roles as they are. Three roles are set
    // because widget types draw their text with different ones; with no group named, the disabled
    // state gets the colour too.
    if (f.isValid())
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(role, f);
    if (b.isValid()) {
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            pal.setColor(role, b);
        // A plain child widget does not fill its own background unless told to.
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(pal);
}

void useSystemColours(QWidget* widget)
{
    // Every role set explicitly: a role left unset would come from the parent.
    QPalette pal = QApplication::palette(widget);
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = QPalette::ColorGroup(g);
            const auto role = QPalette::ColorRole(r);
            // The brush stays the same; writing it back is what marks the role as set.
            pal.setBrush(group, role, pal.brush(group, role));
        }
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void setPicture(QWidget* widget, int number)
{
    if (auto* view = dynamic_cast<PictureView*>(widget))
        view->setPicture(number);
    else if (auto* button = dynamic_cast<PictureButton*>(widget))
        button->setPicture(number);
}

QWidget* build(QWidget* parent, const Control& c)
{
    QWidget* w = make(parent, c);
    // The font comes before the combo's size is asked below, because the size hint depends on it.
    if (!c.fontName.isEmpty())
        w->setFont(font(c.fontName));
    setColours(w, c.fg, c.bg);
    // Widgets that take no focus keep it so; the others still get it by a click, but not by Tab.
    if ((c.options & NoTabStop) && w->focusPolicy() != Qt::NoFocus)
        w->setFocusPolicy(Qt::ClickFocus);
    w->setEnabled(!(c.options & Disabled));
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const double entry = std::min<double>(combo->sizeHint().height(), c.box.h);
        place(w, Box{c.box.x, c.box.y + c.box.h - entry, c.box.w, entry});
        // With a box height of 120, an entry of 24 and a font height of 16, 96 / 20 = 4.8 gives 4
        // rows; a box without room for a list still gives 1.
        const int item = QFontMetrics(combo->font()).height() + 4;
        combo->setMaxVisibleItems(std::max(1, int((c.box.h - entry) / item)));
    } else {
        place(w, c.box);
    }
    // Explicit, since a child added to a window already on screen would stay hidden.
    w->setVisible(!(c.options & Hidden));
    return w;
}

// All controls share one parent, so those standing on a Panel or Group of the same list are its
// siblings, and later ones lie on top.
std::vector<QWidget*> build(QWidget* parent, std::span<const Control> controls)
{
    std::vector<QWidget*> made;
    made.reserve(controls.size());
    for (const Control& c : controls)
        made.push_back(build(parent, c));
    return made;
}

} // namespace ui
