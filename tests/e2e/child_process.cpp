/*
 * Runs programs for the end-to-end tests in two ways. RunCommand blocks until the program ends and
 * returns its standard output and exit code. ChildProcess leaves the program running, sends its
 * standard error to a temporary file, and reaps it through WaitForExit, which the destructor also
 * uses after signalling a child that is still running.
 */
#include "tests/e2e/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/e2e/wait_until.h"

extern char** environ;

namespace {

// A child ended by a signal gives 128 plus its number, as in a shell: SIGKILL, 9, becomes 137.
int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// The pointers borrow the strings' storage, so argv must outlive them unchanged. The closing null
// marks the end for posix_spawn.
std::vector<char*> ArgvPointers(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const std::string& arg : argv)
        pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// The inherited environment with the given entries put in place of those of the same name; an
// entry without '=' only takes the variable of that name away.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string current = *entry;
        // Without '=' find gives npos and the whole entry is the name. With extra {"LANG=C",
        // "HOME"}, both inherited variables are dropped and only LANG=C is added below.
        const std::string name = current.substr(0, current.find('='));
        bool replaced = false;
        for (const std::string& candidate : extra)
            replaced |= candidate.substr(0, candidate.find('=')) == name;
        if (!replaced) merged.push_back(current);
    }
    for (const std::string& candidate : extra) {
        if (candidate.find('=') != std::string::npos) merged.push_back(candidate);
    }
    return merged;
}

} // namespace

CommandResult RunCommand(const std::vector<std::string>& argv) {
    CommandResult result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<char*> args = ArgvPointers(argv);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or read would never see the end of the output.
    close(pipeFds[1]);
    if (spawned == 0) {
        char buffer[4096];
        ssize_t count = 0;
        // Reading comes before waiting: a child that fills the pipe blocks until someone reads,
        // and would never exit.
        while ((count = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
            result.output.append(buffer, static_cast<std::size_t>(count));
        }
        int status = 0;
        if (waitpid(pid, &status, 0) == pid) result.exitCode = ExitCodeOf(status);
    }
    close(pipeFds[0]);
    return result;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& extraEnvironment) {
    // A writable array, because mkstemp replaces the X's in place with the name it chose.
    char pattern[] = "/tmp/pellodex-e2e-stderr-XXXXXX";
    const int errorFd = mkstemp(pattern);
    if (errorFd < 0) return;
    m_errorFile = pattern;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, errorFd);
    std::vector<char*> args = ArgvPointers(argv);
    // Needs a name of its own, since envp points into it during the spawn.
    const std::vector<std::string> environment = MergedEnvironment(extraEnvironment);
    std::vector<char*> envp = ArgvPointers(environment);
    if (posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
        m_pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(errorFd);
}

ChildProcess::~ChildProcess() {
    // A stored exit code means the child was reaped and its pid may belong to another process, so
    // no signal is sent.
    if (m_pid > 0 && !m_exitCode) {
        kill(m_pid, SIGTERM);
        if (!WaitForExit(std::chrono::seconds(3))) {
            kill(m_pid, SIGKILL);
            WaitForExit(std::chrono::seconds(3));
        }
    }
    if (!m_errorFile.empty()) unlink(m_errorFile.c_str());
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    if (m_exitCode || m_pid <= 0) return m_exitCode;
    WaitUntil(
        [this] {
            int status = 0;
            // WNOHANG returns 0 while the child runs, which keeps the polling going. A child can
            // be reaped just once, so the code is stored for later calls.
            if (waitpid(m_pid, &status, WNOHANG) != m_pid) return false;
            m_exitCode = ExitCodeOf(status);
            return true;
        },
        timeout);
    return m_exitCode;
}

std::string ChildProcess::ErrorOutput() const {
    std::ifstream file(m_errorFile);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
