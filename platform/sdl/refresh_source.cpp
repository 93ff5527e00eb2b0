/*
 * Each poll returns at once unless the pacer grants a refresh.
 */
#include "platform/sdl/refresh_source.h"

namespace pf {

SdlRefreshSource::SdlRefreshSource(SdlWindow& window, RunLoop& loop)
    : RefreshSource(loop), window_(window), pacer_(window.refreshRate(), window.hasVsync()) {
    loop.addSource(this);
}

SdlRefreshSource::~SdlRefreshSource() { runLoop().removeSource(this); }

void SdlRefreshSource::poll(RunLoop& loop) {
    const double now = loop.now();
    if (!pacer_.take(now)) return;
    // Links run before the present, so what they draw is seen now; the same timestamp goes to all
    // of them.
    refreshLinks(now);
    if (!window_.presentIfNeeded()) pacer_.presentedNothing();
}

}  // namespace pf
