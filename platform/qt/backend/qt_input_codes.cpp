#include "platform/qt/backend/qt_input_codes.h"

#include <Qt>
#include <cmath>

#include "platform/window_layer/window_backend_keys.h"

namespace {

struct KeyCode {
    Qt::Key key;
    UINT virtualKey;
};

// Keys outside the letter, digit and function-key ranges.
constexpr KeyCode kNamedKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},       {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},   {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},       {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
};

} // namespace

UINT VirtualKeyFromQtKey(int key) {
    // Letters and digits have the same codes in both: 'A'-'Z' and '0'-'9'.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<UINT>(key);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    }
    for (const KeyCode& code : kNamedKeys) {
        if (code.key == key) return code.virtualKey;
    }
    return 0;
}

KeysHeld KeysOf(int buttons, int modifiers) {
    KeysHeld keys;
    keys.shift = (modifiers & Qt::ShiftModifier) != 0;
    keys.control = (modifiers & Qt::ControlModifier) != 0;
    keys.alt = (modifiers & Qt::AltModifier) != 0;
    keys.leftButton = (buttons & Qt::LeftButton) != 0;
    keys.rightButton = (buttons & Qt::RightButton) != 0;
    return keys;
}

PointerButton PointerButtonOf(int button) {
    switch (button) {
    case Qt::LeftButton: return PointerButton::Left;
    case Qt::RightButton: return PointerButton::Right;
    default: return PointerButton::None;
    }
}

int QtCursorShape(CursorShape shape) {
    switch (shape) {
    case CursorShape::SizeNWSE: return Qt::SizeFDiagCursor;
    case CursorShape::SizeNESW: return Qt::SizeBDiagCursor;
    case CursorShape::SizeWE: return Qt::SizeHorCursor;
    case CursorShape::SizeNS: return Qt::SizeVerCursor;
    case CursorShape::SizeAll: return Qt::SizeAllCursor;
    case CursorShape::Arrow: break;
    }
    return Qt::ArrowCursor;
}

// Qt's raster painting fills logical pixel k over the device pixels from round(k * ratio) up to
// round((k + 1) * ratio), halves rounded up; the answer is the k whose span holds the device
// pixel. Rounding the position instead would take the neighbour's half pixel at any scale.
int PaintedPixelAt(double logical, double devicePixelRatio) {
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // A window system reports device pixel corners; back in logical units one of them may lie a
    // hair before its corner, which must not move it to the pixel before.
    const double device = std::floor(logical * ratio + 1e-6);
    const auto spanStart = [ratio](int pixel) { return std::floor(pixel * ratio + 0.5); };
    int pixel = static_cast<int>(std::floor((device + 0.5) / ratio));
    while (spanStart(pixel) > device)
        --pixel;
    while (spanStart(pixel + 1) <= device)
        ++pixel;
    return pixel;
}
