#pragma once
// The one-line message the save store leaves for the player when it had to do something about
// the saved game: a backup restored, a damaged file set aside, progress that cannot be saved.
// The HUD shows `text`, or the localised `term` with its arguments once the table has it.

#include <string>
#include <vector>

#include "core/EventKey.h"

namespace Brimvale::Controllers::Project {

struct SaveNotice {
    std::string term;
    std::vector<std::string> arguments;
    std::string text;
};

// Raised with the notice's text whenever the save store leaves a new notice.
enum class SaveNoticeEvent : int {
    NoticeRaised = 0,
};
BRIMVALE_EVENT_ENUM(SaveNoticeEvent, "Brimvale.Controllers.Project.SaveNoticeEvent", NoticeRaised)

}  // namespace Brimvale::Controllers::Project
