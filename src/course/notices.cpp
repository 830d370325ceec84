#include "course/notices.h"

#include <QMessageBox>

namespace course {

bool Confirma(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, owner ? owner->window() : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return true;
}

} // namespace course
