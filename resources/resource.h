// Numbers of the program's own resources. The resource compiler reads this file as well as the
// C++ compiler, so it holds only plain #define lines.
#pragma once

// Main frame: menu, accelerator table, icon and the application title string.
#define IDR_MAINFRAME 128
// The photograph shown in the picture control.
#define IDB_PICTURE 131

// The version block.
#define VS_VERSION_INFO 1
