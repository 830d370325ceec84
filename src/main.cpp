// Quivo Dorveta: the program starts in its installation folder (the current
// folder), takes no arguments and ends when the login dialog's "Salir" is
// pressed.
#include "app/functions.h"
#include "app/program.h"
#include "app/startup.h"
#include "course/course_window.h"
#include "drills/functions.h"
#include "evaluations/questionnaires.h"
#include "reading/steps.h"
#include "reports/functions.h"
#include "records/functions.h"
#include "records/registration_form.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quivo Dorveta"));
    // Qt's own buttons and dialogs ("Aceptar", "Cancelar") in Spanish.
    QTranslator qtSpanish;
    if (qtSpanish.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtSpanish);

    const os::FoldersResult found = os::findFolders();
    if (!found.ok()) {
        QTextStream(stderr) << found.error << '\n';
        app::showError(found.error);
        return 1;
    }
    app::Program p(found.folders);
    app::registerCommonFunctions(p);

    // The course window that entering opens, whose steps run the reading
    // panel and the summary scoring; what it offers to call and condition
    // texts by name.
    p.hooks.V1 = [](app::Program& p) { return course::V1(p, reading::readingHooks()); };
    course::registerFunctions(p);
    // The steps that course data names in its call texts.
    reading::registerFunctions(p);
    drills::registerFunctions(p);
    evaluations::registerFunctions(p);
    // The reports of "~Resultados" and those the course data calls by name.
    reports::registerFunctions(p);
    // The registration form of the login's "Usuario nuevo" and of the
    // course window's "~Editar usuarios".
    p.hooks.V5 = records::V5;
    // The organisation units of the menu's "~Grupos", and the enrolment
    // window and the short registration form that course data calls.
    records::registerFunctions(p);

    return app::Main(p) ? 0 : 1;
}
