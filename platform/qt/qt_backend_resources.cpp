// Bitmaps, the frame's menu bar and icon, and the messages of standard controls.
#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_backend_state.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_frame_window.h"
#include "platform/window_layer/win_messages.h"

namespace {

// Makes a copy, so what is built from it does not depend on the caller's bytes.
QByteArray BytesOf(std::span<const std::uint8_t> bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// Every image of an .ico file, so that Qt can pick the size each place needs.
QIcon IconFromIcoFile(std::span<const std::uint8_t> icoFile) {
    QByteArray data = BytesOf(icoFile);
    // The buffer reads from data through a pointer, so data has to outlive both the buffer and the
    // reader.
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ICO");
    QIcon icon;
    for (int index = 0; index < reader.imageCount(); ++index) {
        if (!reader.jumpToImage(index)) break;
        const QImage image = reader.read();
        // An image that cannot be read is skipped and the others are still used; if none can be
        // read, the icon stays null, which SetIcon checks.
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

HBITMAP QtWindowBackend::CreateBitmap(std::span<const std::uint8_t> bmpFile) {
    auto pixmap = std::make_unique<QPixmap>();
    if (!pixmap->loadFromData(BytesOf(bmpFile), "BMP")) return nullptr;
    // The handle is the address of the pixmap itself. It stays valid when the owning pointer moves
    // into m_bitmaps, and until DeleteBitmap erases the entry. It is taken before the move, which
    // empties the local pointer.
    auto handle = reinterpret_cast<HBITMAP>(pixmap.get());
    m_bitmaps.emplace(handle, std::move(pixmap));
    return handle;
}

// A static showing the bitmap keeps its own copy of the picture.
void QtWindowBackend::DeleteBitmap(HBITMAP bitmap) {
    m_bitmaps.erase(bitmap);
}

void QtWindowBackend::SetMenu(HWND frame, const MenuTemplate& menu) {
    const QtWindow* window = m_windows.Find(frame);
    if (window == nullptr) return;
    // Only a FrameWindow has a menu bar; for a child window the cast gives null and the call does
    // nothing.
    if (auto* frameWindow = qobject_cast<FrameWindow*>(window->outer)) frameWindow->SetMenu(menu);
}

void QtWindowBackend::SetIcon(HWND frame, std::span<const std::uint8_t> icoFile) {
    const QtWindow* window = m_windows.Find(frame);
    if (window == nullptr || window->parent != nullptr) return;
    const QIcon icon = IconFromIcoFile(icoFile);
    // A file without a readable image leaves the window's present icon as it is.
    if (!icon.isNull()) window->outer->setWindowIcon(icon);
}

// Each message is answered only by the kind of control it belongs to: the LB_ messages by a list
// widget, the STM_ messages by a static that shows a bitmap. Any other pairing, an unknown window
// or an unknown message answers 0.
LRESULT QtWindowBackend::SendControlMessage(HWND control, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    QtWindow* window = m_windows.Find(control);
    if (window == nullptr) return 0;
    auto* list = qobject_cast<QListWidget*>(window->widget);
    const bool bitmapStatic = IsBitmapStatic(window->className, window->style);
    switch (message) {
    case LB_ADDSTRING:
        if (list == nullptr || lParam == 0) return 0;
        list->addItem(QString::fromUtf8(reinterpret_cast<const char*>(lParam)));
        return list->count() - 1;
    case LB_GETCOUNT: return list != nullptr ? list->count() : 0;
    case STM_SETIMAGE:
        // SetStaticImage casts the widget to QLabel without a check of its own and relies on this
        // one.
        if (!bitmapStatic || wParam != IMAGE_BITMAP) return 0;
        return SetStaticImage(*window, reinterpret_cast<HBITMAP>(lParam));
    case STM_GETIMAGE: return bitmapStatic ? reinterpret_cast<LRESULT>(window->image) : 0;
    default: return 0;
    }
}

// Answers the bitmap shown before; an unknown or null bitmap clears the picture.
LRESULT QtWindowBackend::SetStaticImage(QtWindow& control, HBITMAP bitmap) {
    const HBITMAP previous = control.image;
    // The handle is recorded as given, and STM_GETIMAGE answers it from here. The former bitmap is
    // not deleted: it stays in m_bitmaps until DeleteBitmap is called for it.
    control.image = bitmap;
    auto it = m_bitmaps.find(bitmap);
    auto* label = static_cast<QLabel*>(control.widget);
    label->setPixmap(it != m_bitmaps.end() ? *it->second : QPixmap());
    return reinterpret_cast<LRESULT>(previous);
}
