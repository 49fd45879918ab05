#include "platform/qt/backend/qt_controls.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace {

constexpr const char* kOwnCursor = "pellodexOwnCursor";

QWidget* MakeStatic(const QString& text, const StaticLook& look, QWidget* parent) {
    auto* label = new QLabel(parent);
    if (look.content == StaticLook::Content::Bitmap) {
        // A larger picture is centred and clipped; the control keeps its own size.
        label->setAlignment(look.centerImage ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (look.align == StaticLook::Align::Center) horizontal = Qt::AlignHCenter;
    if (look.align == StaticLook::Align::Right) horizontal = Qt::AlignRight;
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

QWidget* MakeByClass(const WindowCreateRequest& request, QWidget* parent) {
    const std::string& className = request.className;
    const QString text = QString::fromUtf8(request.text);
    if (className == "STATIC") return MakeStatic(text, request.staticLook, parent);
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

} // namespace

void RestoreOwnCursor(QWidget* control) {
    const QVariant own = control->property(kOwnCursor);
    if (own.isValid()) {
        control->setCursor(own.value<QCursor>());
    } else {
        control->unsetCursor();
    }
}

// A control that passes the mouse to its parent (disabled, or a static that does not notify)
// is made transparent to the mouse: a disabled push button would swallow presses otherwise, and
// the client area beneath then gets the press itself, in its own coordinates.
QWidget* MakeStandardControl(const WindowCreateRequest& request, QWidget* parent) {
    QWidget* control = MakeByClass(request, parent);
    if (control == nullptr) return nullptr;
    control->setEnabled(request.enabled);
    if (request.passesMouseToParent) {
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
