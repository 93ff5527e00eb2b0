#pragma once
// The saved games on disk. A playthrough begun with one New is a series; each save writes one
// episode of it: a folder under "Saves" in the documents folder holding the keyed archives
// "SeriesInfo", "EpisodeInfo" and "Game".
//
//   if (!ZuSaveManager::defaultManager()->saveGameSeries(game, seriesInfo)) ...;   // reported
//   for (ZuSavedSeries* s : ZuSaveManager::defaultManager()->loadSaveSeries()) ...; // newest first

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

class ZuGame;

// Keys of the series and episode information dictionaries; their values are dates.
extern const char* const kZuSeriesDate;
extern const char* const kZuEpisodeDate;

class ZuSavedEpisode final : public pf::Object {
    PF_OBJECT(ZuSavedEpisode, pf::Object)
public:
    ZuSavedEpisode() = default;
    void initWithEpisodePathSeriesInfoEpisodeInfoGamePath(std::string episodePath, pf::Dictionary* seriesInfo,
                                                         pf::Dictionary* episodeInfo, std::string gamePath);

    const std::string& episodePath() const { return episodePath_; }
    pf::Dictionary* seriesInfo() const { return seriesInfo_; }
    pf::Dictionary* episodeInfo() const { return episodeInfo_; }
    const std::string& gamePath() const { return gamePath_; }
    // The "kZuEpisodeDate" of the episode information.
    pf::Date* date() const;

    // Negative when the receiver comes first: later episodes first.
    int compareToEpisode(const ZuSavedEpisode* other) const;
    // Removes the episode folder with everything in it; a folder already gone is no failure.
    void removeFromDisk();

private:
    std::string episodePath_;
    pf::Ref<pf::Dictionary> seriesInfo_;
    pf::Ref<pf::Dictionary> episodeInfo_;
    std::string gamePath_;

    static void describe(pf::ClassBuilder<ZuSavedEpisode>& c);
};

class ZuSavedSeries final : public pf::Object {
    PF_OBJECT(ZuSavedSeries, pf::Object)
public:
    ZuSavedSeries() = default;
    // Keeps a copy of the episodes, sorted newest first.
    void initWithSeriesInfoEpisodes(pf::Dictionary* seriesInfo, const std::vector<pf::Ref<ZuSavedEpisode>>& episodes);

    pf::Dictionary* seriesInfo() const { return seriesInfo_; }
    std::vector<pf::Ref<ZuSavedEpisode>>& episodes() { return episodes_; }
    // The newest episode; none once every episode has been removed from the list.
    ZuSavedEpisode* mostRecentEpisode() const { return episodes_.empty() ? nullptr : episodes_.front().get(); }

    // Negative when the receiver comes first: later series ("kZuSeriesDate") first.
    int compareToSeries(const ZuSavedSeries* other) const;
    // Removes every episode's folder; the list stays as it is.
    void removeFromDisk();

private:
    pf::Ref<pf::Dictionary> seriesInfo_;
    std::vector<pf::Ref<ZuSavedEpisode>> episodes_;

    static void describe(pf::ClassBuilder<ZuSavedSeries>& c);
};

class ZuSaveManager final : public pf::Object {
    PF_OBJECT(ZuSaveManager, pf::Object)
public:
    ZuSaveManager() = default;
    // A new manager; it keeps no state.
    static pf::Ref<ZuSaveManager> defaultManager();

    std::string applicationDocumentsDirectory() const;
    // The documents folder with "Saves" appended.
    std::string saveSeriesDirectory() const;

    // Every readable episode folder directly under "Saves", grouped by equal series information,
    // newest series first. Damaged or foreign folders are skipped with a message naming them.
    std::vector<pf::Ref<ZuSavedSeries>> loadSaveSeries() const;

    // Writes a new episode dated now. False, with nothing left on disk, when any part of it
    // could not be written.
    bool saveGameSeries(ZuGame* game, pf::Dictionary* seriesInfo) const;
    // The series and episode information must hold dates under "kZuSeriesDate" and "kZuEpisodeDate".
    bool saveGameSeriesEpisode(ZuGame* game, pf::Dictionary* seriesInfo, pf::Dictionary* episodeInfo) const;

private:
    static void describe(pf::ClassBuilder<ZuSaveManager>& c);
};
