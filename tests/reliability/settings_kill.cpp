// Kills a process in the middle of writing its settings, again and again, and reads the file back
// each time: it must hold every value whose write had returned, and never be half-written.
//
//   settings_kill [ROUNDS]
#include "engine/base/event_log.h"
#include "engine/storage/settings_format.h"
#include "engine/storage/settings_store.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace engine;

// Writes ever larger counts, with a long string so that each write takes a while, and reports
// each one that returned on the pipe.
[[noreturn]] void writeForever(const std::string& path, int pipe, int from)
{
    EventLog events;
    SettingsStore store(path, events);
    for (int v = from;; ++v) {
        store.setString("padding", std::string(size_t(2000 + v % 3000), char('a' + v % 26)));
        store.setInt("count", v);
        if (write(pipe, &v, sizeof v) != sizeof v) _exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::atoi(argv[1]) : 40;
    char dir[] = "/tmp/glimmerly-kill-XXXXXX";
    if (!mkdtemp(dir)) return 1;
    std::string path = std::string(dir) + "/settings.json";
    std::mt19937 random(14);
    int next = 1, failures = 0;
    for (int round = 1; round <= rounds && failures == 0; ++round) {
        int fds[2];
        if (pipe(fds) != 0) return 1;
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            writeForever(path, fds[1], next);
        }
        close(fds[1]);
        // Let it start and write for a while (2 to 80 ms), then kill it wherever it is.
        usleep(useconds_t(2000 + random() % 78000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        int acked = next - 1, v = 0;
        while (read(fds[0], &v, sizeof v) == sizeof v) acked = v;
        close(fds[0]);

        // Killed before its first write landed, on a loaded machine: no file yet, and none due.
        if (acked == 0 && !std::filesystem::exists(path)) {
            std::printf("round %d: killed before the first write, no file yet\n", round);
            continue;
        }
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        Json values;
        std::string reason;
        if (!parseSettings(text.str(), values, &reason)) {
            std::fprintf(stderr, "round %d: the settings file is damaged after the kill: %s\n", round, reason.c_str());
            ++failures;
            continue;
        }
        int count = values.value("count", 0);
        // The write that was running may or may not have landed; none before it may be missing.
        if (count < acked || count > acked + 1) {
            std::fprintf(stderr, "round %d: the file holds count %d, the last write that returned was %d\n", round,
                         count, acked);
            ++failures;
        }
        std::printf("round %d: killed after %d writes returned, the file holds %d\n", round, acked - next + 1, count);
        next = count + 1;
    }
    bool damagedCopy = std::filesystem::exists(path + ".damaged");
    if (damagedCopy) std::fprintf(stderr, "a damaged copy was kept: some launch read a half-written file\n");
    std::filesystem::remove_all(dir);
    return failures == 0 && !damagedCopy ? 0 : 1;
}
