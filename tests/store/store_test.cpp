/*
 * Checks that a managed object context writes its new records through a coordinator into an SQLite
 * file, and that failures are reported without losing changes. A coordinator must first be given a
 * store and then be set on the context before a save can succeed. Each test works in a temporary
 * folder of its own, and the written file is read back with plain SQLite calls, independently of
 * the store code.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/foundation/files.h"
#include "platform/store/store.h"

namespace {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so tests don't share files. Whatever an earlier,
        // interrupted run left there is removed first.
        folder_ = std::filesystem::temp_directory_path() /
                  ("store_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string path(const char* name) const { return (folder_ / name).string(); }

    // Opens the file read-only through a second connection, so it counts what was really written
    // and can't create a missing file. Gives -1 if the query yields no row. The statement is
    // finalized before the close, since SQLite refuses to close a connection with open statements.
    static int recordCount(const std::string& file) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM records", -1, &statement, nullptr);
        int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return count;
    }

    std::filesystem::path folder_;
};

TEST_F(StoreTest, SavedRecordsReachTheFileAndAreNotWrittenTwice) {
    auto coordinator = pf::PersistentStoreCoordinator::createWithModel(pf::ManagedObjectModel::mergedModelFromMainBundle().get());
    std::string error;
    ASSERT_TRUE(coordinator->addSQLiteStoreAtPath(path("Demo.sqlite"), error)) << error;
    pf::Ref<pf::ManagedObjectContext> context(new pf::ManagedObjectContext());
    context->setPersistentStoreCoordinator(coordinator.get());
    EXPECT_FALSE(context->hasChanges());

    context->insertNewObjectForEntityName("Note");
    context->insertNewObjectForEntityName("Note");
    ASSERT_TRUE(context->hasChanges());
    ASSERT_TRUE(context->save(error)) << error;
    EXPECT_FALSE(context->hasChanges());
    // Saving with nothing changed succeeds and writes nothing: the file holds 2 records, not 4.
    ASSERT_TRUE(context->save(error));
    EXPECT_EQ(recordCount(path("Demo.sqlite")), 2);
}

TEST_F(StoreTest, AStoreThatCannotBeOpenedIsReportedWithItsPath) {
    // Long enough to be a database but without the header SQLite expects, so the error is about
    // the content. The other two cases, a folder and a file in a missing folder, can't be opened
    // at all and must name the path.
    ASSERT_TRUE(pf::files::writeFileAtomically(path("garbage.sqlite"), std::string(4096, 'x')));
    std::filesystem::create_directories(path("folder.sqlite"));
    struct Case { const char* name; const char* reason; };
    for (const Case& c : {Case{"garbage.sqlite", "not a database"}, Case{"folder.sqlite", "folder.sqlite"},
                          Case{"missing/Demo.sqlite", "missing/Demo.sqlite"}}) {
        auto coordinator = pf::PersistentStoreCoordinator::createWithModel(nullptr);
        std::string error;
        EXPECT_FALSE(coordinator->addSQLiteStoreAtPath(path(c.name), error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(coordinator->hasStore());
    }
}

TEST_F(StoreTest, AContextWithoutAStoreKeepsItsChangesWhenSavingFails) {
    pf::Ref<pf::ManagedObjectContext> context(new pf::ManagedObjectContext());
    context->insertNewObjectForEntityName("Note");
    std::string error;
    EXPECT_FALSE(context->save(error));
    EXPECT_TRUE(context->hasChanges());

    // The second way to fail: now there is a coordinator, but no store was added to it. The
    // unsaved record has to survive both attempts.
    context->setPersistentStoreCoordinator(pf::PersistentStoreCoordinator::createWithModel(nullptr).get());
    EXPECT_FALSE(context->save(error));
    EXPECT_EQ(error, "the coordinator has no store");
    EXPECT_TRUE(context->hasChanges());
}

}  // namespace
