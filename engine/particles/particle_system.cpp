/*
 * Builds a particle emitter node from a file, a dictionary or a configuration, and runs and draws
 * it. The create functions hand a configuration to start, which sets up the simulation, position
 * and blending and arms a timer; loadTexture must come after it, as it reads the configuration and
 * name stored there. The timer drives update, which gives the simulation its emission origin, and
 * draw turns the live particles into quads. emissionOrigin and appendQuads must agree on the space
 * in which each position type stores origins.
 */
#include "engine/particles/particle_system.h"

#include "engine/base/engine.h"
#include "engine/base/file_access.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/particles/particle_quads.h"
#include "engine/particles/property_list.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

constexpr const char* kTimerKey = "particles";

// The dictionary of a particle file, or nothing with the reason.
std::optional<PropertyListValue> readParticleFile(const std::string& path, std::string& reason)
{
    std::string text;
    if (readFile(path, FileKind::Particles, text, &reason) != ReadFailure::Ok) return std::nullopt;
    PropertyListError error;
    std::optional<PropertyListValue> root = readPropertyList(text, &error);
    if (!root) {
        reason = error.describe();
        return std::nullopt;
    }
    if (root->type() != PropertyListValue::Type::Dictionary) {
        reason = "the property list is not a dictionary";
        return std::nullopt;
    }
    return root;
}

// The texture's name in the asset folder: beside the particle file when it is there, else as
// written.
std::string texturePath(const std::string& particleFile, const std::string& texture)
{
    // For 'fx/fire.plist' naming 'spark.png' this tries 'fx/spark.png' and falls back to
    // 'spark.png'. A particle file without a folder leaves nothing to try, and a name starting
    // with a slash is kept as it is.
    auto slash = particleFile.rfind('/');
    if (slash == std::string::npos || texture.empty() || texture.front() == '/') return texture;
    std::string beside = particleFile.substr(0, slash + 1) + texture;
    return Engine::get().folders().assetExists(beside) ? beside : texture;
}

} // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& file)
{
    RefPtr<ParticleSystem> s = make<ParticleSystem>();
    std::string reason = "no engine is running";
    std::optional<PropertyListValue> root;
    if (Engine::exists()) root = readParticleFile(Engine::get().folders().assetPath(file), reason);
    if (!root) {
        logFailure("load particle file", file, reason);
        // The caller gets a system even on failure, not null: the default configuration has
        // maxParticles 0, so it emits nothing, and loaded_ is not set.
        s->start({}, file);
        return s;
    }
    s->start(ParticleConfig::fromDictionary(root->entries()), file);
    s->loaded_ = true;
    s->loadTexture(true);
    return s;
}

RefPtr<ParticleSystem> ParticleSystem::createWithDictionary(const PropertyListDictionary& dict, const std::string& name)
{
    RefPtr<ParticleSystem> s = make<ParticleSystem>();
    s->start(ParticleConfig::fromDictionary(dict), name);
    s->loaded_ = true;
    s->loadTexture(true);
    return s;
}

RefPtr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config, const std::string& name)
{
    RefPtr<ParticleSystem> s = make<ParticleSystem>();
    s->start(config, name);
    s->loaded_ = true;
    // A configuration made in code may leave the picture to setTexture.
    s->loadTexture(false);
    return s;
}

void ParticleSystem::start(const ParticleConfig& config, const std::string& name)
{
    // Without an engine the seed is fixed at 1, so such runs repeat.
    simulation_ = ParticleSimulation(config, Engine::exists() ? Engine::get().nextRandomSeed() : 1);
    name_ = name;
    positionType_ = config.positionType;
    blend_ = config.blendFunc();
    setPosition(config.sourcePosition);
    arm();
}

void ParticleSystem::loadTexture(bool mustBeNamed)
{
    if (!Engine::exists()) return;
    const ParticleConfig& c = simulation_.config();
    const std::string shown = name_.empty() ? std::string("particle dictionary") : name_;
    if (!c.textureFileName.empty() && !Folders::staysInside(c.textureFileName))
        logFailure("load particle picture", shown,
                   "its textureFileName '" + c.textureFileName + "' leaves the asset folder");
    else if (!c.textureFileName.empty())
        texture_ = Engine::get().textures().load(texturePath(name_, c.textureFileName));
    else if (mustBeNamed) logFailure("load particle picture", shown, "the description names no textureFileName");
    if (c.hasEmbeddedTexture)
        log("particles", "'" + shown + "': the embedded textureImageData is not used; textureFileName is");
}

void ParticleSystem::arm()
{
    schedule(
        kTimerKey, [this](float dt) { update(dt); }, 0.0f);
}

void ParticleSystem::willDraw()
{
    // Without its timer the system would freeze on screen, so a missing one is put back before
    // drawing.
    if (Engine::exists() && !isScheduled(kTimerKey)) arm();
}

void ParticleSystem::resetSystem()
{
    // The random sequence goes on from where it was, so the new run does not replay the old one.
    simulation_.reset();
    arm();
}

Vec2 ParticleSystem::emissionOrigin() const
{
    switch (positionType_) {
    case ParticlePositionType::Free: return nodeToWorldTransform().apply({0, 0});
    case ParticlePositionType::Relative: return nodeToParentTransform().apply({0, 0});
    case ParticlePositionType::Grouped: break;
    }
    return {0, 0};
}

void ParticleSystem::update(float dt)
{
    simulation_.update(dt, emissionOrigin());
    // A burst is removed once emission has ended and its last particle is gone; an endless emitter
    // has to be stopped first. Removal may release the last reference to this node, so nothing
    // that uses it may follow.
    if (autoRemove_ && !simulation_.isActive() && simulation_.count() == 0 && parent()) removeFromParent(true);
}

void ParticleSystem::appendQuads(const AffineTransform& world, uint8_t opacity, std::vector<Quad>& out) const
{
    // Where a particle's origin lies in the world: free origins are world points already,
    // relative ones are points in the parent, grouped ones are this node's (0, 0).
    AffineTransform originToWorld;
    // Undoing this node's own transform leaves the parent's. With the parent at x = 200 and the
    // node at 30, a particle is born with origin 30; when the node moves to 50, world puts the
    // node at 250, but the product still adds 200, so the particle's origin stays at 230.
    if (positionType_ == ParticlePositionType::Relative) originToWorld = world * nodeToParentTransform().inverse();
    else if (positionType_ == ParticlePositionType::Grouped) originToWorld = world;
    appendParticleQuads(simulation_.particles(), originToWorld, world, opacity, out);
}

void ParticleSystem::draw(Renderer& r, const AffineTransform& world, uint8_t opacity)
{
    if (!texture_ || opacity == 0 || simulation_.count() == 0) return;
    // Clearing keeps the vector's storage, so the next draw allocates only when it needs more
    // quads than before.
    quads_.clear();
    appendQuads(world, opacity, quads_);
    r.drawQuads(quads_.data(), quads_.size(), texture_.get(), blend_);
}

void ParticleSystem::describe(NodeDescription& out) const
{
    out.particles = int(simulation_.count());
    if (texture_ && !texture_->name().empty()) out.picture = texture_->name();
}

} // namespace engine
