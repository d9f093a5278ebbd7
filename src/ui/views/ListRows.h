#pragma once
// The rows of a list view, made from a row template under the list as they are needed and kept
// for the next refresh: the first `count` are shown, the rest hidden.

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"

namespace Brimvale::UI {

// The row components (of type Row, on each row's root) of the first `count` rows; fewer when
// the template cannot be made.
template <class Row>
std::vector<Row*> ListRows(platform::Transform& list, const std::string& rowTemplate,
                           size_t count) {
    platform::Engine& engine = list.gameObject().engine();
    while (static_cast<size_t>(list.childCount()) < count) {
        if (engine.Instantiate(rowTemplate, &list) == nullptr) {
            break;
        }
    }
    std::vector<Row*> rows;
    for (int i = 0; i < list.childCount(); ++i) {
        platform::GameObject& row = list.GetChild(i).gameObject();
        const bool shown = static_cast<size_t>(i) < count;
        row.SetActive(shown);
        if (Row* component = row.GetComponent<Row>(); shown && component != nullptr) {
            rows.push_back(component);
        }
    }
    return rows;
}

}  // namespace Brimvale::UI
