/*
 * Drives a window over one X connection and times what the server draws in it. The constructor
 * connects, loads the two extension libraries and negotiates DAMAGE; a problem text means it
 * stopped at that step. FindWindow has to come next, since it sets the window and its damage
 * object, then Resize, which records the origin that MoveTo adds to its positions. Input requests
 * are flushed at once, and damage events come back on the same connection, where ReadEvents drains
 * them for the waiting methods.
 */
#include "bench/real_input/x11_server.h"

#include <dlfcn.h>
#include <poll.h>

#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <cmath>
#include <cstdlib>

// The benchmark's role lets it link Qt and libxcb only: XTest's and DAMAGE's libxcb parts are
// loaded when it starts, with the functions their headers declare.
struct X11Server::Extensions {
    void* xtest = nullptr;
    void* damage = nullptr;
    decltype(&xcb_test_fake_input) fakeInput = nullptr;
    decltype(&xcb_damage_query_version) damageQueryVersion = nullptr;
    decltype(&xcb_damage_query_version_reply) damageQueryVersionReply = nullptr;
    decltype(&xcb_damage_create) damageCreate = nullptr;
    decltype(&xcb_damage_destroy) damageDestroy = nullptr;
    xcb_extension_t* xtestId = nullptr;
    xcb_extension_t* damageId = nullptr;
    // The event number the server gave DamageNotify on this connection; known only once the
    // constructor has asked for the extension's data.
    uint8_t damageEvent = 0;

    bool Load() {
        xtest = dlopen("libxcb-xtest.so.0", RTLD_NOW | RTLD_LOCAL);
        damage = dlopen("libxcb-damage.so.0", RTLD_NOW | RTLD_LOCAL);
        if (xtest == nullptr || damage == nullptr) return false;
        Find(xtest, "xcb_test_fake_input", fakeInput);
        Find(damage, "xcb_damage_query_version", damageQueryVersion);
        Find(damage, "xcb_damage_query_version_reply", damageQueryVersionReply);
        Find(damage, "xcb_damage_create", damageCreate);
        Find(damage, "xcb_damage_destroy", damageDestroy);
        // These two are data objects, not functions: libxcb uses their addresses as keys when it
        // looks up an extension.
        xtestId = static_cast<xcb_extension_t*>(dlsym(xtest, "xcb_test_id"));
        damageId = static_cast<xcb_extension_t*>(dlsym(damage, "xcb_damage_id"));
        return fakeInput && xtestId && damageQueryVersion && damageQueryVersionReply &&
               damageCreate && damageDestroy && damageId;
    }
    template <class Function> static void Find(void* library, const char* name, Function& to) {
        // A symbol that is not found leaves a null pointer, which Load tests for at its end.
        to = reinterpret_cast<Function>(dlsym(library, name));
    }
};

// Seconds on the monotonic clock, which setting the system time does not shift. Deadlines passed
// to this class are compared with it, so they must come from the same clock.
double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

X11Server::X11Server(pid_t serverPid)
    : m_serverPid(serverPid), m_extensions(std::make_unique<Extensions>()) {
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection)) {
        m_problem = "cannot connect to the X display named by DISPLAY";
        return;
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    if (!m_extensions->Load()) {
        m_problem = "libxcb-xtest.so.0 or libxcb-damage.so.0 is missing";
        return;
    }
    // The reply belongs to the connection's cache and must not be freed, unlike the other replies
    // in this code.
    const xcb_query_extension_reply_t* damage =
        xcb_get_extension_data(m_connection, m_extensions->damageId);
    const xcb_query_extension_reply_t* xtest =
        xcb_get_extension_data(m_connection, m_extensions->xtestId);
    if (damage == nullptr || !damage->present || xtest == nullptr || !xtest->present) {
        m_problem = "the X server has no XTest or no DAMAGE";
        return;
    }
    // Extension events are numbered from a base the server chooses, so the number has to be
    // computed at run time.
    m_extensions->damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    // The server takes no other DAMAGE request before the version is agreed.
    std::free(m_extensions->damageQueryVersionReply(
        m_connection, m_extensions->damageQueryVersion(m_connection, 1, 1), nullptr));
}

X11Server::~X11Server() {
    // xcb_connect returns an object even when connecting failed, and that one has to be released
    // too.
    if (m_connection != nullptr) xcb_disconnect(m_connection);
}

// The 0.5 s and 60 ms are only words here. WaitUntilQuiet takes its quiet time as an argument, so
// this text has to be changed along with the values callers pass.
std::string X11Server::HowMeasured() const {
    return "input through XTest, each move sent once the server has drawn something for the one "
           "before\n(or after 0.5 s); press: until the window has had no damage for 60 ms; "
           "latency: from the\nXTest request to the first DAMAGE report on the window after it, "
           "every move";
}

std::vector<std::string> X11Server::ClientEnvironment() const {
    return {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"};
}

namespace {

// The process ID a window states in its property, or 0 when the property is absent or is not a
// single 32-bit value.
uint32_t PidOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr);
    uint32_t pid = 0;
    // The length is in bytes, so 4 means exactly one CARDINAL.
    if (reply != nullptr && xcb_get_property_value_length(reply) == 4)
        pid = *static_cast<uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return pid;
}

bool Viewable(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

} // namespace

