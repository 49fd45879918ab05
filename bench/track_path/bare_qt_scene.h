// The bare Qt window shown and driven the way PellodexScene drives the program: same
// gesture, same input, and Qt's own event loop instead of the program's.
#pragma once

#include <QPoint>

#include <memory>
#include <string>

#include "bench/track_path/gestures.h"
#include "bench/track_path/paint_counter.h"

class BareQtWindow;
class QWindow;
class PointerScript;

class BareQtScene {
public:
    explicit BareQtScene(const Gesture& gesture);
    ~BareQtScene();
    BareQtScene(const BareQtScene&) = delete;
    BareQtScene& operator=(const BareQtScene&) = delete;

    const std::string& Problem() const { return m_problem; }
    QWindow* NativeWindow() const;
    QPoint InWindow(QPoint client) const;
    bool Play(const PointerScript& script);
    void WatchFeedback();
    long FeedbackDraws() const { return m_feedbackPaints.Paints(); }

private:
    std::unique_ptr<BareQtWindow> m_window;
    PaintCounter m_feedbackPaints;
    std::string m_problem;
};
