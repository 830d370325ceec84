/*
 * Checks the table definitions given by data::tableDefs() and the lists used to set up a user's
 * folders, working on the definitions alone: no table is created or opened here. Field positions
 * count from 1 and 0 means that the field is missing, so an index into a layout is the position
 * minus one. Some tests walk through every definition, so that a new table is covered at once;
 * others look up named fields through field(), which throws on a wrong name. The tests share no
 * state and can run in any order.
 */
#include "data/installation.h"
#include "data/layouts.h"
#include "platform/value/format.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using dbf::FieldType;

// Looks up one field definition by table and field name. An unknown name throws, and GoogleTest
// reports that as a failure of the calling test, so a misspelled entry in a list of cases can't
// pass unnoticed. The result refers into the table's own layout and is not a copy.
const dbf::Field& field(const QString& table, const QString& name)
{
    const data::TableDef* t = data::findTable(table);
    if (!t)
        throw std::out_of_range("no table " + table.toStdString());
    const int pos = t->fieldPos(name);
    // Position 0 has to be caught here: the subtraction below would turn it into -1, which the
    // cast makes a huge index.
    if (pos == 0)
        throw std::out_of_range("no field " + table.toStdString() + "." + name.toStdString());
    return t->layout[static_cast<size_t>(pos - 1)];
}

// Joins both folder lists and compares the names in order, so a table that is added, dropped or
// moved fails the last check. The checks inside the loop name the table at fault.
TEST(Layouts, TwentyFourTablesInOpeningOrderAndFolders)
{
    const QStringList bd
        = {"evalua2", "evalua3", "dicciona", "alumnos", "cursos", "permisos", "configur", "division", "area",
            "depto", "ejercici", "condicio", "acumulad", "activida", "bitacora", "paises", "codpos"};
    const QStringList sctl = {"proyec", "parame", "patroc", "patpro", "banner", "bapapr", "resban"};
    QStringList names;
    for (const data::TableDef& t : data::tableDefs()) {
        names << t.name;
        // A table that is not in the bd list is expected in sctl. An unknown table could pass
        // here, but the comparison of names after the loop would then fail.
        EXPECT_EQ(t.folder, bd.contains(t.name) ? data::Folder::Bd : data::Folder::Sctl)
            << t.name.toStdString();
        const bool shared = t.name == "division" || t.name == "area" || t.name == "depto";
        EXPECT_EQ(t.mode, shared ? dbf::OpenMode::Shared : dbf::OpenMode::Default) << t.name.toStdString();
    }
    EXPECT_EQ(names, bd + sctl);
}

// Guards the fields whose place in the record matters as well as their name. Inserting or removing
// a field ahead of one of them shifts it and breaks this test.
TEST(Layouts, FieldsReadByPositionStandAtTheirPositions)
{
    struct Case {
        const char* table;
        int position;
        const char* field;
    };
    for (const Case& c : {Case{"ejercici", 56, "mTexto"}, Case{"evalua2", 14, "mRespModelo"},
             Case{"evalua3", 9, "mRespuesta"}, Case{"bitacora", 37, "mResumen"}}) {
        const dbf::Layout& l = data::layout(c.table);
        // ASSERT rather than EXPECT, because the next line indexes the layout: position 56 needs
        // at least 56 fields.
        ASSERT_GE(static_cast<int>(l.size()), c.position) << c.table;
        const dbf::Field& f = l[static_cast<size_t>(c.position - 1)];
        // Stored names are cut to ten characters: mRespModelo, with eleven, stands in the layout
        // as mRespModel. The last check of the loop still asks fieldPos for the full name, so the
        // lookup must accept the long spelling.
        EXPECT_EQ(f.name, QString(c.field).left(10)) << c.table;
        EXPECT_EQ(f.type, FieldType::Memo) << c.table;
        EXPECT_EQ(data::findTable(c.table)->fieldPos(c.field), c.position) << c.table;
    }
    // Ties the size of fixedFields() to the four cases above; a fixed field added there needs a
    // case here too.
    EXPECT_EQ(data::fixedFields().size(), 4u);
}

