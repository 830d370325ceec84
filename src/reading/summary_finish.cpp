/*
 * Takes the summary from the editor, has it scored and turns the verdict into notices, a result
 * file and flags in the window state. SalResumen asks for confirmation and calls EVARESUMEN, which
 * chooses the pass, runs checkSummary against the exercise's record and acts on the outcome. The
 * two communicate through st: lListo or lFinPanelEj, set by EVARESUMEN, tells SalResumen that the
 * attempt is over, and PanelEj reads lFinPanelEj to close the panel underneath.
 */
#include "reading/summary_finish.h"

#include "app/program.h"
#include "common/dialogs.h"
#include "course/banners.h"
#include "course/result_file.h"
#include "course/summary_files.h"
#include "course/summary_window.h"
#include "course/window_state.h"
#include "reading/key_lists.h"
#include "reading/summary_scoring.h"

#include <QFile>
#include <QWidget>

namespace reading {

namespace {

const QString kCloseQuestion1 = QStringLiteral("El programa cerrará el resumen.");
const QString kCloseQuestion2 = QStringLiteral("¿Estás seguro?");

SummaryTask taskOf(app::Program& p)
{
    // Reads the table's current record, so the table must stand on the exercise being scored.
    const dbf::Table& e = p.tables.ejercici();
    SummaryTask t;
    t.indispensable = indispensableList(e.text(QStringLiteral("cLPalIndi")), course::readKeyWordsFile(p.session));
    t.important = e.text(QStringLiteral("cLPalImpo"));
    t.desirable = e.text(QStringLiteral("cLPalDese"));
    t.mTexto = e.text(QStringLiteral("mTexto"));
    t.nMinPalab = e.integer(QStringLiteral("nMinPalab"));
    t.nPorcenta = e.number(QStringLiteral("nPorcenta"));
    t.nPorIndi = e.number(QStringLiteral("nPorIndi"));
    t.nPorImpo = e.number(QStringLiteral("nPorImpo"));
    t.nPorDese = e.number(QStringLiteral("nPorDese"));
    return t;
}

// Sets at most one flag and clears none.
void setVerdict(course::WindowState& st, Missing missing)
{
    switch (missing) {
    case Missing::Words:
        st.lFaltanPala = true;
        break;
    case Missing::Indispensable:
        st.lFaltanIndi = true;
        break;
    case Missing::Important:
        st.lFaltanImpo = true;
        break;
    case Missing::Desirable:
        st.lFaltanDese = true;
        break;
    case Missing::None:
        break;
    }
}

// The result line of the attempt; a file that cannot be written is told.
bool writeResult(app::Program& p, const QString& line)
{
    QString error;
    if (course::writeResultFile(p.session, line, &error))
        return true;
    common::PanelDiagnostico(error);
    return false;
}

} // namespace

bool EVARESUMEN(app::Program& p, course::WindowState& st, const QString& summary)
{
    app::Session& s = p.session;
    st.cResumen = summary;
    // Retention is tested first. Only a passed first pass sets lRetencion here, so a HISTORIA
    // reading stays in the single pass however often it is retried.
    const SummaryPass pass
        = st.lRetencion ? SummaryPass::Retention : (st.lHistoria ? SummaryPass::Single : SummaryPass::First);
    const SummaryVerdict v
        = checkSummary(summary, taskOf(p), p.tables.acumulad().integer(QStringLiteral("nAcuVeces")), pass);

    if (!v.passed) {
        course::eraseUnfinishedSummary(s);
        if (pass == SummaryPass::Retention) {
            // A failed check always carries a line, so it can be dereferenced. The flags follow
            // only a successful write: otherwise the reading would end without a result.
            if (writeResult(p, *v.line)) {
                st.lFinPanelEj = true;
                setVerdict(st, v.missing);
            }
        } else {
            // No flag is set here, so the window stays open and the student can correct the
            // summary and finish again.
            common::PanelDiagnostico(v.notice1, v.notice2);
            writeResult(p, *v.line);
        }
        return false;
    }
    // Retention and single passes end here, with a score. The unfinished summary is left alone;
    // PanelEj erases it when the panel closes.
    if (pass != SummaryPass::First) {
        if (!writeResult(p, *v.line))
            return false;
        st.lFinPanelEj = true;
        st.lConsultaTexto = false;
        st.lListo = true;
        return true;
    }
    common::PanelDiagnostico(v.notice1, v.notice2);
    course::prepareRetentionPass(st);
    // From here on the next call of EVARESUMEN scores the retention pass.
    st.lRetencion = true;
    if (st.oPSV1)
        course::MuIm(p, st, *st.oPSV1, 0);
    course::eraseUnfinishedSummary(s);
    // A check that failed before the pass must not stand as the result of an
    // attempt that is abandoned before the summary from memory.
    QFile::remove(course::resultFilePath(s));
    return true;
}

bool SalResumen(app::Program& p, course::WindowState& st, QWidget* finishPicture)
{
    if (finishPicture)
        finishPicture->setEnabled(false);
    QWidget* owner = st.oDlgV2;
    // The retention pass skips this question and is scored at once.
    if (!st.lRetencion && common::SalirOk(owner, kCloseQuestion1, kCloseQuestion2) != 1)
        return false;
    EVARESUMEN(p, st, course::summaryText(st));
    // The flags decide, not EVARESUMEN's result: a passed first pass returns true but must keep
    // the window open, while a failed retention pass returns false but ends the attempt.
    if (!st.lListo && !st.lFinPanelEj)
        return false;
    if (st.lHistoria)
        return true;
    // The result is already written, so the answer affects only the value returned.
    return common::SalirOk(owner, kCloseQuestion1, kCloseQuestion2) == 1;
}

} // namespace reading
