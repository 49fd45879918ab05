// A track's outline drawn by the X server itself. The overlay's picture of the client area is
// kept on the server as two pixmaps: the picture, and the picture with every pixel of the
// outline's checkerboard inverted. A move is then eight small copies into the window, the old
// edges from the first and the new ones from the second, sent on Qt's own connection: no
// repaint, no backing-store flush and no round trip to the server. The pixels are exactly those
// the painted overlay shows.
//
// The picture reaches the server without an upload: once the overlay's first paint has put it
// on screen, the server copies it out of the window, and only the outline's few pixels go from
// the program to mend it. A copy out of a window is whole only where nothing covers the window;
// the server says whether it was (no exposure) or which parts it could not copy (graphics
// exposures). Until it has said the copy was whole the overlay paints the moves itself, and a
// track whose copy was not whole is painted to its end.
//
// Only where this draws what the painted overlay would: Qt on X11, a scale of 1, a window of
// 24-bit TrueColor pixels held in 32 bits as Qt's own, and no native window inside the client
// area. Everywhere else For answers null and the overlay paints the outline itself.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <cstdint>
#include <memory>

class QWidget;
struct xcb_connection_t;

class X11Feedback : public QAbstractNativeEventFilter {
public:
    // The server's feedback for a track over the client area, or null where the server cannot
    // draw what the overlay would paint. Off as well when PELLODEX_PAINTED_FEEDBACK is set to 1,
    // which shows the painted outline on X11 too. previous, the feedback of an earlier track
    // over the same window, spares the press the questions to the server and the reading of
    // the setting: both were answered when it was made.
    static std::unique_ptr<X11Feedback> For(QWidget* client,
                                            std::unique_ptr<X11Feedback> previous = nullptr);
    ~X11Feedback() override;
    X11Feedback(const X11Feedback&) = delete;
    X11Feedback& operator=(const X11Feedback&) = delete;

    // The formats of a picture whose pixels the server shows as the overlay paints them: 32 bits
    // a pixel, red, green and blue in the low 24. (Qt's backing store on X11 is premultiplied
    // ARGB, every pixel of it opaque.)
    static bool TakesFormat(QImage::Format format);
    // Has the server copy the picture out of the window, which shows it with the outline's
    // pixels in outline, the outline's pixels mended from picture, and the inverted twin made
    // from it. To be called once the window shows the whole picture.
    void CopyPicture(const QImage& picture, const QRegion& outline);
    bool Asked() const { return m_picture != 0; }
    // The server has said that its copy of the picture is whole: from now on it draws the moves.
    bool Ready() const { return m_whole; }
    // Draws the move of the outline from one rectangle to another, both in client coordinates,
    // and sends it to the server at once.
    void Move(const QRect& from, const QRect& to);
    // The track is over: the server's pixmaps and graphics context go.
    void FreePixmaps();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    X11Feedback(xcb_connection_t* connection, std::uint32_t window, QPoint origin, QSize size,
                std::uint8_t depth);
    void PutPixels(const QImage& picture, const QRect& area);
    void MakeInvertedTwin();
    void CopyEdges(std::uint32_t source, const QRect& rect);

    xcb_connection_t* m_connection;
    std::uint32_t m_window;
    QPoint m_origin; // the client area's top-left corner in the window
    QSize m_size;
    std::uint8_t m_depth;
    std::uint32_t m_picture = 0;  // the client area as pictured
    std::uint32_t m_inverted = 0; // the same with the checkerboard's pixels inverted
    std::uint32_t m_copy = 0;     // the graphics context of the copies
    bool m_whole = false;
};
