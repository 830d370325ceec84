#pragma once

namespace app {

class Program;

// Gives the student aVariables[3] a progress record for every exercise of
// every course in which he has none yet, course after course in the order of
// cursos, each course's exercises in the order of ejercici. A course that
// already has any record of his is left as it is. Ends the program when the
// "Acumulad" lock is refused. Leaves cursos on the record it stood on.
bool CreaAcumulados(Program& p);

// Copies the current acumulad record into aAcumulados[1..29], texts with
// their trailing blanks; at the end of the table every slot gets the empty
// value of its field. acumulad becomes the selected table.
bool CARGAACUMULADOS(Program& p);

} // namespace app
