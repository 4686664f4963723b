// Resource packages: the list query, the downloads in ascending version, the stored
// version, retries of a failing package server, and packages that are refused whole.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameFlowTestSupport.h"
#include "TempFolder.h"
#include "ZipFixture.h"
#include "engine/core/UserDefault.h"
#include "framework/core/cLocalization.h"
#include "game/packages/PackageUnzip.h"
#include "game/packages/cResourcePackageDownloader.h"

using quellmoor::test::GameFlowTest;
using quellmoor::test::ReceivedRequest;
using quellmoor::test::ScriptedReply;
using quellmoor::test::ZipEntry;
namespace fs = std::filesystem;
namespace Event = GameLogicEvent;

namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file below `root`, relative to it.
std::vector<std::string> filesBelow(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (!entry.is_directory()) names.push_back(fs::relative(entry.path(), root).string());
  // Directory iteration has no fixed order, so the names are sorted to make the lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PackageUnzip, EntryNamesMustStayInThePackageFolder) {
  // A good name starts with the folder "server/" and has no empty, "." or ".." part and no
  // backslash; one slash at the end marks a folder. "serverx/y" shows that the match is on the
  // whole folder name, and "server/../evil.txt" that even a path ending up inside the writable
  // folder is refused.
  const std::pair<const char*, bool> cases[] = {
      {"server/en/text/ui.txt", true}, {"server/", true},        {"server/en/", true}, {"../evil.txt", false},
      {"server/../evil.txt", false},   {"/etc/passwd", false},   {"server//x", false}, {"server/./x", false},
      {"other/x.txt", false},          {"server\\..\\x", false}, {"serverx/y", false}, {"server/en/..", false},
  };
  for (const auto& [name, safe] : cases) EXPECT_EQ(package_unzip::isSafeEntryName(name), safe) << name;
}

class PackageUnzipTest : public testing::Test {
 protected:
  // The destination lies inside the scratch folder, next to the zip, so a file that escapes by one
  // level lands where the tests can still see it.
  void SetUp() override { fs::create_directories(destination); }
  std::string zip(const std::vector<ZipEntry>& entries) {
    const std::string path = scratch.path() + "/p.zip";
    // Each call writes the same p.zip anew, so only one package exists at a time.
    EXPECT_TRUE(quellmoor::test::writeZip(path, entries));
    return path;
  }
  quellmoor::test::TempFolder scratch;
  fs::path destination = fs::path(scratch.path()) / "writable";
};

TEST_F(PackageUnzipTest, ARefusedPackageWritesNothingAnywhere) {
  struct Case {
    const char* why;
    std::vector<ZipEntry> entries;
  };
  // Most of these packages hold a harmless entry before the bad one. Unpacking entry by entry
  // would have written "ok.txt" by the time the bad one is met, so an empty destination shows that
  // everything is checked first.
  const Case cases[] = {
      {"parent path", {{"server/en/ok.txt", "ok"}, {"server/../../outside.txt", "bad"}}},
      {"absolute path", {{"server/en/ok.txt", "ok"}, {"/tmp/outside.txt", "bad"}}},
      {"outside the package folder", {{"data/Card.xml", "bad"}}},
      {"link", {{"server/en/ok.txt", "ok"}, {"server/en/link", "/etc/passwd", ZipEntry::Kind::Link}}},
      {"device", {{"server/en/dev", "", ZipEntry::Kind::Device}}},
      {"too large", {{"server/en/ok.txt", "ok"}, {"server/en/big.bin", std::string(2048, 'x')}}},
  };
  package_unzip::Limits limits;
  // The 2048 bytes of "big.bin" exceed this limit, while the small entries of the other cases stay
  // far below it.
  limits.maxEntryBytes = 1024;
  for (const Case& c : cases) {
    const package_unzip::Result result = package_unzip::unzipPackage(zip(c.entries), destination.string(), limits);
    EXPECT_FALSE(result.ok) << c.why;
    EXPECT_FALSE(result.error.empty()) << c.why;
    EXPECT_TRUE(filesBelow(destination).empty()) << c.why;
    // From the destination, "server/../../outside.txt" leads to the scratch folder itself, which
    // is why that is listed too. Only the zip may be there, with no temporary files left behind.
    EXPECT_EQ(filesBelow(scratch.path()), std::vector<std::string>{"p.zip"}) << c.why;
  }
  // Each entry of 2000 bytes is now allowed on its own, but together they make 4000 against a
  // total of 3000.
  limits.maxEntryBytes = 4096;
  limits.maxTotalBytes = 3000;
  EXPECT_FALSE(
      package_unzip::unzipPackage(zip({{"server/a", std::string(2000, 'a')}, {"server/b", std::string(2000, 'b')}}),
                                  destination.string(), limits)
          .ok)
      << "the total counts";
  EXPECT_FALSE(package_unzip::unzipPackage(scratch.path() + "/missing.zip", destination.string()).ok);
}

