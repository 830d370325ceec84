/*
 * Pads caption lines with whole blanks towards a given width, and reduces words to a plain form
 * for comparing. JustificaEsp runs the pipeline: the reader hands out measured words, the gatherer
 * groups them into lines, and the writer spaces each line and joins them into one text. The reader
 * refers to the measure and the gatherer to the reader, so neither may go away first.
 */
#include "common/justify.h"

#include "common/line_gatherer.h"
#include "common/text_clean.h"
#include "common/text_measure.h"
#include "platform/value/format.h"

#include <algorithm>
#include <cmath>

namespace common {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

class CaptionReader {
public:
    CaptionReader(const QString& text, const TextMeasure& ps)
        : cursor_(text)
        , ps_(ps)
    { }
    layout::Word read()
    {
        layout::Word w;
        w.text = cursor_.take();
        w.width = w.advance = ANCHO(ps_, w.text);
        return w;
    }
    bool exhausted() const { return cursor_.exhausted(); }

private:
    layout::WordCursor cursor_;
    const TextMeasure& ps_;
};

bool onlyBlanksAndBreaks(const QString& s)
{
    return std::all_of(s.begin(), s.end(),
        [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n'); });
}

class CaptionWriter {
public:
    CaptionWriter(int width, int blank)
        : width_(width)
        , blank_(blank)
    { }

    void write(const layout::Line& line)
    {
        const int n = int(line.words.size());
        int q = 0;
        double r = 0;
        // Without this test a single word or a blank of no width would lead to a division by zero.
        if (n > 1 && blank_ > 0) {
            // line.used already counts one blank after each word, so e is the room left over, in
            // blanks, for the n - 1 gaps. With width 200, used 165, blank 5 and four words, e is
            // 7, q is 2 and r is 1: the first gap gets 4 blanks, the other two get 3.
            const double e = double(width_ - line.used) / blank_;
            q = int(std::trunc(e / (n - 1)));
            r = std::fmod(e, double(n - 1));
        }
        for (int i = 1; i <= n; ++i) {
            // A line that overshoots by exactly a blank would give a gap of none.
            const int k = line.paragraphEnd ? 1 : std::max(1, i <= r ? q + 2 : q + 1);
            const QString chunk = line.words[i - 1].text + QString(k, QLatin1Char(' '));
            // While nothing but blanks and line breaks was written, a word replaces
            // them: an empty first line is dropped.
            if (blankSoFar_) {
                result_ = chunk;
                blankSoFar_ = onlyBlanksAndBreaks(chunk);
            } else {
                result_ += chunk;
            }
        }
        // The blank written after the last word is dropped. A line that ends a paragraph needs no
        // CR LF added, as its last word carries one.
        result_ = value::rtrim(result_);
        if (!line.paragraphEnd)
            result_ += kCrLf;
    }

    QString finish()
    {
        const qsizetype first = result_.indexOf(kCrLf);
        if (first >= 0)
            return result_.replace(first, 2, QStringLiteral(" "));
        return value::alltrim(result_);
    }

private:
    int width_;
    int blank_;
    QString result_;
    bool blankSoFar_ = true;
};

QString plain(const QString& text, const QString& signs)
{
    // CR LF becomes a blank so that the words on either side do not run together.
    QString t = removeChars(text, signs);
    t.replace(kCrLf, QStringLiteral(" "));
    return withoutFirstAccent(t);
}

} // namespace

int ANCHO(const TextMeasure& ps, const QString& text)
{
    return ps.width(text);
}

int blankWidth(const TextMeasure& ps)
{
    return ANCHO(ps, QStringLiteral("a a")) - ANCHO(ps, QStringLiteral("aa"));
}

QString TOMAPALABRA(QString& cTextoAJus)
{
    // On «uno» this returns «uno» and leaves one blank; called on that blank, it returns an empty
    // word and leaves an empty text.
    layout::WordCursor cursor(cTextoAJus);
    QString word = cursor.take();
    cTextoAJus = cursor.rest();
    return word;
}

QString JustificaEsp(const TextMeasure& ps, int width, const QString& text)
{
    const QString collapsed = collapseBlanks(text);
    if (collapsed.isEmpty())
        return {};
    const int blank = blankWidth(ps);
    // The added CR LF gives even a one-line text a line end, which finish() turns into the
    // trailing blank.
    CaptionReader reader(collapsed + kCrLf, ps);
    layout::LineGatherer gatherer(reader, width, blank);
    CaptionWriter writer(width, blank);
    while (!gatherer.done())
        writer.write(gatherer.next());
    return writer.finish();
}

QString SINNADA(const QString& text)
{
    return plain(text, kSigns);
}

QString SINNADA1(const QString& text)
{
    return plain(text, kSignsButDollar);
}

} // namespace common
