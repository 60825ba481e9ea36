// The reference codec of stored forms that hold no references (material values, sprite
// settings): the shared encoder needs one, and it refuses whatever reaches it.
// Relies on json_value_codec.h.
#pragma once

#include "platform/serialization/json_value_codec.h"

namespace platform {

class NoReferenceCodec final : public ReferenceCodec {
public:
    Json Write(const EngineObject* /*target*/, const TypeDesc& /*type*/) override {
        return nullptr;
    }
    ReferenceReading Read(const Json& /*value*/, const TypeDesc& /*type*/) override {
        return ReferenceReading::Refuse("no reference may be given here");
    }
};

} // namespace platform
