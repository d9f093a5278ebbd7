#pragma once

#include <string>

#include "data/DataRecord.h"

namespace Brimvale::Data {

// A record that saved state refers to: its Guid is authored once and never changes, so saves
// survive reordering and renaming of records.
class GuidRecord : public DataRecord {
public:
    std::string Guid;
};

}  // namespace Brimvale::Data
