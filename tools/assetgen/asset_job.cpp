#include "asset_job.h"

#include <algorithm>
#include <map>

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
  if (!fs::is_directory(dir)) return files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// palette.txt: "name #rrggbb" a line.
Parameters readPalette(const fs::path& path) {
  Parameters palette;
  forEachWordLine(readTextFile(path), "palette.txt", [&](const std::vector<std::string>& words, const std::string& where) {
    if (words.size() != 2) throw AssetError("read palette", where, "expected a name and a colour");
    palette[words[0]] = words[1];
  });
  return palette;
}

AssetJob pictureJob(std::string output, const std::string& svg, std::string source) {
  const std::uint64_t hash = hashBytes(svg, hashBytes("picture-1"));
  return {std::move(output), JobKind::Picture, svg, std::move(source), hash};
}

}  // namespace

std::vector<AssetJob> collectJobs(const fs::path& sourceDir, std::uint64_t toolIdentity) {
  const fs::path partsDir = sourceDir / "parts";
  const Parameters palette = readPalette(sourceDir / "palette.txt");
  std::vector<AssetJob> jobs;

  for (const auto& file : filesWithExtension(sourceDir / "pictures", ".svg")) {
    const std::string name = file.filename().string();
    std::string output = file.stem().string() + ".png";
    jobs.push_back(pictureJob(output, expandTemplate(readTextFile(file), palette, partsDir, name), name));
  }

  for (const auto& file : filesWithExtension(sourceDir / "families", ".table")) {
    const std::string tableName = file.filename().string();
    std::map<std::string, std::string> templates;
    for (TableEntry& entry : readParameterTable(file)) {
      auto& text = templates[entry.templateName];
      if (text.empty()) text = readTextFile(partsDir / entry.templateName);
      Parameters parameters = palette;
      for (auto& [key, value] : entry.parameters) parameters[key] = value;
      parameters["output"] = entry.output;
      const std::string source = tableName + " -> " + entry.output;
      jobs.push_back(pictureJob(entry.output, expandTemplate(text, parameters, partsDir, source), source));
    }
  }

  for (const auto& file : filesWithExtension(sourceDir / "sounds", ".sound")) {
    const std::string text = readTextFile(file);
    const SoundRecipe recipe = parseSoundRecipe(text, file.filename().string());
    const std::uint64_t hash = hashBytes(text, hashBytes("sound-1", toolIdentity));
    jobs.push_back({recipe.output, JobKind::Sound, text, file.filename().string(), hash});
  }

  for (const auto& file : filesWithExtension(sourceDir / "particles", ".plist")) {
    const std::string bytes = readTextFile(file);
    jobs.push_back({file.filename().string(), JobKind::Copy, bytes, file.filename().string(),
                    hashBytes(bytes, hashBytes("copy-1"))});
  }

  std::map<std::string, std::string> seen;
  for (const AssetJob& job : jobs) {
    const auto [it, inserted] = seen.emplace(job.output, job.source);
    if (!inserted) throw AssetError("collect", job.output, "made by both " + it->second + " and " + job.source);
  }
  return jobs;
}

void runJob(const AssetJob& job, const fs::path& outDir) {
  const fs::path path = outDir / job.output;
  switch (job.kind) {
    case JobKind::Picture:
      renderSvgToPng(job.content, path, job.source);
      break;
    case JobKind::Sound: {
      const SoundRecipe recipe = parseSoundRecipe(job.content, job.source);
      const std::vector<float> samples = synthesize(recipe);
      if (path.extension() == ".mp3") writeMp3(path, samples, recipe.rate);
      else if (path.extension() == ".wav") writeWav(path, samples, recipe.rate);
      else throw AssetError("write", job.output, "a sound must end in .mp3 or .wav");
      break;
    }
    case JobKind::Copy:
      writeFileAtomically(path, job.content);
      break;
  }
}

}  // namespace assetgen