// Entries that cannot all be placed refuse the package before the first file moves, so the
// files already there keep their content.
TEST_F(PackageUnzipTest, ARefusedPackageLeavesTheFilesThatWereThereAsTheyWere) {
  struct Case {
    const char* why;
    std::vector<ZipEntry> entries;
  };
  // Every case first offers a new "old.txt", so a package placed in part would change that file.
  // The clash itself is either between two entries of the package or between an entry and what is
  // already on the disk.
  const Case cases[] = {
      {"an entry named twice", {{"server/en/old.txt", "new"}, {"server/en/old.txt", "again"}}},
      {"a file and a folder of one name",
       {{"server/en/old.txt", "new"}, {"server/b", "b"}, {"server/b/", "", ZipEntry::Kind::Directory}}},
      {"an entry inside a file entry", {{"server/en/old.txt", "new"}, {"server/c", "c"}, {"server/c/d", "d"}}},
      {"a file over a folder there", {{"server/en/old.txt", "new"}, {"server/en/dir", "x"}}},
      {"a folder over a file there", {{"server/en/old.txt", "new"}, {"server/en/old.txt/inner", "x"}}},
      {"a folder entry over a file there",
       {{"server/en/old.txt", "new"}, {"server/en/keep.txt/", "", ZipEntry::Kind::Directory}}},
  };
  // The folder "dir", "old.txt" and "keep.txt" are the targets the last three cases collide with.
  // A file inside "dir" makes a replaced folder show up in the listing.
  fs::create_directories(destination / "server/en/dir");
  std::ofstream(destination / "server/en/old.txt") << "old";
  std::ofstream(destination / "server/en/keep.txt") << "keep";
  std::ofstream(destination / "server/en/dir/inside.txt") << "inside";
  const std::vector<std::string> before = filesBelow(destination);
  for (const Case& c : cases) {
    const package_unzip::Result result = package_unzip::unzipPackage(zip(c.entries), destination.string());
    EXPECT_FALSE(result.ok) << c.why;
    EXPECT_FALSE(result.error.empty()) << c.why;
    // The list finds added and lost files, and the two reads below find changed content, which a
    // list of names would miss.
    EXPECT_EQ(filesBelow(destination), before) << c.why;
    EXPECT_EQ(readFile(destination / "server/en/old.txt"), "old") << c.why;
    EXPECT_EQ(readFile(destination / "server/en/keep.txt"), "keep") << c.why;
    EXPECT_FALSE(fs::exists(destination / "server/b")) << c.why;
  }
}

