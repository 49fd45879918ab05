// Qt's application object, made so that a platform that cannot start is explained. Without a
// display, with a display that does not answer, or with a platform plugin that cannot be
// loaded, Qt prints several lines of its own (ending in advice to reinstall the application)
// and aborts. Instead, the program prints one line that says what is missing and what to do,
// and ends with exit code 1.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/qt/start_end/unusable_input_line.h"

class QApplication;

// Ends the QApplication (qt_application_end.cpp).
struct EndQtApplication {
    void operator()(QApplication* application) const;
};
using QtApplication = std::unique_ptr<QApplication, EndQtApplication>;

// What the program has read of Qt's options on the command line, for the checks made before Qt
// acts on them.
struct QtOptionsRead {
    std::span<const QtOptionGiven> options{};
    std::optional<std::uint32_t> visual{}; // the last -visual, which Qt's X platform takes
};

// Makes the QApplication; does not return when Qt cannot start its platform, or when an option
// or setting Qt would take cannot work (unusable_display_line.h, unusable_input_line.h).
// Messages Qt writes while it starts are held back, and written as usual once it has started.
QtApplication StartQtApplication(int& argc, char** argv, const QtOptionsRead& read = {});
