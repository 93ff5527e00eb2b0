/*
 * Builds the failure messages for arguments of the wrong type or number.
 */
#include "platform/runtime/boxing.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"

namespace pf {

void failUnbox(const char* expected, const Object* got) {
    // A missing object gets its own message because the next line asks got for its class.
    if (!got) ZU_FAIL("expected %s, got no object", expected);
    ZU_FAIL("expected %s, got %s %@", expected, got->objClass().name(), got);
}

void failArgumentCount(Sel s, std::size_t expected, std::size_t got) {
    ZU_FAIL("%s takes %d arguments, given %d", s.name(), expected, got);
}

}  // namespace pf
