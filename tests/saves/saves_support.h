#pragma once
// A started game, a temporary documents folder and helpers that write and inspect episodes.

#include <string>
#include <vector>

#include "tests/support/logs.h"
#include "tests/support/scoped_folders.h"
#include "tests/support/world_test.h"
#include "zuvalo/saves/save_store.h"

class SavesTest : public WorldTest {
protected:
    void SetUp() override;

    // The series information of a series begun at the given second.
    static pf::Ref<pf::MutableDictionary> seriesAt(double seconds);
    static pf::Ref<pf::MutableDictionary> episodeAt(double seconds);
    // Saves the game as an episode of the series begun at `series`, dated `episode`.
    bool save(double series, double episode);
    // The names of the folders under "Saves", sorted.
    std::vector<std::string> folders() const;
    // Every series as its episodes' dates, newest series first.
    std::vector<std::vector<double>> listed() const;
    std::string savesPath() const { return manager->saveSeriesDirectory(); }

private:
    LogCapture log_;

protected:
    // Log lines since the test began.
    std::vector<std::string>& logged = log_.lines();

    pf::Ref<ZuSaveManager> manager = ZuSaveManager::defaultManager();
    TempDocuments temporaryDocuments{"zu_saves"};
    std::string documents = temporaryDocuments.path();
};
