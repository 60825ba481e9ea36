// The JSON form: the shared encoder with named vector components and instance-id references.
#include "platform/serialization/json_form.h"

#include "platform/core/json_nesting.h"

#include <limits>
#include <string>

namespace platform {
namespace {

// Turns an object's stored fields into compact JSON text and overwrites them from such text,
// leaving the field walk to the shared encoder. Writing and reading each build a reference codec
// on the stack around the caller's resolver and lend it to the encoding for that one call. Reading
// parses the text before it touches the object, and both parse errors and FieldError come back as
// a ReadResult message.
constexpr const char* kInstanceId = "instanceID";

class InstanceIdCodec final : public ReferenceCodec {
public:
    explicit InstanceIdCodec(ObjectIdResolver* resolver) : m_resolver(resolver) {}

    Json Write(const EngineObject* target, const TypeDesc& /*type*/) override {
        Json json = Json::object();
        // A null target and a null resolver both give 0, so text written without a resolver clears
        // its references when read back with one.
        json[kInstanceId] = target != nullptr && m_resolver != nullptr ? m_resolver->IdOf(*target)
                                                                       : std::int64_t{0};
        return json;
    }

    ReferenceReading Read(const Json& value, const TypeDesc& /*type*/) override {
        const auto id = value.is_object() ? value.find(kInstanceId) : value.end();
        // The object test comes first because the iterator means nothing for other kinds. An id
        // such as 9223372036854775808 is held as unsigned and would turn negative in the signed
        // read below, so it is refused here.
        if (!value.is_object() || id == value.end() || !id->is_number_integer() ||
            (id->is_number_unsigned() &&
             id->get<std::uint64_t>() >
                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
            return ReferenceReading::Refuse("expected a reference {\"instanceID\": id}");
        }
        if (m_resolver == nullptr) {
            return ReferenceReading::Keep();
        }
        const auto number = id->get<std::int64_t>();
        // Settled before the resolver is asked, so 0 clears the reference instead of being refused
        // as naming nothing.
        if (number == 0) {
            return ReferenceReading::Set(nullptr, "0");
        }
        EngineObject* target = m_resolver->ObjectOf(number);
        if (target == nullptr) {
            return ReferenceReading::Refuse("reference " + std::to_string(number) +
                                            " names nothing");
        }
        return ReferenceReading::Set(target, std::to_string(number));
    }

private:
    ObjectIdResolver* m_resolver;
};

} // namespace

ReadResult ParseJson(std::string_view text, Json& out) {
    if (std::string deep = JsonNestingError(text); !deep.empty()) {
        return {"not valid JSON: " + deep};
    }
    try {
        // A throwing parse never reaches the assignment, so out keeps its previous value.
        out = Json::parse(text);
        return {};
    } catch (const Json::parse_error& e) {
        // nlohmann prefixes its messages with "[json.exception.parse_error.N] ".
        std::string message = e.what();
        const std::size_t bracket = message.find("] ");
        if (message.rfind("[json.exception", 0) == 0 && bracket != std::string::npos) {
            message.erase(0, bracket + 2);
        }
        return {"not valid JSON: " + message};
    } catch (const Json::exception&) {
        // Well-formed text the library still refuses: a number too large for a double.
        return {"not valid JSON: a number is too large"};
    }
}

std::string ToJson(ObjectRef object, ObjectIdResolver* resolver) {
    InstanceIdCodec references(resolver);
    const JsonEncoding encoding{VectorStyle::NamedComponents, UnknownFields::Ignore, &references};
    // Strings that are not valid UTF-8 are written with replacement characters rather than
    // failing the whole object.
    return WriteStoredFields(object, encoding).dump(-1, ' ', false, Json::error_handler_t::replace);
}

ReadResult OverwriteFromJson(ObjectRef object, std::string_view text, ObjectIdResolver* resolver) {
    Json json;
    if (ReadResult parsed = ParseJson(text, json); !parsed) {
        return parsed;
    }
    InstanceIdCodec references(resolver);
    const JsonEncoding encoding{VectorStyle::NamedComponents, UnknownFields::Ignore, &references};
    try {
        // Exceptions other than FieldError pass through to the caller.
        OverwriteStoredFields(object, json, encoding);
    } catch (const FieldError& e) {
        return {e.what()};
    }
    return {};
}

} // namespace platform
