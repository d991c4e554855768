/*
 * Builds a particle configuration from a property list and derives its emission rate and blend
 * function. Reading starts from a default configuration, and the key reader overwrites a field
 * only when its key holds a usable value, so an incomplete file still gives a complete result.
 * Settings that select a mode, a count or a blend factor are read into local floats first and
 * checked before they are stored.
 */
#include "engine/particles/particle_config.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// Reads typed keys of one dictionary into fields that keep their default when a key is absent.
class KeyReader {
public:
    explicit KeyReader(const PropertyListDictionary& d) : d_(d) {}

    void number(const char* key, float& out) const
    {
        auto it = d_.find(key);
        if (it == d_.end()) return;
        std::optional<double> v = it->second.number();
        // Strings holding numbers appear in some hand-edited files.
        if (!v && it->second.type() == PropertyListValue::Type::String) v = parse(it->second.text());
        // Text such as "nan" or "inf" parses as a number, so it is refused here. The 1e30 limit
        // keeps the value within the range of a float. A refused value leaves the field as it was.
        if (v && std::isfinite(*v) && std::abs(*v) < 1e30) out = float(*v);
    }

    // "startColor" reads startColorRed, startColorGreen, startColorBlue and startColorAlpha, and
    // each part keeps its own default when missing.
    void color(const char* prefix, Color4F& out) const
    {
        std::string p = prefix;
        number((p + "Red").c_str(), out.r);
        number((p + "Green").c_str(), out.g);
        number((p + "Blue").c_str(), out.b);
        number((p + "Alpha").c_str(), out.a);
    }

    // The suffix is lower case: "gravity" reads "gravityx" and "gravityy".
    void vec(const char* prefix, Vec2& out) const
    {
        std::string p = prefix;
        number((p + "x").c_str(), out.x);
        number((p + "y").c_str(), out.y);
    }

    void boolean(const char* key, bool& out) const
    {
        auto it = d_.find(key);
        if (it == d_.end()) return;
        // A numeric value is accepted too, and anything but 0 means true.
        if (it->second.type() == PropertyListValue::Type::Boolean) out = it->second.booleanValue();
        else if (auto v = it->second.number()) out = *v != 0;
    }

    void text(const char* key, std::string& out) const
    {
        auto it = d_.find(key);
        if (it != d_.end() && it->second.type() == PropertyListValue::Type::String) out = it->second.text();
    }

    bool hasNonEmpty(const char* key) const
    {
        auto it = d_.find(key);
        return it != d_.end() && !it->second.text().empty();
    }

private:
    static std::optional<double> parse(const std::string& s)
    {
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        // The whole string must be the number: "12px" stops at the "p" and is refused. An empty
        // string needs its own test because there the end pointer equals the string's end and it
        // would pass as 0.
        if (s.empty() || end != s.c_str() + s.size()) return std::nullopt;
        return v;
    }

    // Only a reference, so the dictionary must outlive the reader.
    const PropertyListDictionary& d_;
};

bool isBlendFactor(float f)
{
    // Written as a negated range so that NaN fails too. The bounds also keep the conversion to int
    // below well defined.
    if (!(f >= 0 && f < 65536)) return false;
    switch (int(f)) {
    case GL_ZERO:
    case GL_ONE:
    case GL_SRC_COLOR:
    case GL_ONE_MINUS_SRC_COLOR:
    case GL_SRC_ALPHA:
    case GL_ONE_MINUS_SRC_ALPHA:
    case GL_DST_ALPHA:
    case GL_ONE_MINUS_DST_ALPHA:
    case GL_DST_COLOR:
    case GL_ONE_MINUS_DST_COLOR:
    // The switch sees a truncated value: 770.5 becomes 770, which is GL_SRC_ALPHA, and this
    // comparison refuses it.
    case GL_SRC_ALPHA_SATURATE: return f == std::floor(f);
    default: return false;
    }
}

} // namespace

