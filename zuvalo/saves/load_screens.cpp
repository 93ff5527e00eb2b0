/*
 * Shows the saved games over a given view and hands the chosen one, decoded, to a delegate. The
 * number of saved series decides the first screen, activate() puts it on the view, and the two
 * lists report back to ZuLoadController through selectEpisode and cancelLoad. Success and
 * cancelling both take the screens down before the delegate hears of it; a failed load leaves them
 * up. An episode list opened from the series list works on the same series object, so episodes
 * deleted there are gone for both.
 */
#include "zuvalo/saves/load_screens.h"

#include <ctime>
#include <utility>

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "zuvalo/foundation/coding_archive.h"
#include "zuvalo/foundation/localize.h"
#include "zuvalo/world/game.h"

PF_DEFINE_CLASS(ZuLoadController)
PF_DEFINE_CLASS(ZuLoadSeriesController)
PF_DEFINE_CLASS(ZuLoadEpisodeController)

namespace {

const char* const kCellIdentifier = "Cell";

// A reused cell still shows what its last row put there, so callers must set the text and the
// accessory every time, even when they are empty.
pf::Ref<pf::TableViewCell> reusableCell(pf::TableView* table) {
    pf::Ref<pf::TableViewCell> cell = table->dequeueReusableCell(kCellIdentifier);
    if (!cell) cell = pf::TableViewCell::create(pf::TableViewCellStyle::Default, kCellIdentifier);
    return cell;
}

bool isDelete(int style) { return style == static_cast<int>(pf::TableViewCellEditingStyle::Delete); }

// The row's index into a list of the given size; the table only hands out rows it counted.
template <class List>
std::size_t rowIn(const List& list, pf::IndexPath* path) {
    // With three entries, row 2 passes and row 3 fails. A null path fails as well, so callers need
    // no check of their own.
    ZU_ASSERT(path && path->row() >= 0 && static_cast<std::size_t>(path->row()) < list.size(), "no row %@ among %d",
              path, static_cast<int>(list.size()));
    return static_cast<std::size_t>(path->row());
}

}  // namespace

// ZuLoadController

void ZuLoadController::describe(pf::ClassBuilder<ZuLoadController>& c) {
    c.op("activate", &ZuLoadController::activate)
        .op("deactivate", &ZuLoadController::deactivate)
        .op("selectEpisode:", &ZuLoadController::selectEpisode)
        .op("cancelLoad:", &ZuLoadController::cancelLoad)
        .op("formatDate:", &ZuLoadController::formatDate);
}

void ZuLoadController::initWithViewDelegate(pf::View* view, pf::Object* delegate) {
    ZU_ASSERT(view, "the load screens need a view to show over");
    // These two messages end every finished attempt, so a delegate without them is refused at the
    // start. playerCouldNotLoad: is optional and is looked for only when a load fails.
    ZU_ASSERT(delegate && pf::respondsToSelector(delegate, pf::sel("playerDidSelectGame:")) &&
                  pf::respondsToSelector(delegate, pf::sel("playerDidCancelLoad")),
              "the load screens' delegate %@ must answer playerDidSelectGame: and playerDidCancelLoad", delegate);
    view_ = view;
    delegate_ = delegate;

    std::vector<pf::Ref<ZuSavedSeries>> all = ZuSaveManager::defaultManager()->loadSaveSeries();
    pf::Ref<pf::ViewController> root;
    // A single series goes straight to its episodes, as a list of one would offer no choice; four
    // series get the series list first. With none there is no screen at all, and activate() deals
    // with that.
    if (all.size() == 1) {
        auto episodes = pf::make<ZuLoadEpisodeController>();
        episodes->initWithLoadControllerSeries(this, all.front());
        root = episodes;
    } else if (all.size() > 1) {
        auto series = pf::make<ZuLoadSeriesController>();
        series->initWithLoadControllerSeries(this, std::move(all));
        root = series;
    }
    if (root) navContr_ = pf::NavigationController::withRootViewController(root);
}

void ZuLoadController::activate() {
    // With nothing saved the delegate is told of a cancelled load during this very call, so it
    // must be ready for that before it calls activate().
    if (!navContr_) {
        tellDelegate("playerDidCancelLoad", nullptr);
        return;
    }
    // The frame is in the coordinates of the view it is added to, hence the origin of zero: a 1024
    // by 768 view placed at 100, 50 gets 0, 0, 1024, 768.
    navContr_->view()->setFrame({{0, 0}, view_->bounds().size});
    view_->addSubview(navContr_->view());
}

void ZuLoadController::deactivate() {
    if (navContr_) navContr_->view()->removeFromSuperview();
}

