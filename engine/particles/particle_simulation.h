#pragma once

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/particles/particle_config.h"
#include "engine/particles/particle_random.h"

#include <cstdint>
#include <vector>

namespace engine {

// One live particle. Its position is an offset from the point where the emitter stood when it
// was born (origin), in the system's units.
struct Particle {
    Vec2 position;
    Vec2 origin;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode
    Vec2 velocity;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode (angles in radians)
    Vec2 centre;
    float angle = 0, radiansPerSecond = 0, radius = 0, deltaRadius = 0;
};

// The CPU simulation of one emitter, independent of nodes and GL. Particle k (k = 0, 1, ...) is
// born at k / rate, rate = maxParticles / lifespan, while the elapsed time is below the duration,
// and lives until its age exceeds its life; so after a time T the system has emitted ceil(T · rate)
// and a burst of duration d emits ceil(d · rate). A particle born inside a step starts that step's
// end already aged, so counts and ages do not depend on the frame rate.
class ParticleSimulation {
public:
    explicit ParticleSimulation(ParticleConfig config = {}, uint64_t seed = 1);

    const ParticleConfig& config() const { return config_; }
    // Restarts the random sequence.
    void setSeed(uint64_t seed) { random_.seed(seed); }

    // Ages and moves the live particles by dt, then emits those due in dt (within the duration)
    // at origin, the emitter's point in the space the particles live in.
    void update(float dt, Vec2 origin);
    // Stops emitting; live particles run out their lives.
    void stop() { active_ = false; }
    // Drops every particle and starts emitting again from time 0.
    void reset();

    bool isActive() const { return active_; }
    size_t count() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds emitted since the start or the last reset.
    float elapsed() const { return elapsed_; }

private:
    // Makes a particle born `age` seconds before the end of the step; false if already dead.
    bool emit(Vec2 origin, float age, Particle& out);
    void advance(Particle& p, float dt) const;
    float vary(float value, float variance) { return value + variance * random_.signedUnit(); }

    ParticleConfig config_;
    ParticleRandom random_;
    std::vector<Particle> particles_;
    double emittedTime_ = 0; // seconds of emission so far
    double owed_ = 0;        // particles born so far, emitted or dropped for want of room
    float elapsed_ = 0;
    bool active_ = true;
};

} // namespace engine
