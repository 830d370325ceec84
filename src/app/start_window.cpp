/*
 * Shows the backdrop with the last student's greeting or the logo, then runs the login dialog over
 * it. The constructor reads the last-student file, moves cursos and alumnos to the records it
 * names and draws from them; those positions remain for the code that follows. Repainting reads
 * the file and looks up the records again, but restores the positions afterwards. V3 drives the
 * order: window, pause, logo removed, dialog.
 */
#include "app/start_window.h"

#include "app/login_dialog.h"
#include "app/program.h"
#include "common/locking.h"
#include "platform/dbf/guards.h"
#include "platform/ui/builder.h"
#include "platform/ui/events.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/window.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace app {

namespace {

constexpr double kPictureWidth = 400, kPictureHeight = 316;

// Reads "   12" and "12a" both as 12, and blanks or an empty text as 0.
int leadingNumber(const QString& text)
{
    int i = 0, n = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    // The bound on n prevents overflow: the largest value that still takes a digit is 99999999,
    // which gives at most 999999999 and fits an int.
    for (; i < text.size() && text[i].isDigit() && n < 100000000; ++i)
        n = n * 10 + text[i].digitValue();
    return n;
}

// Waits, answering events meanwhile.
void pause(int hundredths)
{
    QElapsedTimer clock;
    clock.start();
    // The remaining time is taken from the clock on each round, so waits that end early do not
    // shorten the pause. It is rounded up to whole hundredths: 1 ms left asks for 1, never for 0.
    for (qint64 left = hundredths * 10LL; left > 0; left = hundredths * 10LL - clock.elapsed())
        ui::waitEvent(int((left + 9) / 10));
}

bool findLastStudent(Program& p, const LastStudent& last)
{
    dbf::Table& cursos = p.tables.cursos();
    dbf::Table& alumnos = p.tables.alumnos();
    // Both lookups run before the results are combined, so alumnos is moved even when the course
    // is not found.
    const bool course
        = cursos.locate([&] { return cursos.integer(QStringLiteral("nCurso")) == last.course; });
    const bool student
        = alumnos.locate([&] { return alumnos.integer(QStringLiteral("nUsuario")) == last.student; });
    return course && student;
}

} // namespace

std::optional<LastStudent> readLastStudent(const QString& workFolder)
{
    QFile f(QDir(workFolder).filePath(kLastStudentFile));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Latin-1 keeps one character per byte, so the cut after five is exact: "   12  345" gives
    // course 12 and student 345. A short or empty file still gives a result, with 0 for what is
    // absent.
    const QString text = QString::fromLatin1(f.read(10));
    return LastStudent { leadingNumber(text.left(5)), leadingNumber(text.mid(5, 5)) };
}

Greeting greetingOf(const dbf::Table& cursos, const dbf::Table& alumnos)
{
    Greeting g;
    g.picture = cursos.text(QStringLiteral("cImagenBmp"));
    g.salutation = alumnos.text(QStringLiteral("cSexo")) == QLatin1String("m") ? QStringLiteral("Bienvenido")
                                                                               : QStringLiteral("Bienvenida");
    g.name = displayName(alumnos);
    return g;
}

