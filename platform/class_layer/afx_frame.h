// CFrameWnd, a top-level window with a menu, accelerators, an icon and a title taken from one
// resource number. A frame lives on the heap and deletes itself once its window is destroyed.
#pragma once

#include "platform/class_layer/afx_wnd.h"

// The frame's title names the application (with no document there is nothing to add).
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

struct CCreateContext {};

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)

public:
    CFrameWnd() = default;

    // Creates the frame's window with the menu, accelerator table, icon and title of the
    // resource number, at the default position and size; its WM_CREATE is handled within the
    // call. FALSE when the window could not be made: the frame object is gone then.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parentWnd = nullptr, CCreateContext* context = nullptr);

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCmdMsg(UINT id) override;

    HACCEL m_hAccelTable = nullptr;

protected:
    // Makes what fills the client area; a plain frame has nothing there.
    virtual BOOL OnCreateClient(LPCREATESTRUCT createStruct, CCreateContext* context);
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT createStruct);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnSetFocus(CWnd* oldWnd);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);

    DECLARE_MESSAGE_MAP()

private:
    CCreateContext* m_pCreateContext = nullptr;
};
