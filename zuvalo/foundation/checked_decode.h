#pragma once
// Decoded object fields hold what they declare. Saves are outside input: a value of another class
// under a key fails the decoding, naming the key and both classes, before any code casts it.

#include <string>

#include "platform/runtime/runtime.h"

// Fails unless the value is none or of the class (a subclass counts).
void ZuCheckDecodedClass(const pf::Object* value, const std::string& key, const pf::Class& expected);

// The same for a field whose class lives in a library built on this one, by the class's name; no
// check in a program without a class of that name.
void ZuCheckDecodedClassNamed(const pf::Object* value, const std::string& key, const std::string& className);

// Fails unless the value is none or plain data all the way down: texts, numbers, dates, data, and
// lists and dictionaries of them (keys are texts), as the program's own records under the key are.
// Anything else there could hold the game or run code when the record is read.
void ZuCheckDecodedPropertyList(const pf::Object* value, const std::string& key);

// A saved running behaviour's description: the class its class runs by the naming rule
// ("ZuActiveWalkBehavior" runs a ZuWalkBehavior), when the program has that class. The running
// behaviour reads its "config" as that class in every round, so none or another fails here.
void ZuCheckDecodedBehaviorConfig(const pf::Object& running, const pf::Object* config);

// The object under the key: none, or one of the class T.
template <class T>
pf::Ref<T> ZuDecodeObjectOfClass(pf::Coder& coder, const std::string& key) {
    pf::Ref<pf::Object> value = coder.decodeObject(key);
    ZuCheckDecodedClass(value.get(), key, T::staticClass());
    return pf::Ref<T>(pf::as<T>(value.get()));
}
