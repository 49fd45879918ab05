// Painting: invalidation, WM_PAINT with its drawing context, rectangle fills and the feedback
// of a running track.
#include <algorithm>
#include <utility>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_backend_state.h"
#include "platform/qt/qt_client_widget.h"
#include "platform/window_layer/win_messages.h"
#include "platform/window_layer/window_layer.h"

namespace {

QRect ToQRect(const RECT& rect) {
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

RECT Normalized(const RECT& rect) {
    return RECT{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
}

} // namespace

void QtWindowBackend::PaintWindow(HWND window, ClientWidget& widget, const QRect& area) {
    QtWindow* found = m_windows.Find(window);
    if (found == nullptr) return;
    found->paintPending = false;
    DispatchScope scope(*this);
    const PaintTarget outer = std::exchange(
        m_painting,
        PaintTarget{window, &widget,
                    RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1}});
    SendMessageA(window, WM_PAINT, 0, 0);
    // A handler that forgot EndPaint must not leave a painter on the widget.
    if (m_paint != nullptr && m_paint->window == window) m_paint.reset();
    m_painting = outer;
}

void QtWindowBackend::InvalidateRect(HWND handle, const RECT* rect, BOOL) {
    QtWindow* window = m_windows.Find(handle);
    if (window == nullptr) return;
    window->paintPending = true;
    // Qt always fills the background before painting, so erase or not looks the same.
    if (rect != nullptr) {
        window->widget->update(ToQRect(*rect));
    } else {
        window->widget->update();
    }
}

void QtWindowBackend::UpdateWindow(HWND handle) {
    QtWindow* window = m_windows.Find(handle);
    if (window == nullptr || !window->paintPending) return;
    window->widget->repaint();
    // The paint may have destroyed windows: look the window up again.
    if (QtWindow* painted = m_windows.Find(handle)) painted->paintPending = false;
}

HDC QtWindowBackend::BeginPaint(HWND window, PAINTSTRUCT* paint) {
    // Only within the window's own paint event, and one drawing context at a time.
    if (m_painting.window != window || m_paint != nullptr) return nullptr;
    m_paint = std::make_unique<PaintContext>(window, m_painting.widget);
    paint->fErase = TRUE;
    paint->rcPaint = m_painting.area;
    return reinterpret_cast<HDC>(m_paint.get());
}

void QtWindowBackend::EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (m_paint != nullptr && paint->hdc == reinterpret_cast<HDC>(m_paint.get())) m_paint.reset();
}

void QtWindowBackend::FillRect(HDC dc, const RECT& rect, COLORREF color) {
    if (m_paint == nullptr || dc != reinterpret_cast<HDC>(m_paint.get())) return;
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    m_paint->painter.fillRect(ToQRect(rect),
                              QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
}

void QtWindowBackend::ShowTrackFeedback(HWND handle, const RECT& rect) {
    const QtWindow* window = m_windows.Find(handle);
    if (window == nullptr || window->client == nullptr) return;
    window->client->ShowFeedback(ToQRect(Normalized(rect)));
}

void QtWindowBackend::HideTrackFeedback(HWND handle) {
    const QtWindow* window = m_windows.Find(handle);
    if (window != nullptr && window->client != nullptr) window->client->HideFeedback();
}
