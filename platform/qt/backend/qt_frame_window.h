// A top-level program window: a main window with the client area below its menu bar. The
// close box is reported as a close request instead of closing, and activation changes are
// reported too. When its native window is destroyed from outside, that is reported as the
// window destroyed by the window system.
#pragma once

#include <QMainWindow>
#include <memory>

#include "platform/decoders/menu_template.h"
#include "platform/window_layer/win_types.h"

class ClientWidget;
class NativeWindowWatcher;
class QtWindowBackend;

class FrameWindow : public QMainWindow {
    Q_OBJECT

public:
    FrameWindow(QtWindowBackend& backend, HWND window);
    ~FrameWindow() override;

    ClientWidget* Client() const { return m_client; }
    // The window is gone: from now on no event of this frame reaches the program.
    void Detach();
    // Sizes the frame so that the client area, below the menu bar, gets this size.
    void ResizeClientTo(int width, int height);
    // Places the frame where the program asks; its client area is what remains of it.
    void Place(int x, int y, int width, int height);
    // Replaces the menu bar with one made from the template; a default-sized frame grows by
    // the bar's height so that its client area keeps its size.
    void SetMenu(const MenuTemplate& menu);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceClient();

    QtWindowBackend& m_backend;
    HWND m_window;
    ClientWidget* m_client;
    std::unique_ptr<NativeWindowWatcher> m_nativeWatcher;
    QSize m_requestedClientSize; // set while the frame keeps a client size asked for
};
