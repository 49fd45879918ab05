// Windows: creation, destruction, placement, stacking, visibility and client geometry.
#include <algorithm>
#include <utility>

#include <QScopeGuard>

#include "platform/qt/backend/qt_backend.h"
#include "platform/qt/backend/qt_backend_state.h"
#include "platform/qt/backend/qt_client_widget.h"
#include "platform/qt/backend/qt_controls.h"
#include "platform/qt/backend/qt_frame_window.h"

// A window without a parent is always a program window, which becomes a frame: the window
// layer makes no standard control without a parent.
bool QtWindowBackend::MakeWindow(const WindowCreateRequest& request) {
    return request.parent == nullptr ? CreateFrame(request) : CreateChild(request);
}

bool QtWindowBackend::CreateFrame(const WindowCreateRequest& request) {
    auto* frame = new FrameWindow(*this, request.handle);
    frame->setWindowTitle(QString::fromUtf8(request.text));
    QtWindow window;
    window.handle = request.handle;
    window.programWindow = true;
    window.widget = frame->Client();
    window.outer = frame;
    window.client = frame->Client();
    const QtWindow& added = m_windows.Add(window);
    const RECT& rect = request.rect;
    if (request.defaultPlacement) {
        frame->ResizeClientTo(rect.right - rect.left, rect.bottom - rect.top);
    } else {
        Place(added, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
    if (request.visible) SetShowState(request.handle, ShowState::Shown);
    return true;
}

bool QtWindowBackend::CreateChild(const WindowCreateRequest& request) {
    const QtWindow* parent = m_windows.Find(request.parent);
    if (parent == nullptr) return false;
    QtWindow window;
    window.handle = request.handle;
    window.parent = request.parent;
    window.programWindow = request.isProgramWindow;
    if (request.isProgramWindow) {
        auto* client = new ClientWidget(*this, request.handle, parent->widget);
        client->setEnabled(request.enabled);
        window.widget = window.outer = window.client = client;
    } else {
        window.className = request.className;
        window.widget = MakeStandardControl(request, parent->widget);
        if (window.widget == nullptr) return false;
        window.outer = window.widget;
    }
    const QtWindow& added = m_windows.Add(window);
    const RECT& rect = request.rect;
    Place(added, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    added.outer->setVisible(request.visible);
    RaiseOverlayOf(request.parent);
    return true;
}

void QtWindowBackend::RemoveWindow(HWND handle) {
    QtWindow* window = m_windows.Find(handle);
    if (window == nullptr) return;
    if (m_input->captureWindow == handle) ReleaseGrabs();
    if (auto* frame = qobject_cast<FrameWindow*>(window->outer)) frame->Detach();
    if (window->client != nullptr) window->client->Detach();
    QWidget* outer = window->outer;
    m_windows.Remove(handle);
    DisposeOf(outer);
}

// The program's rectangles keep their true extent; a negative width or height shows as none.
void QtWindowBackend::Place(const QtWindow& window, int x, int y, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (auto* frame = qobject_cast<FrameWindow*>(window.outer)) {
        frame->Place(x, y, width, height);
    } else {
        window.outer->setGeometry(x, y, width, height);
    }
}

void QtWindowBackend::SetGeometry(HWND handle, const RECT& rect, Redraw redraw) {
    const QtWindow* window = m_windows.Find(handle);
    if (window == nullptr) return;
    Place(*window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (redraw == Redraw::Yes) window->outer->update();
}

// QWidget::stackUnder is exactly "directly behind", and does nothing for a widget that is not
// a sibling; the window's own parent is checked all the same, since Qt says nothing of it. A
// top-level window's stacking is the window manager's: the layer asks none.
void QtWindowBackend::StackBehind(HWND handle, HWND above) {
    const QtWindow* window = m_windows.Find(handle);
    if (window == nullptr) return;
    if (above == nullptr) {
        window->outer->raise();
    } else if (const QtWindow* sibling = m_windows.Find(above)) {
        if (sibling->parent != window->parent) return;
        window->outer->stackUnder(sibling->outer);
    }
    RaiseOverlayOf(window->parent);
}

void QtWindowBackend::RaiseOverlayOf(HWND parent) {
    const QtWindow* window = m_windows.Find(parent);
    if (window != nullptr && window->client != nullptr) window->client->RaiseFeedback();
}

void QtWindowBackend::SetShowState(HWND handle, ShowState state) {
    const QtWindow* window = m_windows.Find(handle);
    if (window == nullptr) return;
    const bool outerChange = std::exchange(m_changingShowState, true);
    const auto restore = qScopeGuard([this, outerChange] { m_changingShowState = outerChange; });
    QWidget* outer = window->outer;
    if (state == ShowState::Hidden) {
        outer->hide();
        return;
    }
    if (window->parent != nullptr) {
        outer->show();
        return;
    }
    if (state == ShowState::Minimized) {
        outer->showMinimized();
        return;
    }
    if (state == ShowState::Maximized) {
        outer->showMaximized();
    } else {
        outer->show();
    }
    // Showing a top-level window makes it the active one, as on the native system.
    outer->activateWindow();
}

RECT QtWindowBackend::ClientRectOf(HWND handle) {
    const QtWindow* window = m_windows.Find(handle);
    if (window == nullptr) return RECT{};
    return RECT{0, 0, window->widget->width(), window->widget->height()};
}

POINT QtWindowBackend::ClientOriginOf(HWND handle) {
    const QtWindow* window = m_windows.Find(handle);
    if (window == nullptr) return POINT{};
    const QPoint origin = window->widget->mapToGlobal(QPoint(0, 0));
    return POINT{origin.x(), origin.y()};
}
