// Painting: invalidation, WM_PAINT with its drawing context, rectangle fills and the feedback
// of a running track.
#include <algorithm>
#include <utility>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWindow>

#include "platform/qt/backend/qt_backend.h"
#include "platform/qt/backend/qt_backend_state.h"
#include "platform/qt/backend/qt_client_widget.h"

namespace {

bool IsExposed(const QWidget* topLevel) {
    const QWindow* native = topLevel->windowHandle();
    return native != nullptr && native->isExposed();
}

QRect ToQRect(const RECT& rect) {
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

RECT Normalized(const RECT& rect) {
    return RECT{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
}

} // namespace

// The client widget's paint event: the window layer erases and sends WM_PAINT, within which
// BeginDrawing opens a painter on this widget.
void QtWindowBackend::PaintWindow(HWND window, ClientWidget& widget, const QRect& area) {
    QtWindow* painted = m_windows.Find(window);
    if (painted == nullptr) return;
    ++painted->paints;
    DispatchScope scope(*this);
    const PaintTarget outer = std::exchange(m_painting, PaintTarget{window, &widget});
    ReportPaint(window, RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    // No painter may outlive the paint event it was opened in.
    m_paint.reset();
    m_painting = outer;
}

void QtWindowBackend::Invalidate(HWND handle, const RECT* area) {
    const QtWindow* window = m_windows.Find(handle);
    if (window == nullptr) return;
    if (area != nullptr) {
        window->widget->update(ToQRect(*area));
    } else {
        window->widget->update();
    }
}

// QWidget::repaint delivers the paint event before it returns, but only to a window that the
// window system has exposed: a frame shown a moment ago first gets the window system's events
// of its showing (input stays queued), within a short bound.
void QtWindowBackend::PaintNow(HWND handle) {
    const QtWindow* window = m_windows.Find(handle);
    if (window == nullptr) return;
    QPointer<QWidget> widget = window->widget;
    const int paintsBefore = window->paints;
    WaitUntilExposed(widget->window());
    // The exposure itself may have painted it already.
    const QtWindow* still = m_windows.Find(handle);
    if (widget && still != nullptr && still->paints == paintsBefore) widget->repaint();
}

void QtWindowBackend::WaitUntilExposed(QWidget* topLevel) {
    constexpr int kBoundMs = 500;
    QPointer<QWidget> guarded = topLevel;
    QElapsedTimer elapsed;
    elapsed.start();
    bool heldInput = false;
    while (guarded && guarded->isVisible() && !IsExposed(guarded) && elapsed.elapsed() < kBoundMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        heldInput = true;
    }
    // Qt's X platform counts a window manager's close request (WM_DELETE_WINDOW) as input and
    // holds it back with the rest, but takes held-back events up again only when the next X
    // event arrives: without one, a close sent while the window was being exposed would wait
    // for the user to move the pointer. Waking the event loop has it take them up on its next
    // pass, in the order they came.
    if (heldInput) {
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
    }
}

// The client widget fills no background of its own (its pixels stay as painted last), so a
// repaint without erasing leaves what was there; an erasing one gets the palette's colour.
void QtWindowBackend::EraseBackground(HWND window, const RECT& area) {
    if (m_painting.window != window || m_painting.widget == nullptr || m_paint != nullptr) return;
    QPainter painter(m_painting.widget);
    painter.fillRect(ToQRect(area), m_painting.widget->palette().window());
}

HDC QtWindowBackend::BeginDrawing(HWND window) {
    // Only within the window's own paint event, and one drawing context at a time.
    if (m_painting.window != window || m_paint != nullptr) return nullptr;
    m_paint = std::make_unique<PaintContext>(window, m_painting.widget);
    return reinterpret_cast<HDC>(m_paint.get());
}

void QtWindowBackend::EndDrawing(HWND, HDC dc) {
    if (m_paint != nullptr && dc == reinterpret_cast<HDC>(m_paint.get())) m_paint.reset();
}

void QtWindowBackend::FillArea(HDC dc, const RECT& rect, COLORREF color) {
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
