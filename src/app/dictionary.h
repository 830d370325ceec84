#pragma once

namespace app {

class Program;

// Fills aIdiomas from dicciona: row n holds the ten trimmed texts of the n-th
// visible record, so a deleted record moves every later text up one row and
// the rows past the last visible record (one per deleted record) stay empty.
// aIdiomas has one row per record of dicciona, deleted ones counted.
bool CARGAIDIOMAS(Program& p);

// Appends the trimmed titles of every course, in the order of cursos, to
// aDisponibles (the practice course's among them).
bool CARGADISPONIBLES(Program& p);

} // namespace app
