#pragma once

#include <vector>

#include "sound_recipe.h"

namespace assetgen {

// Peak ceiling before encoding; MP3 overshoot stays under -1 dBFS.
inline constexpr double kPeakCeilingDb = -2.0;

// Mixes the recipe's voices into mono samples in [-1, 1], normalised to its loudness.
// A looping recipe wraps every voice past its end to its start, so it loops without a seam.
std::vector<float> synthesize(const SoundRecipe& recipe);

}  // namespace assetgen
