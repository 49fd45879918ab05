#include "bench/track_path/bare_qt_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollBar>

#include "platform/decoders/resource_formats.h"
#include "resources/resource.h"

namespace {

constexpr int kClientWidth = 480;
constexpr int kClientHeight = 400;
constexpr int kHandleSize = 5;
// Past about a hundred spans Qt's raster engine hands a fill to its thread pool and waits for
// it; calls of fewer points stay on this thread and are the cheapest way Qt offers to invert
// scattered pixels.
constexpr int kPointsPerCall = 90;

// The ring is the rectangle minus itself shrunk by one pixel on each side: 10 by 6 loses 8 by 4
// and leaves 28 pixels. At two pixels wide or less the inner part is empty and the whole rectangle
// stays.
QRegion OutlineOf(const QRect& rect) {
    if (rect.isEmpty()) return {};
    return QRegion(rect).subtracted(QRegion(rect.adjusted(1, 1, -1, -1)));
}

QPolygon DotsOf(const QRect& rect) {
    QPolygon dots;
    auto add = [&dots](int x, int y) {
        // The parity is taken from widget coordinates, not from the rectangle's corner, so the
        // pattern stays put while the rectangle moves: (3, 5) is a dot, (3, 6) is not.
        if (((x + y) & 1) == 0) dots << QPoint(x, y);
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        add(x, rect.top());
        if (rect.bottom() != rect.top()) add(x, rect.bottom());
    }
    // The corners were added with the rows, so the columns skip them. A point listed twice would
    // be inverted twice and disappear, which is also why rectangles one pixel high or wide add a
    // single edge.
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        add(rect.left(), y);
        if (rect.right() != rect.left()) add(rect.right(), y);
    }
    return dots;
}

// A selected control's frame just outside its rectangle and its eight handles outside that.
void PaintSelection(QPainter& painter, const QRect& rect) {
    const QRect frame = rect.adjusted(-1, -1, 1, 1);
    painter.fillRect(QRect(frame.topLeft(), QSize(frame.width(), 1)), Qt::black);
    painter.fillRect(QRect(frame.bottomLeft(), QSize(frame.width(), 1)), Qt::black);
    painter.fillRect(QRect(frame.topLeft(), QSize(1, frame.height())), Qt::black);
    painter.fillRect(QRect(frame.topRight(), QSize(1, frame.height())), Qt::black);
    // Handles touch the rectangle and cover the frame line where they meet it. For left 100 and
    // width 60 they start at x 95, 127 and 160, the middle one from 100 + 55 / 2 rounded down.
    const int left = rect.left() - kHandleSize;
    const int right = rect.right() + 1;
    const int top = rect.top() - kHandleSize;
    const int bottom = rect.bottom() + 1;
    const int middleX = rect.left() + (rect.width() - kHandleSize) / 2;
    const int middleY = rect.top() + (rect.height() - kHandleSize) / 2;
    for (const QPoint corner : {QPoint(left, top), QPoint(right, top), QPoint(right, bottom),
                                QPoint(left, bottom), QPoint(middleX, top), QPoint(right, middleY),
                                QPoint(middleX, bottom), QPoint(left, middleY)}) {
        painter.fillRect(QRect(corner, QSize(kHandleSize, kHandleSize)), Qt::black);
    }
}

// Gives a null pixmap when the bitmap cannot be loaded or decoded, which leaves the label empty.
QPixmap Picture() {
    QPixmap picture;
    if (auto file = LoadBitmapFile(IDB_PICTURE)) {
        picture.loadFromData(file->data(), static_cast<uint>(file->size()), "BMP");
    }
    return picture;
}

// The parent owns the new widget. MakeControls uses the pointer untested, so each role needs its
// own case here.
QWidget* MakeControl(ControlRole role, QWidget* parent) {
    switch (role) {
    case ControlRole::Picture: {
        auto* label = new QLabel(parent);
        label->setAlignment(Qt::AlignCenter);
        label->setPixmap(Picture());
        return label;
    }
    case ControlRole::ListBox: {
        auto* list = new QListWidget(parent);
        list->setFrameShape(QFrame::NoFrame);
        list->addItems({"1- Static", "2- ListBox", "3- Button"});
        list->setEnabled(false);
        return list;
    }
    case ControlRole::Edit: {
        auto* edit = new QLineEdit("Button Control", parent);
        edit->setFrame(false);
        edit->setEnabled(false);
        return edit;
    }
    case ControlRole::ScrollBar: {
        auto* bar = new QScrollBar(Qt::Horizontal, parent);
        bar->setEnabled(false);
        return bar;
    }
    case ControlRole::Button: {
        auto* button = new QPushButton("Any Button", parent);
        button->setEnabled(false);
        return button;
    }
    }
    return nullptr;
}

} // namespace

