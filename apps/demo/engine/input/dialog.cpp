/*
 * Keeps the choice ids a dialog offers as a stack of arrays, the last being the current level.
 * initWithName has to run before the choice methods, because it creates the stack and its first
 * level. Ids are resolved both when added and when removed, so the short and the full form of an
 * id reach the same entry.
 */
#include "apps/demo/engine/input/dialog.h"

#include <algorithm>

#include "gellwin/strings.h"

namespace demo {

PF_DEFINE_CLASS(ZuDialog)

void ZuDialog::initWithName(pf::String* name) {
    setName(name);
    choicesStack_ = pf::MutableArray::make();
    pushState();
}

std::string ZuDialog::resolveRelativeChoiceId(const std::string& id) const {
    // Searching backwards from position 0 can match only at the start, so these are prefix tests.
    // In a dialog named "bob", ".hi" becomes "bob.hi" and "hi" stays "hi", while "..hi" fails the
    // assertion.
    ZU_ASSERT(id.rfind("..", 0) != 0, "Choice ids can only have one level of relativeness");
    if (id.rfind('.', 0) != 0) return id;
    return gw::stringByPrependingString(id, name_ ? name_->str() : std::string());
}

void ZuDialog::pushState() { choicesStack_->addObject(pf::MutableArray::make()); }

void ZuDialog::popState() {
    // Two levels are needed before the pop so that one is left for currentChoices to return.
    ZU_ASSERT(choicesStack_->count() >= 2, "choices stack cannot become empty");
    choicesStack_->removeLastObject();
}

pf::MutableArray* ZuDialog::currentChoices() const {
    return choicesStack_ ? pf::as<pf::MutableArray>(choicesStack_->lastObject()) : nullptr;
}

void ZuDialog::addChoice(pf::String* id) {
    pf::MutableArray* level = currentChoices();
    pf::Ref<pf::String> resolved = pf::str(resolveRelativeChoiceId(id->str()));
    if (level->containsObject(resolved)) return;
    level->addObject(resolved);
    // The copied references keep the strings alive while the level is emptied and refilled. The
    // order is by character, not by number: "bob.10" comes before "bob.2".
    std::vector<pf::Ref<pf::Object>> sorted = level->items();
    std::sort(sorted.begin(), sorted.end(), [](const pf::Ref<pf::Object>& a, const pf::Ref<pf::Object>& b) {
        return static_cast<pf::String*>(a.get())->str() < static_cast<pf::String*>(b.get())->str();
    });
    level->removeAllObjects();
    for (const pf::Ref<pf::Object>& entry : sorted) level->addObject(entry);
}

void ZuDialog::removeChoice(pf::String* id) {
    currentChoices()->removeObject(pf::str(resolveRelativeChoiceId(id->str())));
}

void ZuDialog::removeAllChoices() { currentChoices()->removeAllObjects(); }

void ZuDialog::describe(pf::ClassBuilder<ZuDialog>& c) {
    c.field("name", &ZuDialog::name_)
        .field("choicesStack", &ZuDialog::choicesStack_)
        .op("initWithName:", &ZuDialog::initWithName)
        .op("initWithName:stack:", &ZuDialog::initWithNameStack)
        .op("resolveRelativeChoiceId:", &ZuDialog::resolveRelativeChoiceId)
        .op("pushState", &ZuDialog::pushState)
        .op("popState", &ZuDialog::popState)
        .op("addChoice:", &ZuDialog::addChoice)
        .op("removeChoice:", &ZuDialog::removeChoice)
        .op("removeAllChoices", &ZuDialog::removeAllChoices)
        .op("currentChoices", &ZuDialog::currentChoices)
        .op("name", &ZuDialog::name)
        .op("setName:", &ZuDialog::setName)
        .op("choicesStack", &ZuDialog::choicesStack)
        .op("setChoicesStack:", &ZuDialog::setChoicesStack);
}

}  // namespace demo
