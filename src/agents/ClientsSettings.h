#pragma once
// The clients' balance values (speed, queue spacing and rows, queue-change limits, palette).
// The clients controller will hand out its record; until it exists this reads the record
// "Clients" of the shared data library. It is the one place the controller replaces.

namespace Brimvale::Data {
class ClientsData;
}

namespace Brimvale {

// The record's defaults when the library or the record is missing.
const Data::ClientsData& ClientsSettings();

}  // namespace Brimvale
