/*
 * Reads the settings for client models, walking and queueing, then checks their ranges, and writes
 * them back. Read takes in the fields first and checks them afterwards, so the checks see the
 * final values, whether from the file or the defaults.
 */
#include "data/ClientsData.h"

#include <nlohmann/json.hpp>

#include "data/RecordReader.h"

namespace Brimvale::Data {

void ClientsData::Read(RecordReader& fields) {
    fields.Field("clientTemplates", clientTemplates);
    fields.Field("vipClientTemplates", vipClientTemplates);
    fields.Field("clientSpeed", clientSpeed);
    fields.Field("clientsQueueSpacing", clientsQueueSpacing);
    fields.Field("clientsInQueueRow", clientsInQueueRow);
    fields.Field("maxWaitInQueueTime", maxWaitInQueueTime);
    fields.Field("clientsObjectiveCount", clientsObjectiveCount);
    fields.Field("timeAfterClientChangeQueue", timeAfterClientChangeQueue);
    fields.Field("minClientsToChangeQueue", minClientsToChangeQueue);
    fields.Field("texturePalette", texturePalette);
    // Ordinary and VIP clients are checked apart: a full list of one kind doesn't make up for an
    // empty list of the other.
    fields.HoldsAnEntry("clientTemplates", clientTemplates.size());
    fields.HoldsAnEntry("vipClientTemplates", vipClientTemplates.size());
    fields.Positive("clientSpeed", clientSpeed);
    fields.Positive("clientsQueueSpacing", clientsQueueSpacing);
    fields.AtLeast("clientsInQueueRow", clientsInQueueRow, 0);  // 0: one row however long
    // 0 is allowed for this time, while speed and spacing above must be greater than 0.
    fields.NotNegative("maxWaitInQueueTime", maxWaitInQueueTime);
    // The lowest count allowed is 1, unlike the row length and the queue-change minimum, which may
    // be 0.
    fields.AtLeast("clientsObjectiveCount", clientsObjectiveCount, 1);
    fields.NotNegative("timeAfterClientChangeQueue", timeAfterClientChangeQueue);
    fields.AtLeast("minClientsToChangeQueue", minClientsToChangeQueue, 0);
}

nlohmann::json ClientsData::ToJson() const {
    // The name comes from the base record and is set by the loader, not by Read; it is written so
    // that the output is a complete record.
    return {{"name", name},
            {"clientTemplates", clientTemplates},
            {"vipClientTemplates", vipClientTemplates},
            {"clientSpeed", clientSpeed},
            {"clientsQueueSpacing", clientsQueueSpacing},
            {"clientsInQueueRow", clientsInQueueRow},
            {"maxWaitInQueueTime", maxWaitInQueueTime},
            {"clientsObjectiveCount", clientsObjectiveCount},
            {"timeAfterClientChangeQueue", timeAfterClientChangeQueue},
            {"minClientsToChangeQueue", minClientsToChangeQueue},
            {"texturePalette", texturePalette}};
}

}  // namespace Brimvale::Data
