#include "common/page_drawing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace common;

TEST(PageCaptions, NameThePageAndTheLastPage)
{
    const PageCaptions c = pageCaptions(1, 3);
    EXPECT_EQ(c.re, QStringLiteral("RePág <"));
    EXPECT_EQ(c.pagina, QStringLiteral("Página 1 de 3"));
    EXPECT_EQ(c.av, QStringLiteral("> AvPág"));
    EXPECT_EQ(pageCaptions(12, 120).pagina, QStringLiteral("Página 12 de 120"));
}

TEST(LimpiaCaja, BoxesForTheDesktopSize)
{
    struct Case {
        const char* kind;
        QSize desktop;
        int nMar;
        std::optional<Box> box;
    };
    const Case cases[] = {
        { "P", { 800, 600 }, 120, Box { 0, 124, 800, 482 } },
        { "P", { 1024, 768 }, 300, Box { 0, 124, 1024, 650 } },
        { "6", { 800, 600 }, 120, Box { 24, 126, 760, 348 } },
        { "6", { 1024, 768 }, 300, Box { 136, 210, 872, 432 } },
        { "7", { 800, 600 }, 120, Box { 649, 345.5, 769, 422.5 } },
        { "7", { 1024, 768 }, 300, Box { 851, 378.5, 971, 455.5 } },
        { "7", { 1280, 1024 }, 300, Box { 979, 506.5, 1099, 583.5 } },
        { "x", { 800, 600 }, 120, std::nullopt },
        { "", { 800, 600 }, 120, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(limpiaCajaBox(c.kind, c.desktop, c.nMar), c.box) << c.kind << " " << c.desktop.width();
}

TEST(InstallationPictures, LoadsByNameInAnyCaseAndRefusesTheRest)
{
    QTemporaryDir installation;
    QTemporaryDir userData;
    ASSERT_TRUE(QDir(installation.path()).mkpath("Imagenes"));
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(installation.filePath("Imagenes/Lago.bmp")));

    const os::PathResolver resolver(installation.path(), userData.path());
    const PictureLoader load = installationPictures(resolver);
    EXPECT_EQ(load(" imagenes\\LAGO.BMP ").size(), QSize(30, 20));
    EXPECT_TRUE(load("imagenes\\falta.bmp").isNull());
    EXPECT_TRUE(load("..\\..\\etc\\passwd").isNull());
    EXPECT_TRUE(load("").isNull());
}
