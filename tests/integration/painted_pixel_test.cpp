// A pointer position becomes the logical pixel that Qt paints under it: each device pixel of an
// image painted one logical column (or row) at a time, at a device pixel ratio, must map back
// to the column that covered it, from the position a window system reports for that pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/qt/backend/qt_input_codes.h"

namespace {

constexpr int kLogicalPixels = 40;

// An image whose logical column k is filled with the colour k, painted the way the backend
// fills rectangles.
QImage ColumnsPainted(double ratio) {
    const int width = static_cast<int>(kLogicalPixels * ratio) + 2;
    QImage image(width, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    for (int column = 0; column < kLogicalPixels; ++column) {
        painter.fillRect(QRect(column, 0, 1, 1), QColor(column, 0, 0));
    }
    return image;
}

class PaintedPixel : public ::testing::TestWithParam<double> {};

TEST_P(PaintedPixel, IsTheLogicalPixelPaintedOverTheDevicePixel) {
    const double ratio = GetParam();
    const QImage image = ColumnsPainted(ratio);
    int checked = 0;
    for (int device = 0; device < image.width(); ++device) {
        const QRgb color = image.pixel(device, 0);
        if (color == QColor(Qt::white).rgb()) continue; // beyond the last column
        SCOPED_TRACE("device pixel " + std::to_string(device));
        // The position reported for a device pixel is its corner, in logical units.
        EXPECT_EQ(PaintedPixelAt(device / ratio, ratio), qRed(color));
        ++checked;
    }
    EXPECT_GE(checked, static_cast<int>(kLogicalPixels * ratio) - 1);
}

INSTANTIATE_TEST_SUITE_P(Ratios, PaintedPixel, ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 3.0),
                         [](const auto& paramInfo) {
                             return "Ratio" +
                                    std::to_string(static_cast<int>(paramInfo.param * 100));
                         });

TEST(PaintedPixelAt, FloorsAPositionWithinAPixelAtTheNaturalScale) {
    const struct {
        double logical;
        int pixel;
    } cases[] = {
        {10.0, 10}, {10.4, 10}, {10.6, 10}, {10.999, 10}, {0.0, 0}, {-0.25, -1}, {-1.0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PaintedPixelAt(c.logical, 1.0), c.pixel) << "at " << c.logical;
    }
}

} // namespace
