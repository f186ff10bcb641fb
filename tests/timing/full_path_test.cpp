/*
 * Checks that GetFullPath walks from a transform up through its parents to the root, putting " > "
 * before each name, so the result also begins with the separator.
 */
#include "src/timing/full_path.h"
#include <gtest/gtest.h>
#include "engine/core/scene.h"

namespace Utils = orrery::Utils;

namespace {

TEST(FullPath, NamesTheObjectFirstAndTheRootLast) {
    engine::Scene scene;
    auto& board = scene.createGameObject("Board");
    auto& enemy = scene.createGameObject("Enemy", &board.transform());
    auto& head = scene.createGameObject("Head", &enemy.transform());
    EXPECT_EQ(Utils::GetFullPath(head.transform()), " > Head > Enemy > Board");
    EXPECT_EQ(Utils::GetFullPath(board.transform()), " > Board");
}

}  // namespace
