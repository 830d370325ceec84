/*
 * Rotates the sponsors' banners through the strip of the course window, times how long each stays
 * on screen and adds the totals to resban. buildBannerLists has to run first, since choosing,
 * painting and statistics work on the lists it fills. Each MuIm closes the showings of the paint
 * before, lets ElBan choose a banner per slot and moves the sponsors round; addBannerStatistics
 * closes what is still showing and transfers the counters. Entries are changed through local
 * XArray variables, so the code depends on these sharing their elements with the stored lists.
 */
#include "course/banners.h"

#include "app/program.h"
#include "common/dialogs.h"
#include "common/time_texts.h"
#include "course/banner_chart.h"
#include "course/course_window.h"
#include "course/session_end.h"
#include "course/window_state.h"
#include "platform/ui/colours.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/window.h"
#include "platform/value/format.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace course {

namespace {

using value::Value;
using value::XArray;

const QString kIdBanner = QStringLiteral("nIdBanner");
const QString kIdPatroc = QStringLiteral("nIdPatroc");
const QString kIdProyec = QStringLiteral("nIdProyec");
// The sorted copy is opened, and closed again by Cleanup, under this alias, apart from bapapr
// itself.
const QString kSortedAlias = QStringLiteral("xbapapr");

// One round of the rotation. The random part added to a key has to stay below this step, or a
// sponsor could slip into a later round.
constexpr double kKeyStep = 10000;

// The values land in slots 1, 2, 3... in the order given, so the order in a call is the slot
// layout: entry({ id, now }) puts id in slot 1 and now in slot 2.
XArray entry(std::initializer_list<Value> values)
{
    XArray a;
    for (const Value& v : values)
        a.append(v);
    return a;
}

// The entry of a banner in aBanners (the first with that number), or none.
std::optional<XArray> bannerEntry(const app::Session& s, int banner)
{
    for (const Value& v : s.aBanners.items()) {
        const XArray e = v.toArray();
        // The size is tested first because callers read up to slot 7 of the entry they get.
        if (e.size() >= 7 && e[1].toInt() == banner)
            return e;
    }
    return std::nullopt;
}

// A fault of the banner data, told once per opening of the window, after the
// paint that met it: a notice cannot open inside a paint.
void tellOnce(WindowState& st, const QString& line1, const QString& line2)
{
    // The line break keeps the two parts apart in the key, so different pairs cannot run together
    // into the same text.
    const QString key = line1 + QLatin1Char('\n') + line2;
    if (st.bannerFaults.contains(key))
        return;
    st.bannerFaults << key;
    const QString text = line2.isEmpty() ? line1 : line1 + QLatin1Char(' ') + line2;
    // A zero timer fires once control is back in the event loop. The text is captured by value
    // because the locals are gone by then.
    QTimer::singleShot(0, [text] { common::PanelDiagnostico1(text); });
}

// The links of the project, from the copy of bapapr sorted by project and
// sponsor: a new sponsor entry wherever the sponsor changes.
void buildSponsors(app::Program& p, WindowState& st)
{
    dbf::Workspace& ws = p.tables.workspace();
    const QString path = QDir(p.session.cDirectorioTemporal).filePath(QLatin1String(kSortedLinksFile));
    const QString selected = ws.selectedAlias();
    // The destructor also runs when the sort or the opening throws, so the work file and the
    // selected table are put right on every way out. The copy is closed before its file is
    // removed, since an open file may refuse deletion. The references are to locals declared
    // earlier, which therefore outlive this object.
    struct Cleanup {
        dbf::Workspace& ws;
        const QString& path;
        const QString& selected;
        ~Cleanup()
        {
            ws.close(kSortedAlias);
            QFile::remove(path);
            if (!selected.isEmpty() && ws.find(selected))
                ws.select(selected);
        }
    } cleanup { ws, path, selected };

    p.tables.bapapr().sortTo(path, { kIdProyec, kIdPatroc });
    dbf::Table& links = ws.open(path, kSortedAlias, dbf::OpenMode::Exclusive);
    const int project = p.session.nProyecto;
    // The filter is set before goTop, so the loop starts on the first link of this project. It
    // refers to the table it is set on and lives no longer than that table stays open.
    links.setFilter([&links, project] { return links.integer(kIdProyec) == project; });
    XArray sponsorBanners;
    for (links.goTop(); !links.eof(); links.skip()) {
        const int sponsor = links.integer(kIdPatroc);
        const XArray banner = entry({ links.integer(kIdBanner), 0, links.text(QStringLiteral("cCondic")) });
        // The first link starts a sponsor whatever its number, so that no
        // link is added to a sponsor that is not there.
        if (st.aBanPat.isEmpty() || st.aBanPat[st.aBanPat.size()].toArray()[1].toInt() != sponsor) {
            // A fresh array for each sponsor; emptying the old one instead would empty the list
            // already stored for the sponsor before.
            sponsorBanners = XArray();
            st.aBanPat.append(entry({ sponsor, 0, sponsorBanners }));
        }
        // The sponsor's entry was stored with this list still empty, so the append reaches it only
        // through the shared elements.
        sponsorBanners.append(banner);
    }
}

// A blank condition holds without the evaluator being asked. A failed evaluation counts as false,
// so ElBan goes on to the sponsor's next banner.
bool holds(app::Program& p, WindowState& st, int sponsor, int banner, const QString& condition)
{
    if (condition.isEmpty())
        return true;
    const eval::Result r = p.evaluator.condition(condition);
    if (r.ok())
        return r.value().toBool();
    tellOnce(st,
        QStringLiteral(
            "La condición del anuncio %1 del patrocinador %2 no se puede evaluar; el anuncio no se muestra.")
            .arg(banner)
            .arg(sponsor),
        r.error().message());
    return false;
}

// Each missing piece, the banner's entry or its picture file, ends in a notice and leaves the slot
// in the background colour. The picture takes the width and height of the banner record, not those
// of the file.
void drawBanner(app::Program& p, WindowState& st, ui::PresentationSpace& ps, const StripGeometry& g, int slot,
    int sponsor, int banner)
{
    const std::optional<XArray> e = bannerEntry(p.session, banner);
    if (!e) {
        tellOnce(st,
            QStringLiteral("El anuncio %1 del patrocinador %2 no está en la tabla banner.")
                .arg(banner)
                .arg(sponsor),
            QString());
        return;
    }
    const QString file = QStringLiteral("banners\\") + value::rtrim((*e)[2].toText());
    const os::PathResolver::Result picture = p.paths.resolve(file);
    if (!picture.ok()) {
        tellOnce(
            st, QStringLiteral("No se puede mostrar el anuncio %1: %2").arg(banner).arg(file), picture.error);
        return;
    }
    const double w = (*e)[3].toNumber(), h = (*e)[4].toNumber();
    const QPointF at = g.picture(slot, w, h);
    ps.drawPicture(picture.path, at.x(), at.y(), w, h);
}

// Whether a stored text key is the sought one: the whole text, as the field
// keeps it, not its beginning, so that no student's showings go to the row
// of another place.
bool sameKey(const dbf::Table& t, const QString& field, const QString& sought)
{
    // The sought text is cut to the field's width because the table cannot hold more. With a field
    // 10 wide, a municipality of 14 characters is compared by its first 10; uncut it would never
    // match and every session would append another row. Field positions count from 1, the layout
    // from 0.
    const int width = t.layout()[size_t(t.fieldPos(field) - 1)].width;
    return value::textEquals(t.text(field), value::rtrim(sought.left(width)), true);
}

// The student's birth year as the statistics rows key it; 0 without a birth date.
int birthYear(const app::Session& s)
{
    const QDate born = s.aVariables[24].toDate();
    return born.isValid() ? born.year() : 0;
}

// The statistics row of a banner for the session's student.
bool findStatisticsRow(app::Program& p, int banner)
{
    const app::Session& s = p.session;
    const value::XArray& v = s.aVariables;
    dbf::Table& t = p.tables.resban();
    // The numeric keys are located first; the loop below then walks through the matches until the
    // four texts agree too, or no match is left.
    bool found = t.locateNumbers(
        { { kIdProyec, double(s.nProyecto) }, { QStringLiteral("nIdProg"), double(s.nPrograma) },
            { kIdBanner, double(banner) }, { QStringLiteral("nAnoNac"), double(birthYear(s)) } });
    while (found
        && !(sameKey(t, QStringLiteral("cPais"), v[29].toText())
            && sameKey(t, QStringLiteral("cEstado"), v[30].toText())
            && sameKey(t, QStringLiteral("cMunicipio"), s.V_cMUNICIPIO)
            && sameKey(t, QStringLiteral("cSexo"), v[25].toText())))
        found = t.continueLocate();
    return found;
}

} // namespace

