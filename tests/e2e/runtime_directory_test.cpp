// The program writes nothing to disk, whatever the environment says about where things go: with
// XDG_RUNTIME_DIR unset, naming a directory that does not exist or naming a file, and with a
// HOME that is missing or read-only, a run that ends on a signal leaves no new file or folder in
// TMPDIR, in HOME or where XDG_RUNTIME_DIR points.
#include <gtest/gtest.h>

#include <signal.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/pellodex_window.h"

namespace {

// Paths in the environment are relative to a temporary folder of the case's own, which holds
// "tmp" (TMPDIR), "home" and a file named "file"; "" leaves the variable out.
struct Environment {
    const char* name;
    std::string runtimeDirectory;
    std::string home;
    bool readOnlyHome;
};

void PrintTo(const Environment& environment, std::ostream* out) {
    *out << environment.name;
}

class NothingLeftOnDisk : public PellodexWindow, public ::testing::WithParamInterface<Environment> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(Root()).mkpath("tmp") && QDir(Root()).mkpath("home"));
        QFile file(Root() + "/file");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        if (GetParam().readOnlyHome) {
            ASSERT_TRUE(
                QFile::setPermissions(Root() + "/home", QFile::ReadOwner | QFile::ExeOwner));
        }
        m_before = Listing();
        PellodexWindow::SetUp();
    }

    void TearDown() override {
        PellodexWindow::TearDown();
        QFile::setPermissions(Root() + "/home",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    std::vector<std::string> ProgramEnvironment() const override {
        const Environment& environment = GetParam();
        const std::string root = Root().toStdString();
        return {"QT_QPA_PLATFORM=xcb", "TMPDIR=" + root + "/tmp",
                environment.runtimeDirectory.empty()
                    ? std::string("XDG_RUNTIME_DIR")
                    : "XDG_RUNTIME_DIR=" + root + "/" + environment.runtimeDirectory,
                "HOME=" + root + "/" + environment.home};
    }

    QString Root() const { return m_root.path(); }

    // Every file and folder under the case's temporary folder, one a line.
    std::string Listing() const {
        QStringList paths;
        QDirIterator entries(Root(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext())
            paths << entries.next().mid(Root().size());
        paths.sort();
        return paths.join('\n').toStdString();
    }

    QTemporaryDir m_root;
    std::string m_before;
};

TEST_P(NothingLeftOnDisk, ARunEndedByASignalLeavesNoNewFileOrFolder) {
    EXPECT_EQ(Listing(), m_before) << "while the program runs";
    ASSERT_EQ(::kill(m_program->Pid(), SIGTERM), 0);
    EXPECT_EQ(ExitCodeWithin(kExitTimeout), 0);
    EXPECT_EQ(Listing(), m_before) << "after the program ended";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Environments, NothingLeftOnDisk, ::testing::Values(
    Environment{"RuntimeDirectoryUnset", "", "home", false},
    Environment{"RuntimeDirectoryMissing", "missing", "home", false},
    Environment{"RuntimeDirectoryIsAFile", "file", "home", false},
    Environment{"HomeMissing", "missing", "no-home", false},
    Environment{"HomeReadOnly", "", "home", true}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
// clang-format on

} // namespace
