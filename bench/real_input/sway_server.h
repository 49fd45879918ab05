// The real-input benchmark's Wayland compositor: sway, on its headless backend. The window is
// found and placed through sway's IPC (the socket SWAYSOCK names): made floating, borderless,
// at the output's top-left corner, of the size under test. The pointer is the benchmark's
// virtual pointer, and what the compositor shows is read from its frames (WaylandClient).
//
// The compositor reports no change of a window to a client, and every pointer move changes its
// frame (it draws the cursor into it): moves are sent at a fixed pace, and the latency is
// measured on a play of its own, from the move to the first frame that shows the outline's new
// edge (MoveAndWaitForFrame).
#pragma once

#include <memory>

#include "bench/real_input/display_server.h"

class WaylandClient;

class SwayServer : public DisplayServer {
public:
    explicit SwayServer(pid_t compositorPid);
    ~SwayServer() override;
    SwayServer(const SwayServer&) = delete;
    SwayServer& operator=(const SwayServer&) = delete;

    const std::string& Problem() const { return m_problem; }

    std::string Name() const override { return "Wayland (sway, headless, pixman)"; }
    std::string HowMeasured() const override;
    pid_t ServerPid() const override { return m_compositorPid; }
    std::vector<std::string> ClientEnvironment() const override;
    bool FindWindow(pid_t pid, double deadline) override;
    bool Resize(QSize size) override;
    QImage Capture() override;
    void MoveTo(QPoint inWindow) override;
    void Button(bool down) override;
    void ForgetChanges() override {}
    std::optional<double> WaitForChange(double) override { return std::nullopt; }
    bool WaitUntilQuiet(double quietSeconds, double deadline) override;
    bool SeesChanges() const override { return false; }
    std::optional<double> MoveAndWaitForFrame(QPoint inWindow, QRect region,
                                              const std::function<bool(const QImage&)>& shows,
                                              double deadline) override;

private:
    // Sends one IPC message and answers the reply's payload; empty when it failed.
    std::string Ipc(uint32_t type, const std::string& payload);
    // The view's content on the output, as sway places it.
    std::optional<QRect> ViewRect();

    pid_t m_compositorPid;
    int m_ipc = -1;
    pid_t m_clientPid = 0;
    QRect m_window; // on the output
    std::unique_ptr<WaylandClient> m_client;
    std::string m_problem;
};
