/*
 * Checks a reading page from its layout to its pixels: the captions, the boxes that are cleared,
 * the lookup of picture files and a full page drawn on a widget. The large test lays the text out
 * with the font of the presentation space, draws page one, then looks for the expected colours at
 * the places the layout gives. Boxes and words use coordinates that start at the lower left, while
 * images count rows from the top, so each lookup in an image is flipped first. The font has to be
 * set before measuring, or the layout would not match what is drawn.
 */
#include "common/page_drawing.h"
#include "common/text_measure.h"
#include "platform/ui/colours.h"
#include "platform/ui/presentation_space.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace common;

namespace {

const QSize kDesktop(1024, 768);

// Pixels of the box (lower-left coordinates) close to the colour.
int pixelsLike(const QImage& image, const ui::Box& box, const QColor& colour)
{
    // Flipped with the image's own height, then clipped so that pixel() is not asked for a point
    // outside.
    const QRect r = ui::pixels(ui::toQt(box, image.height())).intersected(image.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            // Each channel may be off by less than 40, which lets in the softened edges of
            // letters: for pure red this takes red from 216 up and green and blue up to 39. Nearly
            // transparent pixels do not count, whatever colour they carry.
            if (c.alpha() > 200 && std::abs(c.red() - colour.red()) < 40
                && std::abs(c.green() - colour.green()) < 40 && std::abs(c.blue() - colour.blue()) < 40)
                ++count;
        }
    }
    return count;
}

// Where a placed word shows: from its start, as wide as it is, from its base line up.
ui::Box wordBox(const PlacedWord& w, const ui::PresentationSpace& ps)
{
    return { w.x, w.y, ps.textWidth(w.text), ps.ascent() };
}

// ADD_FAILURE does not end the test, so the caller goes on with the reference it gets; the static
// word keeps that reference valid.
const PlacedWord& firstOf(const PageLayout& layout, int wordClass)
{
    for (const PlacedWord& w : layout.aTotalPalabras) {
        if (w.wordClass == wordClass)
            return w;
    }
    static const PlacedWord none;
    ADD_FAILURE() << "no word of class " << wordClass;
    return none;
}

// A centred title, then justified paragraphs around two pictures with their sizes in the mark. The
// first picture is written in another letter case than the file on disk, the second has no file.
// The five paragraphs at the end push the text on to a second page.
QString readingText()
{
    const QString paragraph = QString::fromUtf8(
        "El niño miró el lago desde la orilla. ¿Cuántas veces había leído aquella historia? La señora del "
        "pueblo le contó que el agua del lago guardaba la memoria de la montaña, y que cada mañana el sol "
        "dibujaba en ella los caminos del río. ¡Qué lectura tan hermosa! Las palabras de la canción antigua "
        "hablaban de un árbol que crecía junto al agua y de las estrellas que lo miraban en silencio. ");
    return QString::fromUtf8("{C}La historia del lago\r\n\r\n{J}") + paragraph
        + QString::fromUtf8("\r\n\r\n{B}{300,120}Imagenes\\LAGO.PNG\r\n\r\n{J}") + paragraph
        + QString::fromUtf8("\r\n\r\n{B}{200,80}Imagenes\\falta.png\r\n\r\n{J}") + paragraph + paragraph
        + paragraph + paragraph + paragraph;
}

// The paragraph holds words of each list, so page one shows all the word colours. The stem "lect"
// also takes in "lectura", which is in none of the lists.
KeyWords keyWords()
{
    KeyWords keys;
    keys.cIndi = QString::fromUtf8(" lago niño ");
    keys.cImpo = QString::fromUtf8(" agua montaña ");
    keys.cDese = QString::fromUtf8(" sol estrellas ");
    keys.aIndiPesos = QStringList { QStringLiteral("lect") };
    return keys;
}

} // namespace

