/*
 * Launches a child process without a shell and remembers its pid in a list shared by every caller
 * under one mutex. That list exists so a later launch can collect the exit status of children that
 * have ended.
 */
#include "platform/core/SpawnProgram.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>

#include "platform/core/Log.hpp"

extern char** environ;

namespace engine {

#ifndef __EMSCRIPTEN__
namespace {
std::mutex childrenMutex;
std::vector<pid_t> children;

void ReapFinished() {
    // waitpid gives 0 while a child still runs, so it stays listed; its pid (just reaped) or -1
    // (nothing to wait for) drops it. WNOHANG keeps the launch from blocking.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}
}  // namespace
#endif

bool SpawnProgram(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) {
        Log::Error("SpawnProgram: no program named");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // A page starts no programs.
    Log::Warning("could not start '" + argv[0] + "': the browser starts no programs");
    return false;
#else
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp finds the end of the arguments by this null, hence the extra slot reserved
    // above.
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::lock_guard lock(childrenMutex);
    ReapFinished();
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        Log::Warning("could not start '" + argv[0] + "': " + std::strerror(err));
        return false;
    }
    children.push_back(pid);
    return true;
#endif
}

}  // namespace engine
