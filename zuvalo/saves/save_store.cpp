/*
 * Writes each saved game as a folder of three archives and rebuilds the list of series by scanning
 * those folders; there is no separate index to keep in step. Saving goes from saveGameSeries to
 * saveGameSeriesEpisode, which derives a free folder name from the episode's date. Loading decodes
 * the two information archives of a folder, groups the episodes by series and sorts both levels
 * with newestFirst. The game archive is not opened during the scan: the episode just carries its
 * path, so a missing or broken game goes unnoticed here.
 */
#include "zuvalo/saves/save_store.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/foundation/files.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "zuvalo/foundation/coding_archive.h"
#include "zuvalo/world/game.h"

const char* const kZuSeriesDate = "kZuSeriesDate";
const char* const kZuEpisodeDate = "kZuEpisodeDate";

PF_DEFINE_CLASS(ZuSavedEpisode)
PF_DEFINE_CLASS(ZuSavedSeries)
PF_DEFINE_CLASS(ZuSaveManager)

namespace {

const char* const kSeriesInfoFile = "SeriesInfo";
const char* const kEpisodeInfoFile = "EpisodeInfo";
const char* const kGameFile = "Game";

std::string join(const std::string& folder, const std::string& name) { return folder + "/" + name; }

// Null stands for a missing dictionary, a missing key and a value that is not a date alike, so
// callers need a single test.
pf::Date* dateIn(const pf::Dictionary* info, const char* key) {
    return info ? pf::as<pf::Date>(info->objectForKey(std::string(key))) : nullptr;
}

// Later dates first; an entry without a date goes last.
int newestFirst(const pf::Date* mine, const pf::Date* theirs) {
    // With at most one date the sum decides: mine alone gives -1 + 0 = -1, theirs alone 0 + 1 = 1,
    // and neither gives 0, a tie.
    if (!mine || !theirs) return (mine ? -1 : 0) + (theirs ? 1 : 0);
    // The operands are swapped on purpose: when theirs is the earlier date the result is negative,
    // which puts mine first.
    return theirs->compare(mine);
}

// The dictionary archived at the path, or none with the reason in `why`.
pf::Ref<pf::Dictionary> readInfo(const std::string& path, const char* dateKey, std::string& why) {
    std::string error;
    pf::Ref<pf::Object> decoded = ZuDecodePlainDataPath(path, pf::Dictionary::staticClass(), &error);
    if (!decoded) {
        why = error;
        return nullptr;
    }
    pf::Ref<pf::Dictionary> info(pf::as<pf::Dictionary>(decoded.get()));
    // An archive can decode well and still be of no use. Refusing it here means that scanned
    // information has its date, so the sorts in loadSaveSeries do not meet undated entries.
    if (!info || !dateIn(info, dateKey)) {
        why = pf::format("%s holds no dictionary with a date under %s", path, dateKey);
        return nullptr;
    }
    return info;
}

}  // namespace

// ZuSavedEpisode

void ZuSavedEpisode::describe(pf::ClassBuilder<ZuSavedEpisode>& c) {
    c.field("episodePath", &ZuSavedEpisode::episodePath_)
        .field("seriesInfo", &ZuSavedEpisode::seriesInfo_)
        .field("episodeInfo", &ZuSavedEpisode::episodeInfo_)
        .field("gamePath", &ZuSavedEpisode::gamePath_)
        .op("compareToEpisode:", &ZuSavedEpisode::compareToEpisode)
        .op("removeFromDisk", &ZuSavedEpisode::removeFromDisk);
}

void ZuSavedEpisode::initWithEpisodePathSeriesInfoEpisodeInfoGamePath(std::string episodePath,
                                                                     pf::Dictionary* seriesInfo,
                                                                     pf::Dictionary* episodeInfo,
                                                                     std::string gamePath) {
    episodePath_ = std::move(episodePath);
    seriesInfo_ = seriesInfo;
    episodeInfo_ = episodeInfo;
    gamePath_ = std::move(gamePath);
}

pf::Date* ZuSavedEpisode::date() const { return dateIn(episodeInfo_, kZuEpisodeDate); }

