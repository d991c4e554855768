#pragma once

#include <string>

namespace glimmerly {

// The user's pictures folder: $XDG_PICTURES_DIR, else XDG_PICTURES_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), else ~/Pictures.
std::string userPicturesDir();

// The XDG_PICTURES_DIR value in the text of a user-dirs.dirs file, "$HOME" expanded to `home`;
// empty when the file does not set it.
std::string picturesDirFromUserDirs(const std::string& text, const std::string& home);

} // namespace glimmerly
