#pragma once

#include <string>
#include <string_view>

#include "app/design_grid.h"

// The file name of picture `stem` made for the screen shape nearest to the grid's: the stem and
// .png at 3:4 and wider, the stem, -9x16 or -9x19 and .png on taller screens. Only pictures that come in
// those shapes (the stretched backgrounds with round things, the spa robe) are asked for this way.
std::string shapedPicture(std::string_view stem, const DesignGrid& grid);
