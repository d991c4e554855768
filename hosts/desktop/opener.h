#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace glimmerly {

// Opens links and files with the desktop's opener (xdg-open), started with an argument vector,
// never through a shell.
class Opener {
public:
    explicit Opener(std::string program = "xdg-open") : program_(std::move(program)) {}

    // Starts the opener on an http(s) link or an absolute path and returns at once; false with one
    // log line when the target is of another kind or the program cannot start.
    bool open(const std::string& target);
    // Collects openers that have finished, so none lingers as a zombie.
    void reap();
    // Openers started and not yet collected.
    size_t running() const { return children_.size(); }

private:
    std::string program_;
    std::vector<pid_t> children_;
};

} // namespace glimmerly
