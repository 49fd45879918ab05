/*
 * The code talks to the X server over one connection, which the constructor opens and every method
 * uses without checking, so a caller has to ask IsOpen first. Some methods read a window or the
 * cursor back from the server, others act as a window manager or another program would. Requests
 * wait in Xlib's buffer, so most methods end with XSync and the server has handled their requests
 * when they return. An error about a window that has gone is swallowed, and a call then shows its
 * failure only through its result.
 */
#include "tests/e2e/x_display.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "tests/e2e/wait_until.h"

#include <dlfcn.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

namespace {

// A window that disappears between two requests makes the server answer with an error; Xlib's
// default handler would end the test program.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

// One colour channel of a pixel value, by the channel's mask.
class Channel {
public:
    // The shift is the count of zero bits below the mask. Mask 0xff0000 gives 16, so pixel
    // 0x123456 yields 0x12. A zero mask skips the loop, and Of then answers 0.
    explicit Channel(unsigned long mask) : m_mask(mask) {
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++m_shift;
        }
    }
    int Of(unsigned long pixel) const { return static_cast<int>((pixel & m_mask) >> m_shift); }

private:
    unsigned long m_mask;
    int m_shift = 0;
};

} // namespace

XDisplay::XDisplay() {
    // A busy virtual server may refuse a connection now and then; trying again rides that out.
    WaitUntil(
        [this] {
            m_display = XOpenDisplay(nullptr);
            return m_display != nullptr;
        },
        std::chrono::seconds(5));
    // Xlib keeps one error handler for the whole process, so this one also serves any other
    // connection the test program opens.
    if (m_display != nullptr) XSetErrorHandler(&IgnoreError);
}

// Closing the connection also makes the server drop what this client still holds: its windows, its
// grabs and its redirection of map requests.
XDisplay::~XDisplay() {
    if (m_display != nullptr) XCloseDisplay(m_display);
}

QImage XDisplay::Capture(WindowId window) {
    XSync(m_display, False);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes)) return {};
    // The server holds no contents for the part of a window beyond the screen's edge.
    int rootX = 0, rootY = 0;
    ::Window child = 0;
    // Finds the window's corner in screen coordinates. On a screen 1280 wide, a window 400 wide at
    // x 1000 is read to min(400, 1280 - 1000) = 280 columns; one that starts beyond the edge gives
    // zero or less and a null image.
    XTranslateCoordinates(m_display, window, attributes.root, 0, 0, &rootX, &rootY, &child);
    const int width = std::min(attributes.width, WidthOfScreen(attributes.screen) - rootX);
    const int height = std::min(attributes.height, HeightOfScreen(attributes.screen) - rootY);
    if (width <= 0 || height <= 0) return {};
    XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    // The tests run on a 24-bit TrueColor screen: eight bits per channel.
    const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
    QImage result(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            line[x] = qRgb(red.Of(pixel), green.Of(pixel), blue.Of(pixel));
        }
    }
    XDestroyImage(image);
    return result;
}

QSize XDisplay::WindowSize(WindowId window) {
    XSync(m_display, False);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes)) return {};
    return QSize(attributes.width, attributes.height);
}

XDisplay::WindowClass XDisplay::ClassOf(WindowId window) {
    XClassHint hint{};
    if (!XGetClassHint(m_display, window, &hint)) return {};
    WindowClass names{hint.res_name != nullptr ? hint.res_name : "",
                      hint.res_class != nullptr ? hint.res_class : ""};
    // Xlib allocated both strings for the caller, so they are freed only after WindowClass has
    // copied them.
    XFree(hint.res_name);
    XFree(hint.res_class);
    return names;
}

bool XDisplay::RequestClose(WindowId window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // The empty event mask sends the event to the client that created the window. The result says
    // only that Xlib could encode the event, not that the window exists or will close.
    const Status sent = XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
    return sent != 0;
}

void XDisplay::RedirectMapRequests() {
    // X lets one client at a time select this mask on the root, so it takes hold only where no
    // window manager runs. Windows this client maps itself, as in ShowFocusedWindow, are still
    // mapped directly.
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureRedirectMask);
    XSync(m_display, False);
}

XDisplay::WindowId XDisplay::CloseOnMapRequest(std::chrono::milliseconds timeout) {
    WindowId requested = 0;
    WaitUntil(
        [&] {
            XEvent event{};
            // Requests arrive only after RedirectMapRequests. The check never blocks, and the loop
            // stops at the first request, so later ones stay queued for the next call.
            while (requested == 0 && XCheckTypedEvent(m_display, MapRequest, &event))
                requested = event.xmaprequest.window;
            return requested != 0;
        },
        timeout);
    if (requested != 0) RequestClose(requested);
    return requested;
}

