// What the Demo's delegate does beyond the game a player plays: the store it builds only on request,
// and the saves it refuses to replace the running game with.

#include <filesystem>

#include "platform/foundation/files.h"
#include "tests/demo_app/demo_program.h"

namespace {

class DelegateTest : public DemoProgram {
protected:
    std::string documentsFile(const char* name) const { return (std::filesystem::path(documents) / name).string(); }
};

// The question about the context comes first because managedObjectContext() itself builds the
// store; asked afterwards it could not show that launching leaves the store unbuilt.
TEST_F(DelegateTest, TheStoreIsBuiltOnTheFirstRequestAndKeptAndSavesItsChangesAtTermination) {
    EXPECT_FALSE(delegate->hasManagedObjectContext());
    pf::ManagedObjectContext* context = delegate->managedObjectContext();
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(std::filesystem::is_regular_file(documentsFile(DemoAppDelegate::kStoreFileName)));
    EXPECT_EQ(delegate->managedObjectContext(), context);
    EXPECT_EQ(context->persistentStoreCoordinator(), delegate->persistentStoreCoordinator());
    EXPECT_EQ(delegate->persistentStoreCoordinator()->model(), delegate->managedObjectModel());

    // The inserted note gives the termination something to save; without a pending change the last
    // check would prove nothing.
    context->insertNewObjectForEntityName("Note");
    pf::perform(delegate, "applicationWillTerminate:", {app.get()});
    EXPECT_FALSE(context->hasChanges());
}

TEST_F(DelegateTest, AStoreThatCannotBeOpenedEndsTheProgramWithTheUnresolvedError) {
    // A folder under the store's name keeps a database file from being opened there. EXPECT_EXIT
    // runs the call in a child process, so the exit does not end the test run.
    std::filesystem::create_directories(documentsFile(DemoAppDelegate::kStoreFileName));
    EXPECT_EXIT(delegate->managedObjectContext(), ::testing::ExitedWithCode(EXIT_FAILURE), "Unresolved error .*Demo.sqlite");
}

TEST_F(DelegateTest, ADamagedSaveLeavesTheRunningGameAsItWasAndSaysSo) {
    demo::ZuGame* running = game();
    const std::string save = documentsFile(DemoAppDelegate::kSaveFileName);
    // An empty file, JSON cut short, and complete JSON whose root, object 0, is an item instead of
    // a game.
    for (const char* damaged : {"", "{\"objects\": [", "{\"$top\": {\"root\": 0}, \"objects\": [{\"$class\": \"ZuItem\"}]}"}) {
        ASSERT_TRUE(pf::files::writeFileAtomically(save, damaged));
        delegate->loadGame(nullptr);
        EXPECT_EQ(game(), running) << damaged;
        EXPECT_EQ(demo::ZuGame::game(), running) << damaged;
        EXPECT_NE(delegate->lastMessage().find("The saved game cannot be read"), std::string::npos)
            << delegate->lastMessage();
        // The fallback "?" equals none of the three texts, so a missing file cannot pass for the
        // empty one.
        EXPECT_EQ(pf::files::readFile(save).value_or("?"), damaged);
    }
}

TEST_F(DelegateTest, SavingWithoutAGameWritesNothing) {
    delegate->clearExistingGame();
    delegate->saveGame(nullptr);
    EXPECT_FALSE(std::filesystem::exists(documentsFile(DemoAppDelegate::kSaveFileName)));
}

}  // namespace
