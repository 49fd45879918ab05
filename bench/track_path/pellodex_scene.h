// The program itself on the Qt backend, in this process: its application object starts its
// frame as it does at start-up, and its own message loop (with the tracker's modal loop
// nested in it) handles the gesture's input.
#pragma once

#include <QPoint>

#include <memory>
#include <string>

#include "bench/track_path/gestures.h"
#include <QPointer>

class TrackOverlay;

class CMainFrame;
class QtWindowBackend;
class QWidget;
class QWindow;
class PointerScript;

class PellodexScene {
public:
    explicit PellodexScene(const Gesture& gesture);
    ~PellodexScene();
    PellodexScene(const PellodexScene&) = delete;
    PellodexScene& operator=(const PellodexScene&) = delete;

    // Empty when the program came up as expected; otherwise what went wrong.
    const std::string& Problem() const { return m_problem; }

    QWindow* NativeWindow() const;
    QPoint InWindow(QPoint client) const;

    // Runs the program's message loop until the script has played and the gesture it made
    // has been handled. False if that did not happen in time.
    bool Play(const PointerScript& script);
    // Called once the press has been handled: the feedback overlay exists from then on.
    void WatchFeedback();
    // How often the outline was drawn since it was first watched: painted by the overlay or
    // drawn by the X server.
    long FeedbackDraws() const;
    // True when every control is back at its starting rectangle, as a gesture that ends where
    // it began leaves them.
    bool ControlsAtStart() const;

private:
    void CheckLayout();

    std::unique_ptr<QtWindowBackend> m_backend;
    CMainFrame* m_frame = nullptr; // deleted by the window layer with its window
    QWidget* m_client = nullptr;
    QPointer<TrackOverlay> m_overlay;
    long m_drawsBefore = 0;
    std::string m_problem;
};