void ZuLoadController::selectEpisode(ZuSavedEpisode* episode) {
    ZU_ASSERT(episode, "no episode to load");
    std::string error;
    // Decoding comes before the screens are taken down, so after a failure the player can still
    // pick another episode. The class passed along asks for a game as the decoded object.
    pf::Ref<pf::Object> decoded = ZuDecodePath(episode->gamePath(), &error, &ZuGame::staticClass());
    if (!decoded) {
        pf::log("Cannot load the game %s: %s", episode->gamePath(), error);
        pf::Ref<pf::Object> delegate = delegate_.get();
        if (delegate && pf::respondsToSelector(delegate, pf::sel("playerCouldNotLoad:")))
            pf::perform(delegate, "playerCouldNotLoad:", {pf::str(error)});
        return;
    }
    deactivate();
    tellDelegate("playerDidSelectGame:", decoded);
}

// Used by the Cancel button and by an episode list that has run empty; the sender makes no
// difference.
void ZuLoadController::cancelLoad(pf::Object*) {
    deactivate();
    tellDelegate("playerDidCancelLoad", nullptr);
}

std::string ZuLoadController::formatDate(pf::Date* date) const {
    if (!date) return {};
    // Fractions of a second are dropped: 59.9 is shown as 59.
    std::time_t seconds = static_cast<std::time_t>(date->timeIntervalSince1970());
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    // The day and the hour carry no leading zero and the clock has twelve hours, so 15:07:09 reads
    // 3:07:09 PM. A text too long for the buffer gives a length of 0 and so an empty string.
    std::size_t n = std::strftime(text, sizeof text, "%b %-d, %Y, %-I:%M:%S %p", &local);
    return std::string(text, n);
}

void ZuLoadController::tellDelegate(const char* selector, pf::Object* argument) {
    // Holds the delegate for the length of the call, since its answer may be to let go of the load
    // screens and of itself. A delegate that is already gone is passed over.
    pf::Ref<pf::Object> delegate = delegate_.get();
    if (!delegate) return;
    if (argument) pf::perform(delegate, selector, {argument});
    else pf::perform(delegate, selector);
}

// ZuLoadSeriesController

void ZuLoadSeriesController::describe(pf::ClassBuilder<ZuLoadSeriesController>& c) {
    c.op("tableView:didSelectRowAtIndexPath:", &ZuLoadSeriesController::didSelectRow)
        .op("tableView:accessoryButtonTappedForRowWithIndexPath:", &ZuLoadSeriesController::accessoryTapped)
        .op("tableView:commitEditingStyle:forRowAtIndexPath:", &ZuLoadSeriesController::commitEditingStyle);
}

void ZuLoadSeriesController::initWithLoadControllerSeries(ZuLoadController* loadController,
                                                          std::vector<pf::Ref<ZuSavedSeries>> allSeries) {
    loadController_ = loadController;
    allSeries_ = std::move(allSeries);
}

pf::NavigationItem* ZuLoadSeriesController::navigationItem() {
    pf::NavigationItem* item = TableViewController::navigationItem();
    // An empty title marks the first request, so the title and the button are set up once. The
    // load controller must be known by then, because the button takes it as its target.
    if (item->title().empty()) {
        item->setTitle(zuLocalize("Select a game"));
        item->setLeftBarButtonItem(
            pf::BarButtonItem::withTitle(zuLocalize("Cancel"), loadController_.get(), pf::sel("cancelLoad:")));
    }
    return item;
}

int ZuLoadSeriesController::tableViewNumberOfRowsInSection(pf::TableView*, int) {
    return static_cast<int>(allSeries_.size());
}

// A series whose episodes were all deleted in its episode list shows an empty row that loads
// nothing and opens nothing; it can still be deleted.
pf::Ref<pf::TableViewCell> ZuLoadSeriesController::tableViewCellForRowAtIndexPath(pf::TableView* table,
                                                                                  pf::IndexPath* path) {
    pf::Ref<pf::TableViewCell> cell = reusableCell(table);
    // A series is shown by the date of its newest episode, which is also the one that a tap on the
    // row loads.
    ZuSavedEpisode* newest = allSeries_[rowIn(allSeries_, path)]->mostRecentEpisode();
    ZuLoadController* loader = loadController_.get();
    cell->textLabel()->setText(newest && loader ? loader->formatDate(newest->date()) : "");
    cell->setAccessoryType(newest ? pf::TableViewCellAccessory::DetailDisclosureButton
                                  : pf::TableViewCellAccessory::None);
    return cell;
}

void ZuLoadSeriesController::didSelectRow(pf::TableView*, pf::IndexPath* path) {
    ZuSavedEpisode* newest = allSeries_[rowIn(allSeries_, path)]->mostRecentEpisode();
    if (ZuLoadController* loader = loadController_.get(); loader && newest) loader->selectEpisode(newest);
}

