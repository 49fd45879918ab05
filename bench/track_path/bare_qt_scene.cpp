/*
 * Shows a bare Qt window for one gesture and runs Qt's event loop until a pointer script has
 * played. If the window is not exposed and active in time, the constructor sets m_problem and
 * returns early, so callers check Problem() before Play.
 */
#include "bench/track_path/bare_qt_scene.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWindow>

#include "bench/track_path/bare_qt_window.h"
#include "bench/track_path/pointer_script.h"

namespace {

constexpr int kPlayDeadlineMs = 10000;

} // namespace

BareQtScene::BareQtScene(const Gesture& gesture)
    : m_window(std::make_unique<BareQtWindow>(gesture)) {
    m_window->show();
    m_window->activateWindow();
    if (!QTest::qWaitForWindowExposed(m_window.get()) ||
        !QTest::qWaitForWindowActive(m_window.get())) {
        m_problem = "the bare Qt window was not shown";
        return;
    }
    QTest::mouseMove(NativeWindow(), InWindow(QPoint(470, 390)));
    QCoreApplication::processEvents();
}

BareQtScene::~BareQtScene() = default;

QWindow* BareQtScene::NativeWindow() const {
    return m_window->windowHandle();
}

QPoint BareQtScene::InWindow(QPoint client) const {
    return m_window->Canvas()->mapTo(m_window.get(), client);
}

bool BareQtScene::Play(const PointerScript& script) {
    QElapsedTimer clock;
    clock.start();
    while (!script.Done()) {
        if (clock.elapsed() > kPlayDeadlineMs) return false;
        // Sleeps until an event comes, so the deadline is checked between passes. The script's
        // zero-interval timer keeps waking the loop until its last step has run.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void BareQtScene::WatchFeedback() {
    m_feedbackPaints.Watch(m_window->Canvas()->Outline());
}
