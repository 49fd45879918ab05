// A track's outline drawn by the X server itself. The overlay's picture of the client area is
// kept on the server as two pixmaps: the picture, and the picture with every pixel of the
// outline's checkerboard inverted. A move is then eight small copies into the window, the old
// edges from the first and the new ones from the second, sent on Qt's own connection: no
// repaint, no backing-store flush and no round trip to the server. The pixels are exactly those
// the painted overlay shows.
//
// The picture reaches the server through memory shared with it (MIT-SHM): the overlay renders
// it straight into that memory, and the server copies it into its pixmap, so the press uploads
// nothing through the connection. The pixmaps go at the end of each track; the shared memory
// is kept for the next track of the same client area, so that a press finds it mapped and
// attached.
//
// Only where this draws what the painted overlay would: Qt on X11, a scale of 1, a window of
// 24-bit TrueColor pixels held in 32 bits as Qt's own, no native window inside the client area, and
// a server that shares memory with this program. Everywhere else For answers null and the overlay
// paints the outline itself.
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
    // The server's feedback for a track over the client area, with its picture's memory, or
    // null where the server cannot draw what the overlay would paint. Off as well when
    // PELLODEX_PAINTED_FEEDBACK is set to 1, which shows the painted outline on X11 too.
    // previous, the feedback of an earlier track, lends its shared memory when it fits.
    static std::unique_ptr<X11Feedback> For(QWidget* client,
                                            std::unique_ptr<X11Feedback> previous = nullptr);
    ~X11Feedback();
    X11Feedback(const X11Feedback&) = delete;
    X11Feedback& operator=(const X11Feedback&) = delete;

    // The formats of a picture whose pixels the server shows as the overlay paints them: 32 bits
    // a pixel, red, green and blue in the low 24. (Qt's backing store on X11 is premultiplied
    // ARGB, every pixel of it opaque.)
    static bool TakesFormat(QImage::Format format);
    // An image of the client area's size over the shared memory, to render the picture into.
    // Handed out once: the overlay's image must be the only one on that memory, or Qt would
    // copy it away at the first write.
    QImage TakePictureImage(QImage::Format format);
    // Makes the server's two pixmaps from the finished picture. The picture's memory must not
    // change from then on.
    void UploadPicture();
    bool Uploaded() const { return m_picture != 0; }
    // Draws the move of the outline from one rectangle to another, both in client coordinates,
    // and sends it to the server at once.
    void Move(const QRect& from, const QRect& to);
    // The track is over: the server's pixmaps and graphics context go, the shared memory stays.
    void FreePixmaps();

private:
    X11Feedback(xcb_connection_t* connection, std::uint32_t window, QPoint origin, QSize size,
                std::uint8_t depth);
    bool ShareMemory();
    // Returns once the server has copied the last picture out of the shared memory.
    void AwaitPictureCopied();
    void CopyEdges(std::uint32_t source, const QRect& rect);

    xcb_connection_t* m_connection;
    std::uint32_t m_window;
    QPoint m_origin; // the client area's top-left corner in the window
    QSize m_size;
    std::uint8_t m_depth;
    int m_sharedId = -1;
    std::uint8_t* m_shared = nullptr;
    std::uint32_t m_segment = 0;
    std::uint32_t m_picture = 0;      // the client area as pictured
    std::uint32_t m_inverted = 0;     // the same with the checkerboard's pixels inverted
    std::uint32_t m_copy = 0;         // the graphics context of the copies
    unsigned int m_pictureCopied = 0; // the request whose reply follows the picture's copy
    bool m_copyPending = false;
};
