/*
 * Runs the real program inside the benchmark's process and feeds it scripted gestures through a
 * message loop. The constructor installs the backend, starts the application, checks its layout
 * and selects the gesture's controls. A failure there ends up in m_problem, so Problem() has to be
 * read before anything is played. During Play the script calls WatchFeedback after the press,
 * which is what lets FeedbackDraws count.
 */
#include "bench/track_path/pellodex_scene.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "bench/track_path/pointer_script.h"
#include "platform/class_layer/afx_app.h"
#include "platform/qt/backend/qt_backend.h"
#include "platform/qt/track/qt_track_overlay.h"
#include "platform/window_layer/win_messages.h"
#include "platform/window_layer/win_user.h"
#include "platform/window_layer/window_backend_reports.h"
#include "shell/main_frame.h"

namespace {

constexpr int kPlayDeadlineMs = 10000;

QRect ToQRect(const CRect& rect) {
    // CRect's right and bottom lie just outside, QRect's are the last pixel: left 10 and right 50
    // become 10 to 49, still 40 wide.
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

void DropPostedMessages() {
    // The messages are taken off the queue and not dispatched, so none left from start-up is
    // handled within the first gesture.
    MSG msg{};
    while (PeekPostedMessage(&msg)) {
    }
}

} // namespace

// The start is AfxWinMain's up to its message loop, which is Play's here.
PellodexScene::PellodexScene(const Gesture& gesture) {
    m_backend = std::make_unique<QtWindowBackend>();
    // The backend has to be in place before InitInstance makes the frame's window through it. The
    // scene keeps ownership.
    InstallWindowBackend(m_backend.get());
    CWinApp* app = AfxGetApp();
    app->m_hInstance = GetModuleHandleA(nullptr);
    if (!app->InitInstance()) {
        m_problem = "the program's frame was not made";
        return;
    }
    m_frame = static_cast<CMainFrame*>(app->m_pMainWnd);
    m_client = m_backend->Widget(m_frame->m_hWnd);
    QWidget* top = m_client->window();
    if (!QTest::qWaitForWindowExposed(top) || !QTest::qWaitForWindowActive(top)) {
        m_problem = "the program's frame was not shown";
        return;
    }
    CheckLayout();
    for (int index : gesture.selected)
        m_frame->m_group.Select(m_frame->m_group.m_controls[static_cast<std::size_t>(index)]);
    InvalidateRect(m_frame->m_hWnd, nullptr, TRUE);
    // Paints the selection now, so that this work does not fall into a timed gesture.
    UpdateWindow(m_frame->m_hWnd);
    // Off every control, so that the first move of a gesture is never dropped as a move to
    // where the pointer already is.
    QTest::mouseMove(NativeWindow(), InWindow(QPoint(470, 390)));
    // Qt handles the mouse move first, so that whatever it posts is already queued when the queue
    // is emptied.
    QCoreApplication::processEvents();
    DropPostedMessages();
}

PellodexScene::~PellodexScene() {
    // The windows go while their backend is still installed; m_backend itself is freed only after
    // this body.
    m_backend->DestroyRemainingWindows();
    InstallWindowBackend(nullptr); // also forgets the quit that the main window's end posted
}

void PellodexScene::CheckLayout() {
    const auto& controls = m_frame->m_group.m_controls;
    // The counts are compared first because the loop below indexes the fixed table by the
    // program's controls.
    if (controls.size() != ControlLayouts().size()) {
        m_problem = "the program registers another number of controls than the bare Qt window";
        return;
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (ToQRect(controls[i]->m_rect) != ControlLayouts()[i].rect) {
            m_problem = "the program's controls lie elsewhere than the bare Qt window's";
        }
    }
}

QWindow* PellodexScene::NativeWindow() const {
    return m_client->window()->windowHandle();
}

QPoint PellodexScene::InWindow(QPoint client) const {
    return m_client->mapTo(m_client->window(), client);
}

void PellodexScene::WatchFeedback() {
    // Runs after every press, but the baseline is taken once per overlay. If the overlay is
    // destroyed, the QPointer turns null and the next call looks for a new one.
    if (m_overlay) return;
    m_overlay = m_client->findChild<TrackOverlay*>();
    if (m_overlay) m_drawsBefore = m_overlay->Draws();
}

long PellodexScene::FeedbackDraws() const {
    return m_overlay ? m_overlay->Draws() - m_drawsBefore : 0;
}

bool PellodexScene::Play(const PointerScript& script) {
    bool late = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&late] {
        late = true;
        // GetMessageA may be blocked on an empty queue, so a message is posted to wake it and have
        // the flag looked at.
        PostMessageA(nullptr, WM_NULL, 0, 0);
    });
    deadline.start(kPlayDeadlineMs);
    CWinApp* app = AfxGetApp();
    MSG msg{};
    // Done() turns true as the release is sent, before the program has handled it. Waiting for the
    // capture to end and the queue to empty makes sure that the track is over.
    while (!script.Done() || GetCapture() != nullptr || MessagesWaiting()) {
        // GetMessageA returns zero for a quit message, so a program that quits mid-gesture counts
        // as a failed play.
        if (late || !GetMessageA(&msg, nullptr, 0, 0)) return false;
        if (!app->PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return true;
}

bool PellodexScene::ControlsAtStart() const {
    const auto& controls = m_frame->m_group.m_controls;
    // Relies on CheckLayout having found equal counts.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (ToQRect(controls[i]->m_rect) != ControlLayouts()[i].rect) return false;
    }
    return true;
}
