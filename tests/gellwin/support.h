#pragma once
// Small builders for the library's tests.

#include <initializer_list>
#include <string>

#include "gellwin/gellwin.h"
#include "platform/runtime/runtime.h"

inline pf::Ref<pf::Number> num(long long i) { return pf::Number::withInt(i); }

// A list of strings.
pf::Ref<pf::Array> strings(std::initializer_list<const char*> items);
// A list of numbers.
pf::Ref<pf::Array> numbers(std::initializer_list<long long> items);
// A dictionary of the given entries: record({{"name", str("a")}, {"rank", num(1)}}).
pf::Ref<pf::MutableDictionary> record(std::initializer_list<std::pair<const char*, pf::Ref<pf::Object>>> fields);
// The text of a String result, "(none)" for none.
std::string text(const pf::Object* o);