XDisplay::WindowId XDisplay::ShowFocusedWindow(int x, int y, int width, int height) {
    const ::Window window = XCreateSimpleWindow(
        m_display, DefaultRootWindow(m_display), x, y, static_cast<unsigned>(width),
        static_cast<unsigned>(height), 0, 0, WhitePixel(m_display, DefaultScreen(m_display)));
    // Selected before mapping, or the MapNotify awaited below could be missed. That wait has no
    // timeout and discards the window's other structure events.
    XSelectInput(m_display, window, StructureNotifyMask);
    XMapWindow(m_display, window);
    // The focus can go only to a window that is mapped.
    XEvent event{};
    do {
        XWindowEvent(m_display, window, StructureNotifyMask, &event);
    } while (event.type != MapNotify);
    // When this window is destroyed, the focus reverts to the pointer root, not to the window that
    // had it before.
    XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime);
    XSync(m_display, False);
    return window;
}

void XDisplay::DestroyWindow(WindowId window) {
    XDestroyWindow(m_display, window);
    XSync(m_display, False);
}

XDisplay::WindowId XDisplay::CoverWindow(WindowId window, int x, int y, int width, int height) {
    int rootX = 0, rootY = 0;
    ::Window child = 0;
    // The cover is a child of the root, so its position must be in root coordinates: (10, 20) in a
    // window at (100, 50) becomes (110, 70).
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), x, y, &rootX, &rootY,
                          &child);
    XSetWindowAttributes attributes{};
    // Keeps a window manager from placing, framing or focusing the cover, and lets it map even
    // while map requests are redirected.
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(m_display, DefaultScreen(m_display));
    const ::Window cover = XCreateWindow(
        m_display, DefaultRootWindow(m_display), rootX, rootY, static_cast<unsigned>(width),
        static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
        CWOverrideRedirect | CWBackPixel, &attributes);
    XSelectInput(m_display, cover, StructureNotifyMask);
    XMapRaised(m_display, cover);
    XEvent event{};
    do {
        XWindowEvent(m_display, cover, StructureNotifyMask, &event);
    } while (event.type != MapNotify);
    XSync(m_display, False);
    return cover;
}

bool XDisplay::CanGrabPointer() {
    const int result = XGrabPointer(m_display, DefaultRootWindow(m_display), False, ButtonPressMask,
                                    GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    // The sync below makes sure the server has released the grab before the answer is given, so
    // this probe can't make another program's next grab fail.
    if (result == GrabSuccess) XUngrabPointer(m_display, CurrentTime);
    XSync(m_display, False);
    return result == GrabSuccess;
}

std::string XDisplay::CursorSignature() {
    XFixesCursorImage* cursor = XFixesGetCursorImage(m_display);
    if (cursor == nullptr) return {};
    // Cursors of the same shape may come from different loads: the pixels tell them apart, the
    // serial number would not.
    std::size_t hash = 0;
    // Multiplying by 31 makes the order of pixels count: 1 then 2 gives 33, 2 then 1 gives 63.
    // Overflow simply wraps, as the type is unsigned.
    for (int i = 0; i < cursor->width * cursor->height; ++i)
        hash = hash * 31 + static_cast<std::size_t>(cursor->pixels[i]);
    std::ostringstream signature;
    signature << (cursor->name != nullptr ? cursor->name : "") << " " << cursor->width << "x"
              << cursor->height << " at " << cursor->xhot << "," << cursor->yhot << " #" << std::hex
              << hash;
    XFree(cursor);
    return signature.str();
}

bool XDisplay::TakeTheKeyboardAndClick() {
    // XTestFakeButtonEvent, as XTest.h declares it.
    using FakeButtonEvent = int (*)(Display*, unsigned int, Bool, unsigned long);
    // Loaded once per process and kept open. A failed load is remembered too, so later calls
    // return false without trying again.
    static void* const xtest = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    auto* fake = xtest != nullptr
                     ? reinterpret_cast<FakeButtonEvent>(dlsym(xtest, "XTestFakeButtonEvent"))
                     : nullptr;
    if (fake == nullptr) return false;
    if (XGrabKeyboard(m_display, DefaultRootWindow(m_display), False, GrabModeAsync, GrabModeAsync,
                      CurrentTime) != GrabSuccess)
        return false;
    // The last argument is a delay in milliseconds; CurrentTime is 0, so neither event waits. The
    // keyboard stays grabbed after a true result until ReleaseTheKeyboard is called.
    fake(m_display, 1, True, CurrentTime);
    fake(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
    return true;
}

void XDisplay::ReleaseTheKeyboard() {
    XUngrabKeyboard(m_display, CurrentTime);
    XSync(m_display, False);
}
