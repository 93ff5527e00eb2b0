#pragma once
// A small object store over SQLite: a model naming the kinds of records a program keeps, a
// coordinator that opens the store file, and a context that gathers new records until it is
// saved. Nothing here throws; failures are answered with a text.

#include <string>
#include <vector>

#include "platform/runtime/object.h"

struct sqlite3;

namespace pf {

class ManagedObjectModel final : public Object {
    PF_OBJECT(ManagedObjectModel, Object)
public:
    ManagedObjectModel() = default;
    // The merged model of the program's bundle. The programs here keep no kinds of records, so it
    // is empty; the store still records it.
    static Ref<ManagedObjectModel> mergedModelFromMainBundle();

    const std::vector<std::string>& entityNames() const { return entityNames_; }

private:
    std::vector<std::string> entityNames_;
};

class PersistentStoreCoordinator final : public Object {
    PF_OBJECT(PersistentStoreCoordinator, Object)
public:
    PersistentStoreCoordinator() = default;
    ~PersistentStoreCoordinator() override;
    static Ref<PersistentStoreCoordinator> createWithModel(ManagedObjectModel* model);

    ManagedObjectModel* model() const { return model_.get(); }
    // Opens (creating when missing) the SQLite store file and records the model in it. False with
    // the reason in `error` when the file cannot be opened or is not a store.
    bool addSQLiteStoreAtPath(const std::string& path, std::string& error);
    bool hasStore() const { return db_ != nullptr; }
    // Writes one record of each entity name in a single transaction.
    bool saveRecords(const std::vector<std::string>& entities, std::string& error);

private:
    Ref<ManagedObjectModel> model_;
    sqlite3* db_ = nullptr;
};

class ManagedObjectContext final : public Object {
    PF_OBJECT(ManagedObjectContext, Object)
public:
    ManagedObjectContext() = default;

    PersistentStoreCoordinator* persistentStoreCoordinator() const { return coordinator_.get(); }
    void setPersistentStoreCoordinator(PersistentStoreCoordinator* coordinator) { coordinator_ = coordinator; }

    // A new record of the entity, kept until the next save.
    void insertNewObjectForEntityName(const std::string& entity) { inserted_.push_back(entity); }
    bool hasChanges() const { return !inserted_.empty(); }
    // Writes what was inserted; false with the reason in `error` when there is no store or the
    // write fails, and the records stay pending.
    bool save(std::string& error);

private:
    Ref<PersistentStoreCoordinator> coordinator_;
    std::vector<std::string> inserted_;
};

}  // namespace pf
