/*
 * Saves pending entity names as rows in an SQLite file. The context collects names and passes them
 * to its coordinator, which owns the database handle and writes them in one transaction. A store
 * must have been added to the coordinator before a save with changes can succeed. Errors travel
 * back as false plus a text, and the context forgets its pending names only after success.
 */
#include "platform/store/store.h"

#include <sqlite3.h>

#include "platform/runtime/builder.h"
#include "platform/runtime/format.h"

namespace pf {

PF_DEFINE_CLASS(ManagedObjectModel)
PF_DEFINE_CLASS(PersistentStoreCoordinator)
PF_DEFINE_CLASS(ManagedObjectContext)

namespace {

// Runs statements that take no parameters; on failure the reason goes to `error`.
bool execute(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // SQLite may leave the message null, so the connection's own text stands in. Freeing null does
    // nothing.
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// One statement with text parameters, bound in order.
bool executeWith(sqlite3* db, const char* sql, const std::vector<std::string>& texts, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    // SQL parameters count from 1, hence i + 1. SQLITE_TRANSIENT makes SQLite take its own copy of
    // the text.
    for (size_t i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(statement, int(i + 1), texts[i].c_str(), int(texts[i].size()), SQLITE_TRANSIENT);
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    // Read before finalize, while the connection still holds this statement's error.
    if (!done) error = sqlite3_errmsg(db);
    // Runs on success and failure alike: sqlite3_close refuses to close a connection that has
    // unfinished statements.
    sqlite3_finalize(statement);
    return done;
}

}  // namespace

Ref<ManagedObjectModel> ManagedObjectModel::mergedModelFromMainBundle() { return Ref(new ManagedObjectModel()); }

Ref<PersistentStoreCoordinator> PersistentStoreCoordinator::createWithModel(ManagedObjectModel* model) {
    Ref<PersistentStoreCoordinator> coordinator(new PersistentStoreCoordinator());
    coordinator->model_ = model;
    return coordinator;
}

PersistentStoreCoordinator::~PersistentStoreCoordinator() {
    if (db_) sqlite3_close(db_);
}

bool PersistentStoreCoordinator::addSQLiteStoreAtPath(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = format("cannot open the store %s: %s", path.c_str(), db ? sqlite3_errmsg(db) : "out of memory");
        // A failed open can still return a handle that needs closing; closing null does nothing.
        sqlite3_close(db);
        return false;
    }
    bool ready = execute(db,
                         "CREATE TABLE IF NOT EXISTS entities (name TEXT PRIMARY KEY);"
                         "CREATE TABLE IF NOT EXISTS records (id INTEGER PRIMARY KEY, entity TEXT NOT NULL);",
                         error);
    // Once ready is false the && skips the remaining inserts, so the first error is the one
    // reported. IGNORE lets an existing store be opened again without failing on names it already
    // has.
    for (const auto& name : model_ ? model_->entityNames() : std::vector<std::string>{})
        ready = ready && executeWith(db, "INSERT OR IGNORE INTO entities (name) VALUES (?)", {name}, error);
    if (!ready) {
        error = format("the store %s is unusable: %s", path.c_str(), error.c_str());
        sqlite3_close(db);
        return false;
    }
    // The old store is closed only now that the new one is ready, so a failed call leaves the
    // coordinator with the store it had.
    if (db_) sqlite3_close(db_);
    db_ = db;
    return true;
}

bool PersistentStoreCoordinator::saveRecords(const std::vector<std::string>& entities, std::string& error) {
    if (!db_) {
        error = "the coordinator has no store";
        return false;
    }
    // Without a transaction, a failure at the third name would leave the first two written, and a
    // retry would write them twice.
    if (!execute(db_, "BEGIN", error)) return false;
    for (const auto& entity : entities) {
        if (!executeWith(db_, "INSERT INTO records (entity) VALUES (?)", {entity}, error)) {
            // The rollback gets its own string, so the insert's error is not overwritten.
            std::string ignored;
            execute(db_, "ROLLBACK", ignored);
            return false;
        }
    }
    return execute(db_, "COMMIT", error);
}

bool ManagedObjectContext::save(std::string& error) {
    // With nothing pending this succeeds even when no coordinator is set.
    if (!hasChanges()) return true;
    if (!coordinator_) {
        error = "the context has no store coordinator";
        return false;
    }
    if (!coordinator_->saveRecords(inserted_, error)) return false;
    // Reached only after the commit, so a failed save can be tried again with the same names, and
    // a successful one does not write them again next time.
    inserted_.clear();
    return true;
}

}  // namespace pf
