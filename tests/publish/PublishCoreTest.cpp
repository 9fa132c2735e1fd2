// The parts of publishing that need no server: digests, the manifest, the
// change plan and the server address.
#include <gtest/gtest.h>
#include <unistd.h>

#include "TestServers.h"
#include "publish/ChangePlan.h"
#include "publish/Manifest.h"
#include "publish/PublishUrl.h"
#include "publish/Publisher.h"
#include "publish/RemoteFolder.h"
#include "platform/Sha256.h"

namespace {

using namespace publish;
using platform::FileSha256Hex;
using platform::Sha256Hex;

TEST(Sha256, MatchesTheStandardVectors) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  const std::string million(1000000, 'a');
  char pattern[] = "/tmp/lumivista-sha-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  WriteAll(folder / "a", million);
  EXPECT_EQ(FileSha256Hex((folder / "a").string()),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  EXPECT_EQ(FileSha256Hex((folder / "missing").string()), std::nullopt);
  fs::remove_all(folder);
}

TEST(Manifest, RoundTripsAndDropsEveryPathLeavingTheAlbumFolder) {
  const Manifest files{{"index.htm", {21, std::string(64, 'a')}}, {"pics/Bild 1.jpg", {5, std::string(64, 'b')}}};
  const ParsedManifest back = ParseManifest(FormatManifest(files));
  EXPECT_TRUE(back.Recognised);
  EXPECT_EQ(back.Files, files);
  EXPECT_EQ(back.RejectedLines, 0);

  const std::string digest(64, 'c');
  std::string hostile = "lumivista-manifest 1\n";
  for (const char* path : {"../outside", "/etc/passwd", "pics/../../x", "a//b", "./a", "a\\b", "a\rb", ""})
    hostile += digest + " 1 " + path + "\n";
  hostile += "xyz 1 a\n" + digest + " -1 a\n" + digest + " 1 pics/ok.jpg\n";
  const ParsedManifest parsed = ParseManifest(hostile);
  EXPECT_EQ(parsed.RejectedLines, 10);
  ASSERT_EQ(parsed.Files.size(), 1u);
  EXPECT_TRUE(parsed.Files.contains("pics/ok.jpg"));
  EXPECT_FALSE(ParseManifest("<html>404</html>").Recognised);
}

TEST(Manifest, ScanLeavesOutHiddenFilesAlbumFilesAndLinks) {
  char pattern[] = "/tmp/lumivista-scan-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  WriteAll(folder / "index.htm", "abc");
  WriteAll(folder / "pics" / "1.jpg", "");
  WriteAll(folder / ".lumivista-manifest", "x");
  WriteAll(folder / ".git" / "config", "x");
  WriteAll(folder / "Urlaub.LVA", "x");
  fs::create_symlink("/etc/hostname", folder / "link.htm");
  const FolderScan scan = ScanFolder(folder.string());
  EXPECT_TRUE(scan.Problems.empty());
  const Manifest expected{{"index.htm", {3, Sha256Hex("abc")}}, {"pics/1.jpg", {0, Sha256Hex("")}}};
  EXPECT_EQ(scan.Files, expected);
  fs::remove_all(folder);
}

TEST(ChangePlan, SendsNewAndChangedFilesAndDeletesOnlyListedOnesWhenAsked) {
  const Manifest previous{{"a.htm", {1, "x"}}, {"b.htm", {1, "x"}}, {"gone.jpg", {7, "x"}}};
  const Manifest local{{"a.htm", {1, "x"}}, {"b.htm", {1, "y"}}, {"new.jpg", {5, "z"}}};
  const ChangePlan keep = PlanChanges(local, previous, false);
  EXPECT_EQ(keep.Added, std::vector<std::string>{"new.jpg"});
  EXPECT_EQ(keep.Changed, std::vector<std::string>{"b.htm"});
  EXPECT_TRUE(keep.Removed.empty());
  EXPECT_EQ(keep.BytesToSend, 6u);
  const ChangePlan remove = PlanChanges(local, previous, true);
  EXPECT_EQ(DescribeChanges(remove),
            (std::vector<std::string>{"neu: new.jpg", "ge\xC3\xA4ndert: b.htm", "entfernt: gone.jpg"}));
  EXPECT_TRUE(PlanChanges(local, local, true).Empty());
}

TEST(PublishUrl, ReadsTheThreeSchemesAndRefusesAPasswordInTheAddress) {
  std::string error;
  const std::optional<PublishTarget> sftp = ParsePublishUrl("sftp://anna@example.org:2222/~/album/", error);
  ASSERT_TRUE(sftp);
  EXPECT_EQ(sftp->Scheme, Protocol::Sftp);
  EXPECT_EQ(sftp->Host, "example.org");
  EXPECT_EQ(sftp->Port, 2222);
  EXPECT_EQ(sftp->Folder, "/~/album");
  EXPECT_EQ(sftp->User, "anna");
  EXPECT_EQ(ParsePublishUrl("ftp://example.org", error)->Folder, "/");
  EXPECT_EQ(ParsePublishUrl("https://example.org/a", error)->Scheme, Protocol::WebDav);

  for (const char* bad : {"http://example.org/a", "anna:secret@example.org", "ftp://:21/a", "ftp://host:99999/a"})
    EXPECT_FALSE(ParsePublishUrl(bad, error)) << bad;
  EXPECT_FALSE(ParsePublishUrl("sftp://anna:geheim@example.org/a", error));
  EXPECT_EQ(error.find("geheim"), std::string::npos);
  EXPECT_NE(error.find("kein Passwort"), std::string::npos);
}

// Stops before any connection: the target does not exist.
TEST(Publisher, RefusesAFolderThatHoldsNoBuiltAlbum) {
  char pattern[] = "/tmp/lumivista-notalbum-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  WriteAll(folder / "Urlaub" / "IMG_0001.jpg", "private");
  WriteAll(folder / "notes.txt", "private");
  PublishRequest request;
  request.LocalFolder = folder.string();
  request.Server.Target = {Protocol::WebDav, "127.0.0.1", 1, "/album", {}};
  PublishObserver observer;
  const PublishResult result = Publish(request, observer);
  EXPECT_EQ(result.Outcome, PublishOutcome::Stopped);
  EXPECT_NE(result.StopReason.find("kein erstelltes Album"), std::string::npos) << result.StopReason;
  request.LocalFolder = (folder / "missing").string();
  EXPECT_NE(Publish(request, observer).StopReason.find("gibt es nicht"), std::string::npos);
  fs::remove_all(folder);
}

TEST(PublishUrl, TemporaryNamesStayInTheFilesFolderAndAreHidden) {
  EXPECT_EQ(TemporaryPathFor("pics/1.jpg"), "pics/.1.jpg.lvpart");
  EXPECT_EQ(TemporaryPathFor("index.htm"), ".index.htm.lvpart");
}

}  // namespace
