#pragma once
// Registration of the library with the object model.

namespace pf {
class ClassRegistry;
}

// Adds the library's operations to the runtime's collection, string, number and object classes,
// so that they can be sent by selector. Programs and tests call it once at start-up; calling it
// again does nothing.
void gwRegisterExtensions();

// Registers the library's own classes (GwReference, GwRegex, GwPredicate), none of them codable.
void gwRegisterClasses(pf::ClassRegistry& registry);
