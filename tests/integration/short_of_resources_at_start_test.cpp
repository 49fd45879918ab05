// While the program starts, an allocation that fails and a thread Qt cannot start end it with
// one line and exit code 1; once its loop has waited for input, neither ends it so.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>
#include <new>

#include "platform/qt/short_of_resources/short_of_resources_at_start.h"

// The sanitizer's allocator reports an impossible size itself and never calls the handler.
#if defined(__SANITIZE_ADDRESS__)
#define PELLODEX_ALLOCATOR_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELLODEX_ALLOCATOR_SANITIZED 1
#endif
#endif

namespace {

// Far more than any machine has, yet not so much that new refuses the size outright.
constexpr std::size_t kImpossibleAllocation = std::size_t(1) << 46;

// Each case runs in a child process of its own: the catch changes process-wide handlers.
class ShortOfResourcesAtStart : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The line, alone, from its start to its end.
constexpr const char* kOutOfMemoryLine =
    "^pellodex: the system leaves too little memory for the program to start\\. Raise the "
    "limits of ulimit -v \\(virtual memory\\) and ulimit -u \\(processes\\), or end other "
    "programs\\.\n$";
constexpr const char* kNoThreadLine =
    "^pellodex: the system leaves too little memory, or too few threads, for the program to "
    "start\\. [^\n]*\n$";

void WaitOnce() {
    QTimer::singleShot(10, [] {});
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

#ifndef PELLODEX_ALLOCATOR_SANITIZED
TEST_F(ShortOfResourcesAtStart, AFailedAllocationEndsTheStartWithOneLine) {
    EXPECT_EXIT(
        {
            CatchShortageWhileStarting("/usr/bin/pellodex");
            [[maybe_unused]] void* volatile memory = ::operator new(kImpossibleAllocation);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(1), kOutOfMemoryLine);
}

TEST_F(ShortOfResourcesAtStart, AFailedAllocationOnceTheLoopHasWaitedThrowsAsUsual) {
    EXPECT_EXIT(
        {
            CatchShortageWhileStarting("pellodex");
            EndShortageCatchOnFirstWait();
            WaitOnce();
            try {
                [[maybe_unused]] void* volatile memory = ::operator new(kImpossibleAllocation);
            } catch (const std::bad_alloc&) {
                std::_Exit(7);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(7), "^$");
}
#endif

TEST_F(ShortOfResourcesAtStart, AThreadQtCannotStartEndsTheStartWithOneLine) {
    EXPECT_EXIT(
        {
            CatchShortageWhileStarting("pellodex");
            // What QThread::start writes when pthread_create fails.
            qCritical("QThread::start: Thread creation error (Resource temporarily unavailable)");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(1), kNoThreadLine);
}

TEST_F(ShortOfResourcesAtStart, QtsMessagesAreWrittenAsUsualDuringAndAfterTheStart) {
    EXPECT_EXIT(
        {
            CatchShortageWhileStarting("pellodex");
            qWarning("while starting");
            EndShortageCatchOnFirstWait();
            WaitOnce();
            qCritical("QThread::start: Thread creation error (Resource temporarily unavailable)");
            std::_Exit(7);
        },
        ::testing::ExitedWithCode(7),
        "^while starting\nQThread::start: Thread creation error \\(Resource temporarily "
        "unavailable\\)\n$");
}

} // namespace
