// Bitmaps, the frame's menu bar and icon, and the messages of standard controls.
#include <cstdint>

#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

#include "platform/decoders/bmp_file.h"
#include "platform/qt/backend/qt_backend.h"
#include "platform/qt/backend/qt_backend_state.h"
#include "platform/qt/backend/qt_frame_window.h"

namespace {

QByteArray BytesOf(std::span<const std::uint8_t> bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// Every image of an .ico file, so that Qt can pick the size each place needs.
QIcon IconFromIcoFile(std::span<const std::uint8_t> icoFile) {
    QByteArray data = BytesOf(icoFile);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ICO");
    QIcon icon;
    for (int index = 0; index < reader.imageCount(); ++index) {
        if (!reader.jumpToImage(index)) break;
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

HBITMAP QtWindowBackend::DecodeBitmap(std::span<const std::uint8_t> bmpFile) {
    if (!HoldsWholeBmpHeaders(bmpFile)) return nullptr;
    auto pixmap = std::make_unique<QPixmap>();
    if (!pixmap->loadFromData(BytesOf(bmpFile), "BMP")) return nullptr;
    auto handle = reinterpret_cast<HBITMAP>(pixmap.get());
    m_bitmaps.emplace(handle, std::move(pixmap));
    return handle;
}

// A static showing the bitmap keeps its own copy of the picture.
void QtWindowBackend::FreeBitmap(HBITMAP bitmap) {
    m_bitmaps.erase(bitmap);
}

void QtWindowBackend::SetFrameMenu(HWND frame, const MenuTemplate& menu) {
    const QtWindow* window = m_windows.Find(frame);
    if (window == nullptr) return;
    if (auto* frameWindow = qobject_cast<FrameWindow*>(window->outer)) frameWindow->SetMenu(menu);
}

void QtWindowBackend::SetFrameIcon(HWND frame, std::span<const std::uint8_t> icoFile) {
    const QtWindow* window = m_windows.Find(frame);
    if (window == nullptr || window->parent != nullptr) return;
    const QIcon icon = IconFromIcoFile(icoFile);
    if (!icon.isNull()) window->outer->setWindowIcon(icon);
}

bool QtWindowBackend::AddListLine(HWND listBox, const std::string& line) {
    const QtWindow* window = m_windows.Find(listBox);
    auto* list = window != nullptr ? qobject_cast<QListWidget*>(window->widget) : nullptr;
    if (list == nullptr) return false;
    list->addItem(QString::fromUtf8(line));
    return true;
}

// An unknown or null bitmap clears the picture; the label keeps its own copy of the pixmap.
bool QtWindowBackend::ShowImage(HWND staticControl, HBITMAP bitmap) {
    const QtWindow* window = m_windows.Find(staticControl);
    auto* label = window != nullptr ? qobject_cast<QLabel*>(window->widget) : nullptr;
    if (label == nullptr) return false;
    auto it = m_bitmaps.find(bitmap);
    label->setPixmap(it != m_bitmaps.end() ? *it->second : QPixmap());
    return true;
}
