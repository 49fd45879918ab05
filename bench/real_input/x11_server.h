// The real-input benchmark's X server: Xvfb, reached through libxcb. The pointer is driven
// through XTest, as xdotool drives it, and what the server draws into the window is seen
// through DAMAGE, which reports each drawing request as the server carries it out.
#pragma once

#include <xcb/xcb.h>

#include <memory>

#include "bench/real_input/display_server.h"

class X11Server : public DisplayServer {
public:
    // The display named by DISPLAY; the server's process is serverPid. Problem() says what
    // failed.
    explicit X11Server(pid_t serverPid);
    ~X11Server() override;
    X11Server(const X11Server&) = delete;
    X11Server& operator=(const X11Server&) = delete;

    const std::string& Problem() const { return m_problem; }

    std::string Name() const override { return "X11 (Xvfb)"; }
    std::string HowMeasured() const override;
    pid_t ServerPid() const override { return m_serverPid; }
    std::vector<std::string> ClientEnvironment() const override;
    bool FindWindow(pid_t pid, double deadline) override;
    bool Resize(QSize size) override;
    QImage Capture() override;
    void MoveTo(QPoint inWindow) override;
    void Button(bool down) override;
    void ForgetChanges() override;
    std::optional<double> WaitForChange(double deadline) override;
    bool WaitUntilQuiet(double quietSeconds, double deadline) override;
    bool SeesChanges() const override { return true; }

private:
    struct Extensions;
    std::optional<QPoint> Origin();
    // Reads the events that came; true when one was a change of the window.
    bool ReadEvents(double* firstChange);
    bool Wait(double deadline);

    pid_t m_serverPid;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_window = 0;
    uint32_t m_damage = 0;
    QPoint m_origin;
    std::unique_ptr<Extensions> m_extensions;
    std::string m_problem;
};
