#pragma once

#include <QString>

#include <functional>
#include <vector>

class QMenu;
class QMenuBar;

namespace ui {

// A caption in the platform's form: "~" marks the next letter as the
// keyboard mnemonic and is not shown. "~Archivos" gives Qt's "&Archivos";
// a "&" of the caption stays a plain "&".
QString mnemonicText(const QString& caption);

// One item of a menu: an action, a submenu (items not empty) or a separator
// (caption empty, no items).
struct MenuItem {
    QString caption;
    std::function<void()> action;
    std::vector<MenuItem> items;
    bool enabled = true;
};

// Hangs a menu with its items on a menu bar and returns it.
QMenu* addMenu(QMenuBar* bar, const MenuItem& menu);
// Fills a menu with items, submenus included.
void addItems(QMenu* menu, const std::vector<MenuItem>& items);

} // namespace ui
