#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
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

// Closes every "AVISO" notice of the program while it lives, as a student who
// reads it, keeping what each said: its lines joined by a line end, or its
// block of text.
class Notices {
public:
    Notices()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }
    QStringList texts() const { return texts_; }

private:
    void answer()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->windowTitle() != QLatin1String("AVISO") || !w->isVisible() || seen_.contains(w))
                continue;
            seen_.append(w);
            QStringList lines;
            for (QLabel* l : w->findChildren<QLabel*>())
                if (l->text() != QLatin1String("AVISO"))
                    lines << l->text();
            for (QPlainTextEdit* memo : w->findChildren<QPlainTextEdit*>())
                lines << memo->toPlainText();
            texts_ << lines.join(QLatin1Char('\n'));
            w->close();
        }
    }
    QTimer timer_;
    QList<QPointer<QWidget>> seen_;
    QStringList texts_;
};

} // namespace coursetest
