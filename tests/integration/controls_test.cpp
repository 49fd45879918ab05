// Standard controls: each class becomes its Qt control at its rectangle, unknown classes are
// refused, and the list box and picture static answer their messages.
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "tests/integration/qt_harness.h"

namespace {

using ControlsTest = QtBackendTest;

// One row of the class table: a control created as className at rect must come out as qtClass.
// Rectangles may overlap, as each row checks only its own widget.
struct ControlCase {
    LPCSTR className;
    RECT rect;
    const char* qtClass;
    // Empty when the Qt class alone is enough; the test checks for that first, since calling an
    // empty std::function throws.
    std::function<bool(QWidget*)> looksRight; // what sets the control apart from the default
};

// A picture whose every pixel tells where it was: red grows with x, green with y.
QImage PositionPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // With the factors 2 and 3 the 100 by 80 picture used below stays within a byte: red
        // reaches 99 * 2 = 198 and green 79 * 3 = 237, so no two of its pixels share a colour.
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x * 2, y * 3, 128));
    }
    return picture;
}

// Encodes the picture in memory as a whole BMP file, headers included, which is the form
// CreateBitmap is given. The buffer writes straight into bytes, so bytes is declared first and
// outlives it.
std::vector<std::uint8_t> BmpFileOf(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

TEST_F(ControlsTest, EachStandardClassBecomesItsQtControlAtItsRectangle) {
    TestFrame frame;
    // The frame is shown before the children are made, because isVisible() is true only when the
    // ancestors are visible too.
    ShowFrame(frame);
    const ControlCase cases[] = {
        {"SCROLLBAR",
         {201, 271, 250, 350},
         "QScrollBar",
         [](QWidget* w) { return static_cast<QScrollBar*>(w)->orientation() == Qt::Horizontal; }},
        {"STATIC", {10, 10, 70, 70}, "QLabel", nullptr},
        {"BUTTON",
         {10, 10, 150, 150},
         "QPushButton",
         [](QWidget* w) { return static_cast<QPushButton*>(w)->text() == "Text"; }},
        {"EDIT",
         {160, 110, 300, 250},
         "QLineEdit",
         [](QWidget* w) { return !static_cast<QLineEdit*>(w)->hasFrame(); }},
        {"LISTBOX",
         {10, 10, 100, 100},
         "QListWidget",
         [](QWidget* w) { return static_cast<QListWidget*>(w)->frameShape() == QFrame::NoFrame; }},
        {"COMBOBOX", {20, 300, 140, 330}, "QComboBox", nullptr},
        {"Button", {30, 30, 90, 60}, "QPushButton", nullptr}, // class names ignore case
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.className);
        HWND child = MakeChild(frame.m_hWnd, c.className, 0, c.rect, "Text");
        ASSERT_NE(child, nullptr);
        QWidget* widget = backend->Widget(child);
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->metaObject()->className(), c.qtClass);
        EXPECT_EQ(widget->parentWidget(), Client(frame.m_hWnd));
        // RECT leaves out its right and bottom edges, while a QRect built from two points includes
        // the second, hence the - 1. The scroll bar's (201, 271, 250, 350) becomes (201, 271) to
        // (249, 349), 49 by 79 pixels.
        EXPECT_EQ(widget->geometry(), QRect(QPoint(c.rect.left, c.rect.top),
                                            QPoint(c.rect.right - 1, c.rect.bottom - 1)));
        EXPECT_TRUE(widget->isVisible());
        if (c.looksRight) {
            EXPECT_TRUE(c.looksRight(widget));
        }
    }
}

