// CWinApp, the application object, and AfxWinMain, the entry that runs it: the program's
// InitInstance, then the message loop until the main window is gone.
#pragma once

#include <string>

#include "platform/class_layer/afx_wnd.h"

class CWinApp : public CCmdTarget {
public:
    // With a null name the application takes its name from string resource 57344.
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop: each message goes through PreTranslateMessage (the main window's
    // accelerators), then to its window. Returns ExitInstance's answer.
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* msg);

    // Commands the frame does not handle come here.
    BOOL OnCmdMsg(UINT id) override;

    LPCSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr; // not owned: the main frame deletes itself with its window

protected:
    // File > Exit: closes the main window, which ends the message loop.
    void OnAppExit();

    DECLARE_MESSAGE_MAP()

private:
    friend int AfxWinMain(HINSTANCE, HINSTANCE, LPSTR, int);
    BOOL InitApplicationName();
    std::string m_appName;
    int m_exitCode = 0;
    CWinApp* m_pPreviousApp;
};

CWinApp* AfxGetApp();

// A string of the program's string table, whole whatever its length; empty when it is missing.
std::string AfxLoadString(UINT id);
// Called by CWnd after its window's last message.
void AfxNoteWindowDestroyed(CWnd* wnd);

// Runs the application object: name, InitInstance, message loop. A failed InitInstance ends
// the program with a message on standard error and a non-zero exit code.
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT AFX_IDS_APP_TITLE = 57344;
