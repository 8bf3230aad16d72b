#pragma once
#include <string>
#include <vector>

namespace engine {

// Starts the program named by argv[0], looked up on the PATH, with exactly these arguments: each
// element reaches it as one argument, untouched, because no shell stands in between. Does not
// wait for it; its standard input is /dev/null. Children that have finished are reaped on the next
// call. False, with a log line, when it could not be started.
bool SpawnProgram(const std::vector<std::string>& argv);

}  // namespace engine
