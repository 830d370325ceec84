#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace reading {

// The key items of a list, as PALABRASC splits the list text: a word; a stem
// written after "$" ("$ciudad"), found inside any word; a phrase joined with
// "-" ("casa-grande"), found as a piece of the text with its first "-" made a
// blank; a group of alternatives between braces ("auto coche carro"), found
// when any of its words is. Each item is expanded into forms that accept the
// spellings of students who write by ear: c, s and z; sc for s or c; g and j
// before e and i; b and v; ll and y; a silent h; x and cc.

// One accent made plain, the first of "á", "é", "í", "ó", "ú" in that order
// of precedence: a single word carries one.
//   SINACENTOS("educación") → "educacion"   SINACENTOS("canción árbol") → "cancion árbol"
QString SINACENTOS(const QString& text);
// Every small accented vowel made plain; capitals keep their accents.
//   TODOSINACENTOS("educación-física") → "educacion-fisica"
QString TODOSINACENTOS(const QString& text);

// An item's own forms, before any variant: in lower case, one accent made
// plain in each of its words (each word of a phrase or group carries its
// own), one form per word of a group.
//   "Canción" → {"cancion"}   "Educación-Física" → {"educacion-fisica"}
//   "canción árbol" (a group) → {"cancion", "arbol"}
QStringList startingForms(const QString& item);

// Every form made so far in one count: those of the item being expanded and
// of all the items before it.
using KnownForms = QSet<QString>;
// 1 when the candidate is already a known form, 0 otherwise.
int BUSCA(const KnownForms& known, const QString& candidate);

// Appends an item's orthographic variants to its forms, taking the letters in
// the order "cszhgjvblyx": for each letter, each form there when the letter's
// turn starts, each occurrence from left to right; each new form differs from
// the visited one at that occurrence alone, and is added only when it is not
// known yet (it then becomes known).
//   {"cebolla"} → cebolla, sebolla, zebolla, cevolla, sevolla, zevolla, ceboya, seboya,
//                 zeboya, cevoya, sevoya, zevoya
//   {"bebe"} → bebe, vebe, beve         {"exito"} → exito, eccito
void expandForms(QStringList& forms, KnownForms& known);

// What a count leaves: how many items were found and, item by item, its
// forms (aPalFin); the forms of an item that was found are emptied.
struct KeyCount {
    int found = 0;
    QList<QStringList> aPalFin;
};

// Counts the items found in the text (CUENTACOINCIDENCIAS), each at most once
// however often it occurs; an item written twice counts twice. Text words are
// compared in lower case without accents, so "Área" is found by "area"; a
// phrase must stand in the text with exactly one blank between its words, and
// a text without any word finds nothing. With variantsOff the items are taken
// as written, as the reading panel takes them to colour their words.
//   {"bello", "vello"} in "el bello" → 1: "bello" is already a form of the first item
//   {"auto coche carro"} in "un coche y un carro" → 1
KeyCount CUENTACOINCIDENCIAS(const QStringList& items, const QString& text, bool variantsOff);

} // namespace reading
