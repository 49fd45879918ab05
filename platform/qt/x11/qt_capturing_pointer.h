// Several pointers on one X display (X Input 2 master pointers, each with its own cursor) all
// reach the window, and Qt's mouse grab takes every one of them. Qt 6.4's X platform turns each
// device's events into the same QMouseEvents, with no word of the device they came from
// (QXcbWindow::handleXIMouseEvent), so another pointer moving over the window in the middle of
// a drag would move the track's outline, and its release end the track.
//
// This filter sees the X events before Qt does. It notes the master pointer of each button
// press, and while the program holds the capture it keeps from Qt the motion, presses and
// releases of every other pointer, so that a track follows the pointer that pressed. It does
// nothing on other platforms, nor where Qt takes the core pointer's events alone.
#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <optional>

class CapturingPointer : public QAbstractNativeEventFilter {
public:
    CapturingPointer(); // needs the QApplication
    ~CapturingPointer() override;
    CapturingPointer(const CapturingPointer&) = delete;
    CapturingPointer& operator=(const CapturingPointer&) = delete;

    // The capture follows the pointer that made the last press, until Release.
    void Follow() { m_followed = m_lastPressing; }
    void Release() { m_followed.reset(); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::optional<std::uint8_t> m_inputOpcode; // X Input's major opcode, where it is present
    std::optional<std::uint16_t> m_lastPressing;
    std::optional<std::uint16_t> m_followed;
};
