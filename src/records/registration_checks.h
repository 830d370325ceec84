#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstddef>

class QComboBox;
class QLineEdit;

namespace app {
class Program;
}

namespace records {

// The controls of the registration form by slot, as its checks reach them:
// 1 login name, 2 password, 3 confirmation, 4 surname, 5 given names,
// 6 birth date, 7 sex, 11 e-mail address. A slot the form leaves empty is
// null (2 and 3 when the course uses no passwords).
class CamposV5 {
public:
    static constexpr int kSlots = 13;
    QPointer<QWidget>& operator[](int slot) { return slots_.at(std::size_t(slot - 1)); }
    QWidget* operator[](int slot) const { return slots_.at(std::size_t(slot - 1)); }
    QLineEdit* edit(int slot) const; // null when the slot holds no edit field
    QComboBox* combo(int slot) const; // null when the slot holds no combo box

private:
    std::array<QPointer<QWidget>, kSlots> slots_;
};

// The texts that the checks write into a field in error, besides the
// dictionary's: each carries the "**" marker, so that a message left in a
// field fails the next check again.
inline constexpr const char16_t* kTieneBlancos = u"**Tiene blancos**";
inline constexpr const char16_t* kDuplicado = u"** Duplicado **";

// The check of the save button: every field in error gets its message (the
// message replaces the field's text) and the result is false when any field
// failed. In slot order: the login name (empty: text 39; a blank in it:
// "**Tiene blancos**"; another student's name, compared exactly, when
// registering: "** Duplicado **"), in a course with passwords the password
// (empty: 39) and its confirmation (ChecaContrase: 35), the surname (empty:
// 39), the birth date (ChecaFecha: 36) and the sex (none chosen: 39). A field
// that still shows a message fails again. While a student edits his record an
// empty password with an empty confirmation passes: it keeps his password.
// alumnos is left on the record it stood on.
bool RegistroUsuario(app::Program& p, const CamposV5& campos);

// True when the confirmation equals the password, character for character.
// Otherwise dictionary text 35 goes into the confirmation, and the password
// field gets the input focus with its whole text selected.
bool ChecaContrase(app::Program& p, QLineEdit* password, QLineEdit* confirmation);

// True when the birth date (slot 6) is a real date written "dd/mm/yyyy":
// 18/04/2007 passes, 18/4/2007, 18/04/07 and 31/02/2007 fail. On failure
// dictionary text 36 goes into the field, selected, with the input focus.
bool ChecaFecha(app::Program& p, const CamposV5& campos);

// A message written into a field in error, its first `selected` characters
// selected from the start so that its beginning stays in sight and typing
// replaces them; the field takes the input focus.
void refuse(QLineEdit* field, const QString& message, int selected);

} // namespace records
