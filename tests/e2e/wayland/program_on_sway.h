// The program in a headless sway of its own, driven by a virtual pointer of the compositor's:
// what the Wayland pixel cases share. Each press and move reaches the program as a user's
// would, and what the compositor shows is read from its own screenshots.
#pragma once

#include <QImage>
#include <QPoint>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/wayland/headless_sway.h"
#include "tests/e2e/wayland/virtual_pointer.h"

class ProgramOnSway {
public:
    static constexpr int kScreenWidth = 1024; // the headless output's size
    static constexpr int kScreenHeight = 768;

    ProgramOnSway() = default;
    ~ProgramOnSway();
    ProgramOnSway(const ProgramOnSway&) = delete;
    ProgramOnSway& operator=(const ProgramOnSway&) = delete;

    // Starts the compositor and the program with these environment entries besides the
    // platform's (ChildProcess's form), puts the pointer out of the way and waits until the
    // window shows its client area. Empty once it does; otherwise what went wrong.
    std::string Start(const std::vector<std::string>& environment);

    QImage Screenshot();
    // What the compositor shows once the program has handled what it was sent and the cursor
    // has been hidden (a tenth of a second after the pointer came to rest): the same in two
    // screenshots in a row.
    QImage Settled();
    // Client coordinates.
    void MoveTo(QPoint client);
    // Out of the way, where the window shows nothing but its white client area.
    void MoveAway();
    VirtualPointer& Pointer() { return *m_pointer; }
    HeadlessSway& Compositor() { return m_compositor; }
    QPoint Origin() const { return m_origin; }
    long long ProgramPid() const { return m_program ? m_program->Pid() : 0; }
    // The program's exit code once it has ended within the timeout.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    // The program's standard error so far.
    std::string ErrorOutput() const;

private:
    HeadlessSway m_compositor;
    QTemporaryDir m_programRuntime;
    QTemporaryDir m_shots;
    std::unique_ptr<ChildProcess> m_program;
    std::unique_ptr<VirtualPointer> m_pointer;
    QPoint m_origin;
};
