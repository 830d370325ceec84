#include "reading/key_lists.h"
#include "reading/key_matching.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

using reading::CUENTACOINCIDENCIAS;

QStringList formsOf(const QString& item)
{
    QStringList forms = reading::startingForms(item);
    reading::KnownForms known(forms.begin(), forms.end());
    reading::expandForms(forms, known);
    return forms;
}

TEST(KeyMatching, EachItemExpandsIntoItsFormsInTheirOrder)
{
    const struct {
        const char* item;
        QStringList forms;
    } cases[] = {
        { "cebolla",
            { "cebolla", "sebolla", "zebolla", "cevolla", "sevolla", "zevolla", "ceboya", "seboya", "zeboya",
                "cevoya", "sevoya", "zevoya" } },
        { "escena", { "escena", "esena", "ecena", "ezena" } },
        { "accion", { "accion", "axion", "acsion", "aczion" } },
        { "Canción", { "cancion", "cansion", "canzion" } },
        { "bebe", { "bebe", "vebe", "beve" } },
        { "gigante", { "gigante", "jigante" } },
        { "lluvia", { "lluvia", "llubia", "yuvia", "yubia" } },
        { "rey", { "rey", "rell" } },
        { "hacha", { "hacha", "acha" } },
        { "chico", { "chico" } },
        { "examen", { "examen" } },
        { "exito", { "exito", "eccito" } },
        { "$ciudad", { "$ciudad", "$siudad", "$ziudad" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(formsOf(QString::fromUtf8(c.item)), c.forms) << c.item;
}

// One row per rule of the letters: met, then missed.
TEST(KeyMatching, EachLetterRuleGivesItsVariantsOnlyWhereItsConditionHolds)
{
    const struct {
        const char* item;
        QStringList forms;
    } cases[] = {
        { "asce", { "asce", "ase", "ace", "aze" } }, // c after s before e: sc as s, as c
        { "asca", { "asca", "azca" } }, //           (no e or i after: the s rule alone)
        { "aci", { "aci", "asi", "azi" } }, //         c before e or i: s, z
        { "aca", { "aca" } },
        { "acca", { "acca", "axa" } }, //              cc: x
        { "sci", { "sci", "si", "ci", "zi" } }, //     s before c and e or i: sc as s, as c
        { "sa", { "sa", "za" } }, //                   any other s: z, and c before e or i
        { "se", { "se", "ce", "ze" } },
        { "za", { "za", "sa" } }, //                   z: s, and c before e or i
        { "zi", { "zi", "ci", "si" } },
        { "ha", { "ha", "a" } }, //                    h not after c: dropped
        { "cha", { "cha" } },
        { "ge", { "ge", "je" } }, //                   g before e or i: j
        { "ga", { "ga" } },
        { "ji", { "ji", "gi" } }, //                   j before e or i: g
        { "ja", { "ja" } },
        { "va", { "va", "ba" } }, //                   v: b
        { "ba", { "ba", "va" } }, //                   b: v
        { "lla", { "lla", "ya" } }, //                 ll: y
        { "la", { "la" } },
        { "ya", { "ya", "lla" } }, //                  y: ll
        { "xi", { "xi", "cci" } }, //                  x before i or e: cc
        { "xa", { "xa" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(formsOf(c.item), c.forms) << c.item;
}

TEST(KeyMatching, CountsEachItemOnceWhereverTheTextHoldsOneOfItsForms)
{
    const struct {
        QStringList items;
        const char* text;
        int found;
    } cases[] = {
        // A variant of an earlier item is that item's form, not the later one's.
        { { "bello", "vello" }, "un gato bello", 1 },
        { { "casa-grande" }, "vive en la casa grande", 1 },
        { { "casa-grande" }, "vive en la casa, grande", 0 },
        { { "casa-grande" }, "vive en la casa  grande", 0 },
        { { "a-b-c" }, "x a b-c", 1 }, // only the first "-" is a blank
        { { "a-b-c" }, "x a b c", 0 },
        { { "$ciudad" }, "la ciudadania", 1 },
        { { "$ciudad" }, "un conciudadano", 1 },
        { { "$siudad" }, "la ciudadania", 1 },
        { { "casa", "casa" }, "mi casa", 2 },
        { { "auto coche carro" }, "un coche y un carro", 1 },
        { { "casa", "$c", "casa-grande" }, " ¡.,;! ", 0 }, // no word, nothing found
        { { "yuvia", "ebaporar" }, "la lluvia y evaporar", 2 }, // spelt by ear either way
        // Text words are compared in lower case without accents.
        { { "area" }, "El Área verde", 1 },
        { { "educación-física" }, "clase de educacion fisica", 1 },
        { { "educación-física" }, "clase de Educación Física", 1 },
        { { "canción árbol" }, "un arbol", 1 },
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(CUENTACOINCIDENCIAS(c.items, text, false).found, c.found) << c.items.join('|').toStdString() << " in " << c.text;
    }
    // Without variants an item is matched only as written.
    EXPECT_EQ(CUENTACOINCIDENCIAS({ QString::fromUtf8("Canción") }, "cancion", true).found, 1);
    EXPECT_EQ(CUENTACOINCIDENCIAS({ QString::fromUtf8("Canción") }, "cansion", true).found, 0);
    EXPECT_EQ(CUENTACOINCIDENCIAS({ QString::fromUtf8("Canción") }, "cansion", false).found, 1);
}

TEST(KeyMatching, LeavesTheFormsOfTheItemsNotFound)
{
    const reading::KeyCount c = CUENTACOINCIDENCIAS({ "rey", "bebe", "vello" }, "el bebe", false);
    EXPECT_EQ(c.found, 1);
    ASSERT_EQ(c.aPalFin.size(), 3);
    EXPECT_EQ(c.aPalFin[0], QStringList({ "rey", "rell" }));
    EXPECT_TRUE(c.aPalFin[1].isEmpty());
    EXPECT_EQ(c.aPalFin[2], QStringList({ "vello", "bello", "veyo", "beyo" }));
    // "{}" holds no word: every item keeps its forms, as the reading panel wants them.
    const reading::KeyCount panel = CUENTACOINCIDENCIAS({ "Lluvia", "canción árbol" }, "{}", true);
    EXPECT_EQ(panel.found, 0);
    EXPECT_EQ(panel.aPalFin, QList<QStringList>({ { "lluvia" }, { "cancion", "arbol" } }));
}

TEST(KeyMatching, AccentHelpers)
{
    // "í" comes before "ó" in precedence, wherever it stands.
    EXPECT_EQ(reading::SINACENTOS(QString::fromUtf8("educación-física")), QString::fromUtf8("educación-fisica"));
    EXPECT_EQ(reading::SINACENTOS(QString::fromUtf8("ímpetu éxito")), QString::fromUtf8("ímpetu exito"));
    EXPECT_EQ(reading::SINACENTOS(QString::fromUtf8("Área")), QString::fromUtf8("Área"));
    EXPECT_EQ(reading::TODOSINACENTOS(QString::fromUtf8("educación-física Área ñandú")),
        QString::fromUtf8("educacion-fisica Área ñandu"));
    EXPECT_EQ(reading::startingForms(QString::fromUtf8("Educación-Física")), QStringList { "educacion-fisica" });
}

TEST(KeyLists, ThePanelColoursTheWordsAndStemsOfEachList)
{
    const reading::HighlightLists l = reading::highlightLists(QString::fromUtf8("Lluvia, $Evapor {mar océano}"),
        QString::fromUtf8("vapor-agua hielo"), " ");
    EXPECT_EQ(l.keys.cIndi, " lluvia mar oceano ");
    EXPECT_EQ(l.keys.aIndiPesos, QStringList { "evapor" });
    EXPECT_EQ(l.keys.cImpo, " vaporagua hielo ");
    EXPECT_TRUE(l.keys.aImpoPesos.isEmpty());
    EXPECT_EQ(l.keys.cDese, " ");
    EXPECT_EQ(l.aIndi, QList<QStringList>({ { "lluvia" }, { "$evapor" }, { "mar", "oceano" } }));

    // The exercise's own list first, then the key-words file, else none.
    EXPECT_EQ(reading::indispensableList("sol", QString("luna")), "sol");
    EXPECT_EQ(reading::indispensableList("   ", QString("luna")), "luna");
    EXPECT_EQ(reading::indispensableList("", std::nullopt), " ");
}

} // namespace
