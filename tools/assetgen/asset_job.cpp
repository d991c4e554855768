/*
 * Turns a folder of asset sources into a flat list of jobs, and makes the file of a single job.
 * Collecting does the reading, template expansion and hashing, so a job carries its full content
 * and can run without going back to its source file. A picture yields one job per picture set,
 * while sounds and particle files yield one each. The index of the sets is written from the
 * finished 1x pictures, so it has to come after their jobs have run.
 */
#include "asset_job.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "mp3_writer.h"
#include "parameter_table.h"
#include "picture_renderer.h"
#include "sound_recipe.h"
#include "svg_template.h"
#include "synthesizer.h"
#include "text_file.h"
#include "wav_writer.h"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

std::vector<fs::path> filesWithExtension(const fs::path& dir, const std::string& extension) {
  std::vector<fs::path> files;
  // A missing folder counts as empty, so a source tree may leave out kinds of asset it does not
  // use.
  if (!fs::is_directory(dir)) return files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting keeps the job order the same between runs.
  std::sort(files.begin(), files.end());
  return files;
}

// palette.txt: "name #rrggbb" a line.
Parameters readPalette(const fs::path& path) {
  Parameters palette;
  forEachWordLine(readTextFile(path), "palette.txt",
                  [&](const std::vector<std::string>& words, const std::string& where) {
                    if (words.size() != 2) throw AssetError("read palette", where, "expected a name and a colour");
                    // A name given twice keeps its last colour.
                    palette[words[0]] = words[1];
                  });
  return palette;
}

// One job per set; the 1x picture keeps its plain name, the others go into their set's folder.
void addPictureJobs(std::vector<AssetJob>& jobs, const std::vector<PictureSet>& sets, const std::string& output,
                    const std::string& svg, const std::string& source) {
  for (const PictureSet& set : sets) {
    char scale[32];
    // The hash takes the scale to six digits while the folder name has only two decimals. Changing
    // 1.40625 to 1.41 keeps the folder "1.41x" but still changes the hash, so its pictures are
    // rendered again.
    std::snprintf(scale, sizeof scale, "%.6g", set.scale);
    // The 1x hash is the one it always had, so existing stamps stay valid.
    const std::uint64_t seed =
        set.folder.empty() ? hashBytes("picture-1") : hashBytes(std::string("picture-1@") + scale);
    const std::string name = set.folder.empty() ? output : set.folder + "/" + output;
    const std::string from = set.folder.empty() ? source : source + " at " + scale + "x";
    jobs.push_back({name, JobKind::Picture, svg, from, hashBytes(svg, seed), set.scale});
  }
}

// Width and height from a PNG's header.
bool pngSize(const fs::path& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  // Eight signature bytes, four of chunk length, four of chunk type, then width at 16 and height
  // at 20, four bytes each.
  unsigned char header[24];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(signature, signature + 8, header) || std::string(reinterpret_cast<char*>(header + 12), 4) != "IHDR")
    return false;
  // PNG stores its integers with the highest byte first.
  auto word = [&](int at) {
    return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 | int(header[at + 3]);
  };
  width = word(16);
  height = word(20);
  return width > 0 && height > 0;
}

}  // namespace

std::vector<PictureSet> pictureSets(const std::vector<double>& scales) {
  std::vector<PictureSet> sets;
  std::set<std::string> folders;
  bool hasOne = false;
  for (double scale : scales) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(scale > 0) || !std::isfinite(scale))
      throw AssetError("read scale", std::to_string(scale), "it must be positive");
    PictureSet set{scale, {}};
    if (scale == 1) {
      hasOne = true;
    } else {
      char name[32];
      std::snprintf(name, sizeof name, "%.2f", scale);
      std::string folder = name;
      while (folder.back() == '0') folder.pop_back();
      // Trailing zeros go first, then a bare point: 2 becomes "2.00", "2." and "2", giving "2x",
      // while 1.5 gives "1.5x". The point stops the loop, so 10 keeps its own zero and gives
      // "10x".
      if (folder.back() == '.') folder.pop_back();
      set.folder = folder + "x";
    }
    // Catches 1.406 beside 1.41, which both give "1.41x", as well as a repeated 1, whose folder is
    // empty both times.
    if (!folders.insert(set.folder).second)
      throw AssetError("add picture set", set.folder.empty() ? "1x" : set.folder, "two scales make this folder");
    sets.push_back(set);
  }
  if (!hasOne)
    throw AssetError("read scales", "--scales", "the list must hold 1 (the other sets take their sizes from it)");
  return sets;
}

