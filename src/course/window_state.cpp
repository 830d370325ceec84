/*
 * Small operations on the shared window state: they supply the system clock, set what the big
 * button shows and runs, and run one window action at a time behind the busy flag.
 */
#include "course/window_state.h"

#include "common/dialogs.h"
#include "common/time_texts.h"
#include "platform/dbf/table.h"
#include "platform/ui/controls.h"

#include <QDate>

namespace course {

Clock Clock::system()
{
    return { common::SECONDS, [] { return QDate::currentDate(); } };
}

void setBigButton(WindowState& st, int picture, std::function<void()> action)
{
    if (st.oBotA)
        st.oBotA->setPicture(picture);
    st.bigAction = std::move(action);
}

void setEnterButton(WindowState& st, bool supervisor)
{
    // bAbrir is copied here, so it has to be set before this call.
    setBigButton(st, kEnterPicture, supervisor ? std::function<void()>() : st.bAbrir);
}

void runAction(WindowState& st, const std::function<void()>& action)
{
    if (st.busy || !action)
        return;
    // Lives outside the try, so busy still holds while a notice is shown and is cleared however
    // the function ends.
    struct Running {
        bool& busy;
        explicit Running(bool& b)
            : busy(b)
        {
            busy = true;
        }
        ~Running() { busy = false; }
    } running(st.busy);
    try {
        action();
    } catch (const dbf::Error& e) {
        common::PanelDiagnostico(e.message());
    } catch (const std::exception& e) {
        common::PanelDiagnostico(QString::fromUtf8(e.what()));
    }
}

} // namespace course