// Half the free width beside the slots, then the pitch for each slot before k, then half the free
// space within the slot. For project 2 at W = 1024 with offset 0, a 180 x 60 picture in slot 4
// gets x = 104.5 + 615 + 10 = 729.5, cut to 729, and y = 3 + 5 = 8. A picture larger than its slot
// gets a negative margin and sticks out equally on both sides.
QPointF StripGeometry::picture(int k, double w, double h) const
{
    const double x = (desktopWidth - span) / 2 + (k - 1) * pitch + (cellWidth - w) / 2;
    const double y = 3 + offset + (70 - h) / 2;
    return { std::floor(x), std::floor(y) };
}

// The span has to agree with the other figures: 2 * 255 + 250 = 760 and 3 * 205 + 200 = 815.
// Changing a width, a pitch or a slot count means changing it as well.
StripGeometry stripGeometry(int project, int desktopWidth, double offset)
{
    StripGeometry g;
    g.desktopWidth = desktopWidth;
    g.offset = offset;
    if (project == 1) {
        g.slotCount = 3;
        g.cellWidth = 250;
        g.pitch = 255;
        g.span = 760;
    } else {
        g.slotCount = 4;
        g.cellWidth = 200;
        g.pitch = 205;
        g.span = 815;
    }
    // Dividing by 2.0 keeps the half for floor to cut downwards: at W = 800 the result is -7.5 and
    // so -8, where whole-number division would give -7.
    g.strip = { std::floor((desktopWidth - 815) / 2.0), 3 + offset, 815, 70 };
    return g;
}