void writePictureSetIndex(const std::vector<AssetJob>& jobs, const std::vector<PictureSet>& sets,
                          const fs::path& outDir) {
  std::ostringstream index;
  index << "# scale folder: the picture sets (\".\" is this folder, the 1x set); each other folder's\n"
           "# sizes.txt gives every picture's size in the 1x set, which is its size in the game.\n";
  // Built once from the 1x files and written unchanged into each scaled folder, so every set
  // reports the same layout sizes.
  std::ostringstream sizes;
  for (const AssetJob& job : jobs) {
    if (job.kind != JobKind::Picture || job.scale != 1) continue;
    int width = 0, height = 0;
    if (!pngSize(outDir / job.output, width, height)) throw AssetError("read size of", job.output, "it is not a PNG");
    sizes << job.output << ' ' << width << ' ' << height << '\n';
  }
  for (const PictureSet& set : sets) {
    if (set.folder.empty()) {
      index << "1 .\n";
      continue;
    }
    char scale[32];
    std::snprintf(scale, sizeof scale, "%.6g", set.scale);
    index << scale << ' ' << set.folder << '\n';
    writeFileAtomically(outDir / set.folder / "sizes.txt", sizes.str());
  }
  // Written last, after the sizes.txt of the folders it lists.
  writeFileAtomically(outDir / "picture_sets.txt", index.str());
}

std::vector<AssetJob> collectJobs(const fs::path& sourceDir, std::uint64_t toolIdentity,
                                  const std::vector<PictureSet>& sets) {
  const fs::path partsDir = sourceDir / "parts";
  const Parameters palette = readPalette(sourceDir / "palette.txt");
  std::vector<AssetJob> jobs;

  for (const auto& file : filesWithExtension(sourceDir / "pictures", ".svg")) {
    const std::string name = file.filename().string();
    std::string output = file.stem().string() + ".png";
    // The hash covers the expanded text, so a palette colour that appears in a picture changes
    // that picture's hash when it is edited.
    addPictureJobs(jobs, sets, output, expandTemplate(readTextFile(file), palette, partsDir, name), name);
  }

  for (const auto& file : filesWithExtension(sourceDir / "families", ".table")) {
    const std::string tableName = file.filename().string();
    // Holds the text of each template, so a table with many rows does not read the same file for
    // each of them.
    std::map<std::string, std::string> templates;
    for (TableEntry& entry : readParameterTable(file)) {
      auto& text = templates[entry.templateName];
      if (text.empty()) text = readTextFile(partsDir / entry.templateName);
      // Later assignments win: a table entry may override a palette colour, and "output" is set
      // last so that it matches the file being made.
      Parameters parameters = palette;
      for (auto& [key, value] : entry.parameters) parameters[key] = value;
      parameters["output"] = entry.output;
      const std::string source = tableName + " -> " + entry.output;
      addPictureJobs(jobs, sets, entry.output, expandTemplate(text, parameters, partsDir, source), source);
    }
  }

  for (const auto& file : filesWithExtension(sourceDir / "sounds", ".sound")) {
    const std::string text = readTextFile(file);
    // Parsed here for the output name, which also makes a malformed recipe fail before any job
    // runs. The job keeps the text, and runJob parses it again.
    const SoundRecipe recipe = parseSoundRecipe(text, file.filename().string());
    const std::uint64_t hash = hashBytes(text, hashBytes("sound-1", toolIdentity));
    jobs.push_back({recipe.output, JobKind::Sound, text, file.filename().string(), hash});
  }

  for (const auto& file : filesWithExtension(sourceDir / "particles", ".plist")) {
    const std::string bytes = readTextFile(file);
    jobs.push_back({file.filename().string(), JobKind::Copy, bytes, file.filename().string(),
                    hashBytes(bytes, hashBytes("copy-1"))});
  }

  // Jobs run in parallel, so two with one output would compete for the same file. Names include
  // the set's folder, so "a.png" and "2x/a.png" do not clash.
  std::map<std::string, std::string> seen;
  for (const AssetJob& job : jobs) {
    const auto [it, inserted] = seen.emplace(job.output, job.source);
    if (!inserted) throw AssetError("collect", job.output, "made by both " + it->second + " and " + job.source);
  }
  return jobs;
}

// Runs on several threads at once; it works from its own job and writes only that job's output.
void runJob(const AssetJob& job, const fs::path& outDir) {
  const fs::path path = outDir / job.output;
  switch (job.kind) {
    case JobKind::Picture:
      // A scaled picture's output, such as "2x/a.png", needs its set's folder before rendering.
      if (path.has_parent_path()) fs::create_directories(path.parent_path());
      renderSvgToPng(job.content, path, job.source, job.scale);
      break;
    case JobKind::Sound: {
      const SoundRecipe recipe = parseSoundRecipe(job.content, job.source);
      const std::vector<float> samples = synthesize(recipe);
      if (path.extension() == ".mp3")
        writeMp3(path, samples, recipe.rate);
      else if (path.extension() == ".wav")
        writeWav(path, samples, recipe.rate);
      else
        throw AssetError("write", job.output, "a sound must end in .mp3 or .wav");
      break;
    }
    case JobKind::Copy:
      writeFileAtomically(path, job.content);
      break;
  }
}

}  // namespace assetgen