ParticleConfig ParticleConfig::fromDictionary(const PropertyListDictionary& dict)
{
    ParticleConfig c;
    KeyReader k(dict);

    float mode = 0, max = 0, position = 0;
    k.number("emitterType", mode);
    // Any value other than 1, or no value, means Gravity.
    c.mode = mode == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    k.number("maxParticles", max);
    // Clamped while still a float, because converting one too large for an int is undefined. A
    // negative or missing count gives 0, which makes the emission rate 0.
    c.maxParticles = int(std::clamp(max, 0.0f, float(kMaxParticles)));
    k.number("particleLifespan", c.lifespan);
    k.number("particleLifespanVariance", c.lifespanVariance);
    k.number("duration", c.duration);
    k.number("angle", c.angle);
    k.number("angleVariance", c.angleVariance);
    k.vec("sourcePosition", c.sourcePosition);
    k.vec("sourcePositionVariance", c.sourcePositionVariance);
    k.number("startParticleSize", c.startSize);
    k.number("startParticleSizeVariance", c.startSizeVariance);
    k.number("finishParticleSize", c.finishSize);
    k.number("finishParticleSizeVariance", c.finishSizeVariance);
    k.number("rotationStart", c.rotationStart);
    k.number("rotationStartVariance", c.rotationStartVariance);
    k.number("rotationEnd", c.rotationEnd);
    k.number("rotationEndVariance", c.rotationEndVariance);
    k.color("startColor", c.startColor);
    k.color("startColorVariance", c.startColorVariance);
    k.color("finishColor", c.finishColor);
    k.color("finishColorVariance", c.finishColorVariance);

    float src = float(c.blendSource), dst = float(c.blendDestination);
    k.number("blendFuncSource", src);
    k.number("blendFuncDestination", dst);
    // The pair is replaced only as a whole: one bad factor keeps both defaults, so a factor from
    // the file is never mixed with a default it was not meant for.
    if (isBlendFactor(src) && isBlendFactor(dst)) {
        c.blendSource = GLenum(src);
        c.blendDestination = GLenum(dst);
    }

    // Other values, 0 among them, keep the default position type.
    k.number("positionType", position);
    if (position == 1) c.positionType = ParticlePositionType::Relative;
    else if (position == 2) c.positionType = ParticlePositionType::Grouped;
    k.text("textureFileName", c.textureFileName);
    c.hasEmbeddedTexture = k.hasNonEmpty("textureImageData");

    // The gravity and radius settings are both read whatever the mode is.
    k.vec("gravity", c.gravity);
    k.number("speed", c.speed);
    k.number("speedVariance", c.speedVariance);
    k.number("radialAcceleration", c.radialAcceleration);
    k.number("radialAccelVariance", c.radialAccelVariance);
    k.number("tangentialAcceleration", c.tangentialAcceleration);
    k.number("tangentialAccelVariance", c.tangentialAccelVariance);
    k.boolean("rotationIsDir", c.rotationIsDir);

    k.number("maxRadius", c.maxRadius);
    k.number("maxRadiusVariance", c.maxRadiusVariance);
    k.number("minRadius", c.minRadius);
    k.number("minRadiusVariance", c.minRadiusVariance);
    k.number("rotatePerSecond", c.rotatePerSecond);
    k.number("rotatePerSecondVariance", c.rotatePerSecondVariance);
    return c;
}

// The rate that keeps the particle count near its maximum: 200 particles with a lifespan of 4 give
// 50. The negated test stops a zero, negative or NaN lifespan before the division.
double ParticleConfig::emissionRate() const
{
    if (maxParticles <= 0 || !(lifespan > 0)) return 0;
    return double(maxParticles) / double(lifespan);
}

// Only the source factor is exchanged: GL_SRC_ALPHA with GL_ONE comes out as GL_ONE with GL_ONE,
// and the destination passes through as it is.
BlendFunc ParticleConfig::blendFunc() const
{
    // Textures and vertex colours are premultiplied, so a factor that multiplies by source alpha
    // has already been applied.
    return {blendSource == GL_SRC_ALPHA ? GLenum(GL_ONE) : blendSource, blendDestination};
}

} // namespace engine
