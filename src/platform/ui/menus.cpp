/*
 * Turns a tree of MenuItem values into Qt menus. addMenu hangs the top menu on the bar and
 * addItems fills it, calling itself for submenus.
 */
#include "platform/ui/menus.h"

#include <QMenu>
#include <QMenuBar>

namespace ui {

QString mnemonicText(const QString& caption)
{
    QString out;
    out.reserve(caption.size() + 1);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        // A "~" at the very end has no letter to mark and stays as it is: "A~" gives "A~".
        if (c == QLatin1Char('&'))
            out += QLatin1String("&&");
        else if (c == QLatin1Char('~') && i + 1 < caption.size())
            out += QLatin1Char('&');
        else
            out += c;
    }
    return out;
}

void addItems(QMenu* menu, const std::vector<MenuItem>& items)
{
    for (const MenuItem& item : items) {
        // Tested first, so an item with children is a submenu even without a caption, and its own
        // action is not connected.
        if (!item.items.empty()) {
            QMenu* sub = menu->addMenu(mnemonicText(item.caption));
            sub->setEnabled(item.enabled);
            addItems(sub, item.items);
        } else if (item.caption.isEmpty()) {
            menu->addSeparator();
        } else {
            QAction* action = menu->addAction(mnemonicText(item.caption));
            action->setEnabled(item.enabled);
            if (item.action)
                QObject::connect(action, &QAction::triggered, action, [run = item.action] { run(); });
        }
    }
}

QMenu* addMenu(QMenuBar* bar, const MenuItem& menu)
{
    QMenu* m = bar->addMenu(mnemonicText(menu.caption));
    m->setEnabled(menu.enabled);
    addItems(m, menu.items);
    return m;
}

} // namespace ui
