/*
 * Looks texts up in the main bundle's translations, by function and by selector, with the bundle
 * pointed at a fixture folder. A key without a translation comes back unchanged.
 */
#include <gtest/gtest.h>

#include "platform/foundation/bundle.h"
#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/localize.h"

namespace {
class Localize : public ::testing::Test {
protected:
    // The main bundle outlives the test, so its path is kept and put back in TearDown.
    void SetUp() override {
        saved_ = pf::Bundle::main().resourcePath();
        pf::Bundle::main().setResourcePath(ZU_FIXTURES "/gellwin/localize");
    }
    void TearDown() override { pf::Bundle::main().setResourcePath(saved_); }

private:
    std::string saved_;
};
}  // namespace

TEST_F(Localize, KeysWithATranslationAndWithout) {
    EXPECT_EQ(zuLocalize("kZuNothingSpecial"), "Nichts Besonderes.");
    EXPECT_EQ(zuLocalize("Hello"), "Hallo");
    EXPECT_EQ(zuLocalize("kZuNoSuchKey"), "kZuNoSuchKey");
    EXPECT_EQ(zuLocalize(""), "");
}

TEST_F(Localize, BySelectorOnStrings) {
    // Registered first, because the call below finds zuLocalize by name.
    zuRegisterLocalizeExtension();
    pf::Ref<pf::Object> text = pf::perform(pf::str("Hello"), "zuLocalize");
    ASSERT_TRUE(pf::as<pf::String>(text.get()));
    EXPECT_EQ(pf::as<pf::String>(text.get())->str(), "Hallo");
}
