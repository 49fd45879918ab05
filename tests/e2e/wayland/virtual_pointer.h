// A pointer of the tests' own in a wlroots compositor (sway), made through the compositor's
// virtual-pointer protocol (zwlr_virtual_pointer_manager_v1): the compositor treats it as a
// mouse plugged in, so the program gets its presses, moves and releases as it would a user's,
// through the seat's pointer. The headless compositor has no input device of its own, so this
// is also what gives its seat a pointer at all.
#pragma once

#include <string>

struct wl_display;
struct wl_proxy;

class VirtualPointer {
public:
    // width and height: the extent of the compositor's output layout, which absolute positions
    // are given in.
    VirtualPointer(const std::string& waylandSocketPath, int width, int height);
    ~VirtualPointer();
    VirtualPointer(const VirtualPointer&) = delete;
    VirtualPointer& operator=(const VirtualPointer&) = delete;

    // Empty when the pointer exists; otherwise why not.
    const std::string& Problem() const { return m_problem; }

    // Each sends one event and waits until the compositor has handled it.
    void MoveTo(int x, int y);
    void PressLeft();
    void ReleaseLeft();

private:
    void Button(bool pressed);
    void Sync();

    wl_display* m_display = nullptr;
    wl_proxy* m_manager = nullptr;
    wl_proxy* m_seat = nullptr;
    wl_proxy* m_pointer = nullptr;
    int m_width;
    int m_height;
    unsigned m_time = 0;
    std::string m_problem;
};
