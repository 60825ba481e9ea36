// VectorExtensions: random vectors from the engine's shared generator, components drawn in the
// order x, y, z, each in a range with both bounds included. The vector passed in is not used.
// Relies on the engine's random generator.
#pragma once

#include "platform/math/vec3.h"

namespace VexmorLibrary {

struct VectorExtensions {
    // Each component in [-X, X], [-Y, Y], [-Z, Z].
    static platform::Vec3 RandomVector3(platform::Vec3 vec, float X, float Y, float Z);
    static platform::Vec3 RandomVector3(platform::Vec3 vec, float minX, float maxX, float minY,
                                        float maxY, float minZ, float maxZ);
};

} // namespace VexmorLibrary
