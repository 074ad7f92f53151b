#pragma once
// Runs the real mudline binary (MUDLINE_BINARY), or another program, as a child process and
// collects what it printed.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace testing_support {

struct ProcessResult {
    int exitCode = -1;  // -1 when it did not exit normally (killed, timed out)
    bool timedOut = false;
    std::string output;  // stdout and stderr together
};

// Runs `program` (a path) with `args`. `env` entries ("NAME=value") are added to (or replace)
// the test's own environment. When `terminateOn` is given, the program gets SIGTERM once its
// output contains that text.
inline ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::vector<std::string>& env = {}, std::string terminateOn = "",
                                int timeoutSeconds = 120) {
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const std::string& extra : env)
            replaced |= entry.substr(0, entry.find('=') + 1) == extra.substr(0, extra.find('=') + 1);
        if (!replaced) envStore.push_back(entry);
    }
    envStore.insert(envStore.end(), env.begin(), env.end());
    std::vector<char*> argv, envp;
    for (auto& a : argStore) argv.push_back(a.data());
    for (auto& e : envStore) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    ProcessResult result;
    int fds[2];
    if (::pipe(fds) != 0) return result;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    char buf[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        result.output.append(buf, static_cast<std::size_t>(n));
        if (!terminateOn.empty() && result.output.find(terminateOn) != std::string::npos) {
            ::kill(pid, SIGTERM);
            terminateOn.clear();
        }
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

// The game's own binary of this build.
inline ProcessResult RunMudline(const std::vector<std::string>& args,
                                const std::vector<std::string>& env = {}, std::string terminateOn = "",
                                int timeoutSeconds = 120) {
    return RunProgram(MUDLINE_BINARY, args, env, std::move(terminateOn), timeoutSeconds);
}

}  // namespace testing_support
