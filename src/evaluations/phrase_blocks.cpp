/*
 * Makes one block of five button captions, one from the exercise text and four from the distractor
 * text. Both texts are cut into phrases and cleaned, and both must have a caption to show before a
 * draw starts. The draws record their positions in the caller's pools, so passing the same pools
 * for each block is what keeps phrases from repeating until a list is used up.
 */
#include "evaluations/phrase_blocks.h"

#include "common/random.h"
#include "common/words.h"

#include <algorithm>

namespace evaluations {

namespace {

const QString kPictureLine = QStringLiteral("{B}");

QStringList phrasesOf(const QString& text, int nLon)
{
    common::WordSplitState words;
    return cleanPhrases(common::FRASES(words, text, nLon));
}

bool hasCaption(const QStringList& list)
{
    return std::any_of(list.begin(), list.end(), [](const QString& s) { return !isBlank(buttonCaption(s)); });
}

// The draws from one list with its pool. A position in the pool counts as
// used up once, and only while it lies within the list.
class Draw {
public:
    // Rebuilds the used flags from the pool. The lists may be shorter than when the pool was
    // filled, so positions outside the list and duplicates are skipped; otherwise count_ could
    // pass n and the restart test would miss it.
    Draw(const QStringList& list, std::vector<int>& pool)
        : list_(list)
        , pool_(pool)
        , used_(size_t(list.size()) + 1, false)
    {
        for (const int p : pool)
            if (p >= 1 && p <= list.size() && !used_[size_t(p)]) {
                used_[size_t(p)] = true;
                ++count_;
            }
    }

    // Ends only for a list that has a caption to show.
    QString next(common::Random& random)
    {
        const int n = int(list_.size());
        for (;;) {
            // Without this restart the inner loop would search forever for a free position. With n
            // = 3 and pool {1, 3}, position 2 is still drawn; the draw after it finds count_ at 3
            // and empties the pool.
            if (count_ == n) { // used up: the list starts afresh
                pool_.clear();
                std::fill(used_.begin(), used_.end(), false);
                count_ = 0;
            }
            int p = 0;
            do
                p = int(random.AZAR(n - 1)) + 1;
            while (used_[size_t(p)]);
            // The position is marked before its caption is looked at, so a blank phrase is passed
            // over once and not drawn again in this round.
            used_[size_t(p)] = true;
            ++count_;
            pool_.push_back(p);
            QString caption = buttonCaption(list_[p - 1]);
            if (!isBlank(caption))
                return caption;
        }
    }

private:
    // Held by reference: the list and the pool must outlive the Draw, and the pool is changed in
    // place.
    const QStringList& list_;
    std::vector<int>& pool_;
    std::vector<bool> used_;
    int count_ = 0;
};

} // namespace

QStringList cleanPhrases(const QStringList& phrases)
{
    QStringList clean;
    clean.reserve(phrases.size());
    for (const QString& phrase : phrases) {
        const qsizetype open = phrase.indexOf(QLatin1Char('{'));
        // Searching from the first "{" misses nothing, since the picture line itself begins with
        // one.
        if (open >= 0 && phrase.indexOf(kPictureLine, open) >= 0)
            continue;
        const qsizetype close = open < 0 ? -1 : phrase.indexOf(QLatin1Char('}'), open);
        if (close < 0)
            clean.append(phrase);
        else
            clean.append(phrase.left(open) + phrase.mid(close + 1));
    }
    return clean;
}

QString buttonCaption(const QString& phrase)
{
    const qsizetype end = phrase.indexOf(QStringLiteral("\r\n"));
    return end < 0 ? phrase : phrase.left(end);
}

bool isBlank(const QString& caption)
{
    return std::all_of(caption.begin(), caption.end(), [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    });
}

PhraseBlock BOTONESAZAR(const QString& text, const QString& distractors, int nLon, PhrasePools& pools,
                        common::Random& random)
{
    PhraseBlock block;
    // Drawn before the lists are checked, so a block that fails has still taken one number from
    // the random source.
    block.nAzar = int(random.AZAR(4)) + 1;
    const QStringList textList = phrasesOf(text, nLon);
    const QStringList otherList = phrasesOf(distractors, nLon);
    if (!hasCaption(textList)) {
        block.lack = Lack::Text;
        return block;
    }
    if (!hasCaption(otherList)) {
        block.lack = Lack::Distractors;
        return block;
    }
    Draw fromText(textList, pools.aAzarSi);
    Draw fromOthers(otherList, pools.aAzarNo);
    // Captions are drawn from button 1 to 5, which fixes the order in which random numbers are
    // used.
    for (int k = 1; k <= 5; ++k)
        block.captions[size_t(k - 1)] = (k == block.nAzar ? fromText : fromOthers).next(random);
    return block;
}

} // namespace evaluations
