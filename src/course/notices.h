#pragma once

#include <QString>

class QWidget;

namespace eval {
struct Error;
}

namespace course {

// The course tree's answer to a double click.
inline const QString kConsultaNotice = QStringLiteral(
    "Esta ventana sólo es de consulta. Para abrir un ejercicio fuera de la secuencia del curso ver opción "
    "-Ir a- del menú principal.");
// The end of a session shorter than the course asks for.
inline const QString kShortSessionNotice = QStringLiteral(
    "Trabajaste muy poco en el curso. Para lograr buenos resultados te recomendamos dedicarle más tiempo al "
    "desarrollo de tus habilidades lectoras.");

// The plain message box of the course window: the text, an empty title, no
// icon and one OK button, in front of the owner window (or of none). Waits
// until it is closed, by its button or its close box; returns true.
bool Confirma(QWidget* owner, const QString& text);

// A call or condition text of the course data that could not be evaluated,
// in the "AVISO" notice: the text on one line, the place and the cause on the
// next, so that neither is cut.
//   Error en el texto «PanelEj()»
//   en la posición 1: la función PanelEj no existe
void showTextError(const eval::Error& e);

} // namespace course