// A move that fails while the package is placed (a full disk, a file held open) puts back
// every file already replaced and removes what the package added, wherever it fails.
TEST_F(PackageUnzipTest, AMoveThatFailsHalfWayPutsBackWhatWasReplaced) {
  // Two files exist beforehand and the package brings three, so both kinds of undo are needed:
  // restoring a replaced file and removing an added one.
  fs::create_directories(destination / "server/en");
  std::ofstream(destination / "server/en/one.txt") << "old one";
  std::ofstream(destination / "server/en/two.txt") << "old two";
  const std::vector<std::string> before = filesBelow(destination);
  const std::string package =
      zip({{"server/en/one.txt", "new one"}, {"server/de/data/x", "x"}, {"server/en/two.txt", "new two"}});
  // Five moves: one.txt aside and in, x in (its folders made), two.txt aside and in.
  for (int failing = 1; failing <= 5; ++failing) {
    int moves = 0;
    const auto moveFile = [&](const fs::path& from, const fs::path& to, std::error_code& error) {
      if (++moves == failing) {
        // The error is reported without touching any file, as a full disk would do it.
        error = std::make_error_code(std::errc::no_space_on_device);
      } else {
        fs::rename(from, to, error);
      }
    };
    const package_unzip::Result result = package_unzip::unzipPackage(package, destination.string(), {}, moveFile);
    EXPECT_FALSE(result.ok) << "move " << failing;
    // Equality shows two things: placing stops at the failed move, and the undoing does not go
    // through `moveFile`, for otherwise the count would be higher.
    EXPECT_EQ(moves, failing);
    EXPECT_EQ(filesBelow(destination), before) << "move " << failing;
    EXPECT_EQ(readFile(destination / "server/en/one.txt"), "old one") << "move " << failing;
    EXPECT_EQ(readFile(destination / "server/en/two.txt"), "old two") << "move " << failing;
    // Checked apart from the list above, which names files only and would not show an empty folder
    // left behind.
    EXPECT_FALSE(fs::exists(destination / "server/de")) << "move " << failing;
  }
  int moves = 0;
  const auto counting = [&](const fs::path& from, const fs::path& to, std::error_code& error) {
    ++moves;
    fs::rename(from, to, error);
  };
  ASSERT_TRUE(package_unzip::unzipPackage(package, destination.string(), {}, counting).ok);
  // A full run takes exactly five moves, which confirms that the loop above has let each of them
  // fail once.
  EXPECT_EQ(moves, 5);
  EXPECT_EQ(readFile(destination / "server/en/two.txt"), "new two");
}

TEST_F(PackageUnzipTest, AGoodPackageLandsInPlaceAndReplacesOlderFiles) {
  fs::create_directories(destination / "server/en/text");
  std::ofstream(destination / "server/en/text/ui.txt") << "old";
  // The package has an entry for the folder "server/" but none for "server/de/data", so missing
  // parent folders have to be made while the files are placed.
  const auto result = package_unzip::unzipPackage(
      zip({{"server/", "", ZipEntry::Kind::Directory}, {"server/en/text/ui.txt", "new"}, {"server/de/data/x", "x"}}),
      destination.string());
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(readFile(destination / "server/en/text/ui.txt"), "new");
  EXPECT_EQ(filesBelow(destination), (std::vector<std::string>{"server/de/data/x", "server/en/text/ui.txt"}));
}

// A package server that streams without announcing a length: the cap still stops the
// transfer there, and the package is refused for good rather than fetched again.
TEST(PackageDownload, AChunkedReplyStopsAtTheSizeCap) {
  quellmoor::test::TestHttpsPeer peer;
  quellmoor::test::TempFolder storage;
  constexpr std::size_t kChunk = 64 * 1024;
  constexpr std::size_t kOffered = 512;  // 32 MiB in all
  // Counts the chunks the peer has handed out; it is atomic because the peer's callback changes it
  // while the test reads it.
  std::atomic<std::size_t> sent{0};
  peer.setStream([&sent](std::string& chunk) {
    // Returning false ends the stream, so the peer would stop by itself after 512 chunks if the
    // client took them all.
    if (sent.load() >= kOffered) return false;
    ++sent;
    chunk.assign(kChunk, 'z');
    return true;
  });
  std::vector<int> errors;
  bool succeeded = false;
  cResourcePackageDownloader download(
      "https://" + peer.host() + "/packages/v1.zip", 1, storage.path(), [&errors](int code) { errors.push_back(code); },
      nullptr, [&succeeded] { succeeded = true; });
  download.setCaFile(peer.caFile());
  // The cap is four chunks, 256 KiB, against the 32 MiB on offer.
  download.setMaxDownloadBytes(static_cast<long>(4 * kChunk));
  // The loop also ends at the first error. A download that meant to try again would leave here
  // unfinished, which the check of `isFinished` below would catch.
  while (!download.isFinished() && errors.empty()) {
    download.update();
    download.wait();
  }
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(errors, std::vector<int>{cResourcePackageDownloader::kContentRefused});
  EXPECT_TRUE(download.isFinished()) << "never fetched again";
  // The peer may push more than four chunks, since the connection buffers data ahead of the
  // reader. The bound of 128 chunks, 8 MiB, leaves room for that and is still far from the whole
  // stream.
  EXPECT_LT(sent.load(), kOffered / 4) << "the transfer went on past the cap";
  EXPECT_TRUE(filesBelow(storage.path()).empty());
}

