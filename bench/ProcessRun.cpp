/*
 * Spawns the program with its output discarded, waits for it, and turns a failed start or unclean
 * exit into a skipped benchmark.
 */
#include "ProcessRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

bool RunProcess(benchmark::State& state, const std::vector<std::string>& arguments, long* peakKilobytes)
{
    // These pointers borrow the strings in arguments, which must hold at least the program.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Other programs' chatter stays out of the report.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // No PATH search happens here, so a bare name is not looked up; failure comes back as the
    // return value, not in errno.
    const int started = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (started != 0) {
        state.SkipWithError(("cannot start " + arguments.front()).c_str());
        return false;
    }
    int status = 0;
    rusage usage{};
    // Reaps this child and reports its own usage, so earlier runs' peaks don't carry over.
    wait4(child, &status, 0, &usage);
    if (peakKilobytes)
        *peakKilobytes = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError((arguments.front() + " failed").c_str());
        return false;
    }
    return true;
}
