#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/SaveController.h"
#include "economy/GameController.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using Brimvale::Controllers::Gameplay::GameController;
using Brimvale::Controllers::Project::SaveController;

// Runs a seeded game for a fixed number of frames and hashes everything it would save.
size_t RunAndHash() {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    game.Frames(120);
    GameController::Instance()->AddMoney(250.5, false);
    game.Frames(1200);
    SaveController::Instance()->ForceSave();
    return std::hash<std::string>{}(SaveController::Instance()->CurrentData()->ToJsonText() +
                                    std::to_string(game.engine().time().frameCount));
}

TEST(Determinism, ASeededGameReachesTheSameStateEveryRun) {
    EXPECT_EQ(RunAndHash(), RunAndHash());
}

}  // namespace
