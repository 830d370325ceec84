#include "drills/word_count.h"

#include "common/text_clean.h"
#include "platform/os/text_files.h"

namespace drills {

int countWords(const QString& text)
{
    QString t = common::removeChars(text, common::kSigns);
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return int(common::collapseBlanks(t).count(QLatin1Char(' '))) + 1;
}

int CUENTAPAL(const QString& path)
{
    return countWords(os::readTextFile(path).value_or(QString()));
}

} // namespace drills
