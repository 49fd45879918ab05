// What the integration tests share: a fixture with a fresh window layer on the Qt backend, a
// frame window of the program's class that records its messages, synthesized input sent to
// the frame's native window (so that Qt hit-tests it as a real pointer), image grabs, and a
// capture loop like a tracker's.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/class_layer/afx_wnd.h"
#include "platform/qt/qt_backend.h"
#include "platform/window_layer/win_internal.h"
#include "platform/window_layer/win_messages.h"
#include "platform/window_layer/window_layer.h"

// A top-level window of the program's own class. Every message its procedure gets, sent or
// dispatched, is recorded; onMessage may answer one instead of the default processing.
class TestFrame : public CWnd {
public:
    using Handler = std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)>;

    BOOL CreateFrame(LPCSTR title = "Pellodex test frame",
                     DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
        return CreateEx(0, nullptr, title, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, nullptr, nullptr);
    }

    int Count(UINT message) const {
        int count = 0;
        for (const MSG& msg : received)
            count += msg.message == message ? 1 : 0;
        return count;
    }

    std::vector<MSG> received;
    Handler onMessage;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        received.push_back(MSG{m_hWnd, message, wParam, lParam, 0, {0, 0}});
        if (onMessage) {
            if (std::optional<LRESULT> answer = onMessage(message, wParam, lParam)) return *answer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class QtBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWindowLayer();
        backend = std::make_unique<QtWindowBackend>();
        InstallWindowBackend(backend.get());
    }

    void TearDown() override {
        backend->DestroyRemainingWindows();
        ResetWindowLayer();
        InstallWindowBackend(nullptr);
        backend.reset();
    }

    // Creates the frame, shown, and waits until Qt has painted it and made it active. The
    // pointer is parked in a corner that no test uses: Qt drops a move to where the pointer
    // already is, and frames of earlier tests lay in the same place.
    void ShowFrame(TestFrame& frame) {
        ASSERT_TRUE(frame.CreateFrame());
        QWidget* top = backend->TopLevelWidget(frame.m_hWnd);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
        Move(frame.m_hWnd, QPoint(1, 1));
        Settle();
        TakePosted();
    }

    HWND MakeChild(HWND parent, LPCSTR className, DWORD style, RECT rect, LPCSTR text = "") {
        return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left,
                               rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                               nullptr, nullptr, nullptr);
    }

    QWidget* Client(HWND window) const { return backend->Widget(window); }
    QWindow* NativeWindow(HWND window) const {
        return backend->TopLevelWidget(window)->windowHandle();
    }

    // A point of the window's client area in its native window's coordinates.
    QPoint InWindow(HWND window, QPoint client) const {
        QWidget* widget = Client(window);
        return widget->mapTo(widget->window(), client);
    }

    void Press(HWND window, QPoint client, Qt::KeyboardModifiers modifiers = {},
               Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(NativeWindow(window), button, modifiers, InWindow(window, client));
    }
    void Release(HWND window, QPoint client, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(NativeWindow(window), button, {}, InWindow(window, client));
    }
    void Move(HWND window, QPoint client) {
        QTest::mouseMove(NativeWindow(window), InWindow(window, client));
    }
    void Key(HWND window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(NativeWindow(window), key, modifiers);
    }

    // Everything posted so far, taken out of the queue.
    static std::vector<MSG> TakePosted() {
        std::vector<MSG> posted;
        MSG msg{};
        while (PeekPostedMessage(&msg))
            posted.push_back(msg);
        return posted;
    }
    static std::vector<MSG> PostedOf(UINT message) {
        std::vector<MSG> matching;
        for (const MSG& msg : TakePosted()) {
            if (msg.message == message) matching.push_back(msg);
        }
        return matching;
    }

    // Lets Qt deliver what is pending (layout, paint, deferred deletes).
    static void Settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The client area as the screen shows it, children and overlays included.
    QImage Grab(HWND window) const {
        return Client(window)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<QtWindowBackend> backend;
};

// Runs steps one at a time from Qt's event loop, while the code under test waits for messages.
class InputScript {
public:
    explicit InputScript(std::vector<std::function<void()>> steps)
        : m_steps(steps.begin(), steps.end()) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_steps.empty()) {
                m_timer.stop();
                return;
            }
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
        });
        m_timer.start(1);
    }
    bool Done() const { return m_steps.empty(); }

private:
    std::deque<std::function<void()>> m_steps;
    QTimer m_timer;
};

// A modal loop as a tracker runs one: it holds the capture and takes messages until the left
// button comes up, Escape is pressed or the capture is lost. A deadline keeps a fault from
// hanging the run.
struct CaptureLoopResult {
    std::vector<MSG> messages; // the loop's own, in order, the ending one included
    bool released = false;
    bool escaped = false;
    bool lost = false;
    bool timedOut = false;
};

inline CaptureLoopResult RunCaptureLoop(HWND window, int deadlineMs = 5000) {
    CaptureLoopResult result;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&result, window] {
        result.timedOut = true;
        PostMessageA(window, WM_NULL, 0, 0);
    });
    deadline.start(deadlineMs);
    SetCapture(window);
    MSG msg{};
    while (!result.timedOut && GetMessageA(&msg, nullptr, 0, 0)) {
        result.messages.push_back(msg);
        if (GetCapture() != window) {
            result.lost = true;
            break;
        }
        if (msg.message == WM_LBUTTONUP) {
            result.released = true;
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            result.escaped = true;
            break;
        }
        DispatchMessageA(&msg);
    }
    if (GetCapture() == window) ReleaseCapture();
    return result;
}

inline QPoint PointOf(LPARAM lParam) {
    return QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}
