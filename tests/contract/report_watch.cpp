// Every report a backend makes in the contract's programs passes here first: the linker puts
// these wrappers in the place of the report functions (tests/CMakeLists.txt,
// pellodex_watch_reports), so that a row fails when its backend names a window that is gone,
// or never was, whatever the row itself looks at. The window layer drops such a report
// without a word, which is why nothing above the seam could tell otherwise. The symbols are
// the functions' C++ names as GCC and Clang mangle them; one that stops matching leaves its
// __real_ name undefined, and the program fails to link.
#include <gtest/gtest.h>

#include "platform/window_layer/window_backend_reports.h"
#include "platform/window_layer/window_layer.h"

#define PELLODEX_REAL(symbol) __asm__("__real_" symbol)
#define PELLODEX_WRAP(symbol) __asm__("__wrap_" symbol)

namespace {

void Check(const char* report, HWND window) {
    if (!IsWindow(window)) {
        ADD_FAILURE() << report << " names a window that was removed or never made";
    }
}

} // namespace

void RealReportPointer(HWND, const PointerReport&) PELLODEX_REAL(PELLODEX_REPORT_ReportPointer);
void RealReportKey(HWND, UINT, const KeysHeld&) PELLODEX_REAL(PELLODEX_REPORT_ReportKey);
void RealReportMenuCommand(HWND, UINT) PELLODEX_REAL(PELLODEX_REPORT_ReportMenuCommand);
void RealReportCursorQuery(HWND, HWND) PELLODEX_REAL(PELLODEX_REPORT_ReportCursorQuery);
void RealReportActivation(HWND, bool) PELLODEX_REAL(PELLODEX_REPORT_ReportActivation);
void RealReportCloseRequest(HWND) PELLODEX_REAL(PELLODEX_REPORT_ReportCloseRequest);
void RealReportWindowDestroyed(HWND) PELLODEX_REAL(PELLODEX_REPORT_ReportWindowDestroyed);
void RealReportPaint(HWND, const RECT&) PELLODEX_REAL(PELLODEX_REPORT_ReportPaint);

void WatchReportPointer(HWND, const PointerReport&) PELLODEX_WRAP(PELLODEX_REPORT_ReportPointer);
void WatchReportKey(HWND, UINT, const KeysHeld&) PELLODEX_WRAP(PELLODEX_REPORT_ReportKey);
void WatchReportMenuCommand(HWND, UINT) PELLODEX_WRAP(PELLODEX_REPORT_ReportMenuCommand);
void WatchReportCursorQuery(HWND, HWND) PELLODEX_WRAP(PELLODEX_REPORT_ReportCursorQuery);
void WatchReportActivation(HWND, bool) PELLODEX_WRAP(PELLODEX_REPORT_ReportActivation);
void WatchReportCloseRequest(HWND) PELLODEX_WRAP(PELLODEX_REPORT_ReportCloseRequest);
void WatchReportWindowDestroyed(HWND) PELLODEX_WRAP(PELLODEX_REPORT_ReportWindowDestroyed);
void WatchReportPaint(HWND, const RECT&) PELLODEX_WRAP(PELLODEX_REPORT_ReportPaint);

void WatchReportPointer(HWND window, const PointerReport& report) {
    Check("ReportPointer", window);
    RealReportPointer(window, report);
}

void WatchReportKey(HWND window, UINT virtualKey, const KeysHeld& keys) {
    Check("ReportKey", window);
    RealReportKey(window, virtualKey, keys);
}

void WatchReportMenuCommand(HWND frame, UINT command) {
    Check("ReportMenuCommand", frame);
    RealReportMenuCommand(frame, command);
}

void WatchReportCursorQuery(HWND window, HWND under) {
    Check("ReportCursorQuery", window);
    Check("ReportCursorQuery (the window under the pointer)", under);
    RealReportCursorQuery(window, under);
}

void WatchReportActivation(HWND frame, bool active) {
    Check("ReportActivation", frame);
    RealReportActivation(frame, active);
}

void WatchReportCloseRequest(HWND frame) {
    Check("ReportCloseRequest", frame);
    RealReportCloseRequest(frame);
}

void WatchReportWindowDestroyed(HWND frame) {
    Check("ReportWindowDestroyed", frame);
    RealReportWindowDestroyed(frame);
}

void WatchReportPaint(HWND window, const RECT& area) {
    Check("ReportPaint", window);
    RealReportPaint(window, area);
}
