// CPellodexApp, the application object: its InitInstance makes the main frame, loads its
// window and shows it. The one instance is theApp.
#pragma once

#include "platform/class_layer/class_layer.h"

class CPellodexApp : public CWinApp {
public:
    // A null name: the application is named after its title string.
    CPellodexApp() : CWinApp(nullptr) {}
    ~CPellodexApp() override = default;

    DECLARE_MESSAGE_MAP()

public:
    BOOL InitInstance() override;
};

extern CPellodexApp theApp;
