/*
 * Free functions that turn matched grammar rules into objects and messages, all through the one
 * shared parser. Creation and sending try the current game's operation first and fall back to a
 * class found by name or to the object on top of the stack. Objects made here learn their
 * surroundings from the stack handed to their initialiser, so the enclosing object must be pushed
 * before the inner one is created.
 */
#include "apps/demo/engine/language/actions.h"

#include "apps/demo/engine/game.h"
#include "apps/demo/engine/language/parser.h"
#include "gellwin/strings.h"

namespace demo {

namespace {

ZuParser& shared() { return *ZuParser::parser(); }
pf::MutableArray* stack() { return shared().objectStack(); }

// The game's operation of that name, or the null selector when there is no game or it does not answer it.
pf::Sel gameOperation(const std::string& selector) {
    // The game is fetched afresh on each call, so a change of current game takes effect at the
    // next action.
    pf::Object* game = shared().delegate();
    pf::Sel s = pf::sel(selector);
    return game && pf::respondsToSelector(game, s) ? s : pf::Sel{};
}

// The class Zu<word>, or none with the error reported.
pf::Class* entityClass(pf::String* word) {
    // The word "Rule" gives "ZuRule". A class that exists but cannot be allocated is reported just
    // like a missing one.
    std::string name = pf::format("Zu%@", word);
    pf::Class* cls = pf::ClassRegistry::current().classNamed(name);
    if (cls && cls->canAlloc()) return cls;
    ZuReportParseError(pf::format("No class named: %s", name));
    return nullptr;
}

void giveArgument(pf::Object* object, pf::Object* value) {
    // A null object means creation gave nothing, so the argument is dropped without a second
    // error.
    if (object) pf::perform(object, "setParserArgument:", {value});
}

}  // namespace

pf::Ref<pf::Object> ZuCreateEntity(pf::String* word) {
    // A factory's answer is final: when it returns null, the class below is not tried.
    if (pf::Sel factory = gameOperation(pf::format("create%@WithStack:", word)); !factory.isNull())
        return pf::perform(shared().delegate(), factory, {stack()});
    pf::Class* cls = entityClass(word);
    if (!cls) return nullptr;
    pf::Ref<pf::Object> object = cls->alloc();
    // The object attaches itself to the top of the stack here; it is not pushed, which is left to
    // a separate ZuPush.
    pf::perform(object, "initWithStack:", {stack()});
    return object;
}

pf::Ref<pf::Object> ZuCreateEntityNamed(pf::String* word, pf::String* name) {
    if (pf::Sel factory = gameOperation(pf::format("create%@WithName:stack:", word)); !factory.isNull())
        return pf::perform(shared().delegate(), factory, {name, stack()});
    pf::Class* cls = entityClass(word);
    if (!cls) return nullptr;
    pf::Ref<pf::Object> object = cls->alloc();
    // Classes that need their enclosing object take the stack; the others get only the name and
    // stay unattached.
    if (pf::respondsToSelector(object, pf::sel("initWithName:stack:")))
        pf::perform(object, "initWithName:stack:", {name, stack()});
    else
        pf::perform(object, "initWithName:", {name});
    return object;
}

pf::Ref<pf::Object> ZuCreateEntityWithArgument(pf::String* word, pf::Object* value) {
    pf::Ref<pf::Object> object = ZuCreateEntity(word);
    giveArgument(object, value);
    return object;
}

pf::Ref<pf::Object> ZuCreateEntityNamedWithArgument(pf::String* word, pf::String* name, pf::Object* value) {
    pf::Ref<pf::Object> object = ZuCreateEntityNamed(word, name);
    giveArgument(object, value);
    return object;
}

pf::Ref<pf::Object> ZuCreateAspect(pf::String* word) { return shared().createAspect(word); }

pf::Ref<pf::Object> ZuCreateAspectWithArgument(pf::String* word, pf::Object* value) {
    pf::Ref<pf::Object> aspect = ZuCreateAspect(word);
    giveArgument(aspect, value);
    return aspect;
}

pf::Ref<pf::Object> ZuLookupEntityNamed(pf::String* word, pf::String* name) {
    pf::Object* game = shared().delegate();
    ZU_ASSERT(game, "No game to look up %@ %@ in", word, name);
    // Unlike creation, there is no test of the selector first and no class to fall back on.
    return pf::perform(game, pf::format("lookup%@WithName:stack:", word), {name, stack()});
}

pf::Ref<pf::Object> ZuSendMessage(pf::Array* pairs) {
    // Two selectors grow side by side. The pairs (move, a) and (to, b) give "sendMoveToWithStack:"
    // for the game and "move:to:" for the target, with a and b as the arguments.
    std::string gameSelector = "send";
    std::string selector;
    std::vector<pf::Object*> values;
    for (const pf::Ref<pf::Object>& entry : *pairs) {
        auto* pair = static_cast<pf::Array*>(entry.get());
        auto* keyword = static_cast<pf::String*>(pair->objectAtIndex(0));
        gameSelector += gw::stringWithCapitalizedFirstLetter(keyword->str());
        selector += keyword->str() + ":";
        // These are borrowed pointers, so pairs must keep its values alive until the call below is
        // over.
        values.push_back(pair->objectAtIndex(1));
    }
    gameSelector += "WithStack:";
    // The game's operation receives only the stack, not the values collected above.
    if (pf::Sel operation = gameOperation(gameSelector); !operation.isNull())
        return pf::perform(shared().delegate(), operation, {stack()});

    pf::Object* target = stack()->lastObject();
    ZU_ASSERT(target, "No object to send %s to", selector);
    pf::Sel operation = pf::sel(selector);
    // The method is looked up to learn whether it answers an object; for one that does not, the
    // caller gets null instead of whatever perform returned.
    const pf::Method* method = pf::methodFor(target, operation);
    pf::Ref<pf::Object> result = pf::perform(target, operation, pf::Args(values.data(), values.size()));
    return method && method->answersObject() ? result : nullptr;
}

void ZuPush(pf::Object* object) { shared().push(object); }

void ZuPushDict() { ZuPush(pf::make<pf::MutableDictionary>()); }

pf::Ref<pf::Object> ZuPop() { return shared().pop(); }

void ZuSetValueForKeyPath(pf::Object* value, pf::String* keyPath) {
    // The object stays on the stack, so several values can be set on it in turn.
    pf::Object* top = stack()->lastObject();
    ZU_ASSERT(top, "No object to set %@ on", keyPath);
    pf::setValueForKeyPath(top, value, keyPath->str());
}

pf::Ref<pf::Object> ZuColorByName(pf::String* name) {
    pf::Object* game = shared().delegate();
    ZU_ASSERT(game, "No game to find the colour %@", name);
    return pf::perform(game, "colorByName:", {name});
}

ZuGame* ZuGetGame() { return ZuGame::game(); }

void ZuReportParseError(const std::string& message) { shared().reportParseError(message); }

}  // namespace demo
