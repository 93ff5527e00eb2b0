/*
 * Prepares a running game for the save tests and turns what the save store leaves on disk into
 * plain values that are easy to compare. Setup registers the classes, fixes the time zone and then
 * starts the game. save() passes freshly made information to the manager; folders() looks at the
 * directory itself, while listed() goes through the manager's own scan, so a test can check the
 * two against each other.
 */
#include "tests/saves/saves_support.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/foundation/files.h"
#include "platform/ui/register.h"
#include "zuvalo/saves/register.h"

void SavesTest::SetUp() {
    WorldTest::SetUp();
    // The static initializer runs once per process, however many tests use the fixture.
    static bool registered = [] {
        pf::registerUIClasses(pf::ClassRegistry::current());
        zuRegisterSaveClasses(pf::ClassRegistry::current());
        return true;
    }();
    (void)registered;
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed TZ, so dates print alike on every machine.
    tzset();
    startGame();
}

pf::Ref<pf::MutableDictionary> SavesTest::seriesAt(double seconds) {
    auto d = pf::MutableDictionary::make();
    d->setObjectForKey(pf::Date::withTimeIntervalSince1970(seconds), kZuSeriesDate);
    return d;
}

pf::Ref<pf::MutableDictionary> SavesTest::episodeAt(double seconds) {
    auto d = pf::MutableDictionary::make();
    d->setObjectForKey(pf::Date::withTimeIntervalSince1970(seconds), kZuEpisodeDate);
    return d;
}

bool SavesTest::save(double series, double episode) {
    return manager->saveGameSeriesEpisode(game, seriesAt(series), episodeAt(episode));
}

std::vector<std::string> SavesTest::folders() const {
    std::vector<std::string> names;
    // The listing also contains deeper paths; only direct children of the Saves folder are kept.
    for (const std::string& p : pf::files::listRecursive(savesPath()))
        if (std::filesystem::path(p).parent_path() == savesPath()) names.push_back(std::filesystem::path(p).filename());
    return names;
}

std::vector<std::vector<double>> SavesTest::listed() const {
    std::vector<std::vector<double>> out;
    for (const pf::Ref<ZuSavedSeries>& s : manager->loadSaveSeries()) {
        out.emplace_back();
        for (const pf::Ref<ZuSavedEpisode>& e : s->episodes()) out.back().push_back(e->date()->timeIntervalSince1970());
    }
    return out;
}