TEST(PageCaptions, NameThePageAndTheLastPage)
{
    EXPECT_EQ(pageCaptions(1, 3),
        (PageCaptions {
            QStringLiteral("RePág <"), QStringLiteral("Página 1 de 3"), QStringLiteral("> AvPág") }));
    EXPECT_EQ(pageCaptions(12, 120).pagina, QStringLiteral("Página 12 de 120"));
}

TEST(LimpiaCaja, BoxesForTheDesktopSize)
{
    struct Case {
        const char* kind;
        QSize desktop;
        int nMar;
        std::optional<ui::Box> box;
    };
    // "P" spans the desktop and is 242 lower than it: 600 gives 358, 768 gives 526. "6" keeps its
    // size and moves by half the growth: from 800 to 1024 x goes from 24 to 136. For "7" x fits
    // half the width plus half of nMar plus 189 in each row: 400 + 60 + 189 = 649 and 512 + 150 +
    // 189 = 851. Other kinds have no box.
    const Case cases[] = {
        { "P", { 800, 600 }, 120, ui::Box { 0, 124, 800, 358 } },
        { "P", { 1024, 768 }, 300, ui::Box { 0, 124, 1024, 526 } },
        { "6", { 800, 600 }, 120, ui::Box { 24, 126, 736, 222 } },
        { "6", { 1024, 768 }, 300, ui::Box { 136, 210, 736, 222 } },
        { "7", { 800, 600 }, 120, ui::Box { 649, 345.5, 120, 77 } },
        { "7", { 1024, 768 }, 300, ui::Box { 851, 378.5, 120, 77 } },
        { "7", { 1280, 1024 }, 300, ui::Box { 979, 506.5, 120, 77 } },
        { "x", { 800, 600 }, 120, std::nullopt },
        { "", { 800, 600 }, 120, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(limpiaCajaBox(c.kind, c.desktop, c.nMar), c.box) << c.kind << " " << c.desktop.width();
}

TEST(LimpiaCaja, FillsOnlyItsBoxWithTheBackground)
{
    ui::PresentationSpace ps(QSize(800, 600));
    ps.fillBox(0, 0, 800, 600, Qt::red);
    EXPECT_TRUE(LimpiaCaja(ps, "7", QSize(800, 600), 120));
    // A kind without a box also returns true, so the result does not tell whether something was
    // cleared.
    EXPECT_TRUE(LimpiaCaja(ps, "x", QSize(800, 600), 120));
    const QImage img = ps.image();
    const QColor background = ui::colour(ui::Colour::Background);
    // Box "7" runs from 649 to 769 across and from 345.5 to 422.5 up. The first sample stays about
    // a pixel inside, clear of the half-pixel edges; the red ones lie just left of it and just
    // above it.
    EXPECT_EQ(pixelsLike(img, { 650, 347, 118, 75 }, background), 118 * 75);
    EXPECT_EQ(pixelsLike(img, { 600, 300, 48, 200 }, Qt::red), 48 * 200);
    EXPECT_EQ(pixelsLike(img, { 650, 424, 118, 100 }, Qt::red), 118 * 100);
}

TEST(InstallationPictures, FindsFilesInAnyCaseAndRefusesNamesOutside)
{
    QTemporaryDir installation;
    QTemporaryDir userData;
    ASSERT_TRUE(QDir(installation.path()).mkpath("Imagenes"));
    QFile file(installation.filePath("Imagenes/Lago.bmp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const PictureFiles find = installationPictures(os::PathResolver(installation.path(), userData.path()));
    // Outer blanks, backslashes and letter case are all bridged, and the answer carries the name
    // as it is on disk.
    EXPECT_EQ(find(" imagenes\\LAGO.BMP "), installation.filePath("Imagenes/Lago.bmp"));
    EXPECT_FALSE(find("imagenes\\falta.bmp").isEmpty()); // where it would be: drawn as a placeholder
    EXPECT_EQ(find("..\\..\\etc\\passwd"), QString());
}

TEST(DespliegaPagina, DrawsAPageWithTitleParagraphPictureAndKeyWords)
{
    QTemporaryDir installation;
    QTemporaryDir userData;
    ASSERT_TRUE(QDir(installation.path()).mkpath("imagenes"));
    QImage lake(300, 120, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is saved. The sky changes from row to
        // row, so a picture drawn at the wrong height would give another colour.
        QPainter p(&lake);
        QLinearGradient sky(0, 0, 0, 120);
        sky.setColorAt(0, QColor(120, 190, 240));
        sky.setColorAt(1, QColor(20, 90, 160));
        p.fillRect(lake.rect(), sky);
        p.setBrush(QColor(40, 130, 60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRect(-40, 70, 380, 90));
    }
    ASSERT_TRUE(lake.save(installation.filePath("imagenes/lago.png")));
    const PictureFiles pictures
        = installationPictures(os::PathResolver(installation.path(), userData.path()));

    QWidget panel;
    panel.resize(kDesktop);
    panel.setStyleSheet(QStringLiteral("background: white"));
    ui::PresentationSpace ps(&panel);
    ps.setFont(QStringLiteral("12.Arial Bold"));
    PageLayout layout;
    const int w = kDesktop.width(), h = kDesktop.height();
    // Lines are 1004 wide and start at x 10; the first base line is at 768 - 133 = 635 and a page
    // is 488 high.
    JUSTIFICAGRA(layout, SpaceMeasure(ps), keyWords(), w - 20, h - 280, 10, h - 133, readingText());
    // Fatal, because page two is drawn further down.
    ASSERT_EQ(layout.nUltPag, 2);

    const PageCaptions captions = DespliegaPagina(ps, 1, layout, pictures, kDesktop);
    EXPECT_EQ(captions.pagina, QStringLiteral("Página 1 de 2"));
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    testsupport::saveScreenshot(&panel, QStringLiteral("reading-page"));

    const QImage img = ps.image();
    for (int cls : { kIndispensable, kImportant, kDesirable, kOrdinary }) {
        const QColor colour = ui::colour(cls == kIndispensable ? ui::Colour::Pink
                : cls == kImportant                            ? ui::Colour::Red
                : cls == kDesirable                            ? ui::Colour::DarkGrey
                                                               : ui::Colour::Blue);
        // Letters fill only a part of their box, so a few pixels of the colour are enough.
        EXPECT_GT(pixelsLike(img, wordBox(firstOf(layout, cls), ps), colour), 10) << cls;
    }
    const PlacedWord& picture = firstOf(layout, kPicture);
    ASSERT_EQ(picture.page, 1);
    // The picture is 120 high and y is its lower edge, so the pixel from 110 to 111 above it is
    // row 120 - 111 = 9 from the top, in column 150 of the source.
    EXPECT_EQ(img.pixelColor(ui::pixels(ui::toQt({ picture.x + 150, picture.y + 110, 1, 1 }, h)).topLeft()),
        lake.pixelColor(150, 9));
    // The missing picture shows a placeholder of its layout size, lighter than the panel's text.
    int placeholders = 0;
    for (const PlacedWord& e : layout.aTotalPalabras) {
        if (e.wordClass == kPicture && e.text.contains(QStringLiteral("falta"))) {
            ASSERT_EQ(e.page, 1);
            // Five pixels are left out on each side of the 200 by 80 box. The count stays 0, and
            // the check below fails, if the layout has no such picture.
            placeholders = pixelsLike(img, { e.x + 5, e.y + 5, 190, 70 }, QColor(0xe0, 0xe0, 0xe0));
        }
    }
    EXPECT_GT(placeholders, 190 * 70 / 2);

    // Page two clears the text area first: drawn over page one it looks as on a clean space.
    EXPECT_EQ(DespliegaPagina(ps, 2, layout, pictures, kDesktop).pagina, QStringLiteral("Página 2 de 2"));
    ui::PresentationSpace clean(kDesktop);
    // The same font as the panel's space, as the two images have to agree in every pixel.
    clean.setFont(QStringLiteral("12.Arial Bold"));
    DespliegaPagina(clean, 2, layout, pictures, kDesktop);
    EXPECT_TRUE(ps.image() == clean.image());
}
