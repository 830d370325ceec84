#pragma once

#include "platform/os/paths.h"
#include "platform/os/process.h"

#include <QString>

#include <functional>

namespace common {

// The registry root of file types; the only root that has answers here.
constexpr double kClassesRoot = 2147483648.0;

// The registry's role on this desktop: a file type's registered program.
// QUERYREGISTRY(kClassesRoot, ".txt", "") → "text/plain" when a program is
// registered for that type (else ""); QUERYREGISTRY(kClassesRoot,
// "text/plain\\shell\\Open\\command", "") → that program's command line
// ("Show" answers as "Open"). Every other key or value name gives "".
QString QUERYREGISTRY(double root, const QString& subKey, const QString& valueName);

// The extension of a document name: its file name from the last "." on
// ("informe.final.TXT" → ".TXT"); empty when the file name has no ".".
QString documentExtension(const QString& name);
// A name holding "http:", "https:" or "ftp:" in any case is an address.
bool isAddress(const QString& name);

// Opening documents and addresses with the programs that the desktop
// registers for them. Document names go through the path resolver, so
// "%MAINDIR%" and "\" work and nothing outside the program's folders opens.
class RegisteredPrograms {
public:
    // The notice (common::PanelDiagnostico in the program) with two lines.
    using Notice = std::function<void(const QString& line1, const QString& line2)>;

    RegisteredPrograms(const os::PathResolver& paths, Notice notice);

    // Opens the document or address and returns when its program ends; true.
    bool VERDUGO(const QString& name);
    // As VERDUGO, and tells whether the document or address opened: false
    // when it could not (its notice has been shown).
    bool openAndWait(const QString& name);
    // The same without waiting; true.
    bool VERDUGO1(const QString& name);
    // True when a program is registered for the name's type; otherwise the
    // notice "El software para trabajar con archivos .xyz no existe." /
    // "Consulte Descargas en la Ayuda." and false.
    bool CHECATER(const QString& name);

private:
    bool registered(const QString& name) const;
    void noProgramNotice(const QString& name) const;
    bool open(const QString& name, os::Wait wait);

    const os::PathResolver& paths_;
    Notice notice_;
};

} // namespace common
