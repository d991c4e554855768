#pragma once

#include "engine/render/blend_func.h"
#include "engine/render/texture.h"
#include "engine/render/vertex.h"
#include "engine/scene/node.h"
#include "engine/particles/particle_config.h"
#include "engine/particles/particle_simulation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A node that runs one particle emitter (see particle_config.h for the file's keys) and draws its
// particles as one batch of its texture. It simulates every frame on its own timer, also while
// hidden; the scene runner's pause freezes it. Particles are emitted at the node's origin and
// follow its position type; the node's scale, rotation, opacity and z apply as to any node.
class ParticleSystem : public Node {
public:
    // A system from a particle file in the asset folder. A missing or damaged file gives an empty
    // system (it never emits or draws) and one log line.
    static RefPtr<ParticleSystem> create(const std::string& file);
    // A system from a particle dictionary; name appears in log lines.
    static RefPtr<ParticleSystem> createWithDictionary(const PropertyListDictionary& dict,
                                                       const std::string& name = {});
    // A system from a configuration; its texture is loaded by the configuration's file name when
    // it names one, else left to setTexture.
    static RefPtr<ParticleSystem> createWithConfig(const ParticleConfig& config, const std::string& name = {});

    ParticleSystem() = default;
    const char* typeName() const override { return "ParticleSystem"; }

    // Stops emitting; live particles run out their lives.
    void stopSystem() { simulation_.stop(); }
    // Drops every particle and emits again from the start of the duration.
    void resetSystem();
    bool isActive() const { return simulation_.isActive(); }
    size_t particleCount() const { return simulation_.count(); }
    // True when the system came from a readable description (false for the empty system).
    bool isLoaded() const { return loaded_; }
    // When on, the system removes itself from its parent once it has stopped and emptied.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    ParticlePositionType positionType() const { return positionType_; }
    void setPositionType(ParticlePositionType t) { positionType_ = t; }
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    // The particle picture, or null when it could not be loaded.
    Texture* texture() const { return texture_.get(); }
    void setTexture(const RefPtr<Texture>& t) { texture_ = t; }
    const ParticleConfig& config() const { return simulation_.config(); }
    const ParticleSimulation& simulation() const { return simulation_; }
    // The file or name the system was made from.
    const std::string& name() const { return name_; }

    // Restarts this system's random sequence. A new system takes its seed from the engine's
    // (Engine::nextRandomSeed), so a run with the same seed makes the same particles.
    void setSeed(uint64_t seed) { simulation_.setSeed(seed); }

    // Advances the simulation by dt; the system's timer calls it once a frame.
    void update(float dt);
    // Appends the quads this system draws under the given world transform and opacity.
    void appendQuads(const AffineTransform& world, uint8_t opacity, std::vector<Quad>& out) const;

    void draw(Renderer& r, const AffineTransform& world, uint8_t opacity) override;
    void describe(NodeDescription& out) const override;

protected:
    // Re-arms the frame timer when a cleanup has dropped it and the system is shown again.
    void willDraw() override;

private:
    // Takes the configuration and arms the frame timer.
    void start(const ParticleConfig& config, const std::string& name);
    // Loads the texture the configuration names; logs when it names none and one is required.
    void loadTexture(bool mustBeNamed);
    void arm();
    // The point particles are emitted from, in the space they live in.
    Vec2 emissionOrigin() const;

    ParticleSimulation simulation_;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    RefPtr<Texture> texture_;
    BlendFunc blend_;
    std::string name_;
    bool loaded_ = false;
    bool autoRemove_ = false;
    std::vector<Quad> quads_;
};

} // namespace engine
