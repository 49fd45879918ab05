// Another X client can destroy a top-level window's native window (XDestroyWindow, as
// `xdotool windowclose` does). Qt's xcb platform hands the DestroyNotify it gets for the
// window to nobody: the widget stays, unexposed and without a native window, and no event
// tells the program. This filter sees the X events before Qt handles them and reports the
// destruction of one native window. It does nothing on other platforms.
#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>

class QWidget;

class NativeWindowWatcher : public QAbstractNativeEventFilter {
public:
    // onDestroyed runs from inside Qt's handling of the X event, once, when the native window
    // of the top-level widget is destroyed; it must not delete the widget there and then.
    NativeWindowWatcher(const QWidget& topLevel, std::function<void()> onDestroyed);
    ~NativeWindowWatcher() override;
    NativeWindowWatcher(const NativeWindowWatcher&) = delete;
    NativeWindowWatcher& operator=(const NativeWindowWatcher&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const QWidget& m_topLevel;
    std::function<void()> m_onDestroyed;
};
