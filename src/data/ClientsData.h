/*
 * Declares the record of client templates and queue settings, with defaults for most numbers; Read
 * fills it and ToJson writes it back.
 */
#pragma once
// Client templates, walking and queueing settings.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataRecord.h"

namespace Brimvale::Data {

class RecordReader;

class ClientsData : public DataRecord {
public:
    static constexpr std::string_view kKind = "ClientsData";

    std::vector<std::string> clientTemplates;
    std::vector<std::string> vipClientTemplates;
    // 0 doesn't pass the check in Read, so a record has to bring its own speed; the other numbers
    // start at values that pass.
    float clientSpeed = 0;
    float clientsQueueSpacing = 0.5f;
    int32_t clientsInQueueRow = 6;
    float maxWaitInQueueTime = 120;  // seconds
    int32_t clientsObjectiveCount = 3;
    float timeAfterClientChangeQueue = 30;  // seconds
    int32_t minClientsToChangeQueue = 4;
    std::string texturePalette;

    void Read(RecordReader& fields);
    nlohmann::json ToJson() const;
};

}  // namespace Brimvale::Data
