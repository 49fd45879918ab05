#include "platform/qt/first_paint_surface_check.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QPaintDevice>
#include <QWidget>

namespace {

class FirstPaintSurfaceCheck : public QObject {
public:
    FirstPaintSurfaceCheck(void (*missing)(), void (*painted)())
        : m_missing(missing), m_painted(painted) {}

    // An application's event filter sees a paint event before the widget paints.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        QBackingStore* store = window->backingStore();
        if (store == nullptr) return false; // painted by other means than a backing store
        QPaintDevice* device = store->paintDevice();
        // A surface Qt could not make is a null image, whose paint engine is none.
        if (device == nullptr || device->paintEngine() == nullptr) m_missing();
        QCoreApplication::instance()->removeEventFilter(this);
        m_painted();
        deleteLater();
        return false;
    }

private:
    void (*m_missing)();
    void (*m_painted)();
};

} // namespace

void CheckSurfacesUntilTheFirstPaint(void (*missing)(), void (*painted)()) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    auto* check = new FirstPaintSurfaceCheck(missing, painted);
    check->setParent(application);
    application->installEventFilter(check);
}
