// A menu as the menu resource describes it: the top-level items of a menu bar, each either a
// command or a popup with items of its own. Texts keep their '&' mnemonic marks.
#pragma once

#include <string>
#include <vector>

struct MenuItemTemplate {
    std::string text;
    unsigned int commandId = 0; // 0 for a popup or a separator
    bool isPopup = false;
    bool isSeparator = false;
    std::vector<MenuItemTemplate> items; // the popup's items
};

struct MenuTemplate {
    std::vector<MenuItemTemplate> items;
};
