#pragma once

#include <QString>

namespace reading {

// The files that the word-marking exercise leaves in the work folder.

// The key-words block of an attempt, from the list line of its marked words:
// in lower case, capitals with accents, "Ñ" and "Ü" included, and without its
// commas, so that the words stand apart by single blanks.
//   "ÁRBOL, CASA" → "árbol casa"      " " (no words left) → " "
QString keyWordsBlock(const QString& listLine);

// Adds a block to the key-words file: after the blocks already there, CR LF
// CR LF between them, the earlier ones kept byte for byte; the block alone
// when there is no file. False, with the reason in Spanish, when it cannot
// be written.
bool appendKeyWordsBlock(const QString& path, const QString& block, QString* error = nullptr);

// The summary file that keeps a marking attempt's summary for the summaries
// report: "PA5", the student and course numbers in five digits each, the
// first 12 characters of the session stamp (aVariables[1], a work-log
// record's cSesion), the exercise number in five digits, ".txt", in the work
// folder.
//   (work, 12, 3, "202703021005", 45) → <work>/PA5000120000320270302100500045.txt
QString summaryFilePath(const QString& workFolder, int student, int course, const QString& cSesion, int exercise);

} // namespace reading
