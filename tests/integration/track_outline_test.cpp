// A track's outline as a region: the rectangle's one-pixel border, whatever its size, held as
// Qt holds any region, so that Qt's arithmetic on it and its comparisons hold too; and the
// edges the X server copies cover the same pixels.
#include <gtest/gtest.h>

#include <QRect>
#include <QRegion>

#include "platform/qt/track/qt_track_outline.h"

namespace {

// The border by region arithmetic: the rectangle without its inside.
QRegion Border(const QRect& rect) {
    return QRegion(rect).subtracted(QRegion(rect.adjusted(1, 1, -1, -1)));
}

TEST(TrackOutlineTest, IsTheRectanglesBorderAtEverySize) {
    const QRect cases[] = {
        {5, 7, 1, 1},  {5, 7, 1, 6},     {5, 7, 6, 1},        {5, 7, 2, 2},
        {5, 7, 2, 9},  {5, 7, 9, 2},     {5, 7, 3, 3},        {5, 7, 3, 20},
        {5, 7, 20, 3}, {-4, -9, 30, 12}, {100, 40, 481, 419},
    };
    for (const QRect& rect : cases) {
        const QRegion outline = OutlineOf(rect);
        const QRegion expected = Border(rect);
        EXPECT_EQ(outline, expected) << "for " << rect.width() << "x" << rect.height();
        // Held as Qt would hold it: the same rectangles, so that unions and differences with
        // it come out as they would from the region Qt made itself.
        EXPECT_EQ(outline.rectCount(), expected.rectCount())
            << "for " << rect.width() << "x" << rect.height();
        EXPECT_TRUE(outline.subtracted(expected).isEmpty());
        EXPECT_EQ(outline.united(QRect(rect.center(), QSize(1, 1))),
                  expected.united(QRect(rect.center(), QSize(1, 1))));

        QRegion edges;
        for (const QRect& edge : EdgesOf(rect))
            edges += edge;
        EXPECT_EQ(edges, expected) << "edges for " << rect.width() << "x" << rect.height();
    }
    EXPECT_TRUE(OutlineOf(QRect()).isEmpty());
}

} // namespace
