/*
 * Holds back an item event until the player has reached the target. executeWithNotification builds
 * a script that shows a hint, walks the player over, turns the player to the target and clears the
 * ribbon; its last step calls fireEventAfterApproach. A target that needs no walk takes the same
 * last step directly, so both paths send the plain event from one place.
 */
#include "zuvalo/builtin/approach_rule.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/approach_aspect.h"
#include "zuvalo/aspects/portal_aspect.h"
#include "zuvalo/builtin/rule_context.h"
#include "zuvalo/foundation/localize.h"
#include "zuvalo/movement/chatty_aspect.h"
#include "zuvalo/steps/script_building.h"
#include "zuvalo/steps/script_step_send.h"
#include "zuvalo/steps/script_step_text.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/notification.h"

PF_DEFINE_CLASS(ZuApproachRule)

namespace {

// Includes the closing "Event", so the suffix is matched at the very end of a name;
// fireEventAfterApproach puts "Event" back after the cut.
constexpr std::string_view kBeforeApproachSuffix = "BeforeApproachEvent";

// The hint's format key: the rule's own, else one for a chatty target, a portal or anything else.
std::string formatKeyFor(const ZuItem& target, const pf::String* ruleKey) {
    // The first match wins: a target that is both chatty and a portal gives "talk".
    if (ruleKey) return ruleKey->str();
    if (target.aspect<ZuChattyAspect>()) return "talk";
    if (target.aspect<ZuPortalAspect>()) return "use.portal";
    return "use";
}

}  // namespace

void ZuApproachRule::init() {
    ZuRule::init();
    messageFormatKey_ = nullptr;
}

pf::Array* ZuApproachRule::notificationNames() {
    return zuEventNames(names_,
                        {kZuUseItemBeforeApproachEvent, kZuUseItemWithBeforeApproachEvent, kZuTakeItemBeforeApproachEvent});
}

bool ZuApproachRule::executeWithNotification(ZuNotification* notification) {
    ZuItem* target = notification->target();
    pf::Object* context = notification->context();
    // The null test comes first because the other two use the target.
    if (!target || !target->aspect<ZuApproachAspect>() || zuIsInInventory(*target, context)) {
        fireEventAfterApproach(notification);
        return false;
    }
    ZuItem* player = zuPlayerOf(context);
    pf::Ref<ZuScript> script = zuMakePoliteScript();

    auto hint = pf::make<ZuScriptStepDisplayInRibbon>();
    hint->init();
    hint->setTextKey(pf::str(zuLocalizedFormat(formatKeyFor(*target, messageFormatKey_.get()), zuMonikerOf(target))));
    hint->setDuration(2.0);
    hint->setFinishImmediately(true);
    script->addSubstep(hint);
    zuMakeApproachItem(*script, player, target, zuSpeedScaleFactorFor(*notification));
    zuMakeRotateToFaceItem(*script, player, target, pf::Number::withDouble(360));
    zuClearRibbonStep(*script);
    auto redispatch = pf::make<ZuScriptStepPerform>();
    // The step finds the method by its selector at run time, so this text must match the name
    // registered in describe. The original notification goes along, still under its
    // before-approach name.
    redispatch->initWithObjectSelectorParam(this, pf::sel("fireEventAfterApproach:"), notification);
    script->addSubstep(redispatch);

    zuExecuteScript(script, *notification);
    return true;
}

void ZuApproachRule::fireEventAfterApproach(ZuNotification* notification) {
    std::string name = notification->nameText();
    // The length is checked because the cut below would wrap around on a shorter name. For
    // example, "kZuTakeItemBeforeApproachEvent" has 30 characters and loses 19, which leaves
    // "kZuTakeItem" and sends "kZuTakeItemEvent".
    ZU_ASSERT(name.size() >= kBeforeApproachSuffix.size() && name.ends_with(kBeforeApproachSuffix),
              "%s is not a before-approach event", name);
    name.resize(name.size() - kBeforeApproachSuffix.size());
    // Only the copy is renamed. The caller's notification keeps the suffix, which the assertion
    // above would demand again if it were passed here a second time.
    pf::Ref<pf::Object> copied = notification->copy();
    auto* plain = pf::as<ZuNotification>(copied.get());
    ZU_ASSERT(plain, "%@ did not copy as a notification", notification);
    plain->setName(pf::str(name + "Event"));
    plain->dispatch();
}

void ZuApproachRule::describe(pf::ClassBuilder<ZuApproachRule>& c) {
    c.field("messageFormatKey", &ZuApproachRule::messageFormatKey_)
        .op("fireEventAfterApproach:", &ZuApproachRule::fireEventAfterApproach)
        .op("messageFormatKey", &ZuApproachRule::messageFormatKey)
        .op("setMessageFormatKey:", &ZuApproachRule::setMessageFormatKey);
}
