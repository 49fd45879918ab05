/*
 * Reads the environment afresh at each call, and searches the widget tree depth first until a
 * native window turns up.
 */
#include "platform/qt/track/qt_feedback_conditions.h"

#include <cstdlib>
#include <cstring>

#include <QWidget>

bool PaintedFeedbackAsked() {
    const char* setting = std::getenv("PELLODEX_PAINTED_FEEDBACK");
    return setting != nullptr && std::strcmp(setting, "1") == 0;
}

bool HasNativeWindowInside(const QWidget* client) {
    // Unlike winId(), internalWinId() does not create the native window it asks about.
    if (client->internalWinId() != 0) return true;
    for (const QObject* child : client->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget != nullptr && HasNativeWindowInside(widget)) return true;
    }
    return false;
}
