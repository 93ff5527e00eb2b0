#pragma once
// The functions the Demo's grammar calls as its rules match. They work on the shared parser's
// object stack (its last element is the top) and ask the current game (the parser's delegate)
// first for its own factories and message operations:
//   "create<Word>WithStack:", "create<Word>WithName:stack:", "lookup<Word>WithName:stack:",
//   "send<Keyword><Keyword>...WithStack:" and "colorByName:".
// Classes are found in the installed registry under "Zu<Word>" ("Zu<Word>Aspect" for an aspect),
// never under the word as written.

#include <string>

#include "platform/runtime/runtime.h"

namespace demo {

class ZuGame;

// The game's factory, else a new object of class Zu<word> made with initWithStack:. None, with
// "No class named: %@" reported, when there is no such class.
pf::Ref<pf::Object> ZuCreateEntity(pf::String* word);
// The game's factory, else a new Zu<word> made with initWithName:stack: when it answers that,
// otherwise with initWithName:.
pf::Ref<pf::Object> ZuCreateEntityNamed(pf::String* word, pf::String* name);
// As above, then setParserArgument: with the value.
pf::Ref<pf::Object> ZuCreateEntityWithArgument(pf::String* word, pf::Object* value);
pf::Ref<pf::Object> ZuCreateEntityNamedWithArgument(pf::String* word, pf::String* name, pf::Object* value);
// A new Zu<word>Aspect given to the item on top of the stack (addAspect:).
pf::Ref<pf::Object> ZuCreateAspect(pf::String* word);
pf::Ref<pf::Object> ZuCreateAspectWithArgument(pf::String* word, pf::Object* value);
// The game's "lookup<word>WithName:stack:" answer; a game without that operation is the
// unrecognised-operation failure.
pf::Ref<pf::Object> ZuLookupEntityNamed(pf::String* word, pf::String* name);
// Pairs of keyword and value: the game's "send...WithStack:" when it answers it, else the
// operation "kw1:kw2:..." on the top of the stack. Answers the operation's object, or none.
pf::Ref<pf::Object> ZuSendMessage(pf::Array* pairs);
void ZuPush(pf::Object* object);
// Pushes a new empty mutable dictionary.
void ZuPushDict();
pf::Ref<pf::Object> ZuPop();
// The top of the stack receives the value at the key path.
void ZuSetValueForKeyPath(pf::Object* value, pf::String* keyPath);
pf::Ref<pf::Object> ZuColorByName(pf::String* name);
ZuGame* ZuGetGame();

// The error routine of the scanner and grammar: "Parse Error on line %d: %s" with the scanner's
// line, logged and kept as the shared parser's error.
void ZuReportParseError(const std::string& message);

}  // namespace demo
