/*
 * Runs the window in which the supervisor adds, renames and deletes the units of one organisation
 * level. The UnitLevel passed in supplies the table, field names, counter and lock label, so one
 * class serves all three levels. chosen_ carries the state: choosing an entry sets it, the buttons
 * and Enter follow it, and done() resets it after each completed operation. List entries are
 * traced back to records through unitRecord, so the list is refilled after an append or a
 * deletion, and the record must be looked up before that refill.
 */
#include "records/unit_admin.h"

#include "app/program.h"
#include "app/startup.h"
#include "common/dialogs.h"
#include "platform/dbf/guards.h"
#include "platform/ui/builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"
#include "records/units.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace records {

namespace {

using app::guarded;
using ui::Box;
using ui::Control;

constexpr double kWidth = 400, kHeight = 164;
// Dictionary texts of the window.
constexpr int kPrompt = 51, kAdd = 52, kRename = 53, kDelete = 54, kAsk1 = 56, kAsk2 = 57, kAdded = 58,
              kRenamed = 59, kDeleted = 60, kRequired = 39;
constexpr int kEnter = 13;
const QString kFont = QStringLiteral("10.Arial");

bool blank(const QString& s)
{
    // An empty text counts as blank too, since all_of is true for an empty range.
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isSpace(); });
}

// One administration window and its state, made afresh at every opening.
class UnitAdmin {
public:
    // The members are initialised in the order of their declaration: level_ and units_ come before
    // the window, whose title is the name the current course gives the level.
    UnitAdmin(app::Program& p, const UnitLevel& level)
        : p_(p)
        , level_(level)
        , units_(p.tables.table(level.table))
        , window_(nullptr, centred(), p.tables.cursos().text(level.title).trimmed(), style())
    {
        window_.setObjectName(QStringLiteral("oDlgUnidades"));
        // Wraps a method as a button action that runs inside app::guarded. Qt does not support
        // exceptions that leave a slot and pass through its event loop.
        const auto act = [this](void (UnitAdmin::*f)()) { return [this, f] { guarded([&] { (this->*f)(); }); }; };
        // Created in this order, which is also the order of Tab.
        list_ = static_cast<QComboBox*>(
            ui::build(&window_, Control::combo({ 14, 40, 364, 74 }, texto(kPrompt)).withFont(kFont)));
        name_ = static_cast<QLineEdit*>(ui::build(&window_, Control::edit({ 14, 54, 364, 24 }).withFont(kFont)));
        add_ = button({ 14, 14, 91, 24 }, texto(kAdd), act(&UnitAdmin::Agrega));
        rename_ = button({ 105, 14, 91, 24 }, texto(kRename), act(&UnitAdmin::Modifica));
        delete_ = button({ 196, 14, 91, 24 }, texto(kDelete), act(&UnitAdmin::askAndDelete));
        button({ 287, 14, 91, 24 }, QStringLiteral("Salir"), [this] { window_.finish(); });
        list_->setObjectName(QStringLiteral("unidades"));
        name_->setObjectName(QStringLiteral("nombre"));
        // activated is sent when the user picks an entry, even the same one again, and not when
        // code changes the list; fill() and done() therefore do not set off choose().
        QObject::connect(list_, &QComboBox::activated, list_, [this](int entry) { choose(entry); });
        QObject::connect(name_, &QLineEdit::returnPressed, name_, [this] { guarded([&] { Teclado(kEnter); }); });
        fill();
        // Brings the buttons into line with the empty choice: adding is possible, renaming and
        // deleting are not.
        setChosen(-1);
    }

    // Blocks until the window ends; the object has to live that long, because the callbacks hold
    // this.
    void run() { window_.exec(); }

private:
    static Box centred()
    {
        const QSize desk = ui::desktopSize();
        return { (desk.width() - kWidth) / 2, (desk.height() - kHeight) / 2, kWidth, kHeight };
    }
    static ui::WindowStyle style()
    {
        ui::WindowStyle s;
        s.minimiseBox = true;
        return s;
    }

    QPushButton* button(const Box& box, const QString& caption, std::function<void()> action)
    {
        return static_cast<QPushButton*>(
            ui::build(&window_, Control::button(box, caption).withFont(kFont).onClick(std::move(action))));
    }

    QString texto(int n) const { return p_.session.texto(n); }

    // What the name field holds; nothing while it shows a message.
    QString typed() const { return ui::holdsMessage(name_) ? QString() : name_->text(); }

    void fill() { fillUnits(list_, units_, level_); }

    // The entry of the chosen unit, or -1 for none: the buttons and Enter follow it.
    void setChosen(int entry)
    {
        // Adding and the other two operations exclude each other: with a unit chosen the name
        // field is there to rename it, not to make a second one.
        chosen_ = entry;
        add_->setEnabled(entry < 0);
        rename_->setEnabled(entry >= 0);
        delete_->setEnabled(entry >= 0);
    }

