// Cursors: WM_SETCURSOR over the client area and over controls, and showing what the program
// sets, where the pointer is.
#include <utility>

#include <QApplication>
#include <QCursor>
#include <QWindow>

#include "platform/qt/backend/qt_backend.h"
#include "platform/qt/backend/qt_backend_state.h"
#include "platform/qt/backend/qt_client_widget.h"
#include "platform/qt/backend/qt_controls.h"
#include "platform/qt/backend/qt_input_codes.h"

namespace {

QCursor CursorOf(CursorShape shape) {
    return QCursor(static_cast<Qt::CursorShape>(QtCursorShape(shape)));
}

// Qt shows a widget's cursor only once it has seen the pointer enter the widget, and after a
// grab it may not have: the native window is given the cursor too, since the pointer is there.
void ShowCursorOn(QWidget* widget, const QCursor& cursor) {
    widget->setCursor(cursor);
    if (QWindow* native = widget->window()->windowHandle()) native->setCursor(cursor);
}

} // namespace

void QtWindowBackend::QueryCursor(HWND window, HWND hitWindow, QWidget* shownOn) {
    // During a capture the cursor stays what the capturing window set.
    if (m_input->captureWindow != nullptr) return;
    DispatchScope scope(*this);
    CursorQuery query;
    query.shownOn = shownOn;
    CursorQuery* outer = std::exchange(m_cursorQuery, &query);
    m_input->cursorWidget = shownOn;
    ReportCursorQuery(window, hitWindow);
    m_cursorQuery = outer;
}

void QtWindowBackend::ControlHovered(const QWidget* widget, const QPoint& global) {
    if (m_input->captureWindow != nullptr) return;
    const QtWindow* control = nullptr;
    for (const QWidget* part = widget; part != nullptr && control == nullptr;
         part = part->isWindow() ? nullptr : part->parentWidget()) {
        control = m_windows.FindByWidget(part);
    }
    if (control == nullptr || control->programWindow) return;
    // A control keeps the mouse while a button is held: only moves over it count.
    if (!control->widget->rect().contains(control->widget->mapFromGlobal(global))) return;
    const QtWindow* owner = m_windows.Find(control->parent);
    while (owner != nullptr && !owner->programWindow)
        owner = m_windows.Find(owner->parent);
    if (owner != nullptr) QueryCursor(owner->handle, control->handle, control->widget);
}

void QtWindowBackend::ShowCursorShape(CursorShape shape) {
    const QCursor cursor = CursorOf(shape);
    if (QWidget* captured = m_input->captureWidget) {
        captured->setCursor(cursor);
        // The grab shows its own cursor everywhere, also outside the window.
        if (QWidget::mouseGrabber() == captured) QGuiApplication::changeOverrideCursor(cursor);
        return;
    }
    if (m_cursorQuery != nullptr) {
        // Declined over a control, the control's own cursor stays.
        if (!m_cursorQuery->declined && m_cursorQuery->shownOn) {
            ShowCursorOn(m_cursorQuery->shownOn, cursor);
        }
        return;
    }
    if (m_input->cursorWidget) ShowCursorOn(m_input->cursorWidget, cursor);
}

// The program left the cursor over a control to the default processing: the control's own
// cursor comes back, and nothing set later in this query replaces it.
void QtWindowBackend::ShowControlCursor(HWND control) {
    const QtWindow* window = m_windows.Find(control);
    if (window == nullptr) return;
    if (m_cursorQuery != nullptr) m_cursorQuery->declined = true;
    RestoreOwnCursor(window->widget);
}

void QtWindowBackend::RefreshCursor() {
    if (m_input->captureWindow != nullptr || !m_pointerSeen) return;
    const QPoint global(m_pointer.x, m_pointer.y);
    QWidget* under = QApplication::widgetAt(global);
    if (under == nullptr) return;
    auto* client = qobject_cast<ClientWidget*>(under);
    if (client == nullptr) {
        ControlHovered(under, global);
    } else if (client->Window() != nullptr) {
        QueryCursor(client->Window(), client->Window(), client);
    }
}
