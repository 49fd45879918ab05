// The application object, its message loop and the program's entry into it.
#include "platform/afx_app.h"

#include <cstdio>

#include "platform/resource_formats.h"

namespace {
// Head of a chain linked through m_pPreviousApp; null until the first application object is made.
CWinApp* g_pApp = nullptr;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

// A program has one application object; a test may make another for a while, after which
// the one before it is the application again.
CWinApp::CWinApp(LPCSTR appName) : m_pszAppName(appName), m_pPreviousApp(g_pApp) {
    g_pApp = this;
}

CWinApp::~CWinApp() {
    // An object that is not current leaves the pointer alone, so a newer application stays
    // current.
    if (g_pApp == this) g_pApp = m_pPreviousApp;
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

BOOL CWinApp::InitApplicationName() {
    if (m_pszAppName != nullptr) return TRUE;
    if (auto name = LoadResourceString(AFX_IDS_APP_TITLE)) {
        m_appName = *name;
    } else {
        m_appName = "Application";
    }
    // Points into m_appName, so that string must stay unchanged while the name is in use.
    m_pszAppName = m_appName.c_str();
    return TRUE;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return m_exitCode;
}

int CWinApp::Run() {
    MSG msg{};
    // GetMessageA returns 0 for WM_QUIT, whose wParam is the code given to PostQuitMessage.
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        if (!PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    m_exitCode = static_cast<int>(msg.wParam);
    return ExitInstance();
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
    return m_pMainWnd != nullptr && m_pMainWnd->PreTranslateMessage(msg);
}

BOOL CWinApp::OnCmdMsg(UINT id) {
    return CCmdTarget::OnCmdMsg(id);
}

void CWinApp::OnAppExit() {
    // Only asks the window to close; the loop ends once AfxNoteWindowDestroyed posts the quit
    // message.
    if (m_pMainWnd != nullptr) m_pMainWnd->SendMessage(WM_CLOSE);
}

void AfxNoteWindowDestroyed(CWnd* wnd) {
    if (g_pApp != nullptr && g_pApp->m_pMainWnd == wnd) {
        // Cleared so that PreTranslateMessage and OnAppExit no longer reach a window that is gone.
        g_pApp->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
}

int AfxWinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        std::fprintf(stderr, "no application object\n");
        return 1;
    }
    app->m_hInstance = instance;
    // Comes before InitInstance because the failure message below prints m_pszAppName, which may
    // still be null here.
    app->InitApplicationName();
    if (!app->InitInstance()) {
        std::fprintf(stderr, "%s: start-up failed: the main window could not be created\n",
                     app->m_pszAppName);
        app->ExitInstance();
        return 1;
    }
    return app->Run();
}
