// Qt's application object, made so that a platform that cannot start is explained. Without a
// display, with a display that does not answer, or with a platform plugin that cannot be
// loaded, Qt prints several lines of its own (ending in advice to reinstall the application)
// and aborts. Instead, the program prints one line that says what is missing and what to do,
// and ends with exit code 1.
#pragma once

#include <memory>
#include <optional>
#include <string>

class QApplication;

// What decides the platform Qt starts: QT_QPA_PLATFORM and DISPLAY. The program passes Qt no
// argument of the command line, so Qt's own -platform and -display never come into it.
struct PlatformRequest {
    std::string platforms; // as asked for, "name[:options]" entries split by ';'; empty: default
    std::string platformsFrom;
    std::optional<std::string> display;
    std::string displayFrom;
};

PlatformRequest ReadPlatformRequest();

// The one line for a platform that did not start; displayAnswers tells whether an X display of
// the given name can be opened.
std::string StartFailureLine(const std::string& program, const PlatformRequest& request,
                             bool (*displayAnswers)(const std::string& display));

// Makes the QApplication; does not return when Qt cannot start its platform. Messages Qt
// writes while it starts are held back, and written as usual once it has started.
std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv);
