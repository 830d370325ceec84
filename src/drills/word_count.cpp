/*
 * Counts the words of a text and fetches texts for display, turning a missing, unreadable or blank
 * file into a Spanish message.
 */
#include "drills/word_count.h"

#include "common/text_clean.h"
#include "platform/os/text_files.h"

#include <QFile>

namespace drills {

int countWords(const QString& text)
{
    // Signs go before blanks are collapsed: "a - b" first becomes "a", two blanks, "b", then one
    // blank, so 2 words.
    QString t = common::removeChars(text, common::kSigns);
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return int(common::collapseBlanks(t).count(QLatin1Char(' '))) + 1;
}

int CUENTAPAL(const QString& path)
{
    return countWords(os::readTextFile(path).value_or(QString()));
}

std::optional<QString> readingText(const QString& path, const QString& name, QString* fault)
{
    if (path.isEmpty() || !QFile::exists(path)) {
        *fault = QStringLiteral("No se encontró el archivo %1.").arg(name);
        return std::nullopt;
    }
    std::optional<QString> text = os::readTextFile(path);
    if (!text)
        *fault = QStringLiteral("No se pudo leer el archivo %1.").arg(name);
    else if (text->trimmed().isEmpty()) {
        *fault = QStringLiteral("El archivo %1 no tiene texto.").arg(name);
        // A blank text is dropped so that a set fault goes with an empty result.
        text.reset();
    }
    return text;
}

} // namespace drills
