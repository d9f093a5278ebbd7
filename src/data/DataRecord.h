#pragma once

#include <string>

namespace Brimvale::Data {

// Base of every top-level record: the name other records and scenes refer to it by.
class DataRecord {
public:
    std::string name;  // unique per record kind
};

}  // namespace Brimvale::Data
