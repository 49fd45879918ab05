/*
 * Builds Qt menus from a menu template by walking its items depth first, with AddItems calling
 * itself for the items of a popup. The frame's handle is passed down unchanged to every command's
 * action.
 */
#include "platform/qt/backend/qt_menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/window_layer/window_backend_reports.h"

namespace {

void ConnectCommand(QAction* action, UINT command, HWND frame) {
    // With the action as context too, the connection ends when the action is deleted.
    QObject::connect(action, &QAction::triggered, action,
                     [command, frame] { ReportMenuCommand(frame, command); });
}

// QMenu and QMenuBar both add items, but share no base class for it: Container is either.
template <typename Container>
void AddItems(Container& container, const std::vector<MenuItemTemplate>& items, HWND frame) {
    for (const MenuItemTemplate& item : items) {
        const QString text = QString::fromUtf8(item.text);
        // Tested first: an item marked both separator and popup loses its nested items.
        if (item.isSeparator) {
            container.addSeparator();
        } else if (item.isPopup) {
            AddItems(*container.addMenu(text), item.items, frame);
        } else {
            ConnectCommand(container.addAction(text), item.commandId, frame);
        }
    }
}

} // namespace

void FillMenuBar(QMenuBar& bar, const MenuTemplate& menu, HWND frame) {
    AddItems(bar, menu.items, frame);
}
