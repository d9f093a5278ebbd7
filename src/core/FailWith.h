#pragma once
// A failure that says why: the reason goes to the caller's *error when it asked for one.

#include <string>

namespace Brimvale {

inline bool FailWith(std::string* error, std::string why) {
    if (error != nullptr) {
        *error = std::move(why);
    }
    return false;
}

}  // namespace Brimvale
