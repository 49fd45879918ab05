// The bare Qt program that the real-input benchmark starts beside the program: the bare Qt
// window of the in-process benchmark, shown on its own by a plain QApplication, so that it
// takes its input from the display server through Qt's own event loop, as any Qt program does.
//   bare_qt_peer GESTURE   (move_one, move_five, resize or rubber_band: which controls it
//                           shows selected)
#include <QApplication>

#include <cstring>
#include <iostream>

#include "bench/track_path/bare_qt_window.h"
#include "bench/track_path/gestures.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const Gesture* chosen = nullptr;
    for (const Gesture& gesture : Gestures()) {
        if (argc == 2 && std::strcmp(argv[1], gesture.name) == 0) chosen = &gesture;
    }
    if (chosen == nullptr) {
        std::cerr << "usage: bare_qt_peer move_one|move_five|resize|rubber_band\n";
        return 2;
    }
    BareQtWindow window(*chosen);
    window.show();
    return application.exec();
}
