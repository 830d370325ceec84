/*
 * Turns the course data's call of a drill, and the student's colour and font settings files, into
 * values that the drill window can use. The two sources are treated differently: a bad argument
 * stops the call with an eval::Failure carrying its position, while a damaged settings file falls
 * back to defaults without a word. drillParams and drillCall must agree on positions, since
 * arguments are read by number. The last functions format the texts of the bar.
 */
#include "drills/drill_call.h"

#include "app/session.h"
#include "course/result_file.h"
#include "platform/eval/registry.h"
#include "platform/value/format.h"


namespace drills {

namespace {

using value::Type;

bool isTextSource(const QString& p)
{
    static const QStringList sources = { QStringLiteral("LECCIONES"), QStringLiteral("EVALECCIONES"),
        QStringLiteral("PRACTICAS"), QStringLiteral("EVAPRACTICAS"), QStringLiteral("COLORES") };
    return sources.contains(p) || isWordCount(p);
}

// Keeps "not given" apart from a wrong name: the first returns none, so that the window can apply
// its own colour, and the second is refused.
std::optional<int> colourArgument(const eval::Args& a, int i)
{
    if (!a.isGiven(i))
        return std::nullopt;
    const QString name = a.text(i).trimmed();
    const int n = paletteNumber(name);
    if (n == 0)
        throw eval::Failure(
            QStringLiteral("el color «%1» no es uno de %2").arg(name, kColourNames.join(QStringLiteral(", "))), i);
    return n;
}

} // namespace

int paletteNumber(const QString& name)
{
    // indexOf gives -1 for an unknown name, so adding one makes it 0 and numbers the palette from
    // 1.
    return int(kColourNames.indexOf(name)) + 1;
}

ColourNumbers parseColourFile(const QString& text)
{
    // Only the first three characters are read, so a line end after them does no harm.
    if (text.size() < 3)
        return {};
    int n[3];
    for (int i = 0; i < 3; ++i) {
        n[i] = text[i].digitValue();
        // One bad digit discards all three: "174" gives 1, 5, 4 and not 1, 5, 4 mixed with the
        // file's own. digitValue is -1 for a character that is no digit, which fails the same
        // test.
        if (n[i] < 1 || n[i] > 6)
            return {};
    }
    return { n[0], n[1], n[2] };
}

int sizeClass(const QString& cFuente)
{
    static const QList<std::pair<QString, int>> classes = { { QStringLiteral("CHICA"), 10 },
        { QStringLiteral("MEDIANA"), 12 }, { QStringLiteral("GRANDE"), 16 }, { QStringLiteral("SUPER"), 20 },
        { QStringLiteral("MEGA"), 24 } };
    for (const auto& [name, points] : classes)
        if (cFuente == name)
            return points;
    return 12;
}

DrillFont parseFontFile(const QString& text, const QString& cFuente)
{
    const QStringList f = text.split(QLatin1Char(','));
    DrillFont font;
    // value(i) gives an empty string past the end of the list, so a short file is accepted and its
    // missing fields take a fallback.
    if (!f.value(0).isEmpty())
        font.family = f.value(0);
    const double size = value::val(f.value(1));
    // A fractional size loses its fraction; a size below 1 goes to the class of cFuente.
    font.points = size >= 1 ? int(size) : sizeClass(cFuente);
    const auto flag = [&f](int i) { return f.value(i).startsWith(QLatin1String(".T.")); };
    // The flags overwrite DrillFont's defaults: a file that lacks the third field turns bold off,
    // although a DrillFont without any file is bold.
    font.bold = flag(2);
    font.italic = flag(3);
    font.strikeOut = flag(4);
    font.underline = flag(5);
    return font;
}

QString colourFilePath(const app::Session& s) { return course::studentCourseFile(s, QStringLiteral("COLOR")); }
QString fontFilePath(const app::Session& s) { return course::studentCourseFile(s, QStringLiteral("FONT")); }

bool isSeriesKind(const QString& cTipo)
{
    return cTipo == QLatin1String("SERIES") || cTipo == QLatin1String("SERIE1");
}

bool isTextKind(const QString& cTipo)
{
    return cTipo == QLatin1String("TEXTOS") || cTipo == QLatin1String("AZAR");
}

bool isWordCount(const QString& cParametro)
{
    return !cParametro.isEmpty() && cParametro[0].isDigit();
}

std::vector<eval::Param> drillParams()
{
    // The order is the contract with drillCall, which counts from 1. uNada1 and uNada2 hold
    // positions 10 and 15 and are not read there; removing one would shift the arguments after it.
    // The colours are text because they come as palette names.
    return { { QStringLiteral("nCuanto"), Type::Number }, { QStringLiteral("cTipo"), Type::Text },
        { QStringLiteral("cModalidad"), Type::Text }, { QStringLiteral("cParametro"), Type::Text },
        { QStringLiteral("cArchivo"), Type::Text }, { QStringLiteral("nFrecuencia"), Type::Number },
        { QStringLiteral("nLapso"), Type::Number }, { QStringLiteral("nBloque"), Type::Number },
        { QStringLiteral("cFuente"), Type::Text }, { QStringLiteral("uNada1") },
        { QStringLiteral("lConFondo"), Type::Logical }, { QStringLiteral("nColorF"), Type::Text },
        { QStringLiteral("nColorL"), Type::Text }, { QStringLiteral("nColorR"), Type::Text },
        { QStringLiteral("uNada2") }, { QStringLiteral("nMargenIzq"), Type::Number },
        { QStringLiteral("nMargenDer"), Type::Number }, { QStringLiteral("nMargenSup"), Type::Number },
        { QStringLiteral("nMargenInf"), Type::Number } };
}

DrillCall drillCall(const eval::Args& a)
{
    // c starts with the defaults, and each read that has a fallback passes the field's own value
    // as that fallback.
    DrillCall c;
    c.nCuanto = a.number(1, c.nCuanto);
    c.cTipo = a.text(2, c.cTipo).trimmed();
    c.cModalidad = a.text(3, c.cModalidad).trimmed();
    c.cParametro = a.text(4, c.cParametro).trimmed();
    c.cArchivo = a.text(5).trimmed();
    c.nFrecuencia = a.number(6, c.nFrecuencia);
    c.nLapso = a.number(7, c.nLapso);
    c.nBloque = int(a.number(8, c.nBloque));
    c.cFuente = a.text(9, c.cFuente).trimmed();
    c.lConFondo = a.logical(11, c.lConFondo);
    if (!isSeriesKind(c.cTipo) && !isTextKind(c.cTipo))
        throw eval::Failure(
            QStringLiteral("el tipo de ejercicio «%1» no es SERIES, SERIE1, TEXTOS ni AZAR").arg(c.cTipo), 2);
    if (c.cModalidad != QLatin1String("PAGINA") && c.cModalidad != QLatin1String("CENTRO")
        && c.cModalidad != QLatin1String("COLUMNA"))
        throw eval::Failure(
            QStringLiteral("la presentación «%1» no es PAGINA, CENTRO ni COLUMNA").arg(c.cModalidad), 3);
    // Only the text kinds have their parameter checked; a series drill may carry any text there.
    if (isTextKind(c.cTipo) && !isTextSource(c.cParametro))
        throw eval::Failure(QStringLiteral("«%1» no es una fuente de texto: LECCIONES, EVALECCIONES, PRACTICAS, "
                                           "EVAPRACTICAS, COLORES o un número de palabras")
                                .arg(c.cParametro),
            4);
    c.colourF = colourArgument(a, 12);
    c.colourL = colourArgument(a, 13);
    c.colourR = colourArgument(a, 14);
    // Three margins out of four change nothing. With 40 given for the top, the margin becomes 130.
    if (a.isGiven(16) && a.isGiven(17) && a.isGiven(18) && a.isGiven(19))
        c.margins = Margins { a.number(18) + 90, a.number(19), a.number(16), a.number(17) };
    return c;
}

QString frequencyMessage(double period, int length)
{
    // A period of 1 second shows as "10.00"; ltrim removes the padding that str adds to reach its
    // width.
    return QStringLiteral("Frecuencia: ") + value::ltrim(value::str(period * 10, 5, 2))
        + QStringLiteral(" decimas Longitud: ") + value::ltrim(value::str(length, 2))
        + QStringLiteral(" caracteres");
}

QString countersLine(int hits, int omissions, int errors)
{
    const auto three = [](int n) { return value::ltrim(value::str(n, 3)); };
    return QStringLiteral("Aciertos: ") + three(hits) + QStringLiteral(" Omisiones: ") + three(omissions)
        + QStringLiteral(" Errores: ") + three(errors);
}

QString targetWordsMessage(const QStringList& words)
{
    // An empty list leaves a space in place of the words.
    const QString joined = words.isEmpty() ? QStringLiteral(" ") : words.join(QStringLiteral(", "));
    return QStringLiteral("Palabras: ") + joined.toUpper();
}

} // namespace drills