void ZuLoadSeriesController::accessoryTapped(pf::TableView*, pf::IndexPath* path) {
    ZuSavedSeries* series = allSeries_[rowIn(allSeries_, path)];
    ZuLoadController* loader = loadController_.get();
    // The episode list is pushed on the load controller's navigation stack, so without one there
    // is nowhere to show it.
    if (!loader || !loader->navContr()) return;
    auto episodes = pf::make<ZuLoadEpisodeController>();
    episodes->initWithLoadControllerSeries(loader, series);
    pf::log("View = %@ nib = %@", episodes->view(), static_cast<pf::Object*>(nullptr));
    loader->navContr()->pushViewController(episodes, true);
}

void ZuLoadSeriesController::commitEditingStyle(pf::TableView* table, int style, pf::IndexPath* path) {
    if (!isDelete(style)) return;
    // The index is taken and checked before anything is removed.
    std::size_t row = rowIn(allSeries_, path);
    allSeries_[row]->removeFromDisk();
    // The list must shrink before the table is told, because the table's row count comes from it:
    // after deleting one of three series the count has to be two when the row goes.
    allSeries_.erase(allSeries_.begin() + static_cast<std::ptrdiff_t>(row));
    table->deleteRows({pf::IndexPath::forRow(path->row(), path->section())}, pf::TableViewRowAnimation::Fade);
}

// ZuLoadEpisodeController

void ZuLoadEpisodeController::describe(pf::ClassBuilder<ZuLoadEpisodeController>& c) {
    c.op("tableView:didSelectRowAtIndexPath:", &ZuLoadEpisodeController::didSelectRow)
        .op("tableView:commitEditingStyle:forRowAtIndexPath:", &ZuLoadEpisodeController::commitEditingStyle);
}

void ZuLoadEpisodeController::initWithLoadControllerSeries(ZuLoadController* loadController, ZuSavedSeries* series) {
    // The other methods use the series without a check, so a missing one has to fail here.
    ZU_ASSERT(series, "an episode list needs a series");
    loadController_ = loadController;
    series_ = series;
}

pf::NavigationItem* ZuLoadEpisodeController::navigationItem() {
    pf::NavigationItem* item = TableViewController::navigationItem();
    if (item->title().empty()) item->setTitle(zuLocalize("Select an episode"));
    return item;
}

int ZuLoadEpisodeController::tableViewNumberOfRowsInSection(pf::TableView*, int) {
    return static_cast<int>(series_->episodes().size());
}

pf::Ref<pf::TableViewCell> ZuLoadEpisodeController::tableViewCellForRowAtIndexPath(pf::TableView* table,
                                                                                   pf::IndexPath* path) {
    pf::Ref<pf::TableViewCell> cell = reusableCell(table);
    auto& episodes = series_->episodes();
    ZuLoadController* loader = loadController_.get();
    cell->textLabel()->setText(loader ? loader->formatDate(episodes[rowIn(episodes, path)]->date()) : "");
    // No row has a button here, since an episode has no further list to open.
    cell->setAccessoryType(pf::TableViewCellAccessory::None);
    return cell;
}

void ZuLoadEpisodeController::didSelectRow(pf::TableView*, pf::IndexPath* path) {
    auto& episodes = series_->episodes();
    // The reference keeps the episode alive while it loads, even if the delegate's answer drops
    // the list.
    pf::Ref<ZuSavedEpisode> episode = episodes[rowIn(episodes, path)];
    if (ZuLoadController* loader = loadController_.get()) loader->selectEpisode(episode);
}

// When the first screen loses its last episode there is nothing left to pick and no Cancel
// button, so the load ends as cancelled.
void ZuLoadEpisodeController::commitEditingStyle(pf::TableView* table, int style, pf::IndexPath* path) {
    if (!isDelete(style)) return;
    // This is the series' own list and not a copy, so the removal below also changes what the
    // series list finds as the newest episode.
    auto& episodes = series_->episodes();
    std::size_t row = rowIn(episodes, path);
    episodes[row]->removeFromDisk();
    episodes.erase(episodes.begin() + static_cast<std::ptrdiff_t>(row));
    table->deleteRows({pf::IndexPath::forRow(path->row(), path->section())}, pf::TableViewRowAnimation::Fade);
    ZuLoadController* loader = loadController_.get();
    pf::NavigationController* nav = loader ? loader->navContr() : nullptr;
    // Only the bottom screen of the stack cancels. An episode list opened from the series list is
    // not at the front, so it stays up empty and the player can go back. The stack is tested for
    // being empty before its front is read.
    if (episodes.empty() && nav && !nav->viewControllers().empty() && nav->viewControllers().front().get() == this)
        loader->cancelLoad(this);
}
