#include "engine/particles/particle_simulation.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F varyColor(const Color4F& c, const Color4F& v, ParticleRandom& random)
{
    // Each channel draws in the order r, g, b, a so that a seed gives the same colours everywhere.
    float r = clamp01(c.r + v.r * random.signedUnit());
    float g = clamp01(c.g + v.g * random.signedUnit());
    float b = clamp01(c.b + v.b * random.signedUnit());
    float a = clamp01(c.a + v.a * random.signedUnit());
    return {r, g, b, a};
}

float directionDegrees(Vec2 v) { return std::atan2(v.y, v.x) * 180.0f / kPi; }

} // namespace

ParticleSimulation::ParticleSimulation(ParticleConfig config, uint64_t seed) : config_(std::move(config)), random_(seed)
{
    particles_.reserve(size_t(config_.maxParticles));
    active_ = config_.emissionRate() > 0;
}

void ParticleSimulation::reset()
{
    particles_.clear();
    emittedTime_ = 0;
    owed_ = 0;
    elapsed_ = 0;
    active_ = config_.emissionRate() > 0;
}

void ParticleSimulation::update(float dt, Vec2 origin)
{
    if (!(dt > 0) || !std::isfinite(dt)) return;

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive < 0) {
            // Order does not matter for drawing additive or same-texture particles; swap-remove.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        advance(p, dt);
        ++i;
    }

    if (!active_) return;
    double rate = config_.emissionRate();
    float window = dt;
    if (config_.duration >= 0) window = std::clamp(config_.duration - elapsed_, 0.0f, dt);
    // Particle k is born at k / rate; this step emits those born in [emitted, emitted + window).
    // The tiny allowance keeps a birth that falls on the step's end in the next step.
    double from = emittedTime_;
    emittedTime_ += window;
    double owed = std::ceil(emittedTime_ * rate - 1e-9);
    double due = std::max(0.0, owed - owed_);
    owed_ = std::max(owed_, owed);
    // When more are due than there is room for, the latest born are the ones kept.
    double room = double(size_t(config_.maxParticles) - std::min(particles_.size(), size_t(config_.maxParticles)));
    size_t n = size_t(std::min(due, room));
    for (size_t i = 0; i < n; ++i) {
        double k = owed_ - double(n - i);
        double bornAt = k / rate - from; // seconds after the start of the step
        Particle p;
        if (emit(origin, std::max(0.0f, float(double(dt) - bornAt)), p)) particles_.push_back(p);
    }

    elapsed_ += dt;
    if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
}

bool ParticleSimulation::emit(Vec2 origin, float age, Particle& p)
{
    const ParticleConfig& c = config_;
    float life = std::max(0.0f, vary(c.lifespan, c.lifespanVariance));
    p.timeToLive = life;
    p.origin = origin;
    Vec2 offset{c.sourcePositionVariance.x * random_.signedUnit(), c.sourcePositionVariance.y * random_.signedUnit()};

    p.color = varyColor(c.startColor, c.startColorVariance, random_);
    Color4F end = varyColor(c.finishColor, c.finishColorVariance, random_);
    float inverseLife = life > 0 ? 1.0f / life : 0.0f;
    p.deltaColor = {(end.r - p.color.r) * inverseLife, (end.g - p.color.g) * inverseLife,
                    (end.b - p.color.b) * inverseLife, (end.a - p.color.a) * inverseLife};

    p.size = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
    float endSize = c.finishSize == -1 ? p.size : std::max(0.0f, vary(c.finishSize, c.finishSizeVariance));
    p.deltaSize = (endSize - p.size) * inverseLife;

    p.rotation = vary(c.rotationStart, c.rotationStartVariance);
    p.deltaRotation = (vary(c.rotationEnd, c.rotationEndVariance) - p.rotation) * inverseLife;

    float angle = degreesToRadians(vary(c.angle, c.angleVariance));
    if (c.mode == EmitterMode::Gravity) {
        p.position = offset;
        float speed = vary(c.speed, c.speedVariance);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = vary(c.radialAcceleration, c.radialAccelVariance);
        p.tangentialAccel = vary(c.tangentialAcceleration, c.tangentialAccelVariance);
        if (c.rotationIsDir) p.rotation = -directionDegrees(p.velocity);
    } else {
        p.centre = offset;
        p.angle = angle;
        p.radius = vary(c.maxRadius, c.maxRadiusVariance);
        p.deltaRadius = (vary(c.minRadius, c.minRadiusVariance) - p.radius) * inverseLife;
        p.radiansPerSecond = degreesToRadians(vary(c.rotatePerSecond, c.rotatePerSecondVariance));
        p.position = p.centre + Vec2{std::cos(angle), std::sin(angle)} * p.radius;
    }

    // Every random draw is made above, whether or not the particle survives, so that the
    // sequence does not depend on the step size.
    if (age > life) return false;
    p.timeToLive -= age;
    if (age > 0) advance(p, age);
    return true;
}

void ParticleSimulation::advance(Particle& p, float dt) const
{
    if (config_.mode == EmitterMode::Gravity) {
        Vec2 radial;
        float distance = p.position.length();
        if (distance > 0) radial = p.position * (1.0f / distance);
        Vec2 tangential{-radial.y, radial.x};
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
        if (config_.rotationIsDir) p.rotation = -directionDegrees(p.velocity);
    } else {
        p.angle += p.radiansPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.position = p.centre + Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    if (!config_.rotationIsDir) p.rotation += p.deltaRotation * dt;
}

} // namespace engine
