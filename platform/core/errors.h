// The engine's own error types, thrown where game code reaches something that is not there:
// a none handle, a key missing from a keyed table, an index outside a list.
//
// Game code does not catch these. The engine catches them at every boundary where it calls game
// code (see game_code_boundary.h), logs one line and carries on with the next call, which is how
// "the operation stops there" comes true.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class EngineError : public std::runtime_error {
public:
    EngineError(std::string_view kind, const std::string& message)
        : std::runtime_error(message), m_kind(kind) {}
    // The error's name as it appears in the log line, e.g. "MissingReferenceError".
    std::string_view Kind() const { return m_kind; }

private:
    std::string_view m_kind;
};

// A handle to an object that does not exist (never set, or destroyed) was dereferenced.
class MissingReferenceError : public EngineError {
public:
    explicit MissingReferenceError(const std::string& message)
        : EngineError("MissingReferenceError", message) {}
};

// A keyed table was read with a key it does not hold.
class MissingKeyError : public EngineError {
public:
    explicit MissingKeyError(const std::string& message)
        : EngineError("MissingKeyError", message) {}
};

// A list was indexed outside its bounds.
class IndexOutOfRangeError : public EngineError {
public:
    explicit IndexOutOfRangeError(const std::string& message)
        : EngineError("IndexOutOfRangeError", message) {}
};

} // namespace platform
