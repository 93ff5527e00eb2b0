/*
 * Gives the game the operations through which descriptions become world objects, each registered
 * under a selector that the syntax tree or the interpreter builds from a class word. Most named
 * objects are found or made in a registry of the game, so a reference may come before the
 * declaration and both reach one object. Factories that attach an object to its parent read the
 * parent from the top of the interpreter's stack, so they must run before the new object is
 * pushed.
 */
#include "zuvalo/language/game_factories.h"

#include "platform/runtime/builder.h"
#include "zuvalo/behaviors/behavior_aspect.h"
#include "zuvalo/conditions/puzzle.h"
#include "zuvalo/language/interpreter.h"
#include "zuvalo/world/item_set.h"
#include "zuvalo/world/state_aspect.h"

namespace {

// An unknown word fails here instead of answering none, so with the game as delegate a misspelt
// class word stops the interpretation.
pf::Class* classObjectForClassName(ZuGame&, pf::String* word) {
    if (pf::Class* cls = zuClassForWord(word->str())) return cls;
    ZU_FAIL("No class found %@", word);
}

pf::Ref<pf::Object> lookupInstanceOfClassNameInterpreter(ZuGame& game, pf::String* word, pf::String* name,
                                                         ZuInterpreter* interpreter) {
    // The word picks the reference factory: "Flag" leads to lookupFlagWithName:interpreter:, which
    // zuAddReferenceFactory must have registered under exactly that spelling.
    return pf::perform(&game, pf::sel(pf::format("lookup%@WithName:interpreter:", word)), {name, interpreter});
}

pf::Ref<pf::Object> lookupConditionOfClass(ZuGame& game, const pf::Class& cls, pf::String* name) {
    return zuLookupInstanceOfNamedInDict(cls, name, game.conditionsByName());
}

// The condition joins the condition whose body declares it.
pf::Ref<pf::Object> createConditionOfClass(ZuGame& game, const pf::Class& cls, pf::String* name,
                                           ZuInterpreter& interpreter) {
    // The condition may exist already if something referred to it earlier; declaring it then only
    // adds the link to its parent. At the top level the stack is empty and the condition joins
    // nothing.
    pf::Ref<pf::Object> condition = lookupConditionOfClass(game, cls, name);
    if (pf::Object* top = interpreter.top()) pf::perform(top, "addSubcondition:", {condition});
    return condition;
}

// Declaring and referring differ in one point: only the declaration makes the condition a
// subcondition of the object on top of the stack.
template <class T>
void addConditionFactories(const std::string& word) {
    zuAddNamedFactory(word, [](ZuGame& game, pf::String* name, ZuInterpreter& interpreter) {
        return createConditionOfClass(game, T::staticClass(), name, interpreter);
    });
    zuAddReferenceFactory(word, [](ZuGame& game, pf::String* name, ZuInterpreter&) {
        return lookupConditionOfClass(game, T::staticClass(), name);
    });
}

// Always a new state, added to the states of the item whose body declares it.
pf::Ref<pf::Object> createItemState(ZuGame&, pf::String* name, ZuInterpreter& interpreter) {
    auto state = pf::make<ZuItemState>();
    state->init();
    // The state was made with plain init, so its name is set by key here.
    pf::setValueForKey(state, name, "name");
    if (pf::Object* top = interpreter.top()) {
        auto* item = pf::as<ZuItem>(top);
        ZU_ASSERT(item, "Item states go in items, not %@", top);
        item->Behavior();
        item->State()->addItemState(state);
    }
    return state;
}

// The set of that name, which the item whose body refers to it joins.
pf::Ref<pf::Object> lookupMemberOf(ZuGame& game, pf::String* name, ZuInterpreter& interpreter) {
    pf::MutableDictionary* sets = game.setsByName();
    ZU_ASSERT(sets, "Dictionary for %@ is nil!", ZuItemSet::staticClass().name());
    pf::Ref<ZuItemSet> set(pf::as<ZuItemSet>(sets->objectForKey(name)));
    if (!set) {
        set = pf::make<ZuItemSet>();
        set->init();
        sets->setObjectForKey(set, name);
    }
    // Membership needs an item on top of the stack, whereas conditions and item states may also be
    // created with no enclosing object.
    auto* item = pf::as<ZuItem>(interpreter.top());
    ZU_ASSERT(item, "Only items go in sets");
    set->addItemsObject(item);
    return set;
}

pf::Ref<pf::Object> colorByName(ZuGame&, pf::String* name) {
    pf::Ref<pf::Color> color = pf::Color::named(name->str());
    ZU_ASSERT(color, "No colour named %@", name);
    return color;
}

}  // namespace

