// The error the data-folder files and the stream formats throw: one line, ready for the log,
// naming the file (relative to the data folder) or the byte where reading stopped.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
