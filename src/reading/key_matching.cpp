/*
 * Counts which key items occur in a student's text, allowing for common spelling slips.
 * CUENTACOINCIDENCIAS first turns each item into its starting forms and, unless variants are off,
 * lets expandForms add respellings. It then brings the text to lower case without accents and
 * tests each item's forms against it until one matches. The set of known forms is shared by all
 * items of a count, so a respelling that an earlier item already produced is not added again.
 */
#include "reading/key_matching.h"

#include "common/text_clean.h"
#include "common/words.h"

#include <algorithm>

namespace reading {

namespace {

// Stands in the working copy for an occurrence already handled: it matches
// no letter of the rules.
constexpr QChar kHandled = QChar(0x0001);

QChar at(const QString& w, qsizetype i)
{
    // Outside the word this gives the null character, which equals no letter in the rules, so they
    // need no bounds checks of their own.
    return i >= 0 && i < w.size() ? w[i] : QChar();
}

bool isEorI(QChar c)
{
    return c == QLatin1Char('e') || c == QLatin1Char('i');
}

QString replaced(const QString& f, qsizetype i, qsizetype n, const QString& by)
{
    return QString(f).replace(i, n, by);
}

// The new forms for the occurrence at i: the rule reads the characters
// around it in the working copy w, and each form is the visited form f with
// that one change.
void variantsAt(QChar letter, const QString& f, const QString& w, qsizetype i, QStringList& out)
{
    const QChar prev = at(w, i - 1), next = at(w, i + 1), next2 = at(w, i + 2);
    switch (letter.unicode()) {
    case 'c':
        // Before e or i, "sc" loses one letter or the other: "escena" gives "esena" and "ecena".
        // The forms left out here, such as "ezena", come later, when the letter s has its turn.
        if (prev == QLatin1Char('s') && isEorI(next)) {
            out << replaced(f, i, 1, {}) << replaced(f, i - 1, 1, {});
        } else if (isEorI(next)) {
            out << replaced(f, i, 1, QStringLiteral("s")) << replaced(f, i, 1, QStringLiteral("z"));
        } else if (next == QLatin1Char('c')) {
            out << replaced(f, i, 2, QStringLiteral("x"));
        }
        break;
    case 's':
        // The same "sc" pair seen from its s. For a form visited in both turns the results are
        // already known, and expandForms drops them.
        if (next == QLatin1Char('c') && isEorI(next2)) {
            out << replaced(f, i + 1, 1, {}) << replaced(f, i, 1, {});
        } else {
            if (isEorI(next))
                out << replaced(f, i, 1, QStringLiteral("c"));
            out << replaced(f, i, 1, QStringLiteral("z"));
        }
        break;
    case 'z':
        if (isEorI(next))
            out << replaced(f, i, 1, QStringLiteral("c"));
        out << replaced(f, i, 1, QStringLiteral("s"));
        break;
    case 'h':
        // The h of "ch" is not silent, so it stays: "hacha" gives "acha" and nothing else.
        if (prev != QLatin1Char('c'))
            out << replaced(f, i, 1, {});
        break;
    case 'g':
        if (isEorI(next))
            out << replaced(f, i, 1, QStringLiteral("j"));
        break;
    case 'j':
        if (isEorI(next))
            out << replaced(f, i, 1, QStringLiteral("g"));
        break;
    case 'v':
        out << replaced(f, i, 1, QStringLiteral("b"));
        break;
    case 'b':
        out << replaced(f, i, 1, QStringLiteral("v"));
        break;
    case 'l':
        // The rule acts on the first l of the pair; the second one has no l after it and adds
        // nothing.
        if (next == QLatin1Char('l'))
            out << replaced(f, i, 2, QStringLiteral("y"));
        break;
    case 'y':
        out << replaced(f, i, 1, QStringLiteral("ll"));
        break;
    case 'x':
        if (isEorI(next))
            out << replaced(f, i, 1, QStringLiteral("cc"));
        break;
    default:
        break;
    }
}

// Text words and the whole text are compared in one normal form.
QString normalised(const QString& text)
{
    // Lower case has to come first, because withoutAccents leaves accented capitals as they are.
    return common::withoutAccents(text.toLower());
}

bool matches(const QString& form, const QStringList& words, const QSet<QString>& wordSet, const QString& whole)
{
    // The hyphen is tested before the "$", so a form with both is treated as a phrase and its "$"
    // is looked for literally in the text.
    if (form.contains(QLatin1Char('-'))) {
        // A phrase is looked for in the whole text, once there is a word.
        const QString phrase = QString(form).replace(form.indexOf(QLatin1Char('-')), 1, QLatin1Char(' '));
        return !words.isEmpty() && whole.contains(phrase);
    }
    if (form.contains(QLatin1Char('$'))) {
        const QString stem = QString(form).remove(form.indexOf(QLatin1Char('$')), 1);
        for (const QString& w : words)
            if (w.contains(stem))
                return true;
        return false;
    }
    // A plain form must equal a whole word: "mar" is not found in "marea", though the stem "$mar"
    // is.
    return wordSet.contains(form);
}

} // namespace

QString SINACENTOS(const QString& text)
{
    return common::withoutFirstAccent(text);
}

QString TODOSINACENTOS(const QString& text)
{
    return common::withoutAccents(text);
}

QStringList startingForms(const QString& item)
{
    // One accent per word: the words of a phrase or group each keep theirs.
    QString lower = item.toLower();
    qsizetype start = 0;
    // The loop goes one step past the end so that the last word, which has no separator after it,
    // is handled too.
    for (qsizetype i = 0; i <= lower.size(); ++i) {
        if (i < lower.size() && lower[i] != QLatin1Char(' ') && lower[i] != QLatin1Char('-'))
            continue;
        // SINACENTOS must return a word of the same length, or i and start would no longer point
        // to the right places in `lower`.
        lower.replace(start, i - start, SINACENTOS(lower.mid(start, i - start)));
        start = i + 1;
    }
    return common::PALABRASC(lower);
}

int BUSCA(const KnownForms& known, const QString& candidate)
{
    return known.contains(candidate) ? 1 : 0;
}

void expandForms(QStringList& forms, KnownForms& known)
{
    static const QString kLetters = QStringLiteral("cszhgjvblyx");
    QStringList made;
    for (const QChar letter : kLetters) {
        // The count is fixed before the loop, so forms added during a letter's turn wait for the
        // next letter. With "bebe" this gives "vebe" and "beve" but not "veve".
        const qsizetype visited = forms.size();
        for (qsizetype k = 0; k < visited; ++k) {
            // This has to be a copy: forms.append() below may move the list's storage, and a
            // reference into it would then dangle.
            const QString f = forms[k];
            // w keeps the length of f, so i marks the same place in both: the rules read their
            // context from w and make their change in f.
            QString w = f;
            for (qsizetype i = w.indexOf(letter); i >= 0; i = w.indexOf(letter, i + 1)) {
                made.clear();
                variantsAt(letter, f, w, i, made);
                w[i] = kHandled;
                for (const QString& m : made) {
                    if (BUSCA(known, m) == 0) {
                        known.insert(m);
                        forms.append(m);
                    }
                }
            }
        }
    }
}

KeyCount CUENTACOINCIDENCIAS(const QStringList& items, const QString& text, bool variantsOff)
{
    KeyCount result;
    KnownForms known;
    for (const QString& item : items) {
        QStringList forms = startingForms(item);
        // An item's own forms go in without a check, so an item written twice keeps its form both
        // times and can count twice.
        for (const QString& f : forms)
            known.insert(f);
        if (!variantsOff)
            expandForms(forms, known);
        result.aPalFin.append(forms);
    }

    // Two views of the same distinct words: the set answers whole-word lookups, and the list is
    // walked for stems.
    QStringList words;
    QSet<QString> wordSet;
    for (const common::WordCount& w : common::PalabrasB(text)) {
        const QString n = normalised(w.word);
        if (!wordSet.contains(n)) {
            wordSet.insert(n);
            words.append(n);
        }
    }
    const QString whole = normalised(text);
    // An item is found whatever word finds it first, so each is tested once.
    for (QStringList& forms : result.aPalFin) {
        if (std::any_of(forms.cbegin(), forms.cend(),
                [&](const QString& f) { return matches(f, words, wordSet, whole); })) {
            ++result.found;
            // Emptying the forms marks the item as found while keeping its place, so aPalFin still
            // lines up with `items`.
            forms.clear();
        }
    }
    return result;
}

} // namespace reading
