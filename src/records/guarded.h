#pragma once

#include "app/startup.h"
#include "platform/dbf/table.h"

#include <exception>

namespace records {

// Runs a window's action so that a failure of the tables (or a failed
// password hash) is reported in the error dialog, the window staying open,
// instead of reaching the window system's event loop.
template <typename F> void guarded(F&& action)
{
    try {
        action();
    } catch (const dbf::Error& e) {
        app::showError(e.message());
    } catch (const std::exception& e) {
        app::showError(QString::fromUtf8(e.what()));
    }
}

} // namespace records
