#include "platform/ui/controls.h"

#include "platform/ui/pictures.h"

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
