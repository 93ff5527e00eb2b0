/*
 * Turns an object tree into archive bytes and back. Encoding passes each object through
 * ZuCoderDelegate, which swaps geometry values for codable wrappers. The decoding entry points,
 * for data or a file, all end in decodeBytes and differ in the registry they hand over, which
 * decides the classes an archive may contain. Failures to read, decode or write a file are logged
 * here and reported by a null or false result, with the reason in the caller's string where one is
 * given.
 */
#include "zuvalo/foundation/coding_archive.h"

#include <string_view>

#include "platform/foundation/files.h"
#include "platform/runtime/builder.h"
#include "zuvalo/foundation/encoded_geometry.h"

PF_DEFINE_CLASS(ZuCoderDelegate)

namespace {

pf::Ref<pf::Object> decodeBytes(const std::string& bytes, const std::string& source, std::string* error,
                                const pf::Class* rootClass, const pf::ClassRegistry& registry) {
    std::string why;
    pf::Ref<pf::Object> root = pf::KeyedUnarchiver::unarchive(bytes, registry, &why, rootClass);
    // An empty reason means success. The caller's string is overwritten either way, so an old
    // message in it does not outlive a good decode.
    if (!why.empty()) pf::log("Could not decode %s: %s", source, why);
    if (error) *error = why;
    return root;
}

pf::Ref<pf::Object> decodeFile(const std::string& path, std::string* error, const pf::Class* rootClass,
                               const pf::ClassRegistry& registry) {
    std::optional<std::string> bytes = pf::files::readFile(path);
    if (!bytes) {
        std::string why = pf::format("Could not read the archive %s", path);
        pf::log("%s", why);
        if (error) *error = why;
        return nullptr;
    }
    return decodeBytes(*bytes, path, error, rootClass, registry);
}

// A registry of its own, filled once with the platform's basic classes and independent of the
// current one. Engine classes added to the program's registry therefore stay unknown to the
// plain-data functions.
const pf::ClassRegistry& plainDataClasses() {
    static const pf::ClassRegistry plainData = [] {
        pf::ClassRegistry registry;
        pf::registerClasses(registry);
        return registry;
    }();
    return plainData;
}

}  // namespace

pf::Ref<pf::Object> ZuCoderDelegate::willEncodeObject(pf::Object* object) {
    // Value is final: comparing classes answers as a cast would, without its cost on every entry.
    if (!object || &object->objClass() != &pf::Value::staticClass()) return pf::Ref<pf::Object>(object);
    // The exact class comparison above is what makes this unchecked cast valid.
    auto* value = static_cast<pf::Value*>(object);
    const std::string_view code = value->typeCode();
    if (code == pf::kPointCode) {
        auto w = pf::make<ZuEncodedCGPoint>();
        w->initWithCGPoint(value->pointValue());
        return w;
    }
    if (code == pf::kRectCode) {
        auto w = pf::make<ZuEncodedCGRect>();
        w->initWithCGRect(value->rectValue());
        return w;
    }
    if (code == pf::kSizeCode) {
        auto w = pf::make<ZuEncodedCGSize>();
        w->initWithCGSize(value->sizeValue());
        return w;
    }
    // Values with any other type code go to the archiver as they are.
    return pf::Ref<pf::Object>(object);
}

pf::Ref<pf::Data> ZuEncode(pf::Object* rootObject) {
    // The local reference keeps the delegate alive while the archiver uses the bare pointer.
    auto delegate = pf::make<ZuCoderDelegate>();
    return pf::Data::withBytes(pf::KeyedArchiver::archivedData(rootObject, delegate.get()));
}

pf::Ref<pf::Object> ZuDecode(pf::Data* data, std::string* error, const pf::Class* rootClass) {
    // Null data is decoded as an empty string of bytes, so it takes the same path for errors as a
    // damaged archive.
    return decodeBytes(data ? data->bytes() : std::string(), "the archive data", error, rootClass,
                       pf::ClassRegistry::current());
}

bool ZuEncodeToPath(pf::Object* rootObject, const std::string& path) {
    pf::Ref<pf::Data> data = ZuEncode(rootObject);
    if (pf::files::writeFileAtomically(path, data->bytes())) return true;
    pf::log("Could not write the archive %s", path);
    return false;
}

pf::Ref<pf::Object> ZuDecodePath(const std::string& path, std::string* error, const pf::Class* rootClass) {
    return decodeFile(path, error, rootClass, pf::ClassRegistry::current());
}

pf::Ref<pf::Object> ZuDecodePlainData(pf::Data* data, const pf::Class& rootClass, std::string* error) {
    // The root class is a reference here, so unlike in ZuDecode the check of the root cannot be
    // left out.
    return decodeBytes(data ? data->bytes() : std::string(), "the archive data", error, &rootClass, plainDataClasses());
}

pf::Ref<pf::Object> ZuDecodePlainDataPath(const std::string& path, const pf::Class& rootClass, std::string* error) {
    return decodeFile(path, error, &rootClass, plainDataClasses());
}
