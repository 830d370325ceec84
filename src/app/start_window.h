#pragma once

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace dbf {
class Table;
}

namespace ui {
class Window;
}

namespace app {

class LoginDialog;
class Program;

// The last-student file of the work folder, which the end of a session writes:
// the course and the student, five digits each, ten bytes and no line end.
inline const QString kLastStudentFile = QStringLiteral("UltAlumno1.txt");

// The last-student file UltAlumno1.txt of the work folder: characters 1 to 5
// the course number, 6 to 10 the student number, each read as a decimal
// number (leading blanks skipped, up to the first character that is not a
// digit, none: 0). Empty when the file does not exist.
struct LastStudent {
    int course = 0;
    int student = 0;
};
std::optional<LastStudent> readLastStudent(const QString& workFolder);

// What the start window draws for the last student, from the current records
// of cursos and alumnos: the course's picture, "Bienvenido" for a student whose
// sex letter is "m" and "Bienvenida" otherwise, and his names.
struct Greeting {
    QString picture;
    QString salutation;
    QString name;
};
Greeting greetingOf(const dbf::Table& cursos, const dbf::Table& alumnos);

// The start window oDlgV0: it covers the desktop but a strip of 30 pixels at
// the bottom, dark blue with the band across it, and shows the last student's
// course picture and greeting (or, when nobody has worked yet, the logo). It
// stays behind every other window until the program ends; its close box ends
// the program at once.
class StartWindow {
public:
    // The first steps of V3: the window, the lookup of the last student (who
    // stays the current record of cursos and alumnos) and what it shows.
    explicit StartWindow(Program& p);
    ~StartWindow();

    ui::Window& window() { return *window_; }
    bool lastStudentFound() const { return found_; }
    bool logoShown() const { return logo_ != nullptr; }
    void removeLogo();
    // Builds the login dialog in front of the window, with the last student
    // preselected when he was found.
    LoginDialog& buildLogin();
    // The paint handler: draws the last student's picture and greeting anew,
    // leaving cursos and alumnos on the records they stood on.
    bool RePintaV0();

private:
    void draw(const Greeting& g);

    Program& p_;
    std::unique_ptr<ui::Window> window_;
    QWidget* logo_ = nullptr;
    bool found_ = false;
    std::unique_ptr<LoginDialog> login_;
};

// The start window, a pause (three seconds in the program), then the login
// dialog and its loop; true when "Salir" ended it.
bool V3(Program& p, int pauseHundredths = 300);

} // namespace app
