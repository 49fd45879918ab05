// The application object, its message loop and the program's entry into it.
#include "platform/class_layer/afx_app.h"

#include <cstdio>
#include <vector>

namespace {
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
    if (g_pApp == this) g_pApp = m_pPreviousApp;
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

// LoadStringA cuts a string to its buffer, so the buffer grows until the whole string fits.
std::string AfxLoadString(UINT id) {
    std::vector<char> buffer(256);
    for (;;) {
        const int length = LoadStringA(GetModuleHandleA(nullptr), id, buffer.data(),
                                       static_cast<int>(buffer.size()));
        if (length < static_cast<int>(buffer.size()) - 1) return std::string(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

BOOL CWinApp::InitApplicationName() {
    if (m_pszAppName != nullptr) return TRUE;
    m_appName = AfxLoadString(AFX_IDS_APP_TITLE);
    if (m_appName.empty()) m_appName = "Application";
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
    if (m_pMainWnd != nullptr) m_pMainWnd->SendMessage(WM_CLOSE);
}

void AfxNoteWindowDestroyed(CWnd* wnd) {
    if (g_pApp != nullptr && g_pApp->m_pMainWnd == wnd) {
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
    app->InitApplicationName();
    if (!app->InitInstance()) {
        std::fprintf(stderr, "%s: start-up failed: the main window could not be created\n",
                     app->m_pszAppName);
        app->ExitInstance();
        return 1;
    }
    return app->Run();
}
