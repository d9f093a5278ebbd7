#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Broken authored content. The message names the file, the object and the field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
