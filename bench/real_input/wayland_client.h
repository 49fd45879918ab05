// The real-input benchmark's own Wayland client of the compositor: a virtual pointer
// (wlr-virtual-pointer), which the compositor treats as one more pointing device of its seat,
// and copies of what the compositor shows on its output (wlr-screencopy), read the moment the
// compositor has made the frame.
//
// The benchmark's role lets it link Qt and libxcb only, so libwayland-client is loaded when it
// starts and its requests are sent through wl_proxy_marshal_flags with the two protocols'
// interfaces written out here, as wayland-scanner would write them.
#pragma once

#include <QImage>
#include <QRect>

#include <memory>
#include <optional>
#include <string>

class WaylandClient {
public:
    // Connects to the compositor WAYLAND_DISPLAY names; Problem() says what failed.
    WaylandClient();
    ~WaylandClient();
    WaylandClient(const WaylandClient&) = delete;
    WaylandClient& operator=(const WaylandClient&) = delete;

    const std::string& Problem() const { return m_problem; }
    QSize OutputSize() const { return m_outputSize; }

    // Pointer input at a position of the output, and the left button.
    void MoveTo(QPoint onOutput);
    void Button(bool down);

    // A copy of a region of the output's next frame, with the moment it was read. StartCopy
    // asks for it (false when that failed) and FinishCopy waits for it; nothing when the
    // compositor did not answer by the deadline. Copy does both.
    struct Frame {
        QImage image;
        double readAt = 0;
    };
    bool StartCopy(QRect region, double deadline);
    std::optional<Frame> FinishCopy(double deadline);
    std::optional<Frame> Copy(QRect region, double deadline);

    // What libwayland-client gives, and the compositor's globals the client binds.
    struct Library;
    struct Globals;

private:
    struct PendingCopy;
    bool Dispatch(double deadline);
    void EndCopy();
    uint32_t Millis() const;

    std::unique_ptr<Library> m_library;
    std::unique_ptr<Globals> m_globals;
    std::unique_ptr<PendingCopy> m_copy;
    QSize m_outputSize;
    std::string m_problem;
};
