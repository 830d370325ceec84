#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace common {

// The "Confirmación" question with the buttons "Sí" and "No", in front of the
// owner window (or without an owner when it is null). Returns 1 for "Sí", 2
// for "No" and 3 when the question was closed with its close box; callers
// take 1 as yes and anything else as no. A caller with one line passes a
// single blank as the second.
int SalirOk(QWidget* owner, const QString& line1, const QString& line2);
// The same question with the one button "Aceptar"; its close box ends it as
// "Aceptar" does. Returns true.
bool SalirOk1(QWidget* owner, const QString& line1, const QString& line2);

// The "AVISO" notice, which stays until the student closes it or another
// window takes the focus (a click anywhere outside it). A null second line
// shows the first alone; without y the notice is centred on the desktop, with
// y its lower edge stands y pixels above the desktop's. Returns true once the
// notice has gone.
bool PanelDiagnostico(const QString& line1, const QString& line2 = QString(), std::optional<int> y = {});
// The same notice under the name the course data may call.
bool PanelDiagnostico2(const QString& line1, const QString& line2 = QString(), std::optional<int> y = {});
// A block of wrapped, read-only text in the notice's place, yellow on dark
// blue; without y it stands 30 pixels above the desktop's lower edge.
bool PanelDiagnostico1(const QString& text, std::optional<int> y = {});
// The notice in its own colours, left on the screen: returns true at once.
// Without y it stands 30 pixels above the desktop's lower edge; it goes when
// the student clicks it.
bool PanelMensa(const QString& line1, const QString& line2 = QString(), std::optional<int> y = {});

// The window system's plain message box with one button and no title of the
// program's own. Returns true once it has been closed.
bool FUNCPRUEBA(const QString& text);

} // namespace common
