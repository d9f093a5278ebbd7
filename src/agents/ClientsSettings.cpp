/*
 * Looks the clients' balance record up anew on each call, so a library that becomes available
 * later is picked up.
 */
#include "agents/ClientsSettings.h"

#include "data/ClientsData.h"
#include "data/DataLibrary.h"

namespace Brimvale {

const Data::ClientsData& ClientsSettings() {
    // Static because it is returned by reference and has to outlive the call.
    static const Data::ClientsData defaults;
    const Data::DataLibrary* library = Data::DataLibrary::Shared();
    const Data::ClientsData* record =
        library != nullptr ? library->Find<Data::ClientsData>("Clients") : nullptr;
    return record != nullptr ? *record : defaults;
}

}  // namespace Brimvale
