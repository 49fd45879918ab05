#include "platform/qt/x11/qt_capturing_pointer.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <X11/extensions/XI2.h>
#include <xcb/xcb.h>

namespace {

// The start of an X Input 2 pointer event as libxcb hands it over (xcb_input_button_press_event_t
// of xinput.h, whose header the program does without): after the 32 bytes of the wire event's
// head libxcb puts the full sequence number.
struct PointerEventHead {
    std::uint8_t responseType;
    std::uint8_t extension;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint16_t eventType;
    // The device the event is reported for: a master pointer for the events Qt selects on all
    // masters, which are those it handles, or one of its slave devices for those it ignores.
    std::uint16_t deviceId;
    std::uint32_t time, detail, root, event, child, fullSequence;
    std::int32_t rootX, rootY, eventX, eventY;
    std::uint16_t buttonsLength, valuatorsLength;
    std::uint16_t sourceId; // the slave device that made the event
};
static_assert(offsetof(PointerEventHead, sourceId) == 56);

std::optional<std::uint8_t> InputOpcode() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return std::nullopt;
    static constexpr char kName[] = "XInputExtension";
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, sizeof kName - 1, kName), nullptr);
    std::optional<std::uint8_t> opcode;
    if (reply != nullptr && reply->present) opcode = reply->major_opcode;
    std::free(reply);
    return opcode;
}

} // namespace

CapturingPointer::CapturingPointer() : m_inputOpcode(InputOpcode()) {
    if (m_inputOpcode) QCoreApplication::instance()->installNativeEventFilter(this);
}

CapturingPointer::~CapturingPointer() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool CapturingPointer::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
    if ((generic->response_type & 0x7f) != XCB_GE_GENERIC || generic->extension != *m_inputOpcode)
        return false;
    const bool isPress = generic->event_type == XI_ButtonPress;
    if (!isPress && generic->event_type != XI_ButtonRelease && generic->event_type != XI_Motion)
        return false;
    // A button or motion event is longer than this head; libxcb keeps the whole of it.
    PointerEventHead head;
    std::memcpy(&head, message, sizeof head);
    if (!m_followed) {
        // A press is reported for the slave device that made it too; the master's report,
        // whose source is another device, names the pointer.
        if (isPress && head.sourceId != head.deviceId) m_lastPressing = head.deviceId;
        return false;
    }
    // Another pointer's event never reaches Qt; a slave's, which Qt ignores anyway, neither.
    return head.deviceId != *m_followed;
}
