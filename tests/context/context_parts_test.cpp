// The context and the game view make their handlers, dialog panel and skip handler from the classes
// the program registers under those classes' names: a class that is missing (registered under a
// misspelt name) or of another kind stops the making with a message naming it.

#include "platform/runtime/failure.h"
#include "tests/context/context_support.h"

// A room handler registered under a misspelt name.
class MisspeltRoomHandler final : public ZuRoomInputHandler {
    PF_OBJECT(MisspeltRoomHandler, ZuRoomInputHandler)
public:
    MisspeltRoomHandler() = default;
};
// Classes that take the names of the dialog panel and the skip handler but are neither.
class StrangeDialogPanel final : public ZuCodingReflective {
    PF_OBJECT(StrangeDialogPanel, ZuCodingReflective)
public:
    StrangeDialogPanel() = default;
};
class StrangeSkipHandler final : public ZuCodingReflective {
    PF_OBJECT(StrangeSkipHandler, ZuCodingReflective)
public:
    StrangeSkipHandler() = default;
};

ZU_CLASS_NAMED(MisspeltRoomHandler, "ZuRoomInputHandlr")
ZU_CLASS_NAMED(StrangeDialogPanel, "ZuDialogController")
ZU_CLASS_NAMED(StrangeSkipHandler, "ZuSkippableHandler")

namespace {

std::string failureOf(const std::function<void()>& make) {
    try {
        make();
    } catch (const pf::Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

TEST_F(ContextTest, AMissingOrStrangePartStopsTheMakingAndNamesItsClass) {
    struct Case {
        const char* standInLeftOut;
        pf::Class* registeredInstead;
        bool ofTheView;
        const char* message;
    };
    const char* missing = "no class %s is registered in this program";
    const char* strange = "the class %s registered in this program is not the %s it stands for";
    const Case cases[] = {
        {"ZuRoomInputHandler", &MisspeltRoomHandler::staticClass(), false, missing},
        {"ZuModalInputHandler", nullptr, false, missing},
        {"ZuDialogController", &StrangeDialogPanel::staticClass(), false, strange},
        {"ZuSkippableHandler", nullptr, true, missing},
        {"ZuSkippableHandler", &StrangeSkipHandler::staticClass(), true, strange},
    };
    ZuItem* hero = makeItem("hero");
    for (const Case& c : cases) {
        useStandInsInPlaceOf(c.standInLeftOut, c.registeredInstead);
        std::string failure = failureOf([&] {
            if (c.ofTheView) {
                pf::makeView<ZuGameUIView>({});
            } else {
                auto context = pf::make<ZuContext>();
                context->initWithPlayer(hero);
            }
        });
        EXPECT_NE(failure.find(pf::format(c.message, c.standInLeftOut, c.standInLeftOut)), std::string::npos)
            << c.standInLeftOut << ": " << failure;
    }
}

}  // namespace
