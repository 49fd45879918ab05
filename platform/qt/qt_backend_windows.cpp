// Windows: creation, destruction, placement, stacking, visibility, text and client geometry.
#include <algorithm>
#include <cctype>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_backend_state.h"
#include "platform/qt/qt_client_widget.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_frame_window.h"
#include "platform/window_layer/win_messages.h"

namespace {

std::string InCapitals(std::string text) {
    // The lambda takes an unsigned char because toupper is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

bool QtWindowBackend::CreateWindow(const WindowCreateRequest& request) {
    // A standard control needs a parent to live in.
    if (request.parent == nullptr) return request.isProgramWindow && CreateFrame(request);
    return CreateChild(request);
}

// Builds a top-level window: the frame is the outer widget and its client the widget that the
// window layer knows. The record is added before the window is placed and shown, since ShowWindow
// looks it up by handle.
bool QtWindowBackend::CreateFrame(const WindowCreateRequest& request) {
    auto* frame = new FrameWindow(*this, request.handle);
    frame->setWindowTitle(QString::fromUtf8(request.text));
    QtWindow window;
    window.handle = request.handle;
    window.programWindow = true;
    window.style = request.style;
    window.widget = frame->Client();
    window.outer = frame;
    window.client = frame->Client();
    const QtWindow& added = m_windows.Add(window);
    const RECT& rect = request.rect;
    // The left edge alone decides: with CW_USEDEFAULT there, the rest of the rectangle is not read
    // and the client gets the default size.
    if (rect.left == CW_USEDEFAULT) {
        frame->ResizeClientTo(kDefaultClientWidth, kDefaultClientHeight);
    } else {
        Place(added, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
    if (request.style & WS_VISIBLE) ShowWindow(request.handle, SW_SHOW);
    return true;
}

// Builds a window inside a recorded parent, either a client widget or a standard control; for
// both, widget and outer are the same. Its Qt parent is the parent's widget, so its position
// counts from the parent's client area.
bool QtWindowBackend::CreateChild(const WindowCreateRequest& request) {
    const QtWindow* parent = m_windows.Find(request.parent);
    if (parent == nullptr) return false;
    QtWindow window;
    window.handle = request.handle;
    window.parent = request.parent;
    window.style = request.style;
    window.programWindow = request.isProgramWindow;
    if (request.isProgramWindow) {
        auto* client = new ClientWidget(*this, request.handle, parent->widget);
        client->setEnabled((request.style & WS_DISABLED) == 0);
        window.widget = window.outer = window.client = client;
    } else {
        window.className = InCapitals(request.className);
        window.widget =
            MakeStandardControl(window.className, request.text, request.style, parent->widget);
        // Returning before Add leaves no record of a control that could not be made.
        if (window.widget == nullptr) return false;
        window.outer = window.widget;
    }
    const QtWindow& added = m_windows.Add(window);
    const RECT& rect = request.rect;
    // The rectangle holds edges while Place takes a size: left 10, top 20, right 110, bottom 50
    // becomes 100 by 30 at (10, 20).
    Place(added, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    added.outer->setVisible((request.style & WS_VISIBLE) != 0);
    // Qt puts a new child above its siblings, so the parent's track feedback has to be raised over
    // it again.
    RaiseOverlayOf(request.parent);
    return true;
}

void QtWindowBackend::DestroyWindow(HWND handle) {
    QtWindow* window = m_windows.Find(handle);
    if (window == nullptr) return;
    // Grabs are released while the window still has its record and its widgets.
    if (m_input->captureWindow == handle) ReleaseGrabs();
    if (auto* frame = qobject_cast<FrameWindow*>(window->outer)) frame->Detach();
    if (window->client != nullptr) window->client->Detach();
    // Remove erases the record that window points to, so the outer widget is copied out first.
    // DisposeOf gets it last, once the frame and client are detached and no lookup can find them.
    QWidget* outer = window->outer;
    m_windows.Remove(handle);
    DisposeOf(outer);
}

// The program's rectangles keep their true extent; a negative width or height shows as none.
void QtWindowBackend::Place(const QtWindow& window, int x, int y, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // A frame does its own placing; any other widget takes the numbers as its geometry within its
    // parent.
    if (auto* frame = qobject_cast<FrameWindow*>(window.outer)) {
        frame->Place(x, y, width, height);
    } else {
        window.outer->setGeometry(x, y, width, height);
    }
}

void QtWindowBackend::MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint) {
    const QtWindow* window = m_windows.Find(handle);
    if (window == nullptr) return;
    Place(*window, x, y, width, height);
    if (repaint) window->outer->update();
}

void QtWindowBackend::SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int cx, int cy,
                                   UINT flags) {
    const QtWindow* window = m_windows.Find(handle);
    if (window == nullptr) return;
    QWidget* outer = window->outer;
    // Placing is skipped only when both flags are set. With one of them, the half to keep is read
    // back from the widget: a child at (10, 20) of 100 by 30, moved to (50, 60) with SWP_NOSIZE,
    // is placed at (50, 60) with 100 by 30.
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        const bool keepPosition = (flags & SWP_NOMOVE) != 0;
        const bool keepSize = (flags & SWP_NOSIZE) != 0;
        Place(*window, keepPosition ? outer->x() : x, keepPosition ? outer->y() : y,
              keepSize ? outer->width() : cx, keepSize ? outer->height() : cy);
    }
    if ((flags & SWP_NOZORDER) == 0) Restack(*window, insertAfter);
    // Showing comes after placing and stacking, so the window appears where it belongs. If both
    // flags are given, hiding comes last and wins.
    if (flags & SWP_SHOWWINDOW) outer->show();
    if (flags & SWP_HIDEWINDOW) outer->hide();
}

// Puts a child directly behind insertAfter, its sibling; a null insertAfter puts it on top.
// Behind itself is no change. The stacking of top-level windows is the window manager's.
void QtWindowBackend::Restack(const QtWindow& window, HWND insertAfter) {
    if (window.parent == nullptr || insertAfter == window.handle) return;
    if (insertAfter == nullptr) {
        window.outer->raise();
    } else {
        const QtWindow* above = m_windows.Find(insertAfter);
        // stackUnder works only among widgets of the same parent, so an unknown handle or a window
        // of another parent changes nothing.
        if (above == nullptr || above->parent != window.parent) return;
        window.outer->stackUnder(above->outer);
    }
    // Raising the child may have put it over the parent's track feedback, which has to stay on
    // top.
    RaiseOverlayOf(window.parent);
}

// Does nothing for a parent without a client widget, as only client widgets show track feedback.
void QtWindowBackend::RaiseOverlayOf(HWND parent) {
    const QtWindow* window = m_windows.Find(parent);
    if (window != nullptr && window->client != nullptr) window->client->RaiseFeedback();
}

// A child is only ever shown or hidden here: every command but SW_HIDE shows it. Minimizing and
// maximizing are for top-level windows, and a minimized one returns early so that it is not
// activated.
void QtWindowBackend::ShowWindow(HWND handle, int command) {
    const QtWindow* window = m_windows.Find(handle);
    if (window == nullptr) return;
    QWidget* outer = window->outer;
    if (command == SW_HIDE) {
        outer->hide();
        return;
    }
    if (window->parent != nullptr) {
        outer->show();
        return;
    }
    if (command == SW_SHOWMINIMIZED || command == SW_MINIMIZE) {
        outer->showMinimized();
        return;
    }
    if (command == SW_SHOWMAXIMIZED) {
        outer->showMaximized();
    } else {
        outer->show();
    }
    // Showing a top-level window makes it the active one, as on the native system.
    outer->activateWindow();
}

void QtWindowBackend::SetWindowText(HWND handle, const std::string& text) {
    const QtWindow* window = m_windows.Find(handle);
    // Setting a text on a QLabel clears its pixmap, so a static that shows a bitmap must not get
    // one.
    if (window == nullptr || IsBitmapStatic(window->className, window->style)) return;
    const QString qtText = QString::fromUtf8(text);
    // The frame is tested through outer, because its widget is the client area, which has no
    // title. Windows that match none of these kinds, such as a child client widget or a list,
    // ignore the text.
    if (qobject_cast<FrameWindow*>(window->outer) != nullptr) {
        window->outer->setWindowTitle(qtText);
    } else if (auto* label = qobject_cast<QLabel*>(window->widget)) {
        label->setText(qtText);
    } else if (auto* button = qobject_cast<QAbstractButton*>(window->widget)) {
        button->setText(qtText);
    } else if (auto* edit = qobject_cast<QLineEdit*>(window->widget)) {
        edit->setText(qtText);
    }
}

RECT QtWindowBackend::GetClientRect(HWND handle) {
    const QtWindow* window = m_windows.Find(handle);
    if (window == nullptr) return RECT{};
    // The size is that of the inner widget, without a top-level window's frame, and right and
    // bottom are exclusive: a client of 300 by 200 gives 0, 0, 300, 200.
    return RECT{0, 0, window->widget->width(), window->widget->height()};
}

POINT QtWindowBackend::GetClientOrigin(HWND handle) {
    const QtWindow* window = m_windows.Find(handle);
    if (window == nullptr) return POINT{};
    // Mapping the inner widget's corner gives the client area's origin on the screen, also for a
    // child nested in other windows. An unknown handle gives (0, 0).
    const QPoint origin = window->widget->mapToGlobal(QPoint(0, 0));
    return POINT{origin.x(), origin.y()};
}
