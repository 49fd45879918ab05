// The program's entry: the command line's own options, then Qt's application object, which
// reads Qt's options from the same arguments, the Qt backend of the window layer, and the
// class layer's AfxWinMain, which runs the program's application object.
#include <QApplication>

#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/class_layer/afx_app.h"
#include "platform/entry/command_line.h"
#include "platform/qt/backend/qt_backend.h"
#include "platform/qt/short_of_resources/short_of_resources_at_start.h"
#include "platform/qt/start_end/qt_application_start.h"
#include "platform/qt/start_end/qt_painting_thread.h"
#include "platform/qt/start_end/qt_termination_signals.h"
#include "platform/window_layer/win_messages.h"
#include "platform/window_layer/window_layer.h"

namespace {

// The build defines PELLODEX_VERSION, the version of project(), and PELLODEX_APP_ID.

// Desktops pair a window with its desktop entry by this name: on X11 through the class of
// WM_CLASS, which Qt takes from the application name, and on Wayland through the app id,
// which Qt takes from the desktop file name. The entry, the icon and the metainfo carry it too.
void NameTheApplicationForTheDesktop() {
    QCoreApplication::setApplicationName(QStringLiteral(PELLODEX_APP_ID));
    QGuiApplication::setDesktopFileName(QStringLiteral(PELLODEX_APP_ID));
}

// A termination signal asks the main window to close, as its close box does. The request is
// posted, so that whichever loop runs (the program's, or a track's) takes it in turn.
void RequestMainWindowClose() {
    CWinApp* application = AfxGetApp();
    CWnd* mainWindow = application != nullptr ? application->m_pMainWnd : nullptr;
    if (mainWindow != nullptr) {
        mainWindow->PostMessage(WM_CLOSE);
    } else {
        PostQuitMessage(0); // no window to close yet: the loop ends as soon as it runs
    }
}

// The last -visual counts, as Qt's X platform reads them; the command line has checked each.
std::optional<std::uint32_t> VisualAskedFor(const std::vector<QtOptionGiven>& options) {
    std::optional<std::uint32_t> visual;
    for (const auto& [name, value] : options) {
        if (name == "visual") visual = ReadVisualNumber(value);
    }
    return visual;
}

int RunProgram(int argc, char** argv, const CommandLineRequest& request) {
    NameTheApplicationForTheDesktop();
    const QtApplication application = StartQtApplication(
        argc, argv, QtOptionsRead{request.qtOptions, VisualAskedFor(request.qtOptions)});
    StartQtPaintingThread(argc > 0 ? argv[0] : nullptr);
    EndShortageCatchOnFirstWait();
    // The program's own message loop ends the run, when its main window is gone.
    QApplication::setQuitOnLastWindowClosed(false);
    QtWindowBackend backend;
    InstallWindowBackend(&backend);
    const TerminationSignals closeOnSignal(&RequestMainWindowClose);
    // Qt has taken its own options out of argv; the program reads no argument of its own.
    char emptyCommandLine[] = "";
    const int exitCode =
        AfxWinMain(GetModuleHandleA(nullptr), nullptr, emptyCommandLine, SW_SHOWNORMAL);
    // Nothing may reach the backend once it is gone.
    backend.DestroyRemainingWindows();
    InstallWindowBackend(nullptr);
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    CatchShortageWhileStarting(argc > 0 ? argv[0] : nullptr);
    CatchTerminationSignals(); // a signal at any moment from here on closes the program cleanly
    // Answered before the QApplication exists, so that neither option needs a display; a
    // command line of Qt's options alone is handed to Qt as it stands.
    const std::span<const char* const> arguments(argv, argc);
    const CommandLineRequest request = ParseCommandLine(arguments.subspan(argc > 0 ? 1 : 0));
    if (request.action != CommandLineAction::RunProgram) {
        return AnswerCommandLine(request, {PELLODEX_VERSION, qVersion()}, std::cout, std::cerr);
    }
    return RunProgram(argc, argv, request);
}
