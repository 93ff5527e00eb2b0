// The save store: episode folders, their three archives, and the scan that groups them by series.

#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "platform/foundation/files.h"
#include "platform/runtime/failure.h"
#include "tests/saves/saves_support.h"
#include "zuvalo/foundation/coding_archive.h"

namespace {

using Dates = std::vector<std::vector<double>>;

// The cases build on each other in one Saves folder, so their order matters. 1000.6 rounds to
// 1001; a second 1000.6 finds that taken and gets "1001.0"; 1001.2 also rounds to 1001 and finds
// both taken, hence "1001.1". 999.5 rounds up to 1000, which the case before it has used, hence
// "1000.0".
TEST_F(SavesTest, EpisodeFoldersAreNamedAfterTheRoundedDateAndTheFirstFreeNumber) {
    struct Case {
        double date;
        const char* folder;
    };
    const Case cases[] = {{1000.6, "1001"}, {1000.6, "1001.0"}, {1001.2, "1001.1"}, {1000.4, "1000"}, {999.5, "1000.0"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(save(1, c.date)) << c.date;
        EXPECT_TRUE(pf::files::isDirectory(savesPath() + "/" + c.folder)) << c.folder;
    }
    // The full list also rules out folders beyond the five expected.
    EXPECT_EQ(folders(), (std::vector<std::string>{"1000", "1000.0", "1001", "1001.0", "1001.1"}));
}

TEST_F(SavesTest, TheThreeArchivesReadBack) {
    game->userData()->setObjectForKey(pf::str("the hall"), "marker");
    ASSERT_TRUE(save(50, 2000));
    std::vector<pf::Ref<ZuSavedSeries>> all = manager->loadSaveSeries();
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(all[0]->episodes().size(), 1u);
    ZuSavedEpisode* e = all[0]->mostRecentEpisode();
    EXPECT_EQ(e->episodePath(), savesPath() + "/2000");
    EXPECT_EQ(e->gamePath(), savesPath() + "/2000/Game");
    // seriesAt() makes a new dictionary on each call, so these comparisons are by content, not by
    // identity.
    EXPECT_TRUE(all[0]->seriesInfo()->isEqual(seriesAt(50)));
    EXPECT_TRUE(e->seriesInfo()->isEqual(seriesAt(50)));
    EXPECT_TRUE(e->episodeInfo()->isEqual(episodeAt(2000)));
    pf::Ref<ZuGame> loaded(pf::as<ZuGame>(ZuDecodePath(e->gamePath()).get()));
    ASSERT_TRUE(loaded);
    // A different object with the same marker: the game was rebuilt from the archive, not handed
    // back from memory.
    EXPECT_NE(loaded.get(), game.get());
    EXPECT_TRUE(loaded->userData()->objectForKey(std::string("marker"))->isEqual(pf::str("the hall")));
}

TEST_F(SavesTest, SavingNowDatesTheEpisodeNow) {
    // The exact moment of the save is unknown, so it is bracketed by readings taken before and
    // after. The stored date is read back through the archive, so it must keep its fractions of a
    // second to pass the lower bound.
    double before = pf::Date::now()->timeIntervalSince1970();
    ASSERT_TRUE(manager->saveGameSeries(game, seriesAt(1)));
    Dates dates = listed();
    ASSERT_EQ(dates.size(), 1u);
    ASSERT_EQ(dates[0].size(), 1u);
    EXPECT_GE(dates[0][0], before);
    EXPECT_LE(dates[0][0], pf::Date::now()->timeIntervalSince1970());
}

TEST_F(SavesTest, EpisodesGroupUnderEqualSeriesNewestFirst) {
    // A missing folder counts as having no saves, not as an error.
    EXPECT_EQ(listed(), Dates{}) << "no Saves folder yet";
    ASSERT_TRUE(pf::files::createDirectories(savesPath()));
    EXPECT_EQ(listed(), Dates{}) << "an empty Saves folder";
    // Each save makes its series information afresh: equal dates make one series.
    for (auto [series, episode] : {std::pair{100.0, 1000.0}, {300.0, 1500.0}, {100.0, 3000.0}, {200.0, 2000.0},
                                   {100.0, 2500.0}})
        ASSERT_TRUE(save(series, episode));
    // Series are ordered by their own date, not by their latest episode: 300, 200, 100. That is
    // why 3000, the newest episode of all, stands in the last group.
    EXPECT_EQ(listed(), (Dates{{1500}, {2000}, {3000, 2500, 1000}}));
}

TEST_F(SavesTest, RemovingASeriesRemovesOnlyItsOwnFolders) {
    ASSERT_TRUE(save(100, 1000));
    ASSERT_TRUE(save(100, 1001));
    ASSERT_TRUE(save(200, 1002));
    std::vector<pf::Ref<ZuSavedSeries>> all = manager->loadSaveSeries();
    ASSERT_EQ(all.size(), 2u);
    // The newest series comes first, so index 1 is series 100 with the folders "1000" and "1001".
    all[1]->removeFromDisk();
    EXPECT_EQ(all[1]->episodes().size(), 2u) << "the series keeps its list";
    EXPECT_EQ(folders(), (std::vector<std::string>{"1002"}));
    EXPECT_EQ(listed(), (Dates{{1002}}));
    // Because the series keeps its episodes after a removal, a second call walks the same paths
    // again and must cope with folders that no longer exist.
    all[1]->removeFromDisk();  // already gone: nothing happens
    all[0]->mostRecentEpisode()->removeFromDisk();
    EXPECT_TRUE(pf::files::isDirectory(savesPath()));
    EXPECT_EQ(listed(), Dates{});
}

TEST_F(SavesTest, AFolderThatCannotBeMadeIsReportedAndNothingIsListed) {
    // The temporary stream is closed at the end of this statement, leaving a plain file under the
    // name that the folder needs.
    std::ofstream(documents + "/Saves") << "a file where the folder belongs";
    EXPECT_FALSE(save(1, 1000));
    EXPECT_FALSE(pf::files::isDirectory(savesPath()));
    EXPECT_EQ(listed(), Dates{});
}

TEST_F(SavesTest, InformationWithoutItsDateIsRefusedBeforeAnythingIsWritten) {
    // The dictionary is not empty, so it is the missing date key that causes the refusal.
    auto undated = pf::MutableDictionary::make();
    undated->setObjectForKey(pf::str("x"), "other");
    EXPECT_THROW(manager->saveGameSeriesEpisode(game, undated, episodeAt(1)), pf::Failure);
    EXPECT_THROW(manager->saveGameSeriesEpisode(game, seriesAt(1), undated), pf::Failure);
    // Both pieces of information are checked before the first folder is made, so a refused save
    // leaves not even an empty Saves folder. A bad argument throws, whereas a failure on disk
    // makes the save return false.
    EXPECT_FALSE(pf::files::exists(savesPath()));
}

// Files may not grow past a limit that the small information archives fit under but the game
// archive does not: the write of "Game" fails for real.
TEST_F(SavesTest, AFailedWriteIsReportedAndLeavesNoEpisodeBehind) {
    ASSERT_TRUE(save(1, 1000));
    auto big = pf::MutableArray::make();
    // 200 strings of 100 characters make 20,000 characters, well over the limit of 8,000 bytes set
    // below.
    for (int i = 0; i < 200; ++i) big->addObject(pf::str(std::string(100, 'x')));
    game->userData()->setObjectForKey(big, "ballast");

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it turns
    // into an ordinary write error that the store can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    // Only the soft limit is lowered. A process may raise that again up to the hard limit, so the
    // old value can be restored without special rights.
    limited.rlim_cur = 8000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is kept and checked later, so the limit and the signal handler are back in place
    // before an expectation can fail or write any output.
    bool saved = save(1, 2000);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(folders(), (std::vector<std::string>{"1000"})) << "the half-written folder is gone";
    EXPECT_EQ(listed(), (Dates{{1000}}));
    // The same date again gives plain "2000" and not "2000.0", which shows that the failed save
    // left no folder to step around.
    EXPECT_TRUE(save(1, 2000)) << "the next save takes the free name";
    EXPECT_EQ(folders(), (std::vector<std::string>{"1000", "2000"}));
}

// A separate void function, because ASSERT_TRUE returns from the function it stands in. A failure
// here ends only this helper, not the test that called it.
void writeFile(const std::string& path, const std::string& bytes) { ASSERT_TRUE(pf::files::writeFileAtomically(path, bytes)); }

TEST_F(SavesTest, DamagedAndForeignFoldersAreSkippedWithAMessage) {
    ASSERT_TRUE(save(1, 1000));
    struct Case {
        const char* folder;
        std::function<void(const std::string&)> damage;  // given the folder's path
        const char* message;                              // empty: skipped without one
    };
    // Each entry spoils one archive of an otherwise good save. "2003" receives episode information
    // in place of series information: readable, but without the series date. "2004" has no
    // SeriesInfo at all and is passed over silently, as a folder that is not a save.
    const Case cases[] = {
        {"2000", [](const std::string& p) { writeFile(p + "/SeriesInfo", "{not an archive"); }, "Skipping the damaged save"},
        {"2001", [](const std::string& p) { pf::files::removeRecursive(p + "/EpisodeInfo"); }, "Could not read the archive"},
        {"2002", [](const std::string& p) { ZuEncodeToPath(pf::str("a string"), p + "/EpisodeInfo"); }, "holds String, not a Dictionary"},
        {"2003", [](const std::string& p) { ZuEncodeToPath(episodeAt(5), p + "/SeriesInfo"); }, "kZuSeriesDate"},
        // The records are plain data: a game object in them (which could hold the game) is refused.
        {"2005",
         [](const std::string& p) {
             // The episode keeps its valid date, so the script object under the extra key is the
             // only reason for the refusal.
             pf::Ref<pf::MutableDictionary> episode = episodeAt(5);
             episode->setObjectForKey(TestScript::templateNamed("intro", 1), "kZuEpisodeNote");
             ZuEncodeToPath(episode, p + "/EpisodeInfo");
         },
         "TestScript"},
        {"2004", [](const std::string& p) { pf::files::removeRecursive(p + "/SeriesInfo"); }, ""},
    };
    // The folder name doubles as the date: "2000" parses to 2000, which is saved under that same
    // name. All saves share series 1, so a damaged one that slipped through would show as an extra
    // date beside 1000.
    for (const Case& c : cases) {
        ASSERT_TRUE(save(1, std::stod(c.folder)));
        c.damage(savesPath() + "/" + c.folder);
    }
    // An episode folder inside another and a stray file are no episodes.
    ASSERT_TRUE(pf::files::createDirectories(savesPath() + "/1000/inner"));
    // The inner folder has complete information, so 9000 would appear in the list if the scan went
    // below the first level.
    ASSERT_TRUE(ZuEncodeToPath(seriesAt(1), savesPath() + "/1000/inner/SeriesInfo"));
    ASSERT_TRUE(ZuEncodeToPath(episodeAt(9000), savesPath() + "/1000/inner/EpisodeInfo"));
    writeFile(savesPath() + "/notes.txt", "hello");

    // Drops the lines logged during setup, so only those of the scan below are searched.
    logged.clear();
    EXPECT_EQ(listed(), (Dates{{1000}}));
    for (const Case& c : cases) {
        std::string folder = savesPath() + "/" + c.folder;
        bool found = false;
        for (const std::string& line : logged)
            found |= line.find(folder) != std::string::npos && line.find(c.message) != std::string::npos;
        // For "2004" the message is empty and matches any line, so found becomes true as soon as
        // its folder is mentioned at all. Expecting false therefore demands complete silence about
        // it.
        EXPECT_EQ(found, *c.message != '\0') << c.folder;
    }
}

}  // namespace
