// A Wayland compositor of the tests' own: sway on its headless backend, with no outputs but a
// virtual one and no input devices, its sockets in a private runtime directory that goes with
// the object. The tests look at the program's toplevel from the compositor's side through
// sway's IPC (swaymsg), and close it as a desktop does.
#pragma once

#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"

// A toplevel as the compositor holds it: its container, the client's process, the title and
// the app id the client set.
struct SwayView {
    long long containerId = 0;
    long long pid = 0;
    std::string title;
    std::string appId;
};

// The views in a tree that swaymsg -t get_tree printed, tiled and floating, on every output.
std::vector<SwayView> ViewsInTree(const std::string& treeJson);
std::string Describe(const std::vector<SwayView>& views);

class HeadlessSway {
public:
    HeadlessSway();
    ~HeadlessSway();
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    // Empty once clients can connect and the IPC answers; otherwise what went wrong.
    std::string WaitUntilReady(std::chrono::milliseconds timeout);
    // The path of the compositor's Wayland socket, for a client's WAYLAND_DISPLAY.
    const std::string& WaylandDisplay() const { return m_waylandDisplay; }

    std::vector<SwayView> Views();
    // Sends the view the close request of the desktop's close button (xdg_toplevel.close).
    bool RequestClose(long long containerId);
    // Runs a command of sway's on the views the criteria pick ("[pid=...]"; none: a command of
    // the compositor's own), as its IPC takes it; whether sway carried it out.
    bool Command(const std::string& criteria, const std::string& command);
    // Saves what the virtual output shows (grim, through the screencopy protocol).
    bool SaveScreenshot(const std::string& path);
    std::string Log() const;

private:
    std::string Swaymsg(const std::vector<std::string>& arguments, int* exitCode = nullptr);
    std::string PrepareRuntimeDirectory();
    std::string FindWaylandSocket() const;

    // Declared before the compositor, so that the directory outlives it.
    QTemporaryDir m_runtimeDirectory;
    std::string m_ipcSocket;
    std::string m_waylandDisplay;
    std::string m_setupError;
    std::unique_ptr<ChildProcess> m_sway;
};
