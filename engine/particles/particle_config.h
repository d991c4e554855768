#pragma once

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/blend_func.h"
#include "engine/particles/property_list_value.h"

#include <string>

namespace engine {

enum class EmitterMode { Gravity = 0, Radius = 1 };

// Where live particles live when the system moves.
enum class ParticlePositionType {
    Free = 0,     // in the world: they stay where they were emitted
    Relative = 1, // in the system's parent: they follow the parent, not the system's own moves
    Grouped = 2,  // in the system: they move, turn and scale with it
};

// A particle emitter as a particle file describes it. Every value has a variance v: each particle
// draws its own value uniformly from [value − v, value + v]. Angles are degrees counter-clockwise
// from +x (y up); spins are degrees clockwise, as node rotations are; lengths are in the system's
// units (pixels at scale 1); times in seconds.
//
// Keys read from a particle dictionary (numbers may be <real> or <integer>; unknown keys are
// ignored; a missing key keeps the default given here):
//   emitterType                     0 gravity mode, 1 radius mode                          (0)
//   maxParticles                    most particles alive at once, capped at kMaxParticles (0)
//   particleLifespan(Variance)      a particle's life; emission rate = maxParticles/lifespan
//   duration                        seconds of emission; −1 emits until stopped           (−1)
//   angle(Variance)                 direction of emission
//   sourcePositionx/y               the editor's emitter position: the system's first position
//   sourcePositionVariancex/y       emission point spread around the emitter
//   startParticleSize(Variance)     diameter at birth
//   finishParticleSize(Variance)    diameter at death; −1 keeps the start size            (−1)
//   rotationStart(Variance)         spin at birth
//   rotationEnd(Variance)           spin at death
//   startColor{Red,Green,Blue,Alpha}, startColorVariance{...}     colour at birth (0 to 1)
//   finishColor{Red,Green,Blue,Alpha}, finishColorVariance{...}   colour at death (0 to 1)
//   blendFuncSource/Destination     GL blend factors for straight-alpha pictures; translated
//                                   for the engine's premultiplied textures (SRC_ALPHA → ONE)
//   positionType                    0 free, 1 relative, 2 grouped                          (0)
//   textureFileName                 the particle picture, in the asset folder
//   textureImageData                an embedded picture: not used (the file name is)
//  gravity mode:
//   gravityx/y                      constant acceleration, pixels/s²
//   speed(Variance)                 initial speed along the emission angle, pixels/s
//   radialAcceleration, radialAccelVariance           acceleration away from the emission point
//   tangentialAcceleration, tangentialAccelVariance   acceleration at right angles to it, counter-clockwise
//   rotationIsDir                   true: each particle turns to face its direction of motion
//  radius mode:
//   maxRadius(Variance)             distance from the emitter at birth
//   minRadius(Variance)             distance from the emitter at death
//   rotatePerSecond(Variance)       degrees per second the particle circles, counter-clockwise
struct ParticleConfig {
    static constexpr int kMaxParticles = 16384;

    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 0;
    float lifespan = 0, lifespanVariance = 0;
    float duration = -1;
    float angle = 0, angleVariance = 0;
    Vec2 sourcePosition, sourcePositionVariance;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0;
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{1, 1, 1, 1}, finishColorVariance{0, 0, 0, 0};
    GLenum blendSource = GL_SRC_ALPHA, blendDestination = GL_ONE_MINUS_SRC_ALPHA;
    ParticlePositionType positionType = ParticlePositionType::Free;
    std::string textureFileName;
    bool hasEmbeddedTexture = false;

    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;
    bool rotationIsDir = false;

    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    // Reads the keys above; non-finite numbers and values of the wrong type count as missing.
    static ParticleConfig fromDictionary(const PropertyListDictionary& dict);

    // Particles per second: maxParticles / lifespan, or 0 when nothing would live.
    double emissionRate() const;
    // The blend function for premultiplied textures and colours.
    BlendFunc blendFunc() const;
};

} // namespace engine
