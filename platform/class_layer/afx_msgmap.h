// Message maps: each class that handles messages has a static table of entries (message,
// command number, handler adapter), searched in order and chained to its base class's table.
// The ON_ macros below make the adapters, which unpack wParam and lParam into the handler's
// parameters the way the window layer packs them.
#pragma once

#include "platform/class_layer/afx_geometry.h"
#include "platform/window_layer/win_messages.h"

class CCmdTarget;
class CWnd;

using AFX_PMSGHANDLER = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nID;            // the command number of a WM_COMMAND entry, 0 otherwise
    AFX_PMSGHANDLER pfn; // null marks the end of a table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)(); // null at the root of the chain
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Finds the first entry for the message (and, for WM_COMMAND, the command number) in the map
// and then in its base maps, in order.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT id);

// Looks up a window's object for the handle carried in a message; null for a window that has
// no object of the class layer.
CWnd* AfxWndFromHandle(HWND window);

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass [[maybe_unused]] = theClass; /* an empty map has no entry to use it */     \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
    { 0, 0, nullptr }                                                                              \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &messageEntries[0]};   \
    return &messageMap;                                                                            \
    }

#define PELLODEX_MSG_ENTRY(message, body)                                                          \
    {message, 0,                                                                                   \
     [](CCmdTarget* target, [[maybe_unused]] WPARAM wParam,                                        \
        [[maybe_unused]] LPARAM lParam) -> LRESULT {                                               \
         auto* self = static_cast<ThisClass*>(target);                                             \
         body                                                                                      \
     }},

#define ON_WM_CREATE()                                                                             \
    PELLODEX_MSG_ENTRY(WM_CREATE, return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));)
#define ON_WM_DESTROY() PELLODEX_MSG_ENTRY(WM_DESTROY, self->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() PELLODEX_MSG_ENTRY(WM_NCDESTROY, self->OnNcDestroy(); return 0;)
#define ON_WM_CLOSE() PELLODEX_MSG_ENTRY(WM_CLOSE, self->OnClose(); return 0;)
#define ON_WM_PAINT() PELLODEX_MSG_ENTRY(WM_PAINT, self->OnPaint(); return 0;)
#define ON_WM_ACTIVATE()                                                                           \
    PELLODEX_MSG_ENTRY(WM_ACTIVATE,                                                                \
                       self->OnActivate(LOWORD(wParam),                                            \
                                        AfxWndFromHandle(reinterpret_cast<HWND>(lParam)),          \
                                        HIWORD(wParam));                                           \
                       return 0;)
#define ON_WM_SETFOCUS()                                                                           \
    PELLODEX_MSG_ENTRY(WM_SETFOCUS,                                                                \
                       self->OnSetFocus(AfxWndFromHandle(reinterpret_cast<HWND>(wParam)));         \
                       return 0;)
#define ON_WM_SETCURSOR()                                                                          \
    PELLODEX_MSG_ENTRY(WM_SETCURSOR,                                                               \
                       return self->OnSetCursor(AfxWndFromHandle(reinterpret_cast<HWND>(wParam)),  \
                                                LOWORD(lParam), HIWORD(lParam));)
#define ON_WM_LBUTTONDOWN()                                                                        \
    PELLODEX_MSG_ENTRY(                                                                            \
        WM_LBUTTONDOWN, self->OnLButtonDown(static_cast<UINT>(wParam), CPoint(lParam)); return 0;)
#define ON_WM_LBUTTONUP()                                                                          \
    PELLODEX_MSG_ENTRY(WM_LBUTTONUP, self->OnLButtonUp(static_cast<UINT>(wParam), CPoint(lParam)); \
                       return 0;)
#define ON_WM_MOUSEMOVE()                                                                          \
    PELLODEX_MSG_ENTRY(WM_MOUSEMOVE, self->OnMouseMove(static_cast<UINT>(wParam), CPoint(lParam)); \
                       return 0;)

// A command handler: void memberFxn(), reached through WM_COMMAND with that command number.
#define ON_COMMAND(id, memberFxn)                                                                  \
    {WM_COMMAND, static_cast<UINT>(id), [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {        \
         static_cast<ThisClass*>(target)->memberFxn();                                             \
         return 0;                                                                                 \
     }},
