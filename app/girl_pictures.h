#pragma once

#include <cstdint>
#include <span>
#include <string>

// The pictures drawn for each girl. The first girl's carry the plain names; the second girl's,
// made from the same sources with her own hair, skin, eyes and dress, stand beside them with
// "-girl2" before the ending. Item 1 of hair, lenses and dress is each girl's own.

inline constexpr int32_t kFirstGirl = 1;
inline constexpr int32_t kSecondGirl = 2;

// The first girl's names of the pictures drawn per girl.
std::span<const char* const> girlDrawnPictures();

// `file` as the chosen girl (indexGirl) wears it: the second girl's picture where `file` is one
// drawn per girl, `file` itself otherwise.
std::string girlPicture(std::string file);
