/*
 * Shows the student's progress in the course as a tree of subjects, topics, lessons and exercises.
 * treeRows reads one row per progress record, courseTree turns the rows into plain nodes without
 * touching tables or widgets, and Arbol builds a new view from these nodes in place of the old
 * one. Rows must arrive with the exercises of a lesson together, since grouping only compares each
 * row with the one before.
 */
#include "course/course_tree.h"

#include "app/program.h"
#include "course/lookups.h"
#include "course/notices.h"
#include "course/window_state.h"
#include "platform/dbf/guards.h"
#include "platform/ui/builder.h"
#include "platform/ui/window.h"
#include "platform/value/format.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>

#include <array>

namespace course {

namespace {

// The state of the lesson being built, over all of its exercises.
struct LessonMarks {
    int attempted = 0;
    int pending = 0;
    bool belowMinimum = false;

    // A best mark below the minimum outweighs everything else. Two exercises passed and one
    // pending give kIncompleto; once all three are passed it is kAprobado. Without any attempt the
    // lesson is pending as a whole.
    QString caption(const QString& lesson) const
    {
        if (belowMinimum)
            return lesson + kIncompleto;
        if (attempted == 0)
            return value::alltrim(lesson) + kPendiente;
        return lesson + (pending > 0 ? kIncompleto : kAprobado);
    }
};

// The tree view of the course window: a double click anywhere in it only
// shows what the tree is for, and changes nothing.
class CourseTreeView : public QTreeWidget {
public:
    CourseTreeView(QWidget* parent, std::function<void()> onDoubleClick)
        : QTreeWidget(parent)
        , onDoubleClick_(std::move(onDoubleClick))
    {
        setHeaderHidden(true);
        setColumnCount(1);
        setRootIsDecorated(true); // expand buttons
        setItemsExpandable(true);
        setExpandsOnDoubleClick(false);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setUniformRowHeights(true);
        // The column grows to the longest caption and is not stretched to the view, so long
        // captions can be reached by scrolling sideways.
        header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        header()->setStretchLastSection(false);
        // The selection stays as visible when the tree has no focus.
        QPalette pal = palette();
        pal.setColor(
            QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
            pal.color(QPalette::Active, QPalette::HighlightedText));
        setPalette(pal);
    }

protected:
    // The base class is not called, so Qt's own double-click handling, with its signals, does not
    // take place.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        event->accept();
        // Calling an empty std::function would throw.
        if (onDoubleClick_)
            onDoubleClick_();
    }

private:
    std::function<void()> onDoubleClick_;
};

// Builds the item with its whole branch and reports the marked node through selected, which stays
// untouched when the branch has none. The caller owns the result until it is added to a view.
QTreeWidgetItem* makeItem(const TreeNode& node, QTreeWidgetItem*& selected)
{
    auto* item = new QTreeWidgetItem(QStringList { node.caption });
    for (const TreeNode& child : node.children)
        item->addChild(makeItem(child, selected));
    if (node.selected)
        selected = item;
    return item;
}

// A separate pass, because Qt ignores setExpanded on an item that is not yet in a tree widget.
// Items and nodes are paired by index, so makeItem must keep one item per child in the same order.
void expand(QTreeWidgetItem* item, const TreeNode& node)
{
    for (int i = 0; i < item->childCount(); ++i)
        expand(item->child(i), node.children[size_t(i)]);
    item->setExpanded(node.expanded);
}

} // namespace