    void choose(int entry)
    {
        // The current name goes into the field, where it can be edited for Modifica.
        name_->setText(list_->itemText(entry));
        setChosen(entry);
    }

    // After an operation: its status text in the list, the field empty, no unit chosen.
    void done(const QString& name, int text)
    {
        // Comes after the list has been refilled or changed, so that the status text is what stays
        // in sight.
        ui::writeMessage(list_, name + texto(text));
        name_->clear();
        setChosen(-1);
    }

    void Teclado(int key)
    {
        // With a unit chosen Enter does nothing, so a rename takes a press of its button.
        if (key == kEnter && chosen_ < 0)
            Agrega();
    }

    void Agrega()
    {
        // A message still showing in the field counts as no name, so it is not stored as a unit.
        const QString name = typed();
        dbf::Table& configur = p_.tables.configur();
        configur.goTop();
        int number = 0;
        {
            // The block releases the counter's lock before the unit table is locked. Reading and
            // raising under one lock keeps numbers unique: a counter at 7 yields 8, and a blank
            // name then leaves 8 without a unit, the next being 9.
            p_.lockRecordOrQuit(configur, QStringLiteral("Configur"), &window_);
            const dbf::UnlockAtEnd unlock(configur);
            number = configur.integer(level_.counter) + 1;
            configur.set(level_.counter, number);
        }
        // The number is used up even so: numbers are never issued twice.
        if (blank(name))
            return;
        // Appending needs the whole table; the lock lasts until the method ends, so the refill
        // also happens under it.
        p_.lockTableOrQuit(units_, level_.lockLabel, &window_);
        const dbf::UnlockAtEnd unlock(units_);
        units_.append();
        units_.set(level_.name, name);
        units_.set(level_.number, number);
        fill();
        done(name, kAdded);
    }

    void Modifica()
    {
        if (chosen_ < 0)
            return;
        const QString name = typed();
        if (blank(name)) {
            // A unit without a name could never be chosen again.
            ui::writeMessage(name_, texto(kRequired));
            // The unit stays chosen, so a name can be typed and the button pressed again.
            return;
        }
        // Goes to the record first, because the lock that follows is for the record on which the
        // table stands.
        units_.goTo(unitRecord(list_, chosen_));
        p_.lockRecordOrQuit(units_, level_.lockLabel, &window_);
        const dbf::UnlockAtEnd unlock(units_);
        units_.set(level_.name, name);
        // Only the text of this entry changes; it still belongs to the same record, so no refill
        // is needed.
        list_->setItemText(chosen_, units_.text(level_.name)); // as a new filling would show it
        done(name, kRenamed);
    }

    void askAndDelete()
    {
        // The choice is tested first, so no question appears without a unit; any answer other than
        // 1 deletes nothing.
        if (chosen_ >= 0 && common::SalirOk(&window_, texto(kAsk1), texto(kAsk2)) == 1)
            Borra();
    }

    // Needs a chosen unit, which askAndDelete has checked.
    void Borra()
    {
        p_.lockTableOrQuit(units_, level_.lockLabel, &window_);
        const dbf::UnlockAtEnd unlock(units_);
        // Taken before fill(), after which chosen_ need no longer point to the same unit. If the
        // field shows a message, the name comes from the list instead.
        const QString name = ui::holdsMessage(name_) ? list_->itemText(chosen_) : name_->text();
        units_.goTo(unitRecord(list_, chosen_));
        units_.deleteRecord();
        fill();
        done(name, kDeleted);
    }

    app::Program& p_;
    // A reference, not a copy: the level must outlive the window, as must the program and the
    // table.
    const UnitLevel& level_;
    dbf::Table& units_;
    ui::Window window_;
    QComboBox* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* delete_ = nullptr;
    int chosen_ = -1;
};

} // namespace

bool administerUnits(app::Program& p, const UnitLevel& level)
{
    // The menu offers the window only to the supervisor, but call texts reach it too.
    if (!p.session.lSupervisor) {
        common::PanelDiagnostico(QStringLiteral("Solo el supervisor administra las unidades de la organización."));
        return false;
    }
    // The temporary lives until run() returns, so each opening starts with a fresh list and no
    // choice.
    UnitAdmin(p, level).run();
    return true;
}

bool Division(app::Program& p)
{
    // The index picks the level, in the same order as the division, area and department lists of
    // the short form. The result tells whether the window was opened, not whether anything was
    // changed.
    return administerUnits(p, unitLevels()[0]);
}

bool Area(app::Program& p)
{
    return administerUnits(p, unitLevels()[1]);
}

bool Depto(app::Program& p)
{
    return administerUnits(p, unitLevels()[2]);
}

} // namespace records