int ZuSavedEpisode::compareToEpisode(const ZuSavedEpisode* other) const {
    ZU_ASSERT(other, "no episode to compare %@ with", this);
    return newestFirst(date(), other->date());
}

void ZuSavedEpisode::removeFromDisk() { pf::files::removeRecursive(episodePath_); }

// ZuSavedSeries

void ZuSavedSeries::describe(pf::ClassBuilder<ZuSavedSeries>& c) {
    c.field("seriesInfo", &ZuSavedSeries::seriesInfo_)
        .op("mostRecentEpisode", &ZuSavedSeries::mostRecentEpisode)
        .op("compareToSeries:", &ZuSavedSeries::compareToSeries)
        .op("removeFromDisk", &ZuSavedSeries::removeFromDisk);
}

void ZuSavedSeries::initWithSeriesInfoEpisodes(pf::Dictionary* seriesInfo,
                                               const std::vector<pf::Ref<ZuSavedEpisode>>& episodes) {
    seriesInfo_ = seriesInfo;
    episodes_ = episodes;
    // The sort is stable, so episodes with equal dates keep the order they were passed in.
    // mostRecentEpisode relies on this order, as it simply takes the front.
    std::stable_sort(episodes_.begin(), episodes_.end(), [](const auto& a, const auto& b) {
        return a->compareToEpisode(b) < 0;
    });
}

// The series' own date counts, not that of its newest episode: a new save in an old series does
// not move that series up.
int ZuSavedSeries::compareToSeries(const ZuSavedSeries* other) const {
    ZU_ASSERT(other, "no series to compare %@ with", this);
    return newestFirst(dateIn(seriesInfo_, kZuSeriesDate), dateIn(other->seriesInfo_, kZuSeriesDate));
}

// Goes by the list in memory: an episode already erased from episodes(), or saved after the scan,
// keeps its folder.
void ZuSavedSeries::removeFromDisk() {
    for (const pf::Ref<ZuSavedEpisode>& e : episodes_) e->removeFromDisk();
}

// ZuSaveManager

void ZuSaveManager::describe(pf::ClassBuilder<ZuSaveManager>& c) {
    c.op("applicationDocumentsDirectory", &ZuSaveManager::applicationDocumentsDirectory)
        .op("saveSeriesDirectory", &ZuSaveManager::saveSeriesDirectory)
        .op("saveGame:series:", &ZuSaveManager::saveGameSeries)
        .op("saveGame:series:episode:", &ZuSaveManager::saveGameSeriesEpisode)
        .classOp("defaultManager", [](const pf::Class&) { return ZuSaveManager::defaultManager(); });
}

pf::Ref<ZuSaveManager> ZuSaveManager::defaultManager() { return pf::make<ZuSaveManager>(); }

std::string ZuSaveManager::applicationDocumentsDirectory() const { return pf::files::documentsPath(); }

std::string ZuSaveManager::saveSeriesDirectory() const { return join(applicationDocumentsDirectory(), "Saves"); }

bool ZuSaveManager::saveGameSeries(ZuGame* game, pf::Dictionary* seriesInfo) const {
    pf::Ref<pf::MutableDictionary> episodeInfo = pf::MutableDictionary::make();
    episodeInfo->setObjectForKey(pf::Date::now(), kZuEpisodeDate);
    return saveGameSeriesEpisode(game, seriesInfo, episodeInfo);
}

