/*
 * Picks one of three picture shapes by comparing the grid's height over width with each shape's
 * ratio.
 */
#include "app/shaped_picture.h"

#include <cmath>

std::string shapedPicture(std::string_view stem, const DesignGrid& grid)
{
    struct Shape {
        float tall; // height over width
        const char* suffix;
    };
    static constexpr Shape kShapes[] = {{4.0f / 3.0f, ""}, {16.0f / 9.0f, "-9x16"}, {19.5f / 9.0f, "-9x19"}};
    const float tall = grid.W > 0 ? grid.H / grid.W : kShapes[0].tall;
    const Shape* nearest = &kShapes[0];
    // A grid of ratio 2 lies 0.22 from 16:9 and 0.17 from 19.5:9, so it takes -9x19; a tie keeps
    // the earlier shape.
    for (const Shape& s : kShapes)
        if (std::fabs(s.tall - tall) < std::fabs(nearest->tall - tall)) nearest = &s;
    return std::string(stem) + nearest->suffix + ".png";
}
