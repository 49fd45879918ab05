// A track's outline drawn on X11 without Qt's repaint: each move sends the X server the pixels
// of the old and the new outline, straight into the window. The old edges get the overlay's
// picture of what lies beneath; the new ones the same pixels with the checkerboard inverted,
// exactly as the painted overlay shows them. That is a few small images a move, on Qt's own
// connection: no repaint, no backing-store flush, no round trip, and nothing the size of the
// window made or kept on the server, at the press or at any move.
//
// Only where this shows what the painted overlay would: Qt on X11, a scale of 1, a window of
// 24-bit TrueColor pixels held in 32 bits as Qt's own, and no native window inside the client
// area. Everywhere else For answers null and the overlay paints the outline itself.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>

class QWidget;
struct xcb_connection_t;

class X11Feedback {
public:
    // The server's feedback for a track over the client area, or null where the server cannot
    // show what the overlay would paint. Off as well when PELLODEX_PAINTED_FEEDBACK is set to 1,
    // which shows the painted outline on X11 too. previous, the feedback of an earlier track
    // over the same window, spares the press the questions to the server and the reading of
    // the setting: both were answered when it was made.
    static std::unique_ptr<X11Feedback> For(QWidget* client,
                                            std::unique_ptr<X11Feedback> previous = nullptr);
    ~X11Feedback();
    X11Feedback(const X11Feedback&) = delete;
    X11Feedback& operator=(const X11Feedback&) = delete;

    // The formats of a picture whose pixels the server shows as the overlay paints them: 32 bits
    // a pixel, red, green and blue in the low 24. (Qt's backing store on X11 is premultiplied
    // ARGB, every pixel of it opaque.)
    static bool TakesFormat(QImage::Format format);
    // Draws the move of the outline from one rectangle to another, both in client coordinates,
    // with the pixels of picture (the client area, one pixel a client pixel), and sends it to
    // the server at once. The window must show picture with the outline at from.
    void Move(const QImage& picture, const QRect& from, const QRect& to);

private:
    X11Feedback(xcb_connection_t* connection, std::uint32_t window, QPoint origin, QSize size);
    void PutPixels(const QImage& pixels, QPoint at);

    xcb_connection_t* m_connection;
    std::uint32_t m_window;
    QPoint m_origin; // the client area's top-left corner in the window
    QSize m_size;
    std::uint32_t m_context = 0; // the graphics context of the puts, made at the first move
};
