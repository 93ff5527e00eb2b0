/*
 * Builds the content view first, then links the delegate to its views and the views back to the
 * delegate, and shows the window last, when all the connections are in place.
 */
#include "apps/tracemont/main_interface.h"

#include "apps/tracemont/content_view.h"

pf::Ref<TracemontAppDelegate> loadMainInterface(pf::Application& app) {
    // The application must already have its window, since it is dereferenced at once.
    pf::Window& window = *app.window();
    pf::Ref<TracemontContentView> content = pf::makeView<TracemontContentView>(window.bounds());
    window.addSubview(content);
    auto delegate = pf::make<TracemontAppDelegate>();
    delegate->setWindow(&window);
    delegate->setImageView(content->imageView());
    delegate->setCurrentPointLabel(content->pointerLabel());
    delegate->setTextView(content->textView());
    content->imageView()->setAppDelegate(delegate);
    content->reloadButton()->addTarget(delegate, pf::sel("reload:"));
    content->gridButton()->addTarget(delegate, pf::sel("nextGridSpacing:"));
    app.setDelegate(delegate);
    window.makeKeyAndVisible();
    return delegate;
}
