#pragma once
// The load screens: lists of the saved series and episodes in a navigation controller laid over a
// host view. The player picks an episode, whose decoded game goes to the delegate, deletes saves,
// or cancels.
//
//   loader = pf::make<ZuLoadController>();
//   loader->initWithViewDelegate(hostView, self);   // self answers the two operations below
//   loader->activate();                              // with no saves: playerDidCancelLoad at once
//
// The delegate is any object answering, by name, "playerDidSelectGame:" (the decoded ZuGame) and
// "playerDidCancelLoad", and may answer "playerCouldNotLoad:" (the reason, a string) to tell the
// player of an episode that cannot be read. It is held weakly: it owns the load controller and
// drops it when told.

#include <string>

#include "platform/ui/navigation_controller.h"
#include "platform/ui/table_view_controller.h"
#include "zuvalo/saves/save_store.h"

class ZuLoadController final : public pf::Object {
    PF_OBJECT(ZuLoadController, pf::Object)
public:
    ZuLoadController() = default;
    // Scans the saves. One series: its episode list is the first screen; more: the series list.
    void initWithViewDelegate(pf::View* view, pf::Object* delegate);

    pf::Object* delegate() const { return delegate_; }
    pf::View* view() const { return view_; }
    // None when there are no saves.
    pf::NavigationController* navContr() const { return navContr_; }

    // Lays the lists over the whole host view, or tells the delegate at once that nothing loads.
    void activate();
    void deactivate();
    // Reads the episode's game and hands it to the delegate. A game that cannot be read leaves the
    // lists up, with a message naming the file logged and the delegate told.
    void selectEpisode(ZuSavedEpisode* episode);
    void cancelLoad(pf::Object* sender);
    // The date in the medium date and medium time styles, "Dec 20, 2026, 1:05:09 PM" (local time).
    std::string formatDate(pf::Date* date) const;

private:
    void tellDelegate(const char* selector, pf::Object* argument);

    pf::Weak<pf::Object> delegate_;
    pf::Ref<pf::View> view_;
    pf::Ref<pf::NavigationController> navContr_;

    static void describe(pf::ClassBuilder<ZuLoadController>& c);
};

// One row per series, newest first: the date of its newest episode. A tap loads that episode, the
// detail button opens the series' episodes, a delete removes the whole series from disk.
class ZuLoadSeriesController final : public pf::TableViewController {
    PF_OBJECT(ZuLoadSeriesController, pf::TableViewController)
public:
    ZuLoadSeriesController() = default;
    void initWithLoadControllerSeries(ZuLoadController* loadController, std::vector<pf::Ref<ZuSavedSeries>> allSeries);
    const std::vector<pf::Ref<ZuSavedSeries>>& allSeries() const { return allSeries_; }

    pf::NavigationItem* navigationItem() override;
    int tableViewNumberOfRowsInSection(pf::TableView* table, int section) override;
    pf::Ref<pf::TableViewCell> tableViewCellForRowAtIndexPath(pf::TableView* table, pf::IndexPath* path) override;

private:
    void didSelectRow(pf::TableView* table, pf::IndexPath* path);
    void accessoryTapped(pf::TableView* table, pf::IndexPath* path);
    void commitEditingStyle(pf::TableView* table, int style, pf::IndexPath* path);

    pf::Weak<ZuLoadController> loadController_;
    std::vector<pf::Ref<ZuSavedSeries>> allSeries_;

    static void describe(pf::ClassBuilder<ZuLoadSeriesController>& c);
};

// One row per episode of a series, newest first. A tap loads it, a delete removes its folder.
class ZuLoadEpisodeController final : public pf::TableViewController {
    PF_OBJECT(ZuLoadEpisodeController, pf::TableViewController)
public:
    ZuLoadEpisodeController() = default;
    void initWithLoadControllerSeries(ZuLoadController* loadController, ZuSavedSeries* series);
    ZuSavedSeries* series() const { return series_; }

    pf::NavigationItem* navigationItem() override;
    int tableViewNumberOfRowsInSection(pf::TableView* table, int section) override;
    pf::Ref<pf::TableViewCell> tableViewCellForRowAtIndexPath(pf::TableView* table, pf::IndexPath* path) override;

private:
    void didSelectRow(pf::TableView* table, pf::IndexPath* path);
    void commitEditingStyle(pf::TableView* table, int style, pf::IndexPath* path);

    pf::Weak<ZuLoadController> loadController_;
    pf::Ref<ZuSavedSeries> series_;

    static void describe(pf::ClassBuilder<ZuLoadEpisodeController>& c);
};
