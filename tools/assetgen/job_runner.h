#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Runs task(i) for i in [0, count) on `threads` threads. Returns the error messages of the
// tasks that threw, in index order; the other tasks all run.
std::vector<std::string> runInParallel(std::size_t count, unsigned threads,
                                       const std::function<void(std::size_t)>& task);

}  // namespace assetgen
