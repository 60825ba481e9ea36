#include "foundation/helpers/vector_extensions.h"

#include "platform/scene/engine.h"

namespace VexmorLibrary {

platform::Vec3 VectorExtensions::RandomVector3(platform::Vec3 vec, float X, float Y, float Z) {
    return RandomVector3(vec, -X, X, -Y, Y, -Z, Z);
}

platform::Vec3 VectorExtensions::RandomVector3(platform::Vec3 /*vec*/, float minX, float maxX,
                                               float minY, float maxY, float minZ, float maxZ) {
    platform::Random& random = platform::Engine::Current().GetRandom();
    // Separate statements: the order of draws is fixed, unlike that of a constructor's arguments.
    const float x = random.Range(minX, maxX);
    const float y = random.Range(minY, maxY);
    const float z = random.Range(minZ, maxZ);
    return {x, y, z};
}

} // namespace VexmorLibrary