std::vector<TreeNode> courseTree(const std::vector<TreeRow>& rows, int current)
{
    std::vector<TreeNode> roots;
    // Pointers into the tree stay valid: a level only grows while the
    // pointers below it are made anew.
    TreeNode* subject = nullptr;
    TreeNode* topic = nullptr;
    TreeNode* lesson = nullptr;
    LessonMarks marks;
    // Kept as indexes, not as a pointer, because nodes move when a vector above them grows.
    std::array<int, 3> selectedAt { -1, -1, -1 }; // subject, topic and lesson of the marked exercise
    QString materia, tema, leccion;

    for (const TreeRow& row : rows) {
        // Groups are consecutive rows with the same whole texts; the first
        // row always opens a subject.
        const bool newSubject = !subject || row.materia != materia;
        // A new group forces new ones below it, so a topic with the same name under two subjects
        // gets a node in each.
        const bool newTopic = newSubject || row.tema != tema;
        const bool newLesson = newTopic || row.leccion != leccion;
        if (newSubject) {
            materia = row.materia;
            roots.push_back({ row.materia, {}, true, false });
            subject = &roots.back();
        }
        if (newTopic) {
            tema = row.tema;
            subject->children.push_back({ row.tema, {}, true, false });
            topic = &subject->children.back();
        }
        if (newLesson) {
            leccion = row.leccion;
            // Lessons start closed, while subjects and topics start open; only a lesson holding
            // the current exercise is opened below.
            topic->children.push_back({ row.leccion, {}, false, false });
            lesson = &topic->children.back();
            marks = {};
        }

        QString caption = row.exercise == current ? kAquiMark + row.titulo : row.titulo;
        if (row.attempted) {
            ++marks.attempted;
            caption += QStringLiteral(" -Calificación: ") + value::number(row.best, 2) + QLatin1Char('-');
            // A mark equal to the minimum passes: 70 against 70 is not below.
            if (row.best < row.minimum)
                marks.belowMinimum = true;
        } else {
            ++marks.pending;
            caption += kPendiente;
        }
        // Written anew after each row from the plain lesson text, so endings do not pile up and
        // the last row of the lesson leaves the final state.
        lesson->caption = marks.caption(row.leccion);
        lesson->children.push_back({ caption, {}, false, false });
        if (row.exercise == current) {
            lesson->expanded = true;
            selectedAt = { int(roots.size()) - 1, int(subject->children.size()) - 1,
                int(topic->children.size()) - 1 };
        }
    }
    // The lesson is marked, not the exercise in it. Without a row for the current exercise the
    // index is still -1 and nothing is marked.
    if (selectedAt[0] >= 0)
        roots[size_t(selectedAt[0])].children[size_t(selectedAt[1])].children[size_t(selectedAt[2])].selected
            = true;
    // Added even when there are no rows, so the tree is never empty.
    roots.push_back({ kFinDeCurso, {}, false, false });
    return roots;
}

std::vector<TreeRow> treeRows(app::Program& p)
{
    dbf::Table& acumulad = p.tables.acumulad();
    dbf::Table& ejercici = p.tables.ejercici();
    const dbf::KeepRecord keepProgress(acumulad), keepExercise(ejercici);
    std::vector<TreeRow> rows;
    // continueLocate goes on with the search begun by findFirstProgress, so nothing in the loop
    // may start another one on acumulad.
    for (bool found = findFirstProgress(p); found; found = acumulad.continueLocate()) {
        TreeRow row;
        row.exercise = acumulad.integer(QStringLiteral("nEjercicio"));
        // The date decides, not the mark, so an exercise done with a mark of 0 counts as
        // attempted.
        row.attempted = !acumulad.text(QStringLiteral("cUltFecha")).trimmed().isEmpty();
        row.best = acumulad.number(QStringLiteral("nMejorPtje"));
        row.minimum = acumulad.number(QStringLiteral("nPtjeMin"));
        // A row whose exercise is gone shows empty texts.
        findExercise(p, row.exercise);
        row.materia = ejercici.text(QStringLiteral("cMateria"));
        row.tema = ejercici.text(QStringLiteral("cTema"));
        row.leccion = ejercici.text(QStringLiteral("cLeccion"));
        row.titulo = ejercici.text(QStringLiteral("cTitulo"));
        rows.push_back(std::move(row));
    }
    return rows;
}

bool Arbol(app::Program& p, WindowState& st)
{
    const std::vector<TreeNode> tree = courseTree(treeRows(p), st.nEjArr);
    // Read after treeRows has returned, when its guards have put both tables back where they
    // stood. This comes before the test of oDraw, so the positions are noted even without a view.
    st.nPointEje = p.tables.ejercici().recNo();
    st.nPointAcu = p.tables.acumulad().recNo();
    if (!st.oDraw)
        return true;
    // The old view goes first, so that two never lie over each other in oDraw.
    if (st.lOtree)
        delete st.oTree.data();
    // oDraw becomes the parent and owner of the view. The callback refers to the window state,
    // which must therefore outlive the view.
    auto* view = new CourseTreeView(
        st.oDraw, [&st] { runAction(st, [&st] { Confirma(st.oDlgV1, kConsultaNotice); }); });
    ui::place(view, st.treeBox);
    QTreeWidgetItem* selected = nullptr;
    QList<QTreeWidgetItem*> items;
    for (const TreeNode& node : tree)
        items.append(makeItem(node, selected));
    view->addTopLevelItems(items);
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        expand(view->topLevelItem(i), tree[size_t(i)]);
    // Done after the branches are expanded, so that scrolling reckons with the rows as they
    // finally stand.
    if (selected) {
        view->setCurrentItem(selected);
        view->scrollToItem(selected);
    }
    view->show();
    view->setFocus();
    st.oTree = view;
    st.lOtree = true;
    return true;
}

} // namespace course
