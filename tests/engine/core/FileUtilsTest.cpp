/*
 * Checks how file names resolve, and how files are read, written and removed, on real temporary
 * folders. One folder serves as read-only content behind two search paths, the other takes
 * relative writes and removals. The file object is a shared singleton, so the fixture points it at
 * new folders before each test and clears its search paths and cached lookups afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "engine/core/FileUtils.h"

namespace engine {
namespace {

using quellmoor::test::TempFolder;

// Creates the parent folders and writes without the class under test, so a fault there can't hide
// in the setup.
void writePlain(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files->setContentRoot(content.path());
    // Order matters: a name found under ko hides the same name under en.
    files->setSearchPaths({"iPhone/ko", "iPhone/en"});
    files->setWritablePath(writable.path());
  }
  void TearDown() override {
    files->setSearchPaths({});
    // Cached paths would otherwise point into folders of a finished test.
    files->purgeCachedEntries();
  }

  TempFolder content;
  TempFolder writable;
  FileUtils* files = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, ResolvesThroughSearchPathsThenTheContentRoot) {
  writePlain(content.file("iPhone/en/text/ui.strings"), "en");
  writePlain(content.file("iPhone/ko/text/ui.strings"), "ko");
  writePlain(content.file("iPhone/en/only-en.txt"), "en only");
  writePlain(content.file("iPhone/en/layout/Common.xml"), "<root/>");
  struct Case {
    const char* name;
    const char* expected;  // relative to the content root, "" when it must not resolve
  };
  const Case cases[] = {
      {"text/ui.strings", "iPhone/ko/text/ui.strings"},  // first search path wins
      {"only-en.txt", "iPhone/en/only-en.txt"},
      {"iPhone/en/layout/Common.xml", "iPhone/en/layout/Common.xml"},  // root-relative
      {"missing.txt", ""},
      {"", ""},
      {"../outside.txt", ""},
      {"text/../../../../etc/passwd", ""},
  };
  // This file really exists, so the empty result for "../outside.txt" shows a refusal and not just
  // a missing file.
  writePlain(content.path() + "/../outside.txt", "outside");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty expectation stays empty, since joining it to the root would give the root's own
    // path.
    const std::string expected = *c.expected ? content.file(c.expected) : std::string();
    EXPECT_EQ(files->fullPathForFilename(c.name), expected);
  }
  EXPECT_EQ(files->getStringFromFile("text/ui.strings"), "ko");
  EXPECT_TRUE(files->isDirectoryExist("text"));
  EXPECT_FALSE(files->isFileExist("text"));
  // It lies beside the temporary folder, not in it, so it is removed by hand.
  std::filesystem::remove(content.path() + "/../outside.txt");
}

TEST_F(FileUtilsTest, CachedLookupsFollowPurge) {
  writePlain(content.file("iPhone/en/a.txt"), "en");
  EXPECT_EQ(files->fullPathForFilename("a.txt"), content.file("iPhone/en/a.txt"));
  writePlain(content.file("iPhone/ko/a.txt"), "ko");
  // The first lookup may be cached as the en path; the purge forces a new search, which finds ko
  // first.
  files->purgeCachedEntries();
  EXPECT_EQ(files->getStringFromFile("a.txt"), "ko");
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaries) {
  const std::string target = "saves/slot.bin";
  // Zero bytes at both ends show that the data is handled by length and not cut at a terminator.
  const std::vector<uint8_t> bytes = {0, 1, 2, 255, 0};
  ASSERT_TRUE(files->writeDataToFile(bytes, target));  // creates the folder
  EXPECT_EQ(files->getDataFromFile(writable.file(target)), bytes);
  ASSERT_TRUE(files->writeStringToFile("second", target));
  EXPECT_EQ(files->getStringFromFile(writable.file(target)), "second");
  // A temporary file left by either write would show up in this listing.
  EXPECT_EQ(files->listFolder(writable.file("saves")), (std::vector<std::string>{"slot.bin"}));
  EXPECT_TRUE(files->getFileModificationTime(writable.file(target)).has_value());
  // "second" has 6 bytes, so nothing of the earlier content remains.
  EXPECT_EQ(files->getFileSize(writable.file(target)), 6u);

  // Writing into a folder that cannot exist fails cleanly.
  writePlain(writable.file("plain"), "x");
  // "plain" is a file, so no folder of that name can be made for the child.
  EXPECT_FALSE(files->writeStringToFile("y", "plain/child.txt"));
}

TEST_F(FileUtilsTest, EmptyAndMissingFilesAreTold) {
  writePlain(writable.file("empty.txt"), "");
  // An empty file gives an empty string and a missing one no value, so callers can tell them
  // apart.
  EXPECT_EQ(files->readFile(writable.file("empty.txt")), std::optional<std::string>(""));
  EXPECT_EQ(files->readFile(writable.file("none.txt")), std::nullopt);
  EXPECT_EQ(files->getFileModificationTime(writable.file("none.txt")), std::nullopt);
  EXPECT_TRUE(files->listFolder(writable.file("none")).empty());
}

TEST_F(FileUtilsTest, RemovesFilesAndFolders) {
  ASSERT_TRUE(files->writeStringToFile("x", "a/b/c.txt"));
  EXPECT_TRUE(files->isFileExist(writable.file("a/b/c.txt")));
  EXPECT_TRUE(files->removeFile("a/b/c.txt"));
  EXPECT_FALSE(files->isFileExist(writable.file("a/b/c.txt")));
  // Nothing is left to remove, so the second call returns false.
  EXPECT_FALSE(files->removeFile("a/b/c.txt"));
  // "a" still holds the folder "b", so the removal has to be recursive.
  EXPECT_TRUE(files->removeDirectory("a"));
  EXPECT_FALSE(files->isDirectoryExist(writable.file("a")));
  // The path was set without a closing slash and comes back with one.
  EXPECT_EQ(files->getWritablePath(), writable.path() + "/");
}

}  // namespace
}  // namespace engine