TEST_F(ControlsTest, UnknownClassNamesCreateNothing) {
    TestFrame frame;
    ShowFrame(frame);
    // Counted before and after, so that a widget left behind by a refused creation is noticed even
    // though the returned handle is null.
    const int childrenBefore = static_cast<int>(Client(frame.m_hWnd)->children().size());
    for (LPCSTR className : {"", "NOSUCHCLASS"}) {
        SCOPED_TRACE(className);
        EXPECT_EQ(MakeChild(frame.m_hWnd, className, 0, {10, 10, 50, 50}), nullptr);
        CWnd control;
        EXPECT_FALSE(control.Create(className, "x", WS_VISIBLE, CRect(10, 10, 50, 50), &frame, 7));
        EXPECT_EQ(control.m_hWnd, nullptr);
    }
    EXPECT_EQ(static_cast<int>(Client(frame.m_hWnd)->children().size()), childrenBefore);
}

TEST_F(ControlsTest, ListBoxAppendsLinesInOrder) {
    TestFrame frame;
    ShowFrame(frame);
    HWND list = MakeChild(frame.m_hWnd, "LISTBOX", WS_DISABLED, {10, 10, 100, 100});
    const char* lines[] = {"1- Static", "2- ListBox", "3- Button"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lines[i])), i);
    }
    auto* widget = static_cast<QListWidget*>(backend->Widget(list));
    // Fatal on a mismatch, since item(i) returns null past the end and the loop below dereferences
    // it.
    ASSERT_EQ(widget->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(widget->item(i)->text(), QString(lines[i]));
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(list, 0x0400 /* a message no control knows */, 0, 0), 0);
}

// The picture is larger than the 60x60 static on both sides: the static shows its middle and
// keeps its size, and never its text.
TEST_F(ControlsTest, PictureStaticShowsTheBitmapCentredAndClipped) {
    TestFrame frame;
    ShowFrame(frame);
    HWND picture = MakeChild(frame.m_hWnd, "STATIC", SS_BITMAP | SS_CENTERIMAGE, {10, 10, 70, 70},
                             "Static Text Control");
    const QImage source = PositionPicture(100, 80);
    const std::vector<std::uint8_t> file = BmpFileOf(source);
    HBITMAP first = backend->CreateBitmap(file);
    HBITMAP second = backend->CreateBitmap(file);
    ASSERT_NE(first, nullptr);

    // STM_SETIMAGE answers with the image it replaces: 0 the first time, as none was set, then the
    // first handle.
    EXPECT_EQ(SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(first)),
              0);
    EXPECT_EQ(SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(second)),
              reinterpret_cast<LRESULT>(first));
    SetWindowTextA(picture, "Other text");
    Settle();

    auto* label = static_cast<QLabel*>(backend->Widget(picture));
    EXPECT_EQ(label->geometry(), QRect(10, 10, 60, 60));
    EXPECT_TRUE(label->text().isEmpty());
    const QImage shown = Grab(frame.m_hWnd);
    // Centring cuts the same amount from opposite sides: (100 - 60) / 2 = 20 columns and (80 - 60)
    // / 2 = 10 rows. Label pixel (0, 0) is thus source pixel (20, 10), and (59, 59) is (79, 69).
    const QPoint offset((100 - 60) / 2, (80 - 60) / 2);
    for (QPoint inLabel :
         {QPoint(0, 0), QPoint(59, 0), QPoint(0, 59), QPoint(59, 59), QPoint(30, 30)}) {
        SCOPED_TRACE(testing::Message() << inLabel.x() << "," << inLabel.y());
        EXPECT_EQ(shown.pixel(inLabel + QPoint(10, 10)), source.pixel(inLabel + offset));
    }
    // Just outside the static the frame's background shows, not the picture.
    EXPECT_NE(shown.pixel(QPoint(9, 40)), source.pixel(QPoint(offset.x() - 1, 30)));
}

// The first input has the BM signature but ends after 7 bytes, inside the file header, so the
// signature alone must not be enough; the second is empty.
TEST_F(ControlsTest, BytesThatAreNoBitmapMakeNoBitmap) {
    const std::uint8_t garbage[] = {'B', 'M', 1, 2, 3, 4, 5};
    EXPECT_EQ(backend->CreateBitmap(garbage), nullptr);
    EXPECT_EQ(backend->CreateBitmap({}), nullptr);
}

} // namespace
