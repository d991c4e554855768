// assetgen: renders Glimmerly's asset sources into the game's asset folder.
//   assetgen --source DIR --out DIR [--scales 1,1.40625,2] [--contact-sheet FILE.png] [--jobs N] [--force]
// Re-renders only outputs whose sources changed (hashes in DIR/.assetgen-stamps).
#include <algorithm>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app_icons.h"
#include "asset_job.h"
#include "contact_sheet.h"
#include "job_runner.h"
#include "stamp_file.h"
#include "text_file.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  // An empty path means the option was not given; only the contact sheet may stay empty.
  fs::path source;
  fs::path out;
  fs::path contactSheet;
  unsigned jobs = std::thread::hardware_concurrency();
  bool force = false;
  std::vector<double> scales{1};
};

// Splits at commas and converts each piece; whether a value is usable as a scale is left to
// pictureSets.
std::vector<double> parseScales(const std::string& text) {
  std::vector<double> scales;
  std::size_t at = 0;
  // The test includes the end of the text, so "1," yields a last empty item and is refused, as is
  // an empty list. For "1,1.40625,2", at takes the values 0, 2 and 10, then 12 ends the loop.
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string item = text.substr(at, comma - at);
    char* end = nullptr;
    const double value = std::strtod(item.c_str(), &end);
    // Text left over after the number, as in "2x", is an error.
    if (item.empty() || *end != '\0') throw assetgen::AssetError("read scales", text, "'" + item + "' is not a number");
    scales.push_back(value);
    at = comma + 1;
  }
  return scales;
}

Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Advances i past the value it returns, so the loop does not take that value for an option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw assetgen::AssetError("parse option", arg, "it needs a value");
      return argv[++i];
    };
    if (arg == "--source")
      options.source = value();
    else if (arg == "--out")
      options.out = value();
    else if (arg == "--contact-sheet")
      options.contactSheet = value();
    else if (arg == "--jobs")
      options.jobs = static_cast<unsigned>(std::stoul(value()));
    else if (arg == "--force")
      options.force = true;
    else if (arg == "--scales")
      options.scales = parseScales(value());
    else
      throw assetgen::AssetError("parse option", arg, "unknown option");
  }
  if (options.source.empty() || options.out.empty()) {
    throw assetgen::AssetError("parse options", "assetgen", "--source DIR and --out DIR are required");
  }
  return options;
}

// Size and modification time of this executable: a rebuilt synthesiser re-renders the sounds.
std::uint64_t toolIdentity() {
  // Without the size and time the identity is 0, and a rebuilt tool then no longer changes the
  // sound hashes.
  struct stat info {};
  if (stat("/proc/self/exe", &info) != 0) return 0;
  return static_cast<std::uint64_t>(info.st_size) * 1000003u + static_cast<std::uint64_t>(info.st_mtime);
}

// Collects all jobs, runs the outdated ones in parallel, then updates the stamps. The index, icons
// and contact sheet follow only when nothing failed.
int run(const Options& options) {
  const auto started = std::chrono::steady_clock::now();
  fs::create_directories(options.out);
  const std::vector<assetgen::PictureSet> sets = assetgen::pictureSets(options.scales);
  const std::vector<assetgen::AssetJob> jobs = assetgen::collectJobs(options.source, toolIdentity(), sets);
  assetgen::StampFile stamps(options.out / ".assetgen-stamps");
  // Points into jobs, which must stay unchanged until the stamps are updated.
  std::vector<const assetgen::AssetJob*> pending;
  for (const auto& job : jobs) {
    if (options.force || !stamps.upToDate(job.output, job.hash, options.out)) pending.push_back(&job);
  }
  // One char per task lets threads write their own elements at the same time; vector<bool> packs
  // its flags into shared bytes, where such writes would race.
  std::vector<char> done(pending.size(), 0);
  const auto errors = assetgen::runInParallel(pending.size(), options.jobs, [&](std::size_t i) {
    assetgen::runJob(*pending[i], options.out);
    // Reached only when runJob returns; a throw leaves the flag at 0.
    done[i] = 1;
  });
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (done[i])
      stamps.record(pending[i]->output, pending[i]->hash);
    else
      stamps.forget(pending[i]->output);
  }
  // Saved before the errors are reported, so the assets that did succeed are not made again.
  stamps.save();
  for (const auto& error : errors) std::fprintf(stderr, "assetgen: %s\n", error.c_str());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("assetgen: %zu of %zu assets made in %.2f s, %zu failed\n", pending.size() - errors.size(), jobs.size(),
              seconds, errors.size());
  // The index reads every 1x picture, so it is not attempted after a failure.
  if (!errors.empty()) return 1;
  // Written even when nothing was pending, because a change of the scale list alone can alter it.
  assetgen::writePictureSetIndex(jobs, sets, options.out);
  // The app's icons come from the title girl: only a source set that has her makes them (a set of
  // a few pictures, such as the Android launcher icon's, has none).
  const bool hasTitleGirl =
      std::any_of(jobs.begin(), jobs.end(), [](const assetgen::AssetJob& j) { return j.output == "splash_char1.png"; });
  if (hasTitleGirl) assetgen::writeAppIcons(options.out);
  if (!options.contactSheet.empty()) {
    assetgen::writeContactSheet(options.out, options.contactSheet);
    std::printf("assetgen: contact sheet %s\n", options.contactSheet.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Errors in options, sources and the steps after the jobs arrive here as exceptions; failed
    // jobs are already counted inside run. Both end with exit code 1.
    return run(parseOptions(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "assetgen: %s\n", error.what());
    return 1;
  }
}
