/*
 * Stores what a scored exercise leaves behind: the full result line in one file and the bare score
 * in another.
 */
#include "drills/last_score.h"

#include "app/session.h"
#include "common/dialogs.h"
#include "course/result_file.h"
#include "platform/os/text_files.h"

namespace drills {

QString lastScorePath(const app::Session& s)
{
    return course::studentCourseFile(s, QStringLiteral("VE"));
}

bool writeLastScore(const app::Session& s, const QString& score, QString* error)
{
    return os::writeTextFile(lastScorePath(s), score, error);
}

void writeScores(const app::Session& s, const QString& resultLine, const QString& score)
{
    QString error;
    // The two writes are independent: when this one fails, the score is still written.
    if (!course::writeResultFile(s, resultLine, &error))
        common::PanelDiagnostico(error);
    if (!writeLastScore(s, score, &error))
        common::PanelDiagnostico(error);
}

} // namespace drills
