// The application's entry: its name from the resources, InitInstance, the message loop, and
// what happens when start-up fails.
#include <gtest/gtest.h>

#include <string>

#include "platform/class_layer/class_layer.h"
#include "tests/support/recording_harness.h"

namespace {

class StartupApp : public CWinApp {
public:
    BOOL succeed = TRUE;
    int runs = 0;
    BOOL InitInstance() override {
        ++runs;
        if (succeed) PostQuitMessage(7); // nothing to show: the loop ends at once
        return succeed;
    }
};

TEST(AfxWinMain, NamesTheApplicationAndRunsItsLoopToTheQuitCode) {
    RecordingHarness backend;
    StartupApp app;
    EXPECT_EQ(AfxWinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOWNORMAL), 7);
    EXPECT_EQ(app.runs, 1);
    EXPECT_STREQ(app.m_pszAppName, "Pellodex");
}

TEST(AfxWinMain, FailedStartUpSaysSoOnOneLineAndEndsWithAnError) {
    RecordingHarness backend;
    StartupApp app;
    app.succeed = FALSE;
    testing::internal::CaptureStderr();
    const int exitCode = AfxWinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOWNORMAL);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(exitCode, 0);
    EXPECT_NE(message.find("Pellodex"), std::string::npos) << message;
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
    EXPECT_EQ(backend.unscriptedWaits, 0) << "no message loop after a failed start";
}

} // namespace
