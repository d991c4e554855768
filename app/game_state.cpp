/*
 * Defines the globals the screens share; they have no locking and keep their values until the
 * process ends.
 */
#include "app/game_state.h"

int32_t indexEyeShadow = 0;
int32_t indexEyeLash = 0;
int32_t indexLense = 0;
int32_t indexHair = 0;
int32_t indexLips = 0;
int32_t indexBlusher = 0;
int32_t indexEaring = 0;
int32_t indexDress = 0;
int32_t indexNecklash = 0;
int32_t indexShoes = 0;
int32_t indexFlower = 0;
int32_t indexHat = 0;
int32_t indexEye = 0;
int32_t indexTiara = 0;

int32_t indexGirl = 0;
bool hatChosen = false;
int32_t itemIndex = 0;
int32_t AlertIndex = 0;
int32_t RingIndex = 0;

const char* const AppActivityClassName = "org/glimmerly/game/AppActivity";
// GLIMMERLY_STORE_LINK must be defined by the build as a string, or this file does not compile.
const char* const StorePageLink = GLIMMERLY_STORE_LINK;
