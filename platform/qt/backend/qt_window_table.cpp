/*
 * Keeps two maps in step: the records by handle, and the handles by widget, where a record is
 * entered under both its widget and its outer widget. A lookup by widget therefore goes through
 * the handle to the record. The pointers handed out lead into the handle map and hold until that
 * record is removed or the table cleared.
 */
#include "platform/qt/backend/qt_window_table.h"

QtWindow& QtWindowTable::Add(const QtWindow& window) {
    m_byWidget[window.widget] = window.handle;
    m_byWidget[window.outer] = window.handle;
    return m_byHandle[window.handle] = window;
}

void QtWindowTable::Remove(HWND handle) {
    auto it = m_byHandle.find(handle);
    if (it == m_byHandle.end()) return;
    // The keys are read from the record, so its own erase comes last. Where both widgets are the
    // same, the second erase finds nothing.
    m_byWidget.erase(it->second.widget);
    m_byWidget.erase(it->second.outer);
    m_byHandle.erase(it);
}

QtWindow* QtWindowTable::Find(HWND handle) {
    auto it = m_byHandle.find(handle);
    return it == m_byHandle.end() ? nullptr : &it->second;
}

const QtWindow* QtWindowTable::Find(HWND handle) const {
    auto it = m_byHandle.find(handle);
    return it == m_byHandle.end() ? nullptr : &it->second;
}

const QtWindow* QtWindowTable::FindByWidget(const QWidget* widget) const {
    auto it = m_byWidget.find(widget);
    return it == m_byWidget.end() ? nullptr : Find(it->second);
}

std::vector<HWND> QtWindowTable::TopLevelHandles() const {
    std::vector<HWND> handles;
    for (const auto& [handle, window] : m_byHandle) {
        if (window.parent == nullptr) handles.push_back(handle);
    }
    return handles;
}

std::vector<QtWindow> QtWindowTable::All() const {
    std::vector<QtWindow> windows;
    windows.reserve(m_byHandle.size());
    for (const auto& [handle, window] : m_byHandle)
        windows.push_back(window);
    return windows;
}

void QtWindowTable::Clear() {
    m_byHandle.clear();
    m_byWidget.clear();
}
