/*
 * Spreads numbered tasks over threads that draw indices from one atomic counter, so each index
 * runs once. An exception ends its own task only.
 */
#include "job_runner.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace assetgen {

std::vector<std::string> runInParallel(std::size_t count, unsigned threads,
                                       const std::function<void(std::size_t)>& task) {
  std::vector<std::string> errors(count);
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        task(i);
      } catch (const std::exception& error) {
        // No lock is needed: each task writes its own slot, and the slots are read after the
        // joins.
        errors[i] = error.what();
      }
    }
  };
  std::vector<std::thread> pool;
  const unsigned workers = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(count)));
  for (unsigned t = 1; t < workers; ++t) pool.emplace_back(worker);
  worker();
  for (auto& thread : pool) thread.join();
  std::erase_if(errors, [](const std::string& error) { return error.empty(); });
  return errors;
}

}  // namespace assetgen