// A field named with a type prefix (cTitulo, nCurso, lClave, fFechaReg, mTexto)
// has that type; names are valid DBF names, unique within their table.
TEST(Layouts, NamesTypesAndWidthsAreValid)
{
    const QHash<QChar, FieldType> prefixes = {{'c', FieldType::Character}, {'n', FieldType::Numeric},
        {'l', FieldType::Logical}, {'f', FieldType::Date}, {'m', FieldType::Memo}};
    for (const data::TableDef& t : data::tableDefs()) {
        QSet<QString> seen;
        for (const dbf::Field& f : t.layout) {
            const std::string where = t.name.toStdString() + "." + f.name.toStdString();
            EXPECT_TRUE(f.name.size() >= 1 && f.name.size() <= 10) << where;
            // Names are compared in lower case because fieldPos ignores case: two fields that
            // differ in case alone could not be told apart.
            EXPECT_FALSE(seen.contains(f.name.toLower())) << where;
            seen.insert(f.name.toLower());
            // The capital after the prefix is what marks a typed name. A plain word such as
            // colonia starts with c but goes on in lower case, so its type is left unchecked.
            if (f.name.size() > 1 && prefixes.contains(f.name[0]) && f.name[1].isUpper()) {
                EXPECT_EQ(f.type, prefixes[f.name[0]]) << where;
            }
            switch (f.type) {
            case FieldType::Character:
                EXPECT_TRUE(f.width >= 1 && f.width <= 254) << where;
                break;
            case FieldType::Numeric:
                EXPECT_TRUE(f.width >= 1 && f.width <= 20) << where;
                // Decimals need room for the point and at least one digit before it. Width 4 with
                // 2 decimals passes (2 < 3) and holds 9.99; width 3 with 2 decimals fails (2 < 2).
                EXPECT_TRUE(f.decimals == 0 || f.decimals < f.width - 1) << where;
                break;
            case FieldType::Logical:
                EXPECT_EQ(f.width, 1) << where;
                break;
            case FieldType::Date:
                // A DBF date is stored as eight digits, year, month and day.
                EXPECT_EQ(f.width, 8) << where;
                break;
            case FieldType::Memo:
                // The record of a memo field holds a ten-character block number; the text itself
                // lies in the .dbt file.
                EXPECT_EQ(f.width, 10) << where;
                break;
            }
        }
    }
}

// Sets lower limits for widths, so widening a field passes and narrowing it below the stored text
// fails. Texts, key numbers and scores are each measured in their own way.
TEST(Layouts, WidthsHoldWhatTheProgramStores)
{
    struct Case {
        const char* table;
        QStringList fields;
        int width;
    };
    const QStringList eje = {"cEje1", "cEje2", "cEje3", "cEje4", "cEje5", "cParaEje1", "cParaEje2",
        "cParaEje3", "cParaEje4", "cParaEje5", "cLPalIndi", "cLPalImpo", "cLPalDese"};
    const std::vector<Case> texts = {
        {"alumnos", {"cUsuario", "cApellido", "cNombre", "cFecNac"}, 20},
        {"alumnos", {"cContrase"}, 128},
        {"alumnos", {"cEmail"}, 254},
        {"ejercici", eje, 254},
        {"condicio", {"cCondicion", "cInstrucsi", "cInstrucno"}, 254},
        {"bapapr", {"cCondic"}, 254},
        {"acumulad", {"cUltFecha"}, 10},
        {"activida", {"cAntFecha"}, 10},
        {"bitacora", {"cFecha", "cFecha_Ant"}, 10},
        {"evalua3", {"cFecha"}, 10},
        {"bitacora", {"cSesion"}, 12},
        {"evalua3", {"cSesion"}, 12},
        {"bitacora", {"cHoraIni", "cHoraFin", "cTeje"}, 8},
        {"evalua3", {"cHoraIni"}, 8},
        {"resban", {"cHoraReg"}, 8},
        {"ejercici", {"cTiempoPro", "cTiempoMax", "cTiempoMin"}, 5},
        {"acumulad", {"cTiempoPro", "cUltHora", "cUltTiempo", "cAcuTiempo"}, 5},
        {"bitacora", {"cT_Max_Se", "cT_Sesion", "cT_Ejerci", "cT_Acu_Ej"}, 5},
        {"cursos", {"cTiempoMax", "cTiempoMin"}, 5},
    };
    for (const Case& c : texts)
        for (const QString& name : c.fields)
            EXPECT_GE(field(c.table, name).width, c.width) << c.table << "." << name.toStdString();

    // Key numbers, in every table that holds them: five digits.
    const QStringList keys = {"nUsuario", "nCurso", "nEjercicio", "nDivision", "nArea", "nDepto", "nEvalua",
        "nSecuencia", "nCondicion", "nEjercicsi", "nEjercicno", "nUltUsu", "nUltCur", "nUltDiv", "nUltAre",
        "nUltDepto"};
    // Goes through every table instead of naming them, so a key field in a new table is checked as
    // soon as it is defined. The names must match in case as well.
    for (const data::TableDef& t : data::tableDefs())
        for (const dbf::Field& f : t.layout)
            if (keys.contains(f.name)) {
                // Counts the digits left of the point: width 8 with 2 decimals leaves 8 - 3 = 5,
                // while width 5 without decimals keeps all 5.
                EXPECT_GE(f.width - (f.decimals ? f.decimals + 1 : 0), 5)
                    << t.name.toStdString() << "." << f.name.toStdString();
            }

    // Scores hold 100.00 and real values 999.00 with their two decimals.
    const std::vector<std::pair<const char*, QStringList>> numbers = {
        {"acumulad",
            {"nUltPtje", "nMejorPtje", "nPeorPtje", "nUltPtReal", "nMejorPtjr", "nPeorPtjr", "nPtjeMin",
                "nPtjeReMin", "nPtjeReMax"}},
        {"bitacora", {"nPtje_Min", "nPtje", "nPtRea_Min", "nPtRea_Max", "nPtReal"}},
        {"ejercici", {"nPtjeMin", "nPtjeReMin", "nPtjeReMax"}},
    };
    for (const auto& [table, fields] : numbers)
        for (const QString& name : fields) {
            const dbf::Field& f = field(table, name);
            EXPECT_EQ(f.decimals, 2) << table << "." << name.toStdString();
            // Formats with the field's own width, so 999.00 needs at least 6 places. Trimming lets
            // wider fields pass, since str pads the number with blanks.
            EXPECT_EQ(value::str(999.0, f.width, f.decimals).trimmed(), "999.00")
                << table << "." << name.toStdString();
        }
    // Sums of a course's attempts.
    for (const char* name : {"nAcuPtje", "nAcuPtjr"})
        EXPECT_FALSE(value::str(999.0 * 99999, field("acumulad", name).width, 2).contains('*')) << name;
}

