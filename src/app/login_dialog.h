#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace dbf {
class Table;
}
namespace ui {
class Window;
}

namespace app {

class Program;

// The student's display name as the session shows it: his given names, one
// blank and his surnames, from the alumnos record he stands on.
QString displayName(const dbf::Table& alumnos);

// The student's slots of aVariables (number, names, birth date, sex,
// organisation units, place), from the alumnos record he stands on, as
// entering a course fills them; the password slot is never kept.
void takeStudent(Program& p);

// The login dialog oDlgV3: the student chooses a course and his name, types
// his password when the course uses passwords and enters; "Usuario nuevo"
// registers and enrols a new student, "Ayuda" opens the help at the login's
// topic and "Salir" ends the dialog's loop. It relies on the current records
// of cursos (the chosen course) and alumnos (the student found by the check).
class LoginDialog : public QObject {
public:
    // aCamposV3, in its documented order.
    struct Controls {
        QComboBox* course = nullptr; // [1] course list
        QLabel* courseCaption = nullptr; // [2]
        QComboBox* users = nullptr; // [3] user list
        QLineEdit* password = nullptr; // [4]
        QPushButton* enter = nullptr; // [5]
        QLabel* passwordLabel = nullptr; // [6]
        QLabel* nameCaption = nullptr; // [7]
    };

    // Builds the dialog in front of its owner (the start window) and shows it.
    LoginDialog(Program& p, QWidget* owner);
    ~LoginDialog() override;

    ui::Window& window() { return *window_; }
    const Controls& aCamposV3() const { return c_; }

    // Makes the first course of that title (trailing blanks aside, whole
    // text) the chosen course and enables what a chosen course enables.
    bool SeleccionaCurso(const QString& title);
    // Loads the user list with the students enrolled in the chosen course.
    bool CargaPermitidos();
    // Makes the student of that login name (whole text) current and shows his name.
    bool SeleccionaUsuario(const QString& name);
    // The password check of the enter button; true lets the student in. The
    // supervisor's rights belong to the entry that typed the supervisor
    // password. A student without a password in a course that uses passwords
    // enters the first time with the password he types, which becomes his own.
    bool ChecaContrase2();
    // Enters the course for the student the check found: his progress
    // records, the session values, then the course window; true when it has closed.
    bool Ingresar();
    // "Usuario nuevo": the registration form, then the new student is enrolled
    // in every course and shown in the dialog.
    bool UsuNue();
    bool ACTIVAV3();
    bool DESACTIVAV3();

    // When the start window found the last student's course and student (the
    // current records of cursos and alumnos): chooses them, as long as the
    // course is in the list and the student enrolled in it.
    void preselect();

    // Runs the dialog's loop until "Salir"; its close request ends the program.
    bool run();

    bool lCancelar = false;

private:
    // The focus in the first control that needs the student's input: the
    // course list, the user list, then the password field (or the enter
    // button when the course uses no passwords).
    void focusFirstInput();
    void enterPressed();
    void refusePassword();
    void clearPassword();
    // Every control of aCamposV3 at once.
    void setControlsEnabled(bool on);
    QString texto(int n) const;

    Program& p_;
    std::unique_ptr<ui::Window> window_;
    Controls c_;
};

} // namespace app
