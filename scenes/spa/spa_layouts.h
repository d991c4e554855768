#pragma once

#include "engine/base/math.h"

// Where the hair's detection points move to when a bottle is touched, in face units.
namespace spa_layout {

inline constexpr int kDetectionPointCount = 37;

// Points the detection pictures move to when the shampoo bottle is touched.
inline constexpr engine::Vec2 kShampooLayout[kDetectionPointCount] = {
    {210, 269}, {193, 341}, {330, 367}, {208, 391}, {266, 356}, {313, 455}, {188, 482}, {258, 501},
    {299, 513}, {199, 577}, {259, 564}, {187, 636}, {244, 636}, {207, 711}, {252, 718}, {259, 805},
    {291, 867}, {313, 806}, {369, 878}, {385, 826}, {450, 882}, {447, 821}, {503, 837}, {491, 791},
    {554, 807}, {524, 760}, {572, 744}, {544, 682}, {594, 577}, {541, 541}, {477, 470}, {496, 408},
    {559, 440}, {608, 462}, {517, 350}, {615, 328}, {602, 616},
};

// Points the detection pictures move to when the conditioner bottle is touched.
inline constexpr engine::Vec2 kConditionerLayout[kDetectionPointCount] = {
    {223, 392}, {294, 389}, {225, 461}, {296, 461}, {228, 539}, {286, 532}, {233, 623}, {245, 701},
    {256, 779}, {335, 745}, {308, 872}, {366, 752}, {385, 907}, {394, 807}, {450, 835}, {515, 850},
    {497, 744}, {546, 766}, {537, 668}, {584, 696}, {547, 602}, {600, 618}, {500, 520}, {564, 531},
    {618, 558}, {492, 427}, {581, 439}, {505, 330}, {545, 345}, {593, 374}, {192, 301}, {235, 283},
    {297, 289}, {513, 245}, {570, 274}, {466, 914}, {432, 753},
};

} // namespace spa_layout
