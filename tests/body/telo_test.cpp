/*
 * Checks that Telo can put its View slots back after they were overwritten, and that a copy works
 * on the same lists. The fixture starts each case from the three-vertex triangle; the last test
 * uses a body without a View.
 */
#include "body/telo.h"
#include "test_bodies.h"

#include <gtest/gtest.h>

namespace {

class TeloViewBackup : public ::testing::Test {
protected:
    TeloViewBackup() { testbodies::BuildTriangle(body); }

    void Scramble()
    {
        // Slot i gets x = 100 + i, so slot 1 becomes (101, -7, 0.5) and no triangle vertex is left
        // to pass for a restored one.
        for (int i = 0; i < body.View->Capacity(); ++i)
            body.View->Get(i) = {100.0 + i, -7, 0.5};
    }

    Telo body;
};

TEST_F(TeloViewBackup, RestoreBeforeAnySaveLeavesViewAlone)
{
    Scramble();
    body.RestoreView();
    EXPECT_EQ(body.Saved, nullptr);
    EXPECT_EQ(body.View->Get(1), (Tochka{101, -7, 0.5}));
}

TEST_F(TeloViewBackup, RestoreGivesBackEverySavedSlot)
{
    body.View->Get(2) = {0, 3, 9};
    body.SaveView();
    ASSERT_NE(body.Saved, nullptr);
    EXPECT_EQ(body.Saved->Capacity(), body.View->Capacity());
    Scramble();
    body.RestoreView();
    EXPECT_EQ(body.View->Get(0), (Tochka{0, 0, 0}));
    EXPECT_EQ(body.View->Get(1), (Tochka{3, 0, 0}));
    EXPECT_EQ(body.View->Get(2), (Tochka{0, 3, 9}));
}

TEST_F(TeloViewBackup, ASecondSaveReusesTheBackupAndOverwritesIt)
{
    body.SaveView();
    const Spisok *first = body.Saved.get();
    Scramble();
    body.SaveView();
    EXPECT_EQ(body.Saved.get(), first);
    // Moves slot 0 off the second save's (100, -7, 0.5); a backup still holding the first save
    // would give (0, 0, 0).
    body.View->Get(0) = {1, 1, 1};
    body.RestoreView();
    EXPECT_EQ(body.View->Get(0), (Tochka{100, -7, 0.5}));
}

TEST_F(TeloViewBackup, ACopySharesTheListsOfItsOriginal)
{
    body.SaveView();
    Telo copy = body;
    EXPECT_EQ(copy.View, body.View);
    EXPECT_EQ(copy.Faces, body.Faces);
    EXPECT_EQ(copy.Saved, body.Saved);
    Scramble();
    copy.RestoreView(); // restores the original's View too
    EXPECT_EQ(body.View->Get(1), (Tochka{3, 0, 0}));
}

TEST(TeloWithoutView, SaveAndRestoreAreHarmless)
{
    Telo body;
    body.SaveView();
    body.RestoreView();
    EXPECT_EQ(body.Saved, nullptr);
    EXPECT_EQ(body.View, nullptr);
}

} // namespace
