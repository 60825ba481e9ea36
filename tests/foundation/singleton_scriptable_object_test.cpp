// SingletonScriptableObject: the loaded asset, else the resources folder; the errors for none
// and for several; the cache and its liveness test.
#include "foundation/singleton_scriptable_object.h"
#include "platform/content/content_library.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "tests/platform/storage/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace foundation::testing {

// The namespace and class name appear in the expected messages below, so renaming or moving this
// type means changing those texts too.
class Tuning : public SingletonScriptableObject<Tuning> {
    TUFT_DATA_ASSET(Tuning)
public:
    int m_Value = 0;
    void VisitFields(platform::FieldVisitor& visitor) override {
        DataAsset::VisitFields(visitor);
        // The name given here is the key that WriteResource puts under "fields" in the JSON.
        platform::Field(visitor, "m_Value", m_Value);
    }
};

namespace {

const std::string kNone = "[SingletonScriptableObject] Something is wrong. Can't find the object - "
                          "foundation::testing::Tuning. Make sure it's on the Resources folder.";
const std::string kSeveral = "[SingletonScriptableObject] You have more than 1 object of type - "
                             "foundation::testing::Tuning. Choosing first.";

class SingletonScriptableObjectTest : public ::testing::Test {
protected:
    SingletonScriptableObjectTest() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        platform::ContentLibrary& library = platform::ContentLibrary::Of(engine);
        // The resource files name their type as "Tuning", and the library can only build an asset
        // from that name once the type is registered.
        library.DataAssetTypes().Register<Tuning>();
        library.SetRoot(folder.Path());
    }

    void WriteResource(const std::string& name, int value) {
        const std::filesystem::path file = folder.Path() / "resources" / name;
        // Creating the parent folders allows names such as nested/tuning.json.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(file) << R"({"type": "Tuning", "fields": {"m_Value": )" << value << "}}";
    }

    // Creates the asset directly in the engine, which counts as loaded without any file; the
    // engine owns it and the caller gets a reference.
    Tuning& Loaded(int value) {
        Tuning& asset = engine.Assets().Create<Tuning>();
        asset.m_Value = value;
        return asset;
    }

    // Members are destroyed in reverse order, so the engine goes first while its log sink and the
    // content folder still exist.
    platform::testing_support::TempFolder folder;
    platform::LogCapture log;
    platform::Engine engine;
};

TEST_F(SingletonScriptableObjectTest, NoneAnywhereIsAnErrorOnEveryReadAndNothingIsCached) {
    // Two failed reads give two errors, which shows that a failure is looked up afresh each time.
    EXPECT_FALSE(Tuning::Instance());
    EXPECT_FALSE(Tuning::Instance());
    EXPECT_EQ(log.CountText(kNone), 2u);
    // Not cached: an asset loaded later is found.
    Tuning& later = Loaded(4);
    EXPECT_EQ(Tuning::Instance().Get(), &later);
}

TEST_F(SingletonScriptableObjectTest, TheLoadedAssetIsFoundWithoutTheResourcesFolder) {
    // The file holds a different value and would become a second asset if the folder were read.
    WriteResource("tuning.json", 9);
    Tuning& loaded = Loaded(1);
    EXPECT_EQ(Tuning::Instance().Get(), &loaded);
    EXPECT_EQ(engine.Assets().All<Tuning>().size(), 1u) << "the folder was not read";
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SingletonScriptableObjectTest, WithNoneLoadedTheResourcesFolderIsSearched) {
    // Placing the file in a subfolder shows that the search goes below the top level of the
    // resources folder.
    WriteResource("nested/tuning.json", 7);
    const platform::Handle<Tuning> found = Tuning::Instance();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->m_Value, 7);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SingletonScriptableObjectTest, SeveralGiveTheFirstWithOneErrorThenTheCache) {
    Tuning& first = Loaded(1);
    // A second asset makes the choice ambiguous: the one created first wins, and the error is
    // logged by the search, not by reads from the cache.
    Loaded(2);
    EXPECT_EQ(Tuning::Instance().Get(), &first);
    EXPECT_EQ(Tuning::Instance().Get(), &first);
    EXPECT_EQ(log.CountText(kSeveral), 1u) << "the second read is the cache";
}

TEST_F(SingletonScriptableObjectTest, ADestroyedCachedAssetCountsAsNone) {
    Tuning& first = Loaded(1);
    ASSERT_EQ(Tuning::Instance().Get(), &first);
    Tuning& second = Loaded(2);
    // The cache still refers to the destroyed asset. The next read has to notice this and search
    // again, which leaves only the second one.
    engine.Assets().Destroy(first);
    EXPECT_EQ(Tuning::Instance().Get(), &second);
}

TEST(SingletonScriptableObjectStatics, AFreshEngineStartsWithNoCache) {
    for (int value : {1, 2}) {
        // The engine lives for one pass of the loop. In the second pass a cache that outlived it
        // would give the old asset with 1, or a dead one, in place of 2.
        platform::Engine engine;
        engine.SetConsoleLogging(false);
        Tuning& asset = engine.Assets().Create<Tuning>();
        asset.m_Value = value;
        EXPECT_EQ(Tuning::Instance()->m_Value, value);
    }
}

} // namespace
} // namespace foundation::testing
