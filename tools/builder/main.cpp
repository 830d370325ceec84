#include "builder/builder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <exception>

// quivo-builder OUTPUT [SOURCES]: writes the demo installation into OUTPUT from
// the demo sources (by default the source tree's demo folder).
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream err(stderr);
    if (args.isEmpty() || args.size() > 2) {
        err << "Uso: quivo-builder CARPETA_DE_SALIDA [CARPETA_DE_FUENTES]\n";
        return 2;
    }
    const QString sources = args.size() == 2 ? args[1] : QStringLiteral(QD_DEMO_DIR);
    try {
        builder::buildInstallation(sources, args[0]);
    } catch (const builder::Error& e) {
        err << "quivo-builder: " << e.message() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "quivo-builder: " << e.what() << '\n';
        return 1;
    }
    QTextStream(stdout) << "Instalación escrita en " << QDir(args[0]).absolutePath() << '\n';
    return 0;
}
