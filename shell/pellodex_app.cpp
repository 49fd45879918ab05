#include "shell/pellodex_app.h"

#include "resources/resource.h"
#include "shell/main_frame.h"

CPellodexApp theApp;

// No entries of its own: the Exit command is CWinApp's.
BEGIN_MESSAGE_MAP(CPellodexApp, CWinApp)
END_MESSAGE_MAP()

BOOL CPellodexApp::InitInstance() {
    CMainFrame* pFrame = new CMainFrame;
    // The frame is the main window before its window exists, so that a window destroyed while
    // it is being made is already known as the main one.
    m_pMainWnd = pFrame;
    if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr)) {
        // A frame whose window could not be made has deleted itself already: showing it, or
        // keeping it as the main window, would touch freed memory. Start-up ends here instead.
        m_pMainWnd = nullptr;
        return FALSE;
    }
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    return TRUE;
}
