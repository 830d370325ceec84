#include "common/page_layout.h"

#include "common/justify.h"
#include "common/line_gatherer.h"
#include "common/text_measure.h"
#include "platform/value/format.h"

#include <algorithm>

namespace common {

namespace {

enum class Alignment { Left, Centred, Justified };

// "{B}{300,120}lago.bmp": the width stands between the first "}{" and the first
// comma, the vertical space in the (at most three) characters after the comma.
int pictureWidth(const QString& word)
{
    const qsizetype open = word.indexOf(QLatin1String("}{"));
    const qsizetype comma = word.indexOf(QLatin1Char(','));
    if (open < 0 || comma < open + 2)
        return 0;
    return std::max(0, int(value::val(word.mid(open + 2, comma - open - 2))));
}

int pictureSpace(const QString& word)
{
    const qsizetype comma = word.indexOf(QLatin1Char(','));
    if (comma < 0)
        return 0;
    return std::max(0, int(value::val(word.mid(comma + 1, 3))));
}

// Reads the words of a reading text and follows its alignment marks: a mark acts
// when its word is read, so it already governs the line placed just before that
// word's line.
class PageReader {
public:
    PageReader(const QString& text, const TextMeasure& ps)
        : cursor_(text)
        , ps_(ps)
    { }

    layout::Word read()
    {
        layout::Word w;
        w.text = cursor_.take();
        if (w.text.contains(QLatin1String("{B}"))) {
            w.picture = true;
            w.width = pictureWidth(w.text);
            w.space = pictureSpace(w.text);
        }
        bool marked = true;
        if (w.text.contains(QLatin1String("{I}")))
            alignment_ = Alignment::Left;
        else if (w.text.contains(QLatin1String("{C}")) || w.picture)
            alignment_ = Alignment::Centred;
        else if (w.text.contains(QLatin1String("{J}")))
            alignment_ = Alignment::Justified;
        else
            marked = false;
        if (marked)
            w.text.remove(0, 3);
        // Words are measured without their mark, so that a marked line is
        // justified and centred on what it shows; a picture takes its own width.
        if (!w.picture)
            w.width = ANCHO(ps_, w.text);
        w.advance = w.width;
        return w;
    }

    bool exhausted() const { return cursor_.exhausted(); }
    Alignment alignment() const { return alignment_; }

private:
    layout::WordCursor cursor_;
    const TextMeasure& ps_;
    Alignment alignment_ = Alignment::Justified;
};

// The key-word lists brought to lower case once per layout.
class KeyMatcher {
public:
    explicit KeyMatcher(const KeyWords& keys)
        : lists_ { keys.cIndi.toLower(), keys.cImpo.toLower(), keys.cDese.toLower() }
        , stems_ { lowered(keys.aIndiPesos), lowered(keys.aImpoPesos), lowered(keys.aDesePesos) }
    { }

    int classOf(const QString& word, bool picture) const
    {
        if (picture)
            return kPicture;
        const QString plain = value::alltrim(SINNADA(word)).toLower();
        if (!plain.isEmpty()) {
            const QString c = QLatin1Char(' ') + plain + QLatin1Char(' ');
            for (int i = 0; i < 3; ++i) {
                if (lists_[i].contains(c))
                    return kIndispensable + i;
            }
        }
        const QString lower = word.toLower();
        for (int i = 0; i < 3; ++i) {
            for (const QString& stem : stems_[i]) {
                if (lower.contains(stem))
                    return kIndispensable + i;
            }
        }
        return kOrdinary;
    }

private:
    // An empty stem would be found in every word.
    static QStringList lowered(const QStringList& stems)
    {
        QStringList out;
        for (const QString& s : stems) {
            if (!s.isEmpty())
                out.append(s.toLower());
        }
        return out;
    }

    QString lists_[3];
    QStringList stems_[3];
};

QString storedText(const layout::Word& w)
{
    if (w.endsLine())
        return w.text.chopped(2) + QLatin1Char(' ');
    return value::alltrim(w.text);
}

} // namespace

int wordClass(const KeyWords& keys, const QString& word, bool picture)
{
    return KeyMatcher(keys).classOf(word, picture);
}

bool JUSTIFICAGRA(PageLayout& layout, const TextMeasure& ps, const KeyWords& keys, int width, int pageHeight,
    int x0, int y0, const QString& text)
{
    layout.aTotalPalabras.clear();
    const int blank = blankWidth(ps);
    const double lineHeight = ps.boxHeight() * 11 / 10.0; // 1.1 times, without drift
    const double bottom = double(y0) - pageHeight;
    const KeyMatcher matcher(keys);

    PageReader reader(text, ps);
    layout::LineGatherer gatherer(reader, width, blank);
    int page = 1;
    int lastPage = 1;
    double y = y0;
    bool pageEmpty = true;
    while (!gatherer.done()) {
        if (gatherer.pending().picture) {
            const int space = gatherer.pending().space;
            y -= space;
            // A picture that does not fit goes to the top of the next page; one
            // taller than a page stays at the top of the page it starts.
            if (y < bottom && !pageEmpty) {
                ++page;
                y = y0 - space;
            }
        }
        const layout::Line line = gatherer.next();

        const int n = int(line.words.size());
        const int free = width - line.used;
        const int q = n > 1 ? free / (n - 1) : 0;
        const int r = free - q * (n - 1);
        const Alignment alignment = reader.alignment();
        double x = x0;
        // A line wider than the page (one item too wide) starts at the margin.
        if (alignment == Alignment::Centred && line.used < width)
            x += (width - line.used) / 2.0;
        for (int i = 1; i <= n; ++i) {
            const layout::Word& w = line.words[i - 1];
            int extra = 0;
            if (alignment == Alignment::Justified && !line.paragraphEnd)
                // Narrowing an overfull line never takes more than half a blank
                // from a gap, so that two words cannot run together.
                extra = std::max(i <= r ? q + 1 : q, -(blank / 2));
            // One entry per word of the text, an empty one (between two
            // blanks) included, so that the entries count as the words do.
            if (!text.isEmpty()) {
                const int cls = matcher.classOf(w.text, w.picture);
                layout.aTotalPalabras.push_back({ page, storedText(w), x, y, cls });
            }
            x += w.advance + blank + extra;
        }
        lastPage = page;
        pageEmpty = false;

        y -= lineHeight;
        if (y < bottom) {
            y = y0;
            ++page;
            pageEmpty = true;
        }
    }
    // A page is counted only when a line was placed on it.
    layout.nUltPag = lastPage;
    return true;
}

} // namespace common
