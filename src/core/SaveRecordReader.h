#pragma once
// Reads a saved record field by field and keeps a list of what it could not read: a field of
// the wrong type, a number that is not finite or does not fit its field, null. Such a field
// keeps the value it had, so the caller decides whether the record counts as unreadable or is
// restored without it. Absent fields are no damage: older saves lack newer fields.

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace Brimvale {

class SaveRecordReader {
public:
    // `where` names the record in the damage list, for example "gameControllerData".
    SaveRecordReader(const nlohmann::ordered_json& value, std::string where)
        : value_(value), where_(std::move(where)) {}

    // The member `name` of the record into `field`; nothing happens when it is absent.
    template <class T>
    void Field(const char* name, T& field) {
        if (!value_.is_object()) {
            if (!notAnObjectNoted_) {
                Note(where_, "a record was expected", value_);
                notAnObjectNoted_ = true;
            }
            return;
        }
        if (const auto found = value_.find(name); found != value_.end()) {
            Read(*found, where_ + "." + name, field);
        }
    }

    // The whole value as one T (a record, a list or a scalar entry).
    template <class T>
    void Whole(T& out) {
        Read(value_, where_, out);
    }

    bool Damaged() const { return !damage_.empty(); }
    // One line per field that could not be read: where it is and what was wrong.
    const std::vector<std::string>& Damage() const { return damage_; }
    std::string DamageText() const;

private:
    template <class T>
    void Read(const nlohmann::ordered_json& value, const std::string& where, T& out);
    template <class T>
    void ReadNumber(const nlohmann::ordered_json& value, const std::string& where, T& out);
    void Note(const std::string& where, const char* expected, const nlohmann::ordered_json& found);

    const nlohmann::ordered_json& value_;
    std::string where_;
    std::vector<std::string> damage_;
    bool notAnObjectNoted_ = false;
};

template <class T>
struct IsSaveList : std::false_type {};
template <class T, class Allocator>
struct IsSaveList<std::vector<T, Allocator>> : std::true_type {};

template <class T>
void SaveRecordReader::Read(const nlohmann::ordered_json& value, const std::string& where, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            return Note(where, "true or false was expected", value);
        }
        out = value.get<bool>();
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        ReadNumber(value, where, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            return Note(where, "a text was expected", value);
        }
        out = value.get<std::string>();
    } else if constexpr (IsSaveList<T>::value) {
        if (!value.is_array()) {
            return Note(where, "a list was expected", value);
        }
        T list(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            Read(value[i], where + "[" + std::to_string(i) + "]", list[i]);
        }
        out = std::move(list);
    } else if constexpr (requires(SaveRecordReader & reader, T & record) {
                             ReadSaveRecord(reader, record);
                         }) {
        // A record declared with BRIMVALE_SAVE_RECORD, nested in this one.
        SaveRecordReader nested(value, where);
        ReadSaveRecord(nested, out);
        damage_.insert(damage_.end(), nested.damage_.begin(), nested.damage_.end());
    } else {
        try {
            value.get_to(out);
        } catch (const nlohmann::ordered_json::exception&) {
            Note(where, "a value of another kind was expected", value);
        }
    }
}

template <class T>
void SaveRecordReader::ReadNumber(const nlohmann::ordered_json& value, const std::string& where,
                                  T& out) {
    if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        const size_t before = damage_.size();
        ReadNumber(value, where, number);
        if (damage_.size() == before) {
            out = static_cast<T>(number);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) {
            return Note(where, "a number was expected", value);
        }
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<T>::max()) {
            return Note(where, "a finite number was expected", value);
        }
        out = static_cast<T>(number);
    } else {
        if (!value.is_number_integer()) {
            return Note(where, "a whole number was expected", value);
        }
        // Compared as the JSON holds it, so that no conversion can wrap around.
        const bool fits =
            value.is_number_unsigned()
                ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                : value.get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                      (value.get<int64_t>() < 0 ||
                       static_cast<uint64_t>(value.get<int64_t>()) <=
                           static_cast<uint64_t>(std::numeric_limits<T>::max()));
        if (!fits) {
            return Note(where, "a whole number in range was expected", value);
        }
        out = value.is_number_unsigned() ? static_cast<T>(value.get<uint64_t>())
                                         : static_cast<T>(value.get<int64_t>());
    }
}

}  // namespace Brimvale
