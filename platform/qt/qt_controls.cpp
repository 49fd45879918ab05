#include "platform/qt/qt_controls.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "platform/window_layer/win_messages.h"

namespace {

constexpr const char* kOwnCursor = "pellodexOwnCursor";

constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;

QWidget* MakeStatic(const QString& text, DWORD style, QWidget* parent) {
    auto* label = new QLabel(parent);
    const DWORD type = style & SS_TYPEMASK;
    if (type == SS_BITMAP) {
        // A larger picture is centred and clipped; the control keeps its own size.
        label->setAlignment((style & SS_CENTERIMAGE) ? Qt::AlignCenter
                                                     : Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (type == SS_CENTER) horizontal = Qt::AlignHCenter;
    if (type == SS_RIGHT) horizontal = Qt::AlignRight;
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

QWidget* MakeByClass(const std::string& className, const QString& text, DWORD style,
                     QWidget* parent) {
    if (className == "STATIC") return MakeStatic(text, style, parent);
    if (className == "BUTTON") return new QPushButton(text, parent);
    if (className == "SCROLLBAR") return new QScrollBar(Qt::Horizontal, parent);
    if (className == "EDIT") {
        auto* edit = new QLineEdit(text, parent);
        edit->setFrame(false);
        return edit;
    }
    if (className == "LISTBOX") {
        auto* list = new QListWidget(parent);
        list->setFrameShape(QFrame::NoFrame);
        return list;
    }
    if (className == "COMBOBOX") return new QComboBox(parent);
    return nullptr;
}

// A disabled control and a static that does not notify let presses through to the parent.
// A disabled push button would swallow them, so every such control is made transparent to
// the mouse: the client area beneath then gets the press itself, in its own coordinates.
bool PassesMouseToParent(const std::string& className, DWORD style) {
    if (style & WS_DISABLED) return true;
    return className == "STATIC" && (style & SS_NOTIFY) == 0;
}

} // namespace

void RestoreOwnCursor(QWidget* control) {
    const QVariant own = control->property(kOwnCursor);
    if (own.isValid()) {
        control->setCursor(own.value<QCursor>());
    } else {
        control->unsetCursor();
    }
}

QWidget* MakeStandardControl(const std::string& className, const std::string& text, DWORD style,
                             QWidget* parent) {
    QWidget* control = MakeByClass(className, QString::fromUtf8(text), style, parent);
    if (control == nullptr) return nullptr;
    control->setEnabled((style & WS_DISABLED) == 0);
    if (PassesMouseToParent(className, style)) {
        control->setAttribute(Qt::WA_TransparentForMouseEvents);
        return control;
    }
    // A control that takes the mouse keeps it: what it ignores is not the parent's press.
    control->setAttribute(Qt::WA_NoMousePropagation);
    // Hover moves over it ask the parent for the cursor, as over the rest of the client area.
    if (control->testAttribute(Qt::WA_SetCursor)) {
        control->setProperty(kOwnCursor, QVariant::fromValue(control->cursor()));
    }
    control->setMouseTracking(true);
    for (QWidget* part : control->findChildren<QWidget*>())
        part->setMouseTracking(true);
    return control;
}