class ResourcePatchingTest : public GameFlowTest {
 protected:
  // Packages served by the scripted backend under /packages/v<N>.zip.
  void servePackage(int version, const std::vector<ZipEntry>& entries) {
    // The handler keeps its own copy of the bytes, because it is called long after this method has
    // returned.
    const std::string bytes = quellmoor::test::zipBytes(folder.path(), entries);
    route("/packages/v" + std::to_string(version) + ".zip", [bytes](const ReceivedRequest&) {
      return ScriptedReply{200, bytes};
    });
  }
  std::string row(int version, const std::string& scheme = "https") const {
    // Builds a row as the backend lists it, with the package as a file object; the scheme can be
    // changed to offer a plain http address.
    return R"({"version":)" + std::to_string(version) + R"(,"package":{"__type":"File","url":")" + scheme + "://" +
           peer.host() + "/packages/v" + std::to_string(version) + R"(.zip"}})";
  }
  std::vector<std::string> packagePaths() const {
    std::vector<std::string> paths;
    // `rfind` from position 0 matches only at the start of the path, so this keeps the package
    // requests and drops the other calls.
    for (const ReceivedRequest& request : peer.requests())
      if (request.path.rfind("/packages/", 0) == 0) paths.push_back(request.path);
    return paths;
  }
  fs::path writable() const { return fs::path(folder.path()); }
  int storedVersion() const {
    return engine::UserDefault::getInstance()->getIntegerForKey(GameLogic::kDownloadedResourceVersionSetting, 0);
  }
};

TEST_F(ResourcePatchingTest, PackagesDownloadInAscendingVersionAndTheStoredVersionFollows) {
  // With a start version of 5 and nothing installed, the query asks for versions above 4, so that
  // 5 itself would be included.
  cloud("connect", R"("config":{"attributes":{"App_StartResourceVersion":5}})");
  logic->connectToParse();
  run();
  // All three packages write the same file, so its final content tells which one was applied last.
  for (int version : {6, 8, 9}) servePackage(version, {{"server/en/text/v.txt", std::to_string(version)}});
  // The rows are listed newest first, matching the "-version" order of the query, while the
  // downloads have to run from 6 up to 9.
  rows("/1/classes/C_Resources", "[" + row(9) + "," + row(8) + "," + row(6) + "]");
  logic->patchResourceFiles();
  run();
  EXPECT_NE(lastQuery("/1/classes/C_Resources", "where").find("\"version\":{\"$gt\":4}"), std::string::npos);
  EXPECT_EQ(lastQuery("/1/classes/C_Resources", "order"), "-version");
  EXPECT_EQ(packagePaths(), (std::vector<std::string>{"/packages/v6.zip", "/packages/v8.zip", "/packages/v9.zip"}));
  EXPECT_EQ(heard, (std::vector<int>{Event::ConnectParseSuccess, Event::QueryResourcesListSuccess,
                                     Event::PatchResourceFileSuccess}));
  EXPECT_EQ(storedVersion(), 9);
  EXPECT_EQ(readFile(writable() / "server/en/text/v.txt"), "9");
  EXPECT_TRUE(logic->isResourceFilesPatchCompleted());
  EXPECT_EQ(logic->currentPatchedFileCount(), 3);
  EXPECT_FLOAT_EQ(logic->getResourceFilesPatchingProgress(), 1.0f);
  EXPECT_EQ(cLocalization::sharedLocalization()->findDirectoryPath(cLocalization::kEnglish),
            std::optional<std::string>((writable() / "server/en/text").string()))
      << "the texts now come from the downloaded folders too";

  // The next start asks only above what is installed.
  rows("/1/classes/C_Resources", "[]");
  logic->patchResourceFiles();
  run();
  // The stored version 9 now takes the place of the configured start version as the lower bound.
  EXPECT_NE(lastQuery("/1/classes/C_Resources", "where").find("\"version\":{\"$gt\":9}"), std::string::npos);
  EXPECT_TRUE(logic->isResourceFilesPatchCompleted());
  EXPECT_FLOAT_EQ(logic->getResourceFilesPatchingProgress(), 0.0f);
  EXPECT_EQ(heard.back(), Event::PatchResourceFileSuccess);
}