bool ZuSaveManager::saveGameSeriesEpisode(ZuGame* game, pf::Dictionary* seriesInfo, pf::Dictionary* episodeInfo) const {
    ZU_ASSERT(game && seriesInfo, "saving needs a game and its series information");
    // A null episodeInfo yields no date either, so the assertion below covers that case too.
    pf::Date* date = dateIn(episodeInfo, kZuEpisodeDate);
    ZU_ASSERT(date, "the episode information %@ has no %s", episodeInfo, kZuEpisodeDate);
    // The scan lists only series information with a date, so a save without one would be lost.
    ZU_ASSERT(dateIn(seriesInfo, kZuSeriesDate), "the series information %@ has no %s", seriesInfo, kZuSeriesDate);

    const std::string saves = saveSeriesDirectory();
    // The folder is named after the date in whole seconds: 1000.4 gives "1000".
    const std::string stamp = pf::format("%.0lf", date->timeIntervalSince1970());
    std::string path = join(saves, stamp);
    // Saves within the same second would share a name, so this tries "1000", then "1000.0",
    // "1000.1" and so on until one is free. The clean-up below depends on it too: it deletes the
    // whole path, which must not be an older episode's folder.
    for (int counter = 0; pf::files::exists(path); ++counter) path = join(saves, pf::format("%s.%d", stamp, counter));

    if (!pf::files::createDirectories(path)) {
        pf::log("Could not create the episode folder %s", path);
        return false;
    }
    // "SeriesInfo" marks a folder as an episode, so it goes last: a save that stops half-way
    // leaves no listed episode. A failed one takes its new folder away again.
    bool written = false;
    try {
        // The && stops at the first archive that fails, so the marker file is not even tried after
        // a failed game or episode information.
        written = ZuEncodeToPath(game, join(path, kGameFile)) &&
                  ZuEncodeToPath(episodeInfo, join(path, kEpisodeInfoFile)) &&
                  ZuEncodeToPath(seriesInfo, join(path, kSeriesInfoFile));
    } catch (...) {
        // An exception needs the same clean-up as a false result, and then goes on to the caller
        // unchanged.
        pf::files::removeRecursive(path);
        throw;
    }
    if (!written) {
        pf::log("Could not save the episode %s", path);
        pf::files::removeRecursive(path);
    }
    return written;
}

std::vector<pf::Ref<ZuSavedSeries>> ZuSaveManager::loadSaveSeries() const {
    const std::string saves = saveSeriesDirectory();
    // Series information and its episodes, in the order first met.
    std::vector<std::pair<pf::Ref<pf::Dictionary>, std::vector<pf::Ref<ZuSavedEpisode>>>> groups;
    // The listing also descends into the episode folders, so their contents turn up here as well.
    // The parent test drops them: "Saves/1000/Game" has the parent "Saves/1000", not "Saves".
    for (const std::string& episodePath : pf::files::listRecursive(saves)) {
        // Episodes are the folders directly under "Saves": removing one never touches another.
        if (std::filesystem::path(episodePath).parent_path() != std::filesystem::path(saves)) continue;
        const std::string seriesPath = join(episodePath, kSeriesInfoFile);
        // A folder without the marker is passed over silently, as it is no finished episode. One
        // that has the marker but cannot be read is logged below.
        if (!pf::files::isDirectory(episodePath) || !pf::files::exists(seriesPath)) continue;
        std::string why;
        pf::Ref<pf::Dictionary> seriesInfo = readInfo(seriesPath, kZuSeriesDate, why);
        // Stays null when either archive fails, so one test covers both, and `why` holds the
        // reason of the first failure.
        pf::Ref<pf::Dictionary> episodeInfo;
        if (seriesInfo) episodeInfo = readInfo(join(episodePath, kEpisodeInfoFile), kZuEpisodeDate, why);
        if (!episodeInfo) {
            pf::log("Skipping the damaged save %s: %s", episodePath, why);
            continue;
        }
        auto episode = pf::make<ZuSavedEpisode>();
        episode->initWithEpisodePathSeriesInfoEpisodeInfoGamePath(episodePath, seriesInfo, episodeInfo,
                                                                 join(episodePath, kGameFile));
        // Each folder decodes its own copy of the series information, so comparing pointers would
        // put every episode in a series of its own. The first copy met stands for the group, and
        // later ones must equal it in content: changing the information between two saves splits
        // the series.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first->isEqual(seriesInfo.get()); });
        // Inserting may move the vector's storage, so the iterator is taken afresh from insert;
        // the push below then works for new and existing groups alike.
        if (group == groups.end()) group = groups.insert(groups.end(), {seriesInfo, {}});
        group->second.push_back(episode);
    }

    std::vector<pf::Ref<ZuSavedSeries>> all;
    for (const auto& [info, episodes] : groups) {
        auto series = pf::make<ZuSavedSeries>();
        series->initWithSeriesInfoEpisodes(info, episodes);
        all.push_back(series);
    }
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->compareToSeries(b) < 0; });
    return all;
}
