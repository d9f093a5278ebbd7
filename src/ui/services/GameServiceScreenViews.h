#pragma once
// The game service's own screens, drawn by the game for the local service: the achievements
// (one row per section type, with its unlock time) and the leaderboard (this profile's best
// scores). The game service opens them beside whatever is open (the settings' buttons ask it
// to); each refreshes when shown and once a second while visible, so a score reported or an
// achievement unlocked meanwhile shows up. Rows are made from a row template under `list`.
//
//   {"type": "AchievementsView", "list": "rows", "rowTemplate": "AchievementRow",
//    "playerText": "player", "summaryText": "summary"}
//   {"type": "LeaderboardView", "list": "rows", "rowTemplate": "ScoreRow",
//    "playerText": "player", "scoreText": "score", "emptyText": "empty"}

#include <string>

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"
#include "ui/services/GameServiceScreens.h"
#include "ui/views/BaseView.h"

namespace platform {
class GameService;
}
namespace platform::ui {
class Image;
class LocalizedText;
class Text;
}  // namespace platform::ui

namespace Brimvale::UI {

class GameServiceScreenView : public BaseView {
public:
    void Configure(platform::FieldReader& fields) override;

protected:
    void Update() override;
    void OnBeforeShowing() override;
    // Fills the screen from the service.
    virtual void Refresh(const platform::GameService& service) = 0;

    platform::Transform* list_ = nullptr;
    std::string rowTemplate_;

private:
    void RefreshNow();

    platform::ui::LocalizedText* playerText_ = nullptr;
    double refreshIn_ = 0;
};

class AchievementsView final : public GameServiceScreenView {
public:
    void Configure(platform::FieldReader& fields) override;

protected:
    void Refresh(const platform::GameService& service) override;

private:
    platform::ui::LocalizedText* summaryText_ = nullptr;
};

class LeaderboardView final : public GameServiceScreenView {
public:
    void Configure(platform::FieldReader& fields) override;

protected:
    void Refresh(const platform::GameService& service) override;

private:
    platform::ui::LocalizedText* scoreText_ = nullptr;
    platform::GameObject* emptyText_ = nullptr;
};

// One achievement: its section's picture, title, description and whether (and when) it was
// unlocked; locked rows are greyed.
class AchievementRowView final : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;
    void Set(const GameServiceScreens::AchievementItem& item);

private:
    platform::ui::Image* background_ = nullptr;
    platform::ui::Image* icon_ = nullptr;
    platform::ui::LocalizedText* title_ = nullptr;
    platform::ui::LocalizedText* description_ = nullptr;
    platform::ui::Image* statusIcon_ = nullptr;
    platform::ui::LocalizedText* statusText_ = nullptr;
    glm::vec4 unlockedColor_{1.0f, 0.953f, 0.769f, 1.0f};
    glm::vec4 lockedColor_{0.918f, 0.886f, 0.851f, 1.0f};
};

// One best score: its rank (a medal for the first three), the score and when it was reached.
class ScoreRowView final : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;
    void Set(const GameServiceScreens::ScoreItem& item);

private:
    platform::ui::LocalizedText* rank_ = nullptr;
    platform::ui::Image* medal_ = nullptr;
    platform::ui::Text* score_ = nullptr;
    platform::ui::Text* date_ = nullptr;
};

// "icon_tomato_throw" for "TomatoThrow": the sprite of a section type.
std::string SectionIconSprite(std::string_view sectionType);

}  // namespace Brimvale::UI