TEST_F(ResourcePatchingTest, AFailingPackageServerIsTriedAgainWithPauses) {
  const std::string bytes = quellmoor::test::zipBytes(folder.path(), {{"server/en/a.txt", "a"}});
  int asked = 0;
  route("/packages/v3.zip", [&asked, bytes](const ReceivedRequest&) {
    // The first five requests fail and the sixth delivers the package.
    return ++asked <= 5 ? ScriptedReply{503, "busy"} : ScriptedReply{200, bytes};
  });
  rows("/1/classes/C_Resources", "[" + row(3) + "]");
  logic->patchResourceFiles();
  run();
  EXPECT_EQ(asked, 3) << "three quick tries, then a pause";
  EXPECT_FALSE(logic->isResourceFilesPatchCompleted());
  // After the three quick tries each second of the manual clock allows one more: the fourth and
  // fifth fail, the sixth succeeds. Without the advance a run would send nothing.
  wall.advance(1);
  run();
  EXPECT_EQ(asked, 4);
  wall.advance(1);
  run();
  wall.advance(1);
  run();
  EXPECT_EQ(asked, 6);
  EXPECT_TRUE(logic->isResourceFilesPatchCompleted());
  EXPECT_EQ(storedVersion(), 3);
  // Each of the five failed replies is logged once, the quick ones included.
  EXPECT_EQ(logLinesWith("GameLogic::onPatchResourceFilesError(1)").size(), 5u);
}

TEST_F(ResourcePatchingTest, RefusedPackagesAreLeftOutAndTheOthersStillApply) {
  // The harmless entry comes first and carries "2", so a package applied in part would leave its
  // mark in "ok.txt".
  servePackage(2, {{"server/en/ok.txt", "2"}, {"server/../../escape.txt", "bad"}});
  servePackage(3, {{"server/en/ok.txt", "3"}});
  // Version 4 is offered over plain http and is refused by its address alone, without a request;
  // version 2 is refused only after its content has been looked at.
  rows("/1/classes/C_Resources", "[" + row(4, "http") + "," + row(3) + "," + row(2) + "]");
  logic->patchResourceFiles();
  run();
  EXPECT_EQ(packagePaths(), (std::vector<std::string>{"/packages/v2.zip", "/packages/v3.zip"}))
      << "the plain-http package is never fetched";
  EXPECT_EQ(readFile(writable() / "server/en/ok.txt"), "3");
  // From the writable folder the bad entry's path leads to its parent, so that is where an escaped
  // file would be.
  EXPECT_FALSE(fs::exists(writable().parent_path() / "escape.txt"));
  // Version 3 is stored although 2 was refused before it, and 4 does not raise the number. The
  // next query asks above the stored version, so 4 can be listed again while 2 is passed over.
  EXPECT_EQ(storedVersion(), 3) << "a refused package is not counted as installed";
  EXPECT_EQ(heard.back(), Event::PatchResourceFileSuccess);
  const auto& packages = logic->getResourcePackages();
  ASSERT_EQ(packages.size(), 3u);
  // The middle entry is version 3, the only one applied; the refused versions 2 and 4 stay in the
  // list with their flag set.
  EXPECT_TRUE(packages[0].refused);
  EXPECT_FALSE(packages[1].refused);
  EXPECT_TRUE(packages[2].refused);
}

}  // namespace
