#pragma once

#include <QString>

#include <vector>

namespace app {
class Program;
}

namespace course {

struct WindowState;

// Status texts of the course tree.
inline const QString kAquiMark = QStringLiteral("--- ESTÁS AQUÍ ---> ");
inline const QString kPendiente = QStringLiteral(" -Pendiente-");
inline const QString kIncompleto = QStringLiteral(" *** Incompleto ***");
inline const QString kAprobado = QStringLiteral(" -Aprobado-");
inline const QString kFinDeCurso = QStringLiteral("*** FIN DE CURSO ***");

// One item of the course tree: a subject, a topic, a lesson or an exercise.
struct TreeNode {
    QString caption;
    std::vector<TreeNode> children;
    bool expanded = false;
    bool selected = false;
    bool operator==(const TreeNode&) const = default;
};

// One progress row of the student in the course, with its exercise's texts
// (trailing blanks removed) and what the tree shows of it.
struct TreeRow {
    int exercise = 0;
    QString materia, tema, leccion, titulo;
    bool attempted = false; // cUltFecha not blank
    double best = 0; // nMejorPtje
    double minimum = 0; // nPtjeMin
};

// The tree of the rows, in their order: subjects, topics and lessons as
// consecutive rows with the same whole texts, each exercise with its state,
// the one numbered `current` marked, its lesson selected and expanded, every
// subject and topic expanded, and last the root "*** FIN DE CURSO ***".
// A lesson reads " -Pendiente-" while none of its exercises was attempted,
// " -Aprobado-" when every one was and none is below its minimum score, and
// " *** Incompleto ***" otherwise.
std::vector<TreeNode> courseTree(const std::vector<TreeRow>& rows, int current);

// The session student's progress rows of the session's course in record
// order, each with its exercise record (empty texts when it has none).
// Leaves acumulad and ejercici where they stood.
std::vector<TreeRow> treeRows(app::Program& p);

// Builds the course tree of the window afresh (a new tree control in the
// place the window gave it) from the student's records, marking nEjArr, and
// gives it the focus. Leaves acumulad and ejercici where they stood; true.
bool Arbol(app::Program& p, WindowState& st);

} // namespace course