bool X11Server::FindWindow(pid_t pid, double deadline) {
    // Drops the damage object of an earlier search, so that a second call does not go on reporting
    // the old window; 0 stands for none.
    if (m_damage != 0) m_extensions->damageDestroy(m_connection, m_damage);
    m_damage = 0;
    m_window = 0;
    // The second argument 0 creates the atom if no client has done so yet, so the search can begin
    // before the program has started up. 11 is the length of the name.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, 11, "_NET_WM_PID"), nullptr);
    if (atom == nullptr) return false;
    const xcb_atom_t pidAtom = atom->atom;
    std::free(atom);
    // Looks through the root's direct children until one has the wanted process ID and is
    // viewable. A program may have unmapped windows as well, and those are passed over. The tree
    // is asked for again after at most 20 ms, since windows may appear between rounds.
    while (m_window == 0 && Now() < deadline) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
        if (tree != nullptr) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree) && m_window == 0; ++i) {
                if (PidOf(m_connection, children[i], pidAtom) == static_cast<uint32_t>(pid) &&
                    Viewable(m_connection, children[i]))
                    m_window = children[i];
            }
        }
        std::free(tree);
        if (m_window == 0) Wait(std::min(deadline, Now() + 0.02));
    }
    if (m_window == 0) return false;
    // Every drawing request on the window, each rectangle as it is drawn.
    m_damage = xcb_generate_id(m_connection);
    m_extensions->damageCreate(m_connection, m_damage, m_window,
                               XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // Creating the damage object has no reply to wait for, so without the flush the request could
    // stay in the output buffer and no damage would be reported.
    xcb_flush(m_connection);
    return true;
}

// Where the window's own (0, 0) lies on the root window; nothing when the server gives no reply.
std::optional<QPoint> X11Server::Origin() {
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, m_window, m_root, 0, 0), nullptr);
    if (reply == nullptr) return std::nullopt;
    const QPoint origin(reply->dst_x, reply->dst_y);
    std::free(reply);
    return origin;
}

bool X11Server::Resize(QSize size) {
    // The server reads these values in the order of the mask bits: x, y, width, height.
    const uint32_t values[] = {0, 0, static_cast<uint32_t>(size.width()),
                               static_cast<uint32_t>(size.height())};
    xcb_configure_window(m_connection, m_window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    // Requests are carried out in order, so this reply shows the geometry after the configure
    // request and tells whether the size was really taken.
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_window), nullptr);
    const bool sized =
        geometry != nullptr && geometry->width == size.width() && geometry->height == size.height();
    std::free(geometry);
    const std::optional<QPoint> origin = Origin();
    // MoveTo relies on this value, so a window that moves later needs another Resize before
    // positions are right again.
    if (origin) m_origin = *origin;
    return sized && origin.has_value();
}

QImage X11Server::Capture() {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_window), nullptr);
    if (geometry == nullptr) return {};
    const int width = geometry->width;
    const int height = geometry->height;
    const bool depth24 = geometry->depth == 24;
    std::free(geometry);
    if (!depth24) return {};
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, 0, 0,
                      static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
        nullptr);
    if (image == nullptr) return {};
    QImage capture;
    // Accepts only four bytes per pixel without row padding: 480 by 400 must give 768000 bytes.
    // Anything else yields a null image.
    if (xcb_get_image_data_length(image) == width * height * 4) {
        // The QImage made here only points into the reply, so the deep copy has to be taken before
        // the reply is freed.
        capture = QImage(xcb_get_image_data(image), width, height, width * 4, QImage::Format_RGB32)
                      .copy();
    }
    std::free(image);
    return capture;
}

void X11Server::MoveTo(QPoint inWindow) {
    // XTest motion is given in root coordinates: with the window at (10, 20), a position of (5, 5)
    // is sent as (15, 25).
    const QPoint at = m_origin + inWindow;
    m_extensions->fakeInput(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                            static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()), 0);
    xcb_flush(m_connection);
}

void X11Server::Button(bool down) {
    // The 1 is the left button. The press takes place wherever the pointer is, so MoveTo has to
    // come first.
    m_extensions->fakeInput(m_connection, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1,
                            XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_flush(m_connection);
}

bool X11Server::ReadEvents(double* firstChange) {
    bool changed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // The mask removes the top bit, which marks events sent by another client.
        if ((event->response_type & 0x7f) == m_extensions->damageEvent) {
            // Stamps the first damage event of this batch, at the time it is read. Without one,
            // the caller's value is left untouched.
            if (!changed && firstChange != nullptr) *firstChange = Now();
            changed = true;
        }
        std::free(event);
    }
    return changed;
}

// Sleeps until the connection has something to read or the deadline passes. True does not mean
// damage: other data from the server wakes it too.
bool X11Server::Wait(double deadline) {
    pollfd watched{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    const double left = deadline - Now();
    if (left <= 0) return false;
    // Rounded up, so that 0.4 ms left waits 1 ms; rounded down it would be 0 and the callers'
    // loops would spin.
    return poll(&watched, 1, static_cast<int>(std::ceil(left * 1000))) > 0;
}

void X11Server::ForgetChanges() {
    // A round trip first, so that every damage the server reported so far is read and dropped.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    ReadEvents(nullptr);
}

std::optional<double> X11Server::WaitForChange(double deadline) {
    double first = 0;
    // Events are read before sleeping because libxcb may already have queued some while it fetched
    // a reply, and poll on the socket would not notice those.
    while (!ReadEvents(&first)) {
        if (!Wait(deadline)) return std::nullopt;
    }
    return first;
}

bool X11Server::WaitUntilQuiet(double quietSeconds, double deadline) {
    // Counts from the call, so even an idle window is watched for the whole quiet time.
    double lastChange = Now();
    while (Now() < deadline) {
        if (ReadEvents(nullptr)) lastChange = Now();
        // Every batch of damage moves the end on: with 0.06 s of quiet, damage at 1.00 and again
        // at 1.05 puts it at 1.11 instead of 1.06.
        const double quietUntil = lastChange + quietSeconds;
        if (Now() >= quietUntil) return true;
        Wait(std::min(deadline, quietUntil));
    }
    return false;
}
