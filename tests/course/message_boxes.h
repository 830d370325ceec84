#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace coursetest {

// Answers every message box of the program while it lives (as a student
// who reads each and presses its button), keeping their texts and titles.
class MessageBoxes {
public:
    MessageBoxes()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }
    QStringList texts() const { return texts_; }
    QStringList titles() const { return titles_; }
    int count() const { return int(texts_.size()); }
    // What to do with each box before it is answered (a look at the screen).
    void onEach(std::function<void(QMessageBox*)> f) { onEach_ = std::move(f); }

private:
    void answer()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible() || seen_.contains(box))
                continue;
            seen_.append(box);
            texts_ << box->text();
            titles_ << box->windowTitle();
            if (onEach_)
                onEach_(box);
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->close();
        }
    }
    QTimer timer_;
    QList<QPointer<QMessageBox>> seen_;
    QStringList texts_, titles_;
    std::function<void(QMessageBox*)> onEach_;
};

} // namespace coursetest
