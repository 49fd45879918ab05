// SIGTERM (a session ending, kill) and SIGINT (Ctrl+C in the terminal) ask the program to
// close, as the close box does: the frame is destroyed through the message loop and the
// program ends with exit code 0, in the middle of a drag and while Qt is still starting too.
// A signal the program was started with ignored stays ignored. A second signal of the same kind
// ends the program at once, by that signal, when the first could not close it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <string>
#include <thread>
#include <tuple>

#include "tests/e2e/child_process.h"
#include "tests/e2e/pellodex_window.h"

namespace {

std::string SignalName(int signalNumber) {
    return signalNumber == SIGTERM ? "Sigterm" : "Sigint";
}

class TerminationSignal : public PellodexWindow,
                          public ::testing::WithParamInterface<std::tuple<int, When>> {};

TEST_P(TerminationSignal, ClosesTheWindowAndEndsWithExitCodeZero) {
    const auto [signalNumber, when] = GetParam();
    BeginDragIf(when);
    ASSERT_EQ(::kill(m_program->Pid(), signalNumber), 0);
    EXPECT_EQ(ExitCodeWithin(kExitTimeout), 0);
    EndDragIf(when);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignal,
                         ::testing::Combine(::testing::Values(SIGTERM, SIGINT),
                                            ::testing::Values(When::Idle, When::DuringADrag)),
                         [](const auto& paramInfo) {
                             const int signalNumber = std::get<0>(paramInfo.param);
                             return SignalName(signalNumber) +
                                    WhenName(std::get<1>(paramInfo.param));
                         });

// Started with the signal ignored, as a script's background job is with SIGINT.
class IgnoredSignal : public PellodexWindow, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(GetParam(), &ignore, &m_inherited);
        PellodexWindow::SetUp();
        ::sigaction(GetParam(), &m_inherited, nullptr);
    }

    struct sigaction m_inherited {};
};

TEST_P(IgnoredSignal, StaysIgnored) {
    ASSERT_EQ(::kill(m_program->Pid(), GetParam()), 0);
    Click(Layout().rects[kEdit].Center());
    ExpectScreen(Layout().Select(kEdit), "the signal and a press on the edit control");
    ASSERT_TRUE(m_x.RequestClose(m_window));
    EXPECT_EQ(ExitCodeWithin(kExitTimeout), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& paramInfo) { return SignalName(paramInfo.param); });

// Whether the process has a connected socket open: its connection to the X server, which Qt
// opens while the QApplication is being made, long before there is a window. The socket the C
// library opens for a look-up of the user (nscd's, when no nscd runs) never connects.
bool HasASocket(pid_t pid) {
    QStringList sockets;
    const QDir descriptors(QString("/proc/%1/fd").arg(pid));
    for (const QString& name : descriptors.entryList(QDir::Files | QDir::System)) {
        const QString target = QFileInfo(descriptors.filePath(name)).symLinkTarget();
        if (target.contains("socket:[")) sockets << target.section('[', 1).section(']', 0, 0);
    }
    if (sockets.isEmpty()) return false;
    // Each line: Num RefCount Protocol Flags Type St Inode [Path]; St 03 is connected.
    QFile table("/proc/net/unix");
    if (!table.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 7 && fields[5] == "03" && sockets.contains(QString(fields[6])))
            return true;
    }
    return false;
}

class SignalWhileStarting : public ::testing::TestWithParam<int> {};

TEST_P(SignalWhileStarting, EndsWithExitCodeZero) {
    ChildProcess program(PELLODEX_BINARY, {"QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(program.Started());
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (!HasASocket(program.Pid()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(HasASocket(program.Pid())) << "the program never connected to the display";
    ASSERT_EQ(::kill(program.Pid(), GetParam()), 0);
    const std::optional<int> exitCode = program.WaitForExit(kExitTimeout);
    ASSERT_TRUE(exitCode.has_value()) << "the program is still running";
    EXPECT_EQ(*exitCode, 0) << program.ErrorOutput();
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWhileStarting, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& paramInfo) { return SignalName(paramInfo.param); });

// While Qt starts, fontconfig reads its configuration, here from a pipe that the test opens and
// never writes to: the start waits there for good, and the event loop that would take the first
// signal's request never runs. The second signal is the way out. (A style sheet on a pipe would
// wait the same way, but the program refuses one before Qt starts.)
class SecondSignalWhileStartBlocks : public ::testing::TestWithParam<int> {};

TEST_P(SecondSignalWhileStartBlocks, EndsTheProgramAtOnceByTheSignal) {
    const QTemporaryDir directory;
    const std::string configuration = directory.filePath("fonts.conf").toStdString();
    ASSERT_EQ(::mkfifo(configuration.c_str(), 0600), 0);
    ChildProcess program(std::vector<std::string>{PELLODEX_BINARY},
                         {"QT_QPA_PLATFORM=xcb", "FONTCONFIG_FILE=" + configuration,
                          "XDG_RUNTIME_DIR=" + directory.path().toStdString()});
    ASSERT_TRUE(program.Started());
    // A writer can open the pipe without waiting once its reader, the program, has opened it.
    int writer = -1;
    const bool reading = WaitUntil(
        [&] {
            return (writer = ::open(configuration.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0;
        },
        kStartTimeout);
    ASSERT_TRUE(reading) << "the program never opened fontconfig's configuration:\n"
                         << program.ErrorOutput();

    ASSERT_EQ(::kill(program.Pid(), GetParam()), 0);
    EXPECT_FALSE(program.WaitForExit(std::chrono::milliseconds(500)).has_value())
        << "the first signal ended the program while its start still waited";
    ASSERT_EQ(::kill(program.Pid(), GetParam()), 0);
    const std::optional<int> exitCode = program.WaitForExit(kExitTimeout);
    ::close(writer);
    ASSERT_TRUE(exitCode.has_value()) << "the program is still running after a second signal";
    EXPECT_EQ(*exitCode, 128 + GetParam()) << program.ErrorOutput();
}

INSTANTIATE_TEST_SUITE_P(Signals, SecondSignalWhileStartBlocks, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& paramInfo) { return SignalName(paramInfo.param); });

} // namespace
