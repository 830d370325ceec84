#pragma once

// Internal to the text layout: the word cursor and the line gathering that the
// justified captions and the paged layout share.

#include <QString>

#include <vector>

namespace common::layout {

// The working text of a layout, read from the front a word at a time. Reading
// moves a position instead of shortening the text, so a long text is read in
// linear time.
class WordCursor {
public:
    explicit WordCursor(QString text)
        : text_(std::move(text))
    { }

    // The text before the first blank (the blank is dropped), or before and with
    // the first CR LF when that comes first; the whole rest when neither is left,
    // which leaves a single blank behind.
    QString take()
    {
        const qsizetype n = text_.size();
        for (qsizetype i = pos_; i < n; ++i) {
            const QChar c = text_[i];
            if (c == QLatin1Char(' ')) {
                QString word = text_.mid(pos_, i - pos_);
                pos_ = i + 1;
                return word;
            }
            if (c == QLatin1Char('\r') && i + 1 < n && text_[i + 1] == QLatin1Char('\n')) {
                QString word = text_.mid(pos_, i + 2 - pos_);
                pos_ = i + 2;
                return word;
            }
        }
        QString word = text_.mid(pos_);
        pos_ = n;
        leftBlank_ = true;
        return word;
    }

    // Nothing left but the single blank that the last word leaves, or nothing at all.
    bool exhausted() const
    {
        const qsizetype left = text_.size() - pos_;
        return left == 0 || (left == 1 && text_[pos_] == QLatin1Char(' '));
    }

    QString rest() const { return leftBlank_ ? QStringLiteral(" ") : text_.mid(pos_); }

private:
    QString text_;
    qsizetype pos_ = 0;
    bool leftBlank_ = false;
};

struct Word {
    QString text; // as read, with its CR LF when it ends a line of the text
    int width = 0; // the width the line test uses
    int advance = 0; // how far placing it moves the pen, before the blank
    bool picture = false;
    int space = 0; // vertical space of a picture
    bool endsLine() const { return text.endsWith(QLatin1String("\r\n")); }
};

struct Line {
    std::vector<Word> words;
    int used = 0; // each word's width plus one blank
    bool paragraphEnd = false; // ended by a line break of the text, or the text's last line
};

// Gathers the lines of a text as the justified layouts do. Reader has
// `Word read()` and `bool exhausted() const`.
template <class Reader> class LineGatherer {
public:
    LineGatherer(Reader& reader, int width, int blank)
        : reader_(reader)
        , width_(width)
        , blank_(blank)
        , pending_(reader.read())
    { }

    bool done() const { return done_; }
    // The word that begins the next line.
    const Word& pending() const { return pending_; }

    Line next()
    {
        Line line;
        if (lastAlone_) {
            add(line);
            line.paragraphEnd = true;
            done_ = true;
            return line;
        }
        while (!reader_.exhausted()) {
            // A word wider than the line still gets a line of its own, or the
            // layout would never get past it.
            if (!line.words.empty() && line.used + pending_.width > width_)
                break;
            if (pending_.endsLine())
                line.paragraphEnd = true;
            add(line);
            pending_ = reader_.read();
            if (line.paragraphEnd)
                break;
        }
        if (reader_.exhausted()) {
            // The pending word is the text's last.
            if (!line.paragraphEnd && line.used + pending_.width + blank_ <= width_) {
                add(line);
                line.paragraphEnd = true;
                done_ = true;
            } else {
                lastAlone_ = true;
                if (line.words.empty())
                    return next();
            }
        }
        return line;
    }

private:
    void add(Line& line)
    {
        line.used += pending_.width + blank_;
        line.words.push_back(std::move(pending_));
    }

    Reader& reader_;
    int width_;
    int blank_;
    Word pending_;
    bool lastAlone_ = false;
    bool done_ = false;
};

} // namespace common::layout