// Pins down that fieldPos ignores case, since both spellings of these names are in use.
TEST(Layouts, NamesSpelledInTwoCasingsAreOneField)
{
    struct Case {
        const char* table;
        const char* one;
        const char* other;
    };
    for (const Case& c : {Case{"bitacora", "cTeje", "cTEje"}, Case{"bitacora", "nPtRea_Min", "nPtrea_Min"},
             Case{"bitacora", "nPtReal", "nPtreal"}, Case{"acumulad", "nMejorPtjr", "nMejorPtjR"},
             Case{"ejercici", "cTipoAt", "cTipoAT"}}) {
        const data::TableDef* t = data::findTable(c.table);
        // Checked first because two failed lookups would both give 0 and make the comparison below
        // pass.
        EXPECT_NE(t->fieldPos(c.one), 0) << c.one;
        EXPECT_EQ(t->fieldPos(c.one), t->fieldPos(c.other)) << c.one;
    }
}

// Compares the whole copy list in order: a memo table's .dbt comes right after its .dbf, and the
// Cursos folder stands between the bd and sctl tables.
TEST(Installation, FirstRunCopiesInItsOrder)
{
    const QStringList expected = {"Quivo.chm", "Dorveta.chm", "Secuen.cia", "bd/evalua2.dbf",
        "bd/evalua2.dbt", "bd/evalua3.dbf", "bd/evalua3.dbt", "bd/dicciona.dbf", "bd/alumnos.dbf",
        "bd/cursos.dbf", "bd/permisos.dbf", "bd/permisos.dbt", "bd/configur.dbf", "bd/division.dbf",
        "bd/area.dbf", "bd/depto.dbf", "bd/ejercici.dbf", "bd/ejercici.dbt", "bd/condicio.dbf",
        "bd/acumulad.dbf", "bd/activida.dbf", "bd/bitacora.dbf", "bd/bitacora.dbt", "bd/paises.dbf",
        "bd/codpos.dbf", "Cursos", "sctl/proyec.dbf", "sctl/parame.dbf", "sctl/patroc.dbf", "sctl/patpro.dbf",
        "sctl/banner.dbf", "sctl/bapapr.dbf", "sctl/resban.dbf"};
    QStringList items;
    for (const data::CopyItem& item : data::firstRunCopy()) {
        items << item.relativePath();
        // Cursos is the one entry that stands for all the files of a folder; the others each name
        // a single file.
        EXPECT_EQ(item.everyFile(), item.relativePath() == "Cursos");
    }
    EXPECT_EQ(items, expected);
    // Temp is among the user's folders although no entry of the copy list goes there.
    EXPECT_EQ(data::userFolders(), QStringList({"bd", "sctl", "Temp", "Cursos"}));
}

} // namespace