StartWindow::StartWindow(Program& p)
    : p_(p)
{
    const QSize desk = ui::desktopSize();
    p_.session.desktopWidth = desk.width();
    p_.session.desktopHeight = desk.height();
    const double w = desk.width(), h = desk.height();

    ui::WindowStyle style;
    style.minimiseBox = true;
    window_ = std::make_unique<ui::Window>(
        nullptr, ui::Box { 0, 30, w, h - 30 }, QStringLiteral("Quivo Dorveta"), style);
    window_->setObjectName(QStringLiteral("oDlgV0"));
    window_->onClose([this] {
        p_.AppQuit();
        return false;
    });
    // It stays behind every other window, but its close box works at any time.
    window_->letCloseThrough();
    window_->setBackground(ui::Colour::DarkBlue);
    window_->show();
    ui::build(window_.get(), ui::Control::image({ 0, 140, w, 30 }, 1000));

    const std::optional<LastStudent> last = readLastStudent(p_.session.cDirectorioTemporal);
    if (last) {
        found_ = true;
        dbf::Table& cursos = p_.tables.cursos();
        // A refused lock does not stop the start: the lookup only reads, so it goes ahead, and
        // only a lock that was obtained is released.
        const bool locked = common::FL(cursos, QStringLiteral("Cursos"), window_.get());
        findLastStudent(p_, *last);
        if (locked)
            cursos.unlock();
        pause(1);
        draw(greetingOf(cursos, p_.tables.alumnos()));
    } else {
        logo_ = ui::build(window_.get(), ui::Control::image({ (w - 800) / 2, (h - 320) / 2, 800, 320 }, 50));
    }
    // Set last, so that events answered during the pause above cannot call RePintaV0 before the
    // first drawing is done.
    window_->ps().setPaintHandler([this] { RePintaV0(); });
}

StartWindow::~StartWindow()
{
    // The dialog was built with this window as its owner, so it has to go first.
    login_.reset();
    window_.reset();
}

void StartWindow::removeLogo()
{
    // Harmless when there is no logo, as after a greeting or a second call; clearing the pointer
    // makes logoShown false.
    delete logo_;
    logo_ = nullptr;
}

void StartWindow::draw(const Greeting& g)
{
    ui::PresentationSpace& ps = window_->ps();
    // Centres the picture: on a desktop of 1024 by 768 its corner is at 312, 226. Heights count
    // upwards from the bottom, so the salutation at +136 stands above the name at +110.
    const double x0 = (p_.session.desktopWidth - kPictureWidth) / 2;
    const double y0 = (p_.session.desktopHeight - kPictureHeight) / 2;
    ps.clear();
    // Without its picture the course gets a plain light panel in its place,
    // so that the greeting stays readable on the dark backdrop.
    const os::PathResolver::Result picture = p_.paths.resolve(g.picture);
    // The tests run left to right, so drawing is tried only with an existing file, and a picture
    // that fails to draw also gets the panel.
    if (g.picture.isEmpty() || !picture.ok() || !picture.exists || !ps.drawPicture(picture.path, x0, y0))
        ps.fillBox(x0, y0, x0 + kPictureWidth, y0 + kPictureHeight, ui::colour(ui::Colour::White));
    const QColor ink = ui::colour(ui::Colour::Black);
    ps.setFont(QStringLiteral("12.Arial Bold"));
    ps.drawText(x0 + 63, y0 + 136, g.salutation, ink);
    ps.setFont(QStringLiteral("12.Arial"));
    ps.drawText(x0 + 80, y0 + 110, g.name, ink);
}

bool StartWindow::RePintaV0()
{
    const std::optional<LastStudent> last = readLastStudent(p_.session.cDirectorioTemporal);
    if (!last) {
        window_->ps().clear();
        return true;
    }
    dbf::Table& cursos = p_.tables.cursos();
    dbf::Table& alumnos = p_.tables.alumnos();
    Greeting g;
    {
        // A repaint can come while other code relies on the current records. The guards end with
        // this block, and g keeps its own texts, so the drawing happens with both tables already
        // back in place.
        const dbf::KeepRecord keepCourse(cursos), keepStudent(alumnos);
        findLastStudent(p_, *last);
        g = greetingOf(cursos, alumnos);
    }
    draw(g);
    return true;
}

LoginDialog& StartWindow::buildLogin()
{
    // Built on the first call only; later calls return the same dialog without preselecting again.
    if (!login_) {
        login_ = std::make_unique<LoginDialog>(p_, window_.get());
        if (found_)
            login_->preselect();
    }
    return *login_;
}

bool V3(Program& p, int pauseHundredths)
{
    // A local object, so the window and its dialog are destroyed when the dialog's loop ends or an
    // exception leaves here.
    StartWindow start(p);
    pause(pauseHundredths);
    start.removeLogo();
    start.buildLogin().run();
    return true;
}

} // namespace app
