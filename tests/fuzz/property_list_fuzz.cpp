// libFuzzer target: the property-list reader, and the particle configuration and simulation
// behind it, on arbitrary bytes. Damaged input must be refused with a place inside the input;
// nothing may crash, leak, overflow or hang.
#include "engine/particles/particle_config.h"
#include "engine/particles/particle_simulation.h"
#include "engine/particles/property_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::PropertyListError error;
    std::optional<engine::PropertyListValue> root = engine::readPropertyList(text, &error);
    if (!root) {
        long lines = 1 + std::count(text.begin(), text.end(), '\n');
        if (error.message.empty() || error.line < 1 || error.line > lines || error.column < 1) std::abort();
        return 0;
    }
    if (root->type() != engine::PropertyListValue::Type::Dictionary) return 0;
    engine::ParticleSimulation simulation(engine::ParticleConfig::fromDictionary(root->entries()), 7);
    for (int i = 0; i < 8; ++i) simulation.update(0.125f, {1, 2});
    if (simulation.count() > size_t(simulation.config().maxParticles)) std::abort();
    return 0;
}
