// Qt 6.4's X platform takes a focus loss (a FocusOut that is not only the pointer's) as the
// application's deactivation only 100 ms later, unless a FocusIn comes first
// (QXcbWindow::doFocusOut, QXcbConnection's focusInTimer), and QApplication closes every popup
// when the application deactivates. A menu opened by a click within those 100 ms (after a drag,
// whose keyboard grab hands the focus back to the pointer's window when it ends, or after the
// focus went to PointerRoot or another program) grabs the keyboard, and the FocusIn of that grab
// stops the delay, but only once Qt has read it: when the delay runs out first, the late
// deactivation closes the menu right after it opened, and the click opened nothing.
//
// This guard notes, from the X events before Qt sees them, each focus loss Qt counts, and which
// was the last when a popup showed. A deactivation that comes while a popup is open, with no
// loss since that popup showed, stems from a loss older than the popup: the popup refuses the
// close QApplication asks of it (QApplicationPrivate::closeAllPopups then gives up after 1,024
// tries) and stays, and the deactivation goes on as usual otherwise. It does nothing on other
// platforms.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>

class PopupFocusGuard : public QObject, public QAbstractNativeEventFilter {
public:
    PopupFocusGuard(); // needs the QApplication; filters only on X11
    ~PopupFocusGuard() override;
    PopupFocusGuard(const PopupFocusGuard&) = delete;
    PopupFocusGuard& operator=(const PopupFocusGuard&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_installed = false;
    std::uint64_t m_focusLosses = 0;       // FocusOut events Qt acts on, so far
    std::uint64_t m_lossesAtPopupShow = 0; // how many there were when the first popup showed
    bool m_keepingPopups = false;          // from a stale deactivation's FocusOut to its end
};
