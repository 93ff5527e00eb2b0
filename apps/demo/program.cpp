/*
 * Prepares what the program needs before its interface exists: a class registry filled from the
 * platform, the engine and the story, and the folder holding the game's content. The folder is
 * worked out by pf::contentFolder from the executable's path.
 */
#include "apps/demo/program.h"

#include "apps/demo/app_delegate.h"
#include "apps/demo/engine/input/register_input.h"
#include "apps/demo/engine/language/register_language.h"
#include "apps/demo/engine/register.h"
#include "apps/demo/engine/segment_test.h"
#include "apps/demo/story/register_story.h"
#include "gellwin/log.h"
#include "platform/foundation/foundation.h"
#include "platform/layers/register.h"
#include "platform/foundation/content_folder.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/selftest/unit_test_controller.h"

void installDemoClasses() {
    // The static initialiser runs once, so repeated calls install the same registry again instead
    // of registering classes twice. It is never deleted and lasts as long as the process.
    static pf::ClassRegistry* registry = [] {
        auto* r = new pf::ClassRegistry;
        // What a saved game holds besides the Demo's own classes: lists, sets, values, layers.
        pf::registerClasses(*r);
        pf::registerFoundationClasses(*r);
        pf::registerLayerClasses(*r);
        zuRegisterCodingClasses(*r);
        demo::registerClasses(*r);
        demo::registerLanguageClasses(*r);
        demo::registerInputClasses(*r);
        demo::registerStoryClasses(*r);
        r->add(ZuUnitTestController::staticClass(), false);
        // Extends the controller class with the segment test, next to the registration of that
        // class.
        demo::demoRegisterSegmentTest();
        r->add(DemoAppDelegate::staticClass(), false);
        return r;
    }();
    pf::ClassRegistry::install(registry);
    GwLogShowFunctionColumn(true);
}

std::string demoGameFolder(const std::string& executablePath) {
    return pf::contentFolder(executablePath, "demo", "The Demo", "osmundsApartment.zu");
}
