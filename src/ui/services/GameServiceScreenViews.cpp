/*
 * Fills the achievements and leaderboard screens from the game service. The shared base view reads
 * the common fields, shows the player line and runs a countdown; each derived view then turns the
 * service's data into items through GameServiceScreens and hands one item to each row. Showing a
 * view and the countdown running out both lead to the same refresh, which rebuilds the items from
 * scratch. The row components keep no item between calls and draw only what they are given.
 */
#include "ui/services/GameServiceScreenViews.h"

#include <array>
#include <cctype>

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "ui/views/ListRows.h"

namespace Brimvale::UI {
namespace {

// Counted in unscaled time, so a change of the game's time scale does not alter the pace of the
// refreshes.
constexpr double kRefreshSeconds = 1.0;

// Gold, silver and bronze for the first three places.
constexpr std::array<glm::vec4, 3> kMedals{glm::vec4(1.0f, 0.831f, 0.361f, 1.0f),
                                           glm::vec4(0.788f, 0.816f, 0.878f, 1.0f),
                                           glm::vec4(0.875f, 0.541f, 0.329f, 1.0f)};

// Writes only a changed colour, because rows are set again on every refresh, often with the values
// they already have.
void SetColor(platform::ui::Image* image, const glm::vec4& color) {
    if (image != nullptr && image->color() != color) {
        image->SetColor(color);
    }
}

void SetText(platform::ui::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

}  // namespace

// The underscore after "icon" comes from the name's own first capital: "Bricks" gives
// "icon_bricks", while "bricks" would give "iconbricks". In a run of capitals each letter gets its
// own underscore.
std::string SectionIconSprite(std::string_view sectionType) {
    std::string sprite = "icon";
    for (const char c : sectionType) {
        // The cast matters: the character functions are undefined for negative values, which a
        // plain char can hold.
        if (std::isupper(static_cast<unsigned char>(c)) != 0) {
            sprite += '_';
        }
        sprite += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return sprite;
}

void GameServiceScreenView::Configure(platform::FieldReader& fields) {
    BaseView::Configure(fields);
    fields.Reference("list", list_);
    fields.Field("rowTemplate", rowTemplate_);
    fields.Reference("playerText", playerText_);
    // The list may be left out, as Refresh checks for it, but a missing template is reported while
    // the fields are read, before any row is needed.
    if (rowTemplate_.empty()) {
        fields.Fail("rowTemplate", "a list needs the template of its rows");
    }
}

void GameServiceScreenView::OnBeforeShowing() {
    RefreshNow();
}

// The countdown stands still while the view is hidden. What was left of it does not matter, since
// showing the view refreshes and restarts it.
void GameServiceScreenView::Update() {
    if (!IsVisible()) {
        return;
    }
    refreshIn_ -= engine().time().unscaledDeltaTime;
    if (refreshIn_ <= 0) {
        RefreshNow();
    }
}

void GameServiceScreenView::RefreshNow() {
    // Restarted before the service check, so a missing service is looked for again a second later
    // and not on every frame. It is set and not added to, so one very long frame causes one
    // refresh and no catching up.
    refreshIn_ = kRefreshSeconds;
    const platform::GameService* service = engine().services().gameService;
    if (service == nullptr) {
        return;
    }
    ShowIn(playerText_, GameServiceScreens::PlayerText(*service));
    Refresh(*service);
}

void AchievementsView::Configure(platform::FieldReader& fields) {
    GameServiceScreenView::Configure(fields);
    fields.Reference("summaryText", summaryText_);
}

void AchievementsView::Refresh(const platform::GameService& service) {
    const std::vector<GameServiceScreens::AchievementItem> items =
        GameServiceScreens::Achievements(service);
    ShowIn(summaryText_, GameServiceScreens::UnlockedSummary(items));
    if (list_ == nullptr) {
        return;
    }
    // Rows and items share an index, which relies on ListRows giving no more rows than it was
    // asked for.
    const auto rows = ListRows<AchievementRowView>(*list_, rowTemplate_, items.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // Named by the achievement, so the console finds a row in every language.
        rows[i]->gameObject().SetName(items[i].constant);
        rows[i]->Set(items[i]);
    }
}

void LeaderboardView::Configure(platform::FieldReader& fields) {
    GameServiceScreenView::Configure(fields);
    fields.Reference("scoreText", scoreText_);
    fields.Reference("emptyText", emptyText_);
}

void LeaderboardView::Refresh(const platform::GameService& service) {
    const std::vector<GameServiceScreens::ScoreItem> scores =
        GameServiceScreens::BestScores(service);
    ShowIn(scoreText_, GameServiceScreens::CurrentScoreText());
    // Set on every refresh and before the list check, so the notice goes away once a first score
    // arrives, even on a screen without a list.
    if (emptyText_ != nullptr) {
        emptyText_->SetActive(scores.empty());
    }
    if (list_ == nullptr) {
        return;
    }
    const auto rows = ListRows<ScoreRowView>(*list_, rowTemplate_, scores.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // Named by rank because two equal scores still have different ranks.
        rows[i]->gameObject().SetName("Score" + std::to_string(scores[i].rank));
        rows[i]->Set(scores[i]);
    }
}

void AchievementRowView::Configure(platform::FieldReader& fields) {
    fields.Reference("background", background_);
    fields.Reference("icon", icon_);
    fields.Reference("title", title_);
    fields.Reference("description", description_);
    fields.Reference("statusIcon", statusIcon_);
    fields.Reference("statusText", statusText_);
    fields.Color("unlockedColor", unlockedColor_);
    fields.Color("lockedColor", lockedColor_);
}

// Writes both the locked and the unlocked look in full, so a row that was drawn locked turns
// unlocked on the next refresh with nothing left over.
void AchievementRowView::Set(const GameServiceScreens::AchievementItem& item) {
    SetColor(background_, item.unlocked ? unlockedColor_ : lockedColor_);
    if (icon_ != nullptr) {
        icon_->SetSprite(SectionIconSprite(item.sectionType));
        // A locked one shows its picture faded, as something still to get.
        SetColor(icon_, glm::vec4(1.0f, 1.0f, 1.0f, item.unlocked ? 1.0f : 0.4f));
    }
    if (statusIcon_ != nullptr) {
        statusIcon_->SetSprite(item.unlocked ? "check" : "lock");
    }
    ShowIn(title_, item.title);
    ShowIn(description_, item.description);
    ShowIn(statusText_, GameServiceScreens::StatusText(item));
}

void ScoreRowView::Configure(platform::FieldReader& fields) {
    fields.Reference("rank", rank_);
    fields.Reference("medal", medal_);
    fields.Reference("score", score_);
    fields.Reference("date", date_);
}

void ScoreRowView::Set(const GameServiceScreens::ScoreItem& item) {
    ShowIn(rank_, GameServiceScreens::RankText(item));
    if (medal_ != nullptr) {
        // The range check also guards the index: ranks 1 to 3 use entries 0 to 2, while rank 4 or
        // an unset rank of 0 turns the medal off and reads no colour.
        const bool medal = item.rank >= 1 && item.rank <= static_cast<int>(kMedals.size());
        medal_->SetEnabled(medal);
        if (medal) {
            SetColor(medal_, kMedals[static_cast<size_t>(item.rank - 1)]);
        }
    }
    SetText(score_, item.scoreText);
    SetText(date_, item.atText);
}

}  // namespace Brimvale::UI
