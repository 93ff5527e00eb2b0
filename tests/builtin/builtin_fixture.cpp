/*
 * Sets up the small world in which the built-in rules are tested, and the tools to watch them.
 * SetUp registers the rule classes, writes the text tables to a temporary folder and makes that
 * folder the main bundle's resource path, then creates the player's item, the bag and the
 * recording context. Tests build notifications with event(), install rules, and read the outcome
 * from the note rule's lists, the context's calls and the scripts returned by newScripts(). That
 * last method depends on the list of known scripts, which SetUp starts and each call extends.
 */
#include "tests/builtin/builtin_fixture.h"

#include <fstream>

#include "gellwin/random.h"
#include "platform/foundation/bundle.h"
#include "platform/runtime/builder.h"
#include "zuvalo/aspects/containment.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/builtin/register_builtin.h"
#include "zuvalo/movement/chatty_aspect.h"
#include "zuvalo/presentation/input_event.h"

PF_DEFINE_CLASS(ZuTestNoteRule)

namespace {

// The temporary stream closes with the statement, so the table is fully written when the bundle is
// pointed at the folder.
void writeTable(const std::filesystem::path& folder, const char* name, const char* json) {
    std::ofstream(folder / (std::string(name) + ".json")) << json;
}

}  // namespace

pf::Ref<ZuTestNoteRule> ZuTestNoteRule::forNames(std::initializer_list<const char*> names, bool handles) {
    auto rule = pf::make<ZuTestNoteRule>();
    rule->init();
    std::vector<pf::Ref<pf::Object>> list;
    for (const char* name : names) list.push_back(pf::str(name));
    rule->names_ = pf::Array::withVector(std::move(list));
    rule->handles_ = handles;
    return rule;
}

// Keeps the name as text next to the notification itself, so the noted name stays as it was on
// arrival.
bool ZuTestNoteRule::executeWithNotification(ZuNotification* notification) {
    seen.push_back(notification->nameText());
    notifications.emplace_back(notification);
    return handles_;
}

void BuiltinTest::SetUp() {
    StepTest::SetUp();
    zuRegisterBuiltinRuleClasses(registry);
    registry.add(ZuTestNoteRule::staticClass());

    writeTable(tables_.root(), "Localizable",
               R"({"take": "Take %@ with %@?", "use.with": "Use %@ on %@?", "talk": "Talk to %@",
                   "use.portal": "Go through %@", "use": "Use %@", "approach.custom": "Look closer at %@",
                   "unhandled.use.event.0": "No use for %@.", "unhandled.use.event.1": "%@ does nothing.",
                   "unhandled.use.event.2": "Not %@ again.",
                   "unhandled.use.with.event.0": "%@ and %@ don't go.",
                   "unhandled.use.with.event.1": "%@ won't work on %@.",
                   "unhandled.use.with.event.2": "Why %@ with %@?"})");
    writeTable(tables_.root(), "ItemMonikers", R"({"key": "the key", "door": "the door", "door0": "the door", "door1": "the door",
                   "door2": "the door", "door3": "the door", "door4": "the door", "door5": "the door"})");
    writeTable(tables_.root(), "ItemDescriptions", R"({"door": "A heavy oak door."})");
    pf::Bundle::main().setResourcePath(tables_.root());

    hero = shownItem("hero");
    pf::as<ZuChattyAspect>(hero->addOrCreateAspectOfClass(ZuChattyAspect::staticClass()))
        ->setTextColor(pf::Color::rgba(1, 1, 1));
    bag = containerItem("bag", ZuInventoryAspect::staticClass());
    player = pf::make<ZuRecordingContext>();
    player->setPlayer(hero);
    player->setInventoryItem(bag);
    // Scripts already running at this point count as known, so newScripts() reports only what a
    // test sets off.
    for (const pf::Ref<pf::Object>& script : *game->executingScripts()) known_.push_back(script.get());
}

void BuiltinTest::TearDown() {
    // Removes a random source that a test may have installed, so it does not carry over into the
    // next test.
    gwSetRandomSource({});
    // These Refs are dropped before the base fixture takes its game down; as members they would
    // otherwise outlive it.
    player = nullptr;
    hero = nullptr;
    bag = nullptr;
    StepTest::TearDown();
}

pf::Ref<ZuNotification> BuiltinTest::event(const char* name, ZuItem* target, ZuItem* source, bool quickly,
                                           pf::Point point) {
    // A quick event is a double click: the click count is 2 and the quick flag is set as well, so
    // rules may look at either.
    pf::Ref<ZuClickEvent> input = ZuClickEvent::eventWithContextPointClickCount(player, point, quickly ? 2 : 1);
    input->setPerformQuickly(quickly);
    auto notification = pf::make<ZuNotification>();
    notification->initWithNameTargetSourceContextInputEventPoint(pf::str(name), target, source, player, input, point);
    return notification;
}

pf::Ref<ZuRule> BuiltinTest::installed(const pf::Class& cls) {
    pf::Ref<ZuRule> rule(pf::as<ZuRule>(cls.alloc().get()));
    rule->init();
    // The game keeps the rule working after this, so callers may ignore the returned Ref.
    rule->installOn(game);
    return rule;
}

std::vector<pf::Ref<ZuScript>> BuiltinTest::newScripts() {
    std::vector<pf::Ref<ZuScript>> started;
    for (const pf::Ref<pf::Object>& entry : *game->executingScripts()) {
        // Scripts are compared by identity and noted as known at once, so each is reported a
        // single time.
        if (std::find(known_.begin(), known_.end(), entry.get()) != known_.end()) continue;
        known_.push_back(entry.get());
        started.emplace_back(pf::as<ZuScript>(entry.get()));
    }
    return started;
}

std::string BuiltinTest::stepsOf(ZuScriptStepComposed* composed) {
    std::string text;
    for (const pf::Ref<pf::Object>& step : *composed->substeps()) {
        if (!text.empty()) text += " ";
        text += step->objClass().name();
        // Composed steps are followed inwards: a step A holding B and C reads "A[B C]", and an
        // empty one "A[]".
        if (auto* inner = pf::as<ZuScriptStepComposed>(step.get())) text += "[" + stepsOf(inner) + "]";
    }
    return text;
}