void buildBannerLists(app::Program& p, WindowState& st)
{
    app::Session& s = p.session;
    // Everything is emptied before the tables are touched, so a failed read cannot leave entries
    // of an earlier opening behind. Clearing bannerFaults lets each fault be told again.
    s.aBanners.clear();
    s.aBanSel.clear();
    st.aBanPat.clear();
    st.bannerFaults.clear();
    try {
        dbf::Table& banner = p.tables.banner();
        dbf::Table& bapapr = p.tables.bapapr();
        for (banner.goTop(); !banner.eof(); banner.skip()) {
            const int id = banner.integer(kIdBanner);
            // The search covers the links of all projects, not just the current one; buildSponsors
            // is what narrows them to the project.
            const int sponsor
                = bapapr.locateNumbers({ { kIdBanner, double(id) } }) ? bapapr.integer(kIdPatroc) : 0;
            s.aBanners.append(entry({ id, banner.text(QStringLiteral("cArchivo")),
                banner.get(QStringLiteral("nAncho")), banner.get(QStringLiteral("nAlto")), 0, 0, sponsor }));
        }
        buildSponsors(p, st);
    } catch (const dbf::Error& e) {
        // A half-built list is dropped. With no sponsors ElBan returns 0 for every n and the strip
        // is painted empty.
        st.aBanPat.clear();
        common::PanelDiagnostico(
            QStringLiteral("No se pudieron leer los anuncios de los patrocinadores."), e.message());
    }
}

int ElBan(app::Program& p, WindowState& st, int n)
{
    if (n < 1 || n > st.aBanPat.size())
        return 0;
    const XArray sponsor = st.aBanPat[n].toArray();
    XArray banners = sponsor[3].toArray();
    // Stamps of 0, 36000 and 35000 give the order 0, 35000, 36000. The sort is stable, so banners
    // never chosen keep the order of their links.
    std::stable_sort(banners.items().begin(), banners.items().end(),
        [](const Value& a, const Value& b) { return a.toArray()[2].toNumber() < b.toArray()[2].toNumber(); });
    for (const Value& v : banners.items()) {
        XArray b = v.toArray();
        const int id = b[1].toInt();
        // A banner passed over keeps its old stamp, so it is tried early again next time.
        if (!holds(p, st, sponsor[1].toInt(), id, b[3].toText()))
            continue;
        const double now = st.clock.seconds();
        b[2] = now;
        XArray& onScreen = p.session.aBanSel;
        auto shown = std::find_if(onScreen.items().begin(), onScreen.items().end(),
            [id](const Value& s) { return s.toArray()[1].toInt() == id; });
        // A banner already on screen gets its second renewed instead of another entry, since
        // closeShowings counts one showing per entry.
        if (shown == onScreen.items().end())
            onScreen.append(entry({ id, now }));
        else
            shown->toArray()[2] = now;
        return id;
    }
    return 0;
}

void closeShowings(app::Program& p, double now)
{
    app::Session& s = p.session;
    for (const Value& v : s.aBanSel.items()) {
        XArray shown = v.toArray();
        const double since = shown[2].toNumber();
        // Already counted. This makes a repeated call harmless, as when MuIm and then
        // addBannerStatistics close the same list.
        if (since == 0)
            continue;
        // A banner put up at second 36000 and closed at 36045 adds 45 seconds and one showing.
        if (std::optional<XArray> e = bannerEntry(s, shown[1].toInt())) {
            (*e)[5] = (*e)[5].toNumber() + elapsedSince(since, now);
            (*e)[6] = (*e)[6].toInt() + 1;
        }
        shown[2] = 0;
    }
}

