// The expansion-file lookup over a real zip (written here with minizip) and a folder
// standing in for the package's assets.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <fstream>
#include <string>

#include "TempFolder.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "platform/android/AndroidFileUtils.h"

namespace quellmoor::test {
namespace {

using platform::android::AndroidFileUtils;
using Source = AndroidFileUtils::Source;

// Stores the names exactly as given, so their case counts in the lookups. The ASSERT macros return
// from the function that contains them, which is why this one is void; a failure leaves the helper
// and is still reported by the test.
void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  for (const auto& [name, content] : entries) {
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 0),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  }
  // Closing writes the zip's central directory, without which the archive could not be opened.
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

void writeFile(const std::string& path, const std::string& content) {
  // An output stream creates a file but not its folders, so those are made first.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// Both file utilities are process-wide singletons, so whatever a test changes in them has to be
// put back for the tests that follow.
class ExpansionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    // Card.xml is also among the assets with other text, so the content read tells which source
    // won. Logo.png has an asset counterpart that differs only in case.
    writeZip(folder.file("main.obb"), {{"data/Card.xml", "from the archive"},
                                       {"image/Logo.png", "archive logo"},
                                       {"locale/de/data/Card.xml", "from the archive, in German"}});
    writeFile(folder.file("assets/data/Card.xml"), "from the assets");
    writeFile(folder.file("assets/data/Hero.xml"), "hero asset");
    writeFile(folder.file("assets/image/logo.png"), "asset logo");
    writeFile(folder.file("outside.txt"), "on disk");
    files.setAssetsFolder(folder.file("assets"));
  }
  void TearDown() override {
    // Takes the lookup out of the engine before its settings are restored. This is harmless for
    // the tests that never installed it.
    engineFiles->setContentSource(nullptr);
    engineFiles->setContentRoot(savedRoot);
    engineFiles->setSearchPaths(savedSearchPaths);
    // Lets go of the archive and the assets while the temporary folder still exists; the folder is
    // a member and is removed only after tear-down.
    files.setObbPath("");
    files.setAssetsFolder("");
    engine::setLogSink({});
  }
  // Gives a missing file a text of its own, so it can't be confused with an empty one.
  std::string read(const std::string& name) {
    auto data = files.getData(name);
    return data ? std::string(data->begin(), data->end()) : "<missing>";
  }

  TempFolder folder;
  AndroidFileUtils& files = AndroidFileUtils::getInstance();
  engine::FileUtils* engineFiles = engine::FileUtils::getInstance();
  // Members are initialised in the order they are declared, so engineFiles must stay above these
  // two. They are read when the fixture is built, before set-up or a test changes anything.
  const std::string savedRoot = engineFiles->getContentRoot();
  const std::vector<std::string> savedSearchPaths = engineFiles->getSearchPaths();
};

TEST_F(ExpansionFileTest, TheArchiveComesBeforeTheAssetsAndAbsolutePathsBypassBoth) {
  files.setObbPath(folder.file("main.obb"));
  struct Case {
    std::string name;
    Source source;
    std::string content;
  };
  const Case cases[] = {
      {"data/Card.xml", Source::ExpansionFile, "from the archive"},  // hides the asset
      {"data/Hero.xml", Source::Assets, "hero asset"},
      {"assets/data/Hero.xml", Source::Assets, "hero asset"},  // "assets/" is stripped
      {"image/Logo.png", Source::ExpansionFile, "archive logo"},
      {"image/logo.png", Source::Assets, "asset logo"},  // another case: not the archive's entry
      {"IMAGE/LOGO.PNG", Source::None, "<missing>"},
      {"data/card.xml", Source::None, "<missing>"},
      {folder.file("outside.txt"), Source::FileSystem, "on disk"},
      {"/data/Card.xml", Source::None, "<missing>"},  // absolute: neither archive nor assets
      {"../outside.txt", Source::None, "<missing>"},
      {"", Source::None, "<missing>"},
  };
  // Asks three ways for each name, because the source, the existence check and the data must
  // agree: a name that locate() finds nowhere must not exist or be readable either.
  for (const auto& c : cases) {
    EXPECT_EQ(files.locate(c.name), c.source) << c.name;
    EXPECT_EQ(files.isFileExist(c.name), c.source != Source::None) << c.name;
    EXPECT_EQ(read(c.name), c.content) << c.name;
  }
}

TEST_F(ExpansionFileTest, WithoutAnArchiveEveryRelativeNameComesFromTheAssets) {
  // No path, a path to no file, and a file that is not a zip must all behave the same, leaving the
  // assets in use.
  for (const std::string& path : {std::string(), folder.file("missing.obb"), folder.file("outside.txt")}) {
    files.setObbPath(path);
    EXPECT_EQ(read("data/Card.xml"), "from the assets") << path;
    // This spelling exists only in the archive; the asset is logo.png, and the lookup does not
    // fold case.
    EXPECT_EQ(files.locate("image/Logo.png"), Source::None) << path;
  }
}

TEST_F(ExpansionFileTest, OnceInstalledTheEnginesFileUtilitiesReadContentThroughTheLookup) {
  // With the assets as content root, the engine can find Card.xml by itself, so the change after
  // install() is due to the lookup.
  engineFiles->setContentRoot(folder.file("assets"));
  engineFiles->setSearchPaths({});
  files.setObbPath(folder.file("main.obb"));
  EXPECT_EQ(engineFiles->getStringFromFile("data/Card.xml"), "from the assets") << "before the hook";
  EXPECT_FALSE(engineFiles->isFileExist("image/Logo.png"));

  AndroidFileUtils::install();
  EXPECT_EQ(engineFiles->getStringFromFile("data/Card.xml"), "from the archive");
  EXPECT_EQ(engineFiles->getStringFromFile("data/Hero.xml"), "hero asset");
  EXPECT_TRUE(engineFiles->isFileExist("image/Logo.png"));
  // "archive logo" has 12 characters: the size reported is that of the unpacked content, not of
  // the compressed entry.
  EXPECT_EQ(engineFiles->getFileSize("image/Logo.png"), 12u);
  EXPECT_FALSE(engineFiles->isFileExist("IMAGE/LOGO.PNG"));
  // A full path made by the lookup reads the same entry, as the content readers use it.
  const std::string full = engineFiles->fullPathForFilename("image/Logo.png");
  ASSERT_FALSE(full.empty());
  EXPECT_EQ(engineFiles->getDataFromFile(full),
            std::vector<uint8_t>({'a', 'r', 'c', 'h', 'i', 'v', 'e', ' ', 'l', 'o', 'g', 'o'}));
  // Search paths (the locale folders) look in the archive first too.
  engineFiles->addSearchPath("locale/de/", true);
  // The added path is tried first, so "data/Card.xml" is found as "locale/de/data/Card.xml" in the
  // archive.
  EXPECT_EQ(engineFiles->getStringFromFile("data/Card.xml"), "from the archive, in German");
  // There is no German Hero.xml, so the search goes on past the locale folder to the plain asset.
  EXPECT_EQ(engineFiles->getStringFromFile("data/Hero.xml"), "hero asset");
  // Names leaving the content folders stay refused, and a path outside them is the disk's.
  EXPECT_FALSE(engineFiles->readFile("../main.obb/data/Card.xml"));
  EXPECT_EQ(engineFiles->getStringFromFile(folder.file("outside.txt")), "on disk");
}

}  // namespace
}  // namespace quellmoor::test
