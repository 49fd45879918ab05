// Programs the end-to-end tests start: the one under test, which runs while a test drives it,
// and short helper commands whose output the tests read.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct CommandResult {
    int exitCode = -1;
    std::string output; // standard output
};

// Runs the command to its end. The exit code is 128 + the signal for a command that was killed.
CommandResult RunCommand(const std::vector<std::string>& argv);

// A program started in the background with its standard error kept in a file. Ending the
// object ends the program if it is still running.
class ChildProcess {
public:
    // extraEnvironment holds "NAME=value" entries that replace or add to the inherited ones, and
    // "NAME" entries that leave the inherited NAME out.
    ChildProcess(const std::string& path, const std::vector<std::string>& extraEnvironment)
        : ChildProcess(std::vector<std::string>{path}, extraEnvironment) {}
    // argv[0] is the program's path.
    ChildProcess(const std::vector<std::string>& argv,
                 const std::vector<std::string>& extraEnvironment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    // The exit code once the program has ended within the timeout (128 + the signal when it
    // was killed); nothing while it still runs.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    std::string ErrorOutput() const;

private:
    pid_t m_pid = -1;
    std::optional<int> m_exitCode;
    std::string m_errorFile;
};
