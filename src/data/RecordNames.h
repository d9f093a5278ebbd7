#pragma once
// The names of referenced records, as a record's ToJson writes a list of references (empty for
// a reference that did not resolve).

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Brimvale::Data {

template <class T>
nlohmann::json RecordNames(const std::vector<const T*>& records) {
    nlohmann::json names = nlohmann::json::array();
    for (const T* record : records) {
        names.push_back(record != nullptr ? record->name : std::string());
    }
    return names;
}

}  // namespace Brimvale::Data
