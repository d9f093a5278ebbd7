#pragma once
// What the settings store's file allows right now.

namespace platform {

enum class StoreCondition {
    Usable,       // open for reading and writing
    ReadOnly,     // readable; writes cannot reach the file (file or folder not writable)
    Locked,       // another connection or process holds the file; worth retrying
    Unavailable,  // cannot be opened at all (no such folder, no permission, I/O error)
    Damaged,      // SQLite finds the file corrupt or not a database
};

constexpr const char* ToString(StoreCondition condition) {
    switch (condition) {
        case StoreCondition::Usable:
            return "usable";
        case StoreCondition::ReadOnly:
            return "read-only";
        case StoreCondition::Locked:
            return "locked";
        case StoreCondition::Unavailable:
            return "unavailable";
        case StoreCondition::Damaged:
            return "damaged";
    }
    return "unknown";
}

}  // namespace platform
