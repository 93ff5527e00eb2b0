#pragma once
// Archiving one root object into data or a file and back. Every save and load goes through here.

#include <string>

#include "platform/foundation/keyed_archiver.h"
#include "platform/runtime/runtime.h"

// The archiver delegate of every save: turns point, rectangle and size values into the codable
// wrappers, which turn themselves back into values when decoded. Anything else passes unchanged.
class ZuCoderDelegate final : public pf::Object, public pf::ArchiverDelegate {
    PF_OBJECT(ZuCoderDelegate, pf::Object)
public:
    ZuCoderDelegate() = default;
    pf::Ref<pf::Object> willEncodeObject(pf::Object* object) override;
};

// The archive of the root object under "rootObject". An object that cannot be coded is a Failure.
pf::Ref<pf::Data> ZuEncode(pf::Object* rootObject);
// The root object of the archive, decoded with the program's class registry; none, with the
// reason logged (and put in `error` when given), for data that is no readable archive or, with
// `rootClass`, whose root is not of that class (what it made is freed).
pf::Ref<pf::Object> ZuDecode(pf::Data* data, std::string* error = nullptr, const pf::Class* rootClass = nullptr);
// Writes the archive atomically; false, with the reason logged, when the file cannot be written.
bool ZuEncodeToPath(pf::Object* rootObject, const std::string& path);
// Reads and decodes the file; none, with the reason logged, when it is missing or no archive.
pf::Ref<pf::Object> ZuDecodePath(const std::string& path, std::string* error = nullptr,
                                 const pf::Class* rootClass = nullptr);
// The same for plain data (texts, numbers, dates, data, lists, dictionaries and sets of them) with
// a root of the class: an object of any other class in it is refused.
pf::Ref<pf::Object> ZuDecodePlainData(pf::Data* data, const pf::Class& rootClass, std::string* error = nullptr);
pf::Ref<pf::Object> ZuDecodePlainDataPath(const std::string& path, const pf::Class& rootClass,
                                          std::string* error = nullptr);
