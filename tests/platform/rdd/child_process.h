#pragma once
// A forked child process that runs a body and talks to the test over two
// pipes: "go" from the test, numbers reported back.
#include "rdd/dbserver.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace rdd::testing {

// A child process running `body`; its exit code is body's result.
class Child {
public:
    explicit Child(const std::function<int(int goFd, int reportFd)>& body) {
        if (pipe(go_) != 0 || pipe(report_) != 0) std::abort();
        pid_ = fork();
        if (pid_ == 0) {
            close(go_[1]);
            close(report_[0]);
            // Another workstation: its saves are no window's of the test's.
            DBSERVER::WatchCommits(nullptr);
            _exit(body(go_[0], report_[1]));
        }
        close(go_[0]);
        close(report_[1]);
    }
    ~Child() {
        if (pid_ > 0) Wait();
        close(go_[1]);
        close(report_[0]);
    }
    void Go() { char c = 'g'; (void)!write(go_[1], &c, 1); }
    // The next number the child reports; -1 when it has ended.
    long Report() {
        long n;
        return read(report_[0], &n, sizeof n) == sizeof n ? n : -1;
    }
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
    }
    void Kill() { kill(pid_, SIGKILL); }

    static void WaitGo(int fd) { char c; (void)!read(fd, &c, 1); }
    static void Tell(int fd, long n) { (void)!write(fd, &n, sizeof n); }

private:
    int go_[2], report_[2];
    pid_t pid_ = -1;
};

}  // namespace rdd::testing
