#include "platform/qt/wayland/qt_top_level_retirement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>

// Watches one retiring widget's window for its update request, or for the bound to pass. A
// child of the widget, it goes with it.
class TopLevelRetirement::Watch : public QObject {
public:
    Watch(QWidget* widget, std::chrono::milliseconds bound, std::function<void(Watch*)> hidden)
        : QObject(widget), m_widget(widget), m_window(widget->windowHandle()),
          m_hidden(std::move(hidden)) {
        m_window->installEventFilter(this);
        m_bound.setSingleShot(true);
        connect(&m_bound, &QTimer::timeout, this, &Watch::HideNow);
        m_bound.start(bound);
        m_window->requestUpdate();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window || event->type() != QEvent::UpdateRequest) return false;
        // Nothing is painted for it: a commit now would ask for a frame callback again.
        HideNow();
        return true;
    }

    void HideNow() {
        m_bound.stop();
        if (m_window) m_window->removeEventFilter(this);
        m_widget->hide();
        m_widget->deleteLater();
        m_hidden(this);
    }

private:
    QWidget* m_widget; // the parent: it outlives the watch
    QPointer<QWindow> m_window;
    QTimer m_bound;
    std::function<void(Watch*)> m_hidden;
};

TopLevelRetirement::TopLevelRetirement(std::chrono::milliseconds bound) : m_bound(bound) {}

TopLevelRetirement::~TopLevelRetirement() {
    FinishAll();
}

void TopLevelRetirement::Retire(QWidget* topLevel) {
    // A widget never shown has no surface, and so no frame callback.
    if (!topLevel->isVisible() || topLevel->windowHandle() == nullptr) {
        topLevel->hide();
        topLevel->deleteLater();
        return;
    }
    // Qt delivers the update request once the compositor has answered the last commit, but it
    // does not hold back a commit made after the answer and before the delivery: a repaint
    // already due (of what the window's destroyed children covered, say) would ask for a frame
    // callback of its own just before the widget is hidden. With updates off, Qt paints and
    // flushes nothing of the widget any more, on a repaint due or an expose alike.
    topLevel->setUpdatesEnabled(false);
    m_watches.emplace_back(new Watch(topLevel, m_bound, [this](Watch* watch) { Hidden(watch); }));
}

void TopLevelRetirement::Hidden(Watch* watch) {
    std::erase_if(m_watches, [watch](const QPointer<Watch>& each) { return each == watch; });
}

std::size_t TopLevelRetirement::Waiting() const {
    // A widget deleted by someone else meanwhile took its watch with it.
    return static_cast<std::size_t>(std::ranges::count_if(
        m_watches, [](const QPointer<Watch>& watch) { return !watch.isNull(); }));
}

void TopLevelRetirement::FinishAll() {
    if (Waiting() > 0) {
        // Each watch's own timer ends its wait at the bound; this one wakes the loop should
        // that be late.
        QTimer deadline;
        deadline.setSingleShot(true);
        deadline.start(2 * m_bound);
        while (Waiting() > 0 && deadline.isActive()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                            QEventLoop::WaitForMoreEvents);
        }
    }
    for (const QPointer<Watch>& watch : std::vector(m_watches)) {
        if (watch) watch->HideNow();
    }
    m_watches.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