BareQtOutline::BareQtOutline(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(parent->rect());
    // An explicit hide keeps the outline hidden when Qt shows the parent's other children.
    hide();
}

void BareQtOutline::ShowRect(const QRect& rect) {
    // Repaints the old ring and the new one but not the area inside them, so m_rect may change
    // only after this line. Qt redraws what lies below first, so the dots invert fresh pixels
    // instead of earlier dots.
    update(OutlineOf(m_rect).united(OutlineOf(rect)));
    m_rect = rect;
    if (isHidden()) {
        show();
        raise();
    }
}

void BareQtOutline::HideRect() {
    update(OutlineOf(m_rect));
    m_rect = QRect();
    hide();
}

void BareQtOutline::paintEvent(QPaintEvent*) {
    if (m_rect.isEmpty()) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    const QPolygon dots = DotsOf(m_rect);
    // Sends the dots in slices: 200 of them go out as 90, 90 and 20.
    for (qsizetype first = 0; first < dots.size(); first += kPointsPerCall) {
        painter.drawPoints(dots.constData() + first, static_cast<int>(std::min<qsizetype>(
                                                         kPointsPerCall, dots.size() - first)));
    }
}

// The gesture is held by reference and must outlive the canvas.
BareQtCanvas::BareQtCanvas(const Gesture& gesture, QWidget* parent)
    : QWidget(parent), m_gesture(gesture) {
    // The client area paints its white itself: a white palette would be inherited by the
    // controls and change how they are drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Also gives the canvas its size, which the outline then copies from its parent; made the
    // other way round, the outline would cover the wrong area.
    MakeControls();
    m_outline = new BareQtOutline(this);
}

// Each control is made on top of those before it, as the program stacks them, and lets the
// mouse through to the client area as the program's disabled controls and picture do.
void BareQtCanvas::MakeControls() {
    resize(kClientWidth, kClientHeight);
    for (const ControlLayout& layout : ControlLayouts()) {
        QWidget* control = MakeControl(layout.role, this);
        control->setAttribute(Qt::WA_TransparentForMouseEvents);
        control->setGeometry(layout.rect);
        control->raise();
    }
}

void BareQtCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // With WA_OpaquePaintEvent Qt clears nothing beforehand, so this fill has to cover the whole
    // exposed area.
    painter.fillRect(event->rect(), Qt::white);
    for (int index : m_gesture.selected)
        PaintSelection(painter, ControlLayouts()[static_cast<std::size_t>(index)].rect);
}

// The outline covers the whole client area, however large the window is made.
void BareQtCanvas::resizeEvent(QResizeEvent*) {
    if (m_outline) m_outline->setGeometry(rect());
}

void BareQtCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_press = event->position().toPoint();
    // The starting rectangle comes from the gesture, not from a hit test under the pointer. It and
    // m_press must be set before Dragged reads them below.
    m_atPress = TrackedAtPress(m_gesture);
    m_tracking = true;
    grabMouse();
    grabKeyboard();
    m_outline->ShowRect(Dragged(QPoint(0, 0)));
}

void BareQtCanvas::mouseMoveEvent(QMouseEvent* event) {
    // The offset counts from the press, not from the previous move, so a skipped move leaves no
    // error behind.
    if (m_tracking) m_outline->ShowRect(Dragged(event->position().toPoint() - m_press));
}

// The gestures end where they began, so nothing moves; the client area is repainted all the
// same, as a program does after a drag.
void BareQtCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_tracking || event->button() != Qt::LeftButton) return;
    m_tracking = false;
    m_outline->HideRect();
    releaseKeyboard();
    releaseMouse();
    update();
}

QRect BareQtCanvas::Dragged(QPoint offset) const {
    switch (m_gesture.kind) {
    case TrackKind::Move: return m_atPress.translated(offset);
    case TrackKind::ResizeBottomRight:
        return QRect(m_atPress.topLeft(), m_atPress.size() + QSize(offset.x(), offset.y()));
    case TrackKind::RubberBand: {
        // The band may run in any direction from the press. From (310, 95) to (270, 135) it covers
        // x 270 to 309 and y 95 to 134, 40 by 40; with no movement it is empty and nothing is
        // drawn.
        const QPoint to = m_press + offset;
        return QRect(QPoint(std::min(m_press.x(), to.x()), std::min(m_press.y(), to.y())),
                     QPoint(std::max(m_press.x(), to.x()) - 1, std::max(m_press.y(), to.y()) - 1));
    }
    }
    return m_atPress;
}

BareQtWindow::BareQtWindow(const Gesture& gesture) : m_canvas(new BareQtCanvas(gesture, this)) {
    setWindowTitle("Pellodex");
    menuBar()->addMenu("&File")->addAction("E&xit");
    setCentralWidget(m_canvas);
    // The menu bar's height is added so that the canvas below it keeps its full client height.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}
