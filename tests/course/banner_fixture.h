#pragma once

#include "course/window_state.h"
#include "course_fixture.h"

#include <QColor>
#include <QImage>
#include <QSize>

#include <vector>

namespace coursetest {

// A course with one exercise and a student, Ana (born 2012, "f", from
// Colima, Colima, México), entered as the login does; the desktop 800 wide;
// a window state (no window) whose clock stands at now_. Tests add banner
// pictures that they draw, each of one colour, link them to sponsors and
// turn the banner option on for a project.
class BannerFixture : public CourseFixture {
protected:
    BannerFixture();

    // The installation's option on, for that project; program 7.
    void turnOn(int project);
    // A banner record and its picture banners/b<id>.png in the installation,
    // all of the banner's colour; the record names it "B<id>.PNG", in other
    // letters than on disk.
    void addBanner(int id, QSize size);
    static QColor colourOf(int banner);
    // A bapapr record.
    void link(int project, int sponsor, int banner, const QString& condition = {});
    // The lists built as a course window opening builds them.
    void build();

    // The banners on screen (aBanSel), in the order they were chosen.
    std::vector<int> onScreen();
    // Element 5 (seconds) and 6 (showings) of a banner's aBanners entry.
    double secondsOf(int banner);
    int showingsOf(int banner);
    // Rotation key of a sponsor in aBanPat; -1 when it is not there.
    double keyOf(int sponsor);

    course::WindowState st_;
    double now_ = 36000;
};

} // namespace coursetest
