#pragma once

#include "options.h"

#include <string>

namespace glimmerly {

// Checks every path of the options for what it must be: the script a file, the asset folder a
// folder, the output and data folders folders (or absent) outside the asset folder, the trace no
// folder and none of the inputs. False with the message for the first that is not.
bool checkOptionPaths(const Options& options, std::string* error);

} // namespace glimmerly
