/*
 * Carries one item through its flash: it is placed, drawn and, outside the reading-speed modes,
 * timed through a visible and a hidden phase and then judged. Placement moves the shared page
 * state on from the item before, so items must be placed in the order they are shown. Clicks
 * gathered during the waits add up in the shared answers, and judging clears just those it counts.
 */
#include "drills/flash.h"

#include "common/text_measure.h"
#include "platform/value/format.h"

#include <algorithm>
#include <cmath>

namespace drills {

bool isReadingSpeed(const QString& cParametro)
{
    return cParametro == QLatin1String("EVALECCIONES") || cParametro == QLatin1String("EVAPRACTICAS");
}

int judge(EngineState::Answers& a, const Expected& e, bool lIniPag)
{
    if (a.lE) {
        a.lE = false;
        return kEscape;
    }
    const auto untested = [lIniPag] { return lIniPag ? kPageEnd : kNothing; };
    if (e.lLbClick1) {
        // The expected click wins over a wrong one: with lL and lR both set this gives 1, and lR
        // stays pending for the next judgement.
        if (a.lL) {
            a.lL = false;
            return kLeftHit;
        }
        if (!a.lK && !a.lR)
            return kOmission;
        if (a.lR) {
            a.lR = false;
            return kWrong;
        }
        return untested();
    }
    if (e.lRbClick1) {
        if (a.lR) {
            a.lR = false;
            return kRightHit;
        }
        if (!a.lL && !a.lK)
            return kOmission;
        if (a.lL) {
            a.lL = false;
            return kWrong;
        }
        return untested();
    }
    if (e.lEnter1) {
        if (a.lK) {
            a.lK = false;
            return kEnterHit;
        }
        // A click in place of Enter is neither an omission nor an error: it gives 11 or 5 and
        // stays pending.
        if (!a.lL && !a.lR)
            return kOmission;
        return untested();
    }
    // With no answer expected, all three are cleared together, so several pending answers make one
    // error, not one for each item that follows.
    if (a.lL || a.lR || a.lK) {
        a.lL = a.lR = a.lK = false;
        return kWrong;
    }
    return untested();
}

Placement placeItem(EngineState::Placement& page, const common::TextMeasure& m, QSizeF size, const Margins& margins,
    QString item, const QString& cModalidad, double nBloque, bool readingSpeed)
{
    Placement out;
    const double W = size.width();
    const double H = size.height();
    const QPointF pageTop(margins.left, H - margins.top);

    const qsizetype lineEnd = item.indexOf(QLatin1String("\r\n"));
    const bool endsLine = lineEnd >= 0;
    if (endsLine)
        item.replace(lineEnd, 2, QLatin1String(" "));

    page.nTotAnchoBant = page.nTotAnchoB;
    page.aPosAnt = page.aUltPos;
    const auto setUltPos = [&page](QPointF at) {
        page.aUltPos[1] = at.x();
        page.aUltPos[2] = at.y();
    };
    const double lastX = page.aUltPos[1], lastY = page.aUltPos[2];

    const double w = m.width(item);
    const double h = m.boxHeight();
    const double s = 1.1 * h;
    const QString first = item.isEmpty() ? QString() : item.left(1);
    // The blank's width in its place: if the last character, a blank and the first one measure 26
    // and the pair alone 20, b is 6.
    const double b = m.width(page.cUltCarQue + QLatin1Char(' ') + first) - m.width(page.cUltCarQue + first);
    const double wA = m.width(QString(item.size(), QLatin1Char('a')));
    const double wX = m.width(QString(std::max(0, int(nBloque)), QLatin1Char('a')));
    // The line is filled by reserved width, not drawn width: with nBloque 30 and an 'a' 8 pixels
    // wide, an item of 100 pixels uses 240 + b, though the next one still starts b after its end.
    page.nTotAnchoB += std::max(wX, w) + b;

    QPointF p;
    if (cModalidad == QLatin1String("CENTRO")) {
        p = QPointF((W - w) / 2, (H - h) / 2);
        out.newPage = true; // each item stands alone
    } else if (cModalidad == QLatin1String("COLUMNA")) {
        // A full page left this flag and lIniPag set: this call places nothing, so the step gives
        // 5, and the call after it begins the page.
        if (page.lSw99) {
            page.lSw99 = false;
            return out;
        }
        const double x = (W - w) / 2;
        const double y = lastY;
        if (page.lIniPag || y <= margins.bottom) {
            // A page's first item; also when the line below the last one
            // has no room left, which only a top line at or below the
            // bottom margin leaves.
            const bool noPoint = !page.lIniPag;
            page.lIniPag = false;
            out.newPage = true;
            p = QPointF(x, pageTop.y());
            if (noPoint && p.y() - h < margins.bottom) {
                page.lIniPag = true;
                if (readingSpeed)
                    page.lSw99 = out.stop = true;
            }
        } else {
            p = QPointF(x, y - s);
            // Tests the room for the item after this one. With h 20, s 22 and a bottom margin of
            // 30, a last line at 56 gives 14: this item still goes to 34, and the next begins a
            // page.
            if (y - h - s < margins.bottom) {
                page.lIniPag = true;
                if (readingSpeed)
                    page.lSw99 = out.stop = true;
            }
        }
        setUltPos(p);
    } else {
        if (page.lSw99) {
            page.lSw99 = false;
            return out;
        }
        if (page.lIniPag) {
            page.lIniPag = false;
            out.newPage = true;
            p = pageTop;
        } else if (margins.left + page.nTotAnchoB > W - margins.right) {
            page.nTotAnchoB = wA;
            if (lastY - h - s < margins.bottom) {
                p = pageTop;
                out.newPage = true;
                // Returns before aUltPos and cUltCarQue move, with drawn still false: the step
                // raises lDetener and gives 5 without showing the item.
                if (readingSpeed) {
                    page.lIniPag = true;
                    page.nTotAnchoBant = 0;
                    out.stop = true;
                    return out;
                }
            } else {
                p = QPointF(margins.left, lastY - s);
            }
        } else {
            p = QPointF(lastX + b, lastY);
        }
        if (endsLine) {
            page.nTotAnchoB = 0;
            // The line below this one; at a page's first line that is below
            // the item, not below the last line of the page before.
            const double line = out.newPage ? p.y() : lastY;
            setUltPos(QPointF(margins.left, line - s));
        } else {
            setUltPos(QPointF(p.x() + w, p.y()));
        }
    }

    const QString right = value::rtrim(item);
    page.cUltCarQue = right.isEmpty() ? QStringLiteral(" ") : right.right(1);
    out.drawn = true;
    out.p = p;
    out.text = item.trimmed();

    if (cModalidad == QLatin1String("PAGINA") && endsLine) {
        // Matters for an item that wrapped and also ends its line: counted from the old line at
        // 200 with s 22, the position above is 178, the item's own line; this moves it to 156, the
        // line below.
        if (page.aUltPos[2] > margins.bottom) {
            page.aUltPos[2] = p.y() - s;
        } else if (readingSpeed) {
            page.lIniPag = true;
            page.aPosAnt[1] = pageTop.x();
            page.aPosAnt[2] = pageTop.y();
            page.lSw99 = true;
            out.stop = true;
            out.pageEndAfterDraw = true;
        } else {
            page.lIniPag = true;
        }
    }
    return out;
}

void waitFlash(FlashEvents& events, EngineState::Answers& a, double start, double seconds)
{
    for (;;) {
        const double left = seconds - (events.now() - start);
        // Whole milliseconds down, so that no poll sleeps past the end; the
        // last fraction is polled without sleeping.
        const int ms = left > 0 ? std::min(10, int(std::floor(left * 1000))) : 0;
        // Polling comes before the time test, so even a wait of zero or less handles events once.
        // With 12.7 ms left and prompt polls, it waits 10, then 2, then polls without sleeping.
        events.poll(ms);
        const FlashEvents::Clicks c = events.takeClicks();
        // Clicks are taken even while lBot is set and then dropped, so that pressing a button of
        // the bar does not count as an answer.
        if (!a.lBot) {
            a.lL = a.lL || c.left;
            a.lR = a.lR || c.right;
        }
        if (events.now() - start > seconds)
            return;
    }
}

Margins margins(const EngineState::Screen& screen)
{
    // Filled by position as top, bottom, left, right; all are doubles, so a changed order would
    // still compile.
    return { screen.nMargenSup, screen.nMargenInf, screen.nMargenIzq, screen.nMargenDer };
}

int EJECUTAEJERCICIOS(FlashPanel& panel, FlashEvents& events, EngineState& st, const FlashItem& item)
{
    EngineState::Answers& answers = st.answers;
    EngineState::Placement& page = st.placement;
    const bool reading = isReadingSpeed(item.cParametro);
    // The reading-speed modes judge no answer, but an Esc pressed while a
    // page was read ends the drill.
    if (reading && answers.lE) {
        answers.lE = false;
        return kEscape;
    }
    const Placement at = placeItem(page, panel.measure(), panel.size(), margins(st.screen), item.text,
        item.cModalidad, item.nBloque, reading);
    if (at.stop)
        st.flow.lDetener = true;
    if (!at.drawn)
        return kPageEnd;
    // Items left standing would be written over by the next page's.
    if (at.newPage && item.lConFondo && !reading)
        panel.wipe(item.background);
    panel.drawItem(at.p, at.text, item.lConFondo ? item.highlight : item.letters, item.background);
    const double shown = panel.show();
    if (at.pageEndAfterDraw)
        return kPageEnd;
    if (reading)
        return kNothing;

    waitFlash(events, answers, shown, item.exposure);
    // Cleared after each wait, so a button press mutes the clicks of its own phase but not those
    // of the next.
    answers.lBot = false;
    if (item.lConFondo)
        panel.drawItem(at.p, at.text, item.letters, item.background);
    else
        panel.wipe(item.background);
    const double hidden = panel.show();
    // With a period of 1 and an exposure of 0.4 this waits 0.6 seconds from the hiding paint;
    // answers given while the item is hidden still count.
    waitFlash(events, answers, hidden, item.period - item.exposure);
    answers.lBot = false;
    // Placement has already moved lIniPag on, so here it tells whether the next item begins a
    // page.
    return judge(answers, item.expected, page.lIniPag);
}

} // namespace drills