// The selector must match the one ZuEntityDeclAst::createInstance builds: "Item" gives
// createItemWithName:interpreter: in both places. The lambda keeps its own copy of the factory, so
// callers may pass a temporary. The assertion guards the step from pointer to reference.
void zuAddNamedFactory(const std::string& word, ZuNamedFactory factory) {
    pf::extend<ZuGame>().fn(pf::format("create%sWithName:interpreter:", word).c_str(),
                            [factory](ZuGame& game, pf::String* name, ZuInterpreter* interpreter) {
                                ZU_ASSERT(interpreter, "A factory needs its interpreter");
                                return factory(game, name, *interpreter);
                            });
}

void zuAddReferenceFactory(const std::string& word, ZuNamedFactory factory) {
    pf::extend<ZuGame>().fn(pf::format("lookup%sWithName:interpreter:", word).c_str(),
                            [factory](ZuGame& game, pf::String* name, ZuInterpreter* interpreter) {
                                ZU_ASSERT(interpreter, "A lookup needs its interpreter");
                                return factory(game, name, *interpreter);
                            });
}

void zuAddStackFactory(const std::string& word, ZuStackFactory factory) {
    pf::extend<ZuGame>().fn(pf::format("create%sWithStack:", word).c_str(),
                            [factory](ZuGame& game, pf::MutableArray* stack) { return factory(game, stack); });
}

pf::Ref<pf::Object> zuLookupInstanceOfNamedInDict(const pf::Class& cls, pf::String* name,
                                                  pf::MutableDictionary* registry) {
    ZU_ASSERT(registry, "Dictionary for %@ is nil!", cls.name());
    // The name alone decides: an object found is answered whatever its class, and cls matters only
    // for a new one. All conditions share one registry, so after "Flag door" a "Counter door"
    // would answer the flag.
    if (pf::Object* found = registry->objectForKey(name)) return found;
    pf::Ref<pf::Object> made = cls.alloc();
    pf::perform(made, "initWithName:", {name});
    // Registered only after initWithName: has returned, so a failure in it leaves no half-made
    // entry behind.
    registry->setObjectForKey(made, name);
    return made;
}

void zuAddGameFactories() {
    pf::extend<ZuGame>()
        .fn("classObjectForClassName:", &classObjectForClassName)
        .fn("lookupInstanceOfClass:name:interpreter:", &lookupInstanceOfClassNameInterpreter)
        .fn("lookupInstanceOf:named:inDict:",
            [](ZuGame&, pf::Class* cls, pf::String* name, pf::MutableDictionary* registry) {
                ZU_ASSERT(cls, "lookupInstanceOf:named:inDict: needs a class");
                return zuLookupInstanceOfNamedInDict(*cls, name, registry);
            })
        .fn("createConditionOfClass:withName:interpreter:",
            [](ZuGame& game, pf::Class* cls, pf::String* name, ZuInterpreter* interpreter) {
                ZU_ASSERT(cls && interpreter,
                          "createConditionOfClass:withName:interpreter: needs a class and an interpreter");
                return createConditionOfClass(game, *cls, name, *interpreter);
            })
        .fn("lookupConditionOfClass:withName:interpreter:",
            [](ZuGame& game, pf::Class* cls, pf::String* name, ZuInterpreter*) {
                ZU_ASSERT(cls, "lookupConditionOfClass:withName:interpreter: needs a class");
                return lookupConditionOfClass(game, *cls, name);
            })
        .fn("colorByName:", &colorByName);

    zuAddRegisteredFactories<ZuItem>("Item", &ZuGame::itemsByName);
    // Item states get no reference factory, since each declaration makes a new state and no
    // registry keeps them by name.
    zuAddNamedFactory("ItemState", &createItemState);
    addConditionFactories<ZuFlag>("Flag");
    addConditionFactories<ZuCounter>("Counter");
    addConditionFactories<ZuPuzzle>("Puzzle");
    addConditionFactories<ZuPuzzleSeq>("PuzzleSeq");
    addConditionFactories<ZuPuzzleAll>("PuzzleAll");
    addConditionFactories<ZuPuzzleAny>("PuzzleAny");
    zuAddReferenceFactory("MemberOf", &lookupMemberOf);
    // Answers the game's existing store instead of a new object, so the body of an unnamed
    // SoundStore declaration is evaluated against the store the game already uses.
    zuAddStackFactory("SoundStore",
                      [](ZuGame& game, pf::MutableArray*) { return pf::Ref<pf::Object>(game.soundStore()); });
}
