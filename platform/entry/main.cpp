// The program's entry: Qt's application object, the Qt backend of the window layer, and the
// class layer's AfxWinMain, which runs the program's application object.
#include <QApplication>

#include <memory>
#include <string>

#include "platform/class_layer/afx_app.h"
#include "platform/qt/qt_application_start.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_termination_signals.h"
#include "platform/window_layer/win_messages.h"
#include "platform/window_layer/window_layer.h"

namespace {

// The arguments after the program's name, joined by spaces as one command line.
std::string CommandLine(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (!line.empty()) line += ' ';
        line += argv[i];
    }
    return line;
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

} // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QApplication> application = StartQtApplication(argc, argv);
    // The program's own message loop ends the run, when its main window is gone.
    QApplication::setQuitOnLastWindowClosed(false);
    int exitCode = 0;
    {
        QtWindowBackend backend;
        InstallWindowBackend(&backend);
        const TerminationSignals closeOnSignal(&RequestMainWindowClose);
        std::string commandLine = CommandLine(argc, argv);
        exitCode =
            AfxWinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWNORMAL);
        // Nothing may reach the backend once it is gone.
        backend.DestroyRemainingWindows();
        InstallWindowBackend(nullptr);
    }
    return exitCode;
}
