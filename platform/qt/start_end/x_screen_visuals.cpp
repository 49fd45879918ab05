/*
 * Walks the setup data xcb received on connecting, from screen to depths to visuals, so no further
 * request is sent.
 */
#include "platform/qt/start_end/x_screen_visuals.h"

#include <xcb/xcb.h>

std::optional<XScreenVisuals> AskXScreenVisuals(const std::optional<std::string>& display) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display ? display->c_str() : nullptr, &screenNumber);
    std::optional<XScreenVisuals> answer;
    // xcb_connect never returns null: a failure comes back as a connection in an error state,
    // which still has to be disconnected below.
    if (xcb_connection_has_error(connection) == 0) {
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screen.rem > 0; ++i)
            xcb_screen_next(&screen);
        // For screen 1 of 2, one step leaves rem at 1; a number past the last screen ends at 0 and
        // gives no answer.
        if (screen.rem > 0) {
            answer.emplace();
            answer->rootVisual = screen.data->root_visual;
            for (xcb_depth_iterator_t depth = xcb_screen_allowed_depths_iterator(screen.data);
                 depth.rem > 0; xcb_depth_next(&depth)) {
                for (xcb_visualtype_iterator_t visual = xcb_depth_visuals_iterator(depth.data);
                     visual.rem > 0; xcb_visualtype_next(&visual)) {
                    answer->visuals.push_back({visual.data->visual_id, depth.data->depth});
                }
            }
        }
    }
    xcb_disconnect(connection);
    return answer;
}
