#pragma once

#include "engine/base/math.h"
#include "engine/render/vertex.h"
#include "engine/particles/particle_simulation.h"

#include <cstdint>
#include <vector>

namespace engine {

// Appends one quad per particle: a square of the particle's size, turned by its spin, centred
// at originToWorld(origin) + linear(world)·position, with its colour premultiplied and scaled by
// opacity. Texture coordinates span the whole picture, first row at the top.
void appendParticleQuads(const std::vector<Particle>& particles, const AffineTransform& originToWorld,
                         const AffineTransform& world, uint8_t opacity, std::vector<Quad>& out);

} // namespace engine
