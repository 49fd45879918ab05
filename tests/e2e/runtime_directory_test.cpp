// With XDG_RUNTIME_DIR unset the program leaves the runtime directory to Qt: it makes no
// directory of its own in TMPDIR, so an ending it does not see through (a signal, an abort)
// cannot leave one behind.
#include <gtest/gtest.h>

#include <signal.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/e2e/pellodex_window.h"

namespace {

class WithoutRuntimeDirectory : public PellodexWindow {
protected:
    std::vector<std::string> ProgramEnvironment() const override {
        return {"QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR", "TMPDIR=" + TemporaryPath()};
    }

    std::string TemporaryPath() const { return m_temporary.path().toStdString(); }

    // The names of the program's own directories in TMPDIR, joined by spaces.
    std::string ProgramDirectories() const {
        const QStringList names = QDir(m_temporary.path()).entryList({"pellodex-*"}, QDir::Dirs);
        return names.join(' ').toStdString();
    }

    QTemporaryDir m_temporary;
};

TEST_F(WithoutRuntimeDirectory, MakesNoDirectoryInTmpdirAndLeavesNoneAfterASignal) {
    ASSERT_TRUE(m_temporary.isValid());
    EXPECT_EQ(ProgramDirectories(), "") << "while the program runs";
    ASSERT_EQ(::kill(m_program->Pid(), SIGTERM), 0);
    ASSERT_TRUE(m_program->WaitForExit(kExitTimeout).has_value()) << "the program is still running";
    EXPECT_EQ(ProgramDirectories(), "") << "after SIGTERM";
}

} // namespace
