/*
 * Watches paint events through an event filter on the application and, at a top-level window's
 * first paint, calls missing if its backing store has no working paint device. Windows that pass
 * are remembered, so their later paints go straight through, and the same list answers whether
 * every visible window has been painted. The filter returns false throughout, so the widgets still
 * get their events.
 */
#include "platform/qt/short_of_resources/first_paint_surface_check.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QPaintDevice>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

class FirstPaintSurfaceCheck : public QObject {
public:
    explicit FirstPaintSurfaceCheck(void (*missing)()) : m_missing(missing) {}

    bool Painted(const QWidget* window) const {
        return std::find(m_painted.begin(), m_painted.end(), window) != m_painted.end();
    }

    // An application's event filter sees a paint event before the widget paints.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        // A child widget's paint counts as the first paint of its top-level window.
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (Painted(window)) return false;
        QBackingStore* store = window->backingStore();
        if (store == nullptr) return false; // painted by other means than a backing store
        QPaintDevice* device = store->paintDevice();
        // A surface Qt could not make is a null image, whose paint engine is none.
        if (device == nullptr || device->paintEngine() == nullptr) m_missing();
        m_painted.emplace_back(window);
        return false;
    }

private:
    void (*m_missing)();
    // A window destroyed since leaves a null entry, so a new one at its address is not taken for
    // painted.
    std::vector<QPointer<QWidget>> m_painted;
};

QPointer<FirstPaintSurfaceCheck> g_check;

} // namespace

void CheckSurfacesOnFirstPaints(void (*missing)()) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || g_check) return;
    g_check = new FirstPaintSurfaceCheck(missing);
    // The application deletes the check if EndSurfaceChecks has not, and g_check then turns null.
    g_check->setParent(application);
    application->installEventFilter(g_check);
}

bool EveryShownWindowPainted() {
    if (!g_check) return true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::all_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return !window->isVisible() || g_check->Painted(window);
    });
}

void EndSurfaceChecks() {
    if (!g_check) return;
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(g_check);
    delete g_check;
}
