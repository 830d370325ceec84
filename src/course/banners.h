#pragma once

#include "platform/ui/geometry.h"

#include <QPointF>

namespace app {
class Program;
}
namespace ui {
class PresentationSpace;
}

namespace course {

struct WindowState;

// The sponsor banners. Their lists are 1-based XArrays with the documented
// slots:
//   aBanners (session): one entry per banner record, {1 nIdBanner, 2 cArchivo,
//     3 nAncho, 4 nAlto, 5 seconds shown, 6 showings, 7 sponsor of its first
//     bapapr link (0: none)}; 5 and 6 count what the statistics have not taken.
//   aBanPat (window state): one entry per sponsor of the project nProyecto,
//     {1 nIdPatroc, 2 rotation key, 3 {{1 nIdBanner, 2 second last chosen
//     (0: never), 3 cCondic without trailing blanks}, ...}}.
//   aBanSel (session): the banners on screen, {1 nIdBanner, 2 second put on
//     screen}; a second of 0 means the showing is already counted.
// Seconds are seconds since midnight from the window's clock.

// The work file of the build, in the work folder; erased when the build ends.
inline constexpr char kSortedLinksFile[] = "xbapapr.dbf";

// Builds the lists afresh as a course window opens, whether banners are on or
// not: aBanners from banner in record order, aBanPat from the links of
// bapapr of project nProyecto in the order of a copy sorted by project and
// sponsor, aBanSel empty. A table that cannot be read or sorted is told in a
// notice and leaves aBanPat empty.
void buildBannerLists(app::Program& p, WindowState& st);

// Where the strip and its slots stand on a desktop W pixels wide, y upwards
// from the foot of the drawing area: project 1 has three slots 250 wide every
// 255 pixels (760 in all), any other project four slots 200 wide every 205
// (815 in all); the strip is 815 by 70 from y = 3 + offset, centred on W.
struct StripGeometry {
    ui::Box strip;
    int slotCount = 0;
    double cellWidth = 0, pitch = 0, span = 0;
    double desktopWidth = 0, offset = 0;
    // Lower-left corner of a picture w x h centred in slot k (from 1), cut to
    // whole pixels: at W = 800, project 1, a 200 x 50 picture in slot 2 stands
    // at (20 + 255 + 25, 3 + 10) = (300, 13).
    QPointF picture(int k, double w, double h) const;
};
StripGeometry stripGeometry(int project, int desktopWidth, double offset);

// Chooses the banner of the sponsor at position n of aBanPat: of its banners
// in the order of the second each was last chosen (never chosen first), the
// first whose condition is blank or holds; stamps it with the current second
// and puts it on screen in aBanSel. 0 when there is no sponsor at n or none
// of its banners qualifies; a condition that cannot be evaluated does not
// hold, and is told once per opening of the window.
int ElBan(app::Program& p, WindowState& st, int n);

// Paints the banner strip on a presentation space, y pixels above the foot
// of its drawing area; nothing at all when banners are off. Fills the strip,
// closes the showings of the banners on screen, then for each slot lets
// ElBan choose the banner of the sponsor at that position, draws its picture
// from the installation's folder banners and moves the sponsor behind those
// shown less often (its rotation key grows by 10000 plus AZAR(99)); last the
// sponsors are sorted by key. A slot without a sponsor or without a banner
// that qualifies stays empty. True.
bool MuIm(app::Program& p, WindowState& st, ui::PresentationSpace& ps, double y);
// The same for the course window that is open (the windows that draw the
// strip over it call this one); nothing when none is open.
bool MuIm(app::Program& p, ui::PresentationSpace& ps, double y);

// Closes the showing of every banner on screen: its seconds on screen so far
// and one showing go to its aBanners entry, and its second becomes 0.
void closeShowings(app::Program& p, double now);

// The banner statistics of a session that ends, when banners are on: the
// showings on screen are closed, then for every entry of aBanners in order
// its showings and seconds since the last addition go to the resban row of
// the project, program, banner and the student's country, state,
// municipality, birth year and sex (appended with the banner's sponsor when
// there is none), under the table lock "Resban" (refused: the program ends),
// with today's date and the time of day; the entry starts again from 0.
void addBannerStatistics(app::Program& p, WindowState& st);

// Makes ElBan and GRAFICA1 callable by name.
void registerBannerFunctions(app::Program& p);

} // namespace course
