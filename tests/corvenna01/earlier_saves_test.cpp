// Saves of the game written by the archiver as it was (the fuzz seeds: episodes of real play) decode
// now as they did with the unarchiver as it was: what each decodes to encodes to the same bytes.

#include <filesystem>

#include "tests/support/earlier_archive.h"
#include "platform/foundation/files.h"
#include "tests/corvenna01/game_fixture.h"
#include "zuvalo/foundation/coding_archive.h"

namespace {

class EarlierSavesTest : public GameTest {
protected:
    // Frees a decoded game, which holds itself in cycles, the way a load hands it over and drops it.
    void drop(pf::Ref<pf::Object> root) {
        pf::Ref<ZuGame> game{pf::as<ZuGame>(root.get())};
        if (!game) return;
        root = nullptr;
        controller().playerDidSelectGame(game);
        game = nullptr;
        controller().clearExistingGame();
    }
};

TEST_F(EarlierSavesTest, DecodeToWhatTheEarlierUnarchiverMadeOfThem) {
    const std::filesystem::path corpus = std::filesystem::path(ZU_FIXTURES) / "../fuzz/archive/corpus";
    int decoded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        const std::string name = entry.path().filename();
        if (name.starts_with("found-")) continue;  // hostile inputs fuzzing found, which decode differently now
        std::optional<std::string> bytes = pf::files::readFile(entry.path());
        ASSERT_TRUE(bytes) << name;

        std::string thenError, nowError;
        pf::Ref<pf::Object> then =
            earlier::KeyedUnarchiver::unarchive(*bytes, pf::ClassRegistry::current(), &thenError);
        auto delegate = pf::make<ZuCoderDelegate>();
        const std::string thenBytes = then ? earlier::KeyedArchiver::archivedData(then, delegate.get()) : "";
        drop(then);

        pf::Ref<pf::Object> now = ZuDecode(pf::Data::withBytes(*bytes), &nowError);
        EXPECT_EQ(!now, !then) << name << ": " << nowError << " / " << thenError;  // some are refused
        EXPECT_TRUE((now ? ZuEncode(now)->bytes() : "") == thenBytes) << name;
        drop(now);
        if (!thenBytes.empty()) ++decoded;
    }
    EXPECT_GE(decoded, 6);
}

}  // namespace
