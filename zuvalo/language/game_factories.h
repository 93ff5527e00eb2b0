#pragma once
// The game as the interpreter's delegate: it finds classes by the words written in description
// files, finds or creates named world objects in its registries, attaches declared objects to the
// object whose body declares them, and turns colour names into colours.
//
// For a class word W the interpreter asks the game for "createWWithName:interpreter:" (a named
// declaration), "createWWithStack:" (an unnamed one) and "lookupWWithName:interpreter:" (a
// reference). A library adds the factories of its own class words with the helpers below, for
// example a class registered by name:
//
//   zuAddRegisteredFactories<ZuCamera>("Camera", &ZuGame::camerasByName);
//   zuAddStackFactory("DoSeq", [](ZuGame&, pf::MutableArray* stack) { ... });

#include <functional>
#include <string>

#include "platform/runtime/runtime.h"
#include "zuvalo/world/game.h"

class ZuInterpreter;

using ZuGameRegistry = pf::MutableDictionary* (ZuGame::*)() const;
// Makes or finds the object of a named declaration or reference.
using ZuNamedFactory = std::function<pf::Ref<pf::Object>(ZuGame& game, pf::String* name, ZuInterpreter& interpreter)>;
// Makes the object of an unnamed declaration; the stack's last element is the enclosing object.
using ZuStackFactory = std::function<pf::Ref<pf::Object>(ZuGame& game, pf::MutableArray* stack)>;

// "create<word>WithName:interpreter:"
void zuAddNamedFactory(const std::string& word, ZuNamedFactory factory);
// "lookup<word>WithName:interpreter:"
void zuAddReferenceFactory(const std::string& word, ZuNamedFactory factory);
// "create<word>WithStack:"
void zuAddStackFactory(const std::string& word, ZuStackFactory factory);

// The object registered under the name, else a new object of the class made with initWithName:
// and registered. A missing registry fails with "Dictionary for %@ is nil!".
pf::Ref<pf::Object> zuLookupInstanceOfNamedInDict(const pf::Class& cls, pf::String* name,
                                                  pf::MutableDictionary* registry);

// Named declarations and references both answer the object registered under the name in the
// game's registry, made as a T with initWithName: on its first mention.
template <class T>
void zuAddRegisteredFactories(const std::string& word, ZuGameRegistry registry) {
    auto find = [registry](ZuGame& game, pf::String* name, ZuInterpreter&) {
        return zuLookupInstanceOfNamedInDict(T::staticClass(), name, (game.*registry)());
    };
    zuAddNamedFactory(word, find);
    zuAddReferenceFactory(word, find);
}

// Registers the game's delegate operations and the factories of the world's class words.
void zuAddGameFactories();
