/*
 * Shows the course window's modal messages, either a plain text or an evaluation error split into
 * two lines.
 */
#include "course/notices.h"

#include "common/dialogs.h"
#include "platform/eval/expression.h"

#include <QMessageBox>

namespace course {

bool Confirma(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, owner ? owner->window() : nullptr);
    // Plain text keeps Qt from reading markup in course data, such as a "<" in a title, as
    // formatting.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return true;
}

void showTextError(const eval::Error& e)
{
    common::PanelDiagnostico(QStringLiteral("Error en el texto «%1»").arg(e.text),
        QStringLiteral("en la posición %1: %2").arg(e.position).arg(e.cause));
}

} // namespace course
