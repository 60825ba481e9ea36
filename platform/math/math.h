// The whole engine math module in one include: scalars (mathf), Vec2, Vec3, Vec4, Quat, Rgba and
// Mat4. Scripts include this; engine code that needs one type includes that type's header.
#pragma once

#include "platform/math/mat4.h"
#include "platform/math/mathf.h"
#include "platform/math/quat.h"
#include "platform/math/rgba.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/math/vec4.h"
