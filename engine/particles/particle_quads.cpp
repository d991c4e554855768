/*
 * Turns simulated particles into textured quads: it maps a particle's centre and two
 * half-diagonals to world space, premultiplies its colour and adds one quad to the caller's list.
 */
#include "engine/particles/particle_quads.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128. The clamp keeps the cast within a
// byte.
uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

} // namespace

void appendParticleQuads(const std::vector<Particle>& particles, const AffineTransform& originToWorld,
                         const AffineTransform& world, uint8_t opacity, std::vector<Quad>& out)
{
    const float shown = float(opacity) / 255.0f;
    out.reserve(out.size() + particles.size());
    for (const Particle& p : particles) {
        Vec2 o = originToWorld.apply(p.origin);
        // Just the linear part of world is applied here, because o already carries the
        // translation.
        float cx = world.a * p.position.x + world.c * p.position.y + o.x;
        float cy = world.b * p.position.x + world.d * p.position.y + o.y;

        // Half-diagonals of the square in local units, turned clockwise by the spin, then mapped
        // by the linear part of the world transform: right = (h, 0), up = (0, h) before turning.
        float h = p.size * 0.5f;
        float rx = h, ry = 0, ux = 0, uy = h;
        if (p.rotation != 0) {
            float r = degreesToRadians(p.rotation);
            float cs = std::cos(r), sn = std::sin(r);
            // With size 10 and a spin of 90, right becomes (0, −5) and up becomes (5, 0).
            rx = h * cs;
            ry = -h * sn;
            ux = h * sn;
            uy = h * cs;
        }
        float wrx = world.a * rx + world.c * ry, wry = world.b * rx + world.d * ry;
        float wux = world.a * ux + world.c * uy, wuy = world.b * ux + world.d * uy;

        // Clamped before it multiplies the colours, so an alpha that has drifted past 0 or 1
        // cannot scale them.
        float alpha = std::clamp(p.color.a, 0.0f, 1.0f) * shown;
        uint8_t r = toByte(p.color.r * alpha), g = toByte(p.color.g * alpha), b = toByte(p.color.b * alpha);
        uint8_t a = toByte(alpha);
        // Corner order before turning: bottom left, bottom right, top left, top right.
        out.push_back(Quad{
            Vertex{cx - wrx - wux, cy - wry - wuy, 0, 1, r, g, b, a},
            Vertex{cx + wrx - wux, cy + wry - wuy, 1, 1, r, g, b, a},
            Vertex{cx - wrx + wux, cy - wry + wuy, 0, 0, r, g, b, a},
            Vertex{cx + wrx + wux, cy + wry + wuy, 1, 0, r, g, b, a},
        });
    }
}

} // namespace engine
