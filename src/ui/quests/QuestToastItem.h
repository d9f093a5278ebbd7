#pragma once
// One quest notice of the top bar: a headline over the quest's title and description, played
// by its flow-action sequence (slide in, hold, fade out). It only shows what it is given; when
// to play is the QuestToastsView's business.
//
// Content ("QuestToastItem"): references "headline", "title", "description" (Texts) and
// "sequence" (the flow action that plays the notice).

#include "platform/scene/Component.h"
#include "ui/quests/QuestToasts.h"

namespace platform::ui {
class Text;
}
namespace TesselModules::FlowActions {
class BaseFlowAction;
}

namespace Brimvale::UI {

class QuestToastItem final : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;
    // Shows the content and plays the notice from its start.
    void Play(const QuestToastContent& content);
    // What it was last given.
    const QuestToastContent& shown() const { return shown_; }

private:
    platform::ui::Text* headline_ = nullptr;
    platform::ui::Text* title_ = nullptr;
    platform::ui::Text* description_ = nullptr;
    TesselModules::FlowActions::BaseFlowAction* sequence_ = nullptr;
    QuestToastContent shown_;
};

}  // namespace Brimvale::UI