bool MuIm(app::Program& p, WindowState& st, ui::PresentationSpace& ps, double y)
{
    if (!bannersOn(p))
        return true;
    const StripGeometry g = stripGeometry(p.session.nProyecto, p.session.desktopWidth, y);
    const ui::Box& b = g.strip;
    ps.fillBox(b.x, b.y, b.x + b.w, b.y + b.h, ui::colour(ui::Colour::DarkBlue));
    // This has to come before the list is cleared, or the showings of the last paint would be
    // lost.
    closeShowings(p, st.clock.seconds());
    p.session.aBanSel.clear();
    // A project with fewer sponsors than slots leaves the last slots empty.
    for (int k = 1; k <= g.slotCount && k <= st.aBanPat.size(); ++k) {
        XArray sponsor = st.aBanPat[k].toArray();
        if (const int banner = ElBan(p, st, k))
            drawBanner(p, st, ps, g, k, sponsor[1].toInt(), banner);
        const double key = sponsor[2].toNumber();
        // The key goes to the start of the next round plus a random part that shuffles the
        // sponsors within it: 20057 becomes 30000 and, with 12 drawn, 30012. A sponsor without a
        // qualifying banner moves on too, so it does not hold its slot.
        sponsor[2] = (std::floor(key / kKeyStep) + 1) * kKeyStep + p.random.AZAR(99);
    }
    // Sorting waits until all slots are done, because k is a position in this list. With five
    // sponsors at key 0 and three slots, the two not yet shown lead the next paint.
    std::stable_sort(st.aBanPat.items().begin(), st.aBanPat.items().end(),
        [](const Value& a, const Value& b) { return a.toArray()[2].toNumber() < b.toArray()[2].toNumber(); });
    return true;
}

bool MuIm(app::Program& p, ui::PresentationSpace& ps, double y)
{
    if (WindowState* st = openWindowState(p))
        return MuIm(p, *st, ps, y);
    return true;
}

void addBannerStatistics(app::Program& p, WindowState& st)
{
    app::Session& s = p.session;
    closeShowings(p, st.clock.seconds());
    dbf::Table& t = p.tables.resban();
    for (const Value& v : s.aBanners.items()) {
        XArray e = v.toArray();
        const int banner = e[1].toInt();
        const bool found = findStatisticsRow(p, banner);
        p.lockTableOrQuit(t, QStringLiteral("Resban"), st.oDlgV1);
        if (!found) {
            const value::XArray& a = s.aVariables;
            // The new record becomes the current one, so the writes below go to it just as they
            // would to a row found. Its key fields must match what findStatisticsRow looks for, or
            // the next session would not find it.
            t.append();
            t.set(kIdProyec, s.nProyecto);
            t.set(QStringLiteral("nIdProg"), s.nPrograma);
            t.set(kIdPatroc, e[7]);
            t.set(kIdBanner, banner);
            t.set(QStringLiteral("cPais"), a[29].toText());
            t.set(QStringLiteral("cEstado"), a[30].toText());
            t.set(QStringLiteral("cMunicipio"), s.V_cMUNICIPIO);
            t.set(QStringLiteral("cSexo"), a[25].toText());
            t.set(QStringLiteral("nAnoNac"), birthYear(s));
        }
        t.set(QStringLiteral("nVecesEx"), t.number(QStringLiteral("nVecesEx")) + e[6].toNumber());
        t.set(QStringLiteral("nSegAcu"), t.number(QStringLiteral("nSegAcu")) + e[5].toNumber());
        t.set(QStringLiteral("fFechaReg"), st.clock.today());
        t.set(QStringLiteral("cHoraReg"), common::SAC8(st.clock.seconds()));
        t.unlock();
        // The counters restart once they are in the table, so a later call adds only what has come
        // since.
        e[5] = 0;
        e[6] = 0;
    }
}

void registerBannerFunctions(app::Program& p)
{
    // Both functions keep a reference to the program, which must outlive the registry. Without an
    // open course window ElBan gives 0, the same as for no banner.
    p.registry.addFunction(QStringLiteral("ElBan"), { { QStringLiteral("n"), value::Type::Number } },
        [&p](const eval::Args& a) -> Value {
            WindowState* st = openWindowState(p);
            return st ? ElBan(p, *st, a.integer(1)) : 0;
        });
    p.registry.addFunction(QStringLiteral("GRAFICA1"), {}, [&p](const eval::Args&) -> Value {
        const QString fault = GRAFICA1(p);
        // GRAFICA1 reports a fault as a text; here it becomes a failure of the expression that
        // called it.
        if (!fault.isEmpty())
            throw eval::Failure(fault);
        return {};
    });
}

} // namespace course
