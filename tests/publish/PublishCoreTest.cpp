// The parts of publishing that need no server: digests, the manifest, the
// change plan and the server address.
#include <gtest/gtest.h>
#include <unistd.h>

#include "TestServers.h"
#include "platform/Sha256.h"
#include "publish/AlbumFiles.h"
#include "publish/ChangePlan.h"
#include "publish/Listings.h"
#include "publish/Manifest.h"
#include "publish/PrintableText.h"
#include "publish/PublishUrl.h"
#include "publish/Publisher.h"
#include "publish/RemoteFolder.h"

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
  EXPECT_EQ(FileSha256Hex((folder / "a").string()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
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
  for (const char* path : {"../outside", "/etc/passwd", "pics/../../x", "a//b", "./a", "a\\b", "a\rb",
                           "a\x7f"
                           "b",
                           ""})
    hostile += digest + " 1 " + path + "\n";
  hostile += "xyz 1 a\n" + digest + " -1 a\n" + digest + " 1 pics/ok.jpg\n";
  const ParsedManifest parsed = ParseManifest(hostile);
  EXPECT_EQ(parsed.RejectedLines, 11);
  ASSERT_EQ(parsed.Files.size(), 1u);
  EXPECT_TRUE(parsed.Files.contains("pics/ok.jpg"));
  EXPECT_FALSE(ParseManifest("<html>404</html>").Recognised);
}

// Only the overview pages and what is inside the album's folders; the album
// folder and its pics/ may be links, as the build allows.
TEST(AlbumFiles, ScanTakesOnlyTheAlbumAndFollowsLinkedAlbumFolders) {
  char pattern[] = "/tmp/lumivista-scan-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  const fs::path real = folder / "real";
  WriteAll(real / "index.htm", "abc");
  WriteAll(real / "html" / "1.htm", "");
  WriteAll(folder / "elsewhere" / "1.jpg", "jpeg");
  fs::create_symlink(folder / "elsewhere", real / "pics");
  for (const char* privateFile : {"notes.txt", "Documents/tax.pdf", "Urlaub.LVA", ".lumivista-manifest",
                                  "html/.build-record", "pics/.git/config", "mini/Urlaub.lva"})
    WriteAll(real / privateFile, "private");
  fs::create_symlink("/etc/hostname", real / "link.htm");
  fs::create_symlink("/etc/hostname", real / "html" / "link.htm");
  fs::create_symlink(real, folder / "album");
  const FolderScan scan = ScanAlbumFolder((folder / "album").string());
  EXPECT_TRUE(scan.Complete());
  const Manifest expected{
      {"index.htm", {3, Sha256Hex("abc")}}, {"html/1.htm", {0, Sha256Hex("")}}, {"pics/1.jpg", {4, Sha256Hex("jpeg")}}};
  EXPECT_EQ(scan.Files, expected);

  WriteAll(real / "mini" / "bad\x01name.jpg", "x");
  EXPECT_FALSE(ScanAlbumFolder(real.string()).Complete());
  fs::remove_all(folder);
}

TEST(AlbumFiles, AlbumPathsAreOverviewPagesAndFilesInTheAlbumFoldersOnly) {
  for (const char* path :
       {"index.htm", "Index.HTML", "html/1.htm", "pics/a b.jpg", "mini/x/y.jpg", "screen/a.jpg", "mini2x/a.jpg"})
    EXPECT_TRUE(IsAlbumPath(path)) << path;
  for (const char* path : {"pics", "html", "notes.txt", ".htaccess", "pics/.htaccess", "html/.x/1.htm",
                           "Documents/a.htm", "../index.htm", "index.htm/", "picsx/1.jpg"})
    EXPECT_FALSE(IsAlbumPath(path)) << path;
  EXPECT_LT(UploadRank("mini/1.jpg"), UploadRank("html/1.htm"));
  EXPECT_LT(UploadRank("html/1.htm"), UploadRank("index.htm"));
  EXPECT_EQ(UploadRank("pics/1.jpg"), UploadRank("mini/1.jpg"));
  EXPECT_LT(UploadRank("screen/1.jpg"), UploadRank("html/1.htm"));
  EXPECT_LT(UploadRank("mini2x/1.jpg"), UploadRank("html/1.htm"));
}

TEST(Listings, LongListingTellsFilesFoldersAndLinksApart) {
  const FolderListing listing = ParseLongListing(
      "total 12\r\n"
      "drwxr-xr-x    2 anna     users        4096 Dec  9 21:28 .\r\n"
      "-rw-r--r--    1 anna     users        1234 Dec  9 21:28 Bild 1.jpg\r\n"
      "-rw-r--r--    1 anna     users          10 Jan 02  2020  lead.htm\n"
      "drwxr-xr-x    2 0        0            4096 Dec  9 21:28 pics\n"
      "lrwxrwxrwx    1 anna     users          11 Dec  9 21:28 link.jpg -> /etc/passwd\n"
      "prw-r--r--    1 anna     users           0 Dec  9 21:28 fifo\n"
      "-rw-r--r-- cut short\n");
  const FolderListing expected{{"Bild 1.jpg", EntryType::File},
                               {" lead.htm", EntryType::File},
                               {"pics", EntryType::Folder},
                               {"link.jpg", EntryType::Other},
                               {"fifo", EntryType::Other}};
  EXPECT_EQ(listing, expected);
}

TEST(Listings, WebDavListingReadsMembersOfTheFolderOnly) {
  const std::string xml =
      "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\">"
      "<D:response><D:href>/album/pics/</D:href><D:propstat><D:prop><D:resourcetype><D:collection/>"
      "</D:resourcetype></D:prop></D:propstat></D:response>"
      "<D:response><D:href>https://h:1/album/pics/Bild%201.jpg</D:href><D:propstat><D:prop><D:resourcetype/>"
      "</D:prop></D:propstat></D:response>"
      "<d:response><d:href>/album/pics/sub%26more/</d:href><d:propstat><d:prop><d:resourcetype><d:collection/>"
      "</d:resourcetype></d:prop></d:propstat></d:response>"
      "<D:response><D:href>/elsewhere/x.jpg</D:href></D:response></D:multistatus>";
  const FolderListing expected{{"Bild 1.jpg", EntryType::File}, {"sub&more", EntryType::Folder}};
  EXPECT_EQ(ParseWebDavListing(xml, "/album/pics"), expected);
}

TEST(Listings, ContentLengthIsReadOnlyWhereTheServerSentANumber) {
  const auto answer = [](const std::string& prop) {
    return "<D:multistatus xmlns:D=\"DAV:\"><D:response><D:href>/a/.x.lvpart</D:href><D:propstat><D:prop>" + prop +
           "</D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response></D:multistatus>";
  };
  EXPECT_EQ(ParseContentLength(answer("<D:resourcetype/><lp1:getcontentlength>140003</lp1:getcontentlength>")),
            std::optional<uint64_t>(140003));
  EXPECT_EQ(ParseContentLength(answer("<D:getcontentlength>0</D:getcontentlength>")), std::optional<uint64_t>(0));
  EXPECT_EQ(ParseContentLength(answer("<D:getcontentlength/>")), std::nullopt);
  EXPECT_EQ(ParseContentLength(answer("<D:getcontentlength>12x</D:getcontentlength>")), std::nullopt);
}

TEST(PrintableText, EveryControlCharacterBecomesAQuestionMark) {
  EXPECT_EQ(PrintableText("entfernt: pics/\x1b[2Jx\x7f\xc2\x9b"
                          "31m\x9b\xc2\xa0\xc3\xa4.jpg\n"),
            "entfernt: pics/?[2Jx??31m?\xc2\xa0\xc3\xa4.jpg?");
  EXPECT_EQ(PrintableText("\xe2\x82\xac \xf0\x9f\x98\x80 \xc0\xaf \xed\xa0\x80"),
            "\xe2\x82\xac \xf0\x9f\x98\x80 ?? ???");
}

TEST(ChangePlan, SendsNewAndChangedFilesAndDeletesOnlyListedOnesWhenAsked) {
  const Manifest previous{{"a.htm", {1, "x"}}, {"b.htm", {1, "x"}}, {"pics/gone.jpg", {7, "x"}}};
  const Manifest local{{"a.htm", {1, "x"}}, {"b.htm", {1, "y"}}, {"pics/new.jpg", {5, "z"}}};
  const ChangePlan keep = PlanChanges(local, previous, false);
  EXPECT_EQ(keep.Added, std::vector<std::string>{"pics/new.jpg"});
  EXPECT_EQ(keep.Changed, std::vector<std::string>{"b.htm"});
  EXPECT_TRUE(keep.Removed.empty());
  EXPECT_EQ(keep.BytesToSend, 6u);
  Manifest hostile = previous;
  for (const char* path : {"pics", ".htaccess", "pics/.htaccess", "notes.txt"}) hostile[path] = {1, "x"};
  const ChangePlan remove = PlanChanges(local, hostile, true);
  EXPECT_EQ(DescribeChanges(remove),
            (std::vector<std::string>{"neu: pics/new.jpg", "ge\xC3\xA4ndert: b.htm", "entfernt: pics/gone.jpg"}));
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
// A home-like folder: a bookmarks page and an empty pics/ make no album.
TEST(Publisher, RefusesAFolderThatHoldsNoBuiltAlbum) {
  char pattern[] = "/tmp/lumivista-notalbum-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  WriteAll(folder / "Urlaub" / "IMG_0001.jpg", "private");
  WriteAll(folder / "notes.txt", "private");
  WriteAll(folder / "bookmarks.html", "<html>private</html>");
  fs::create_directories(folder / "pics");
  fs::create_directories(folder / "html");
  WriteAll(folder / "html" / "readme.txt", "no page");
  PublishRequest request;
  request.LocalFolder = folder.string();
  request.Server.Target = {Protocol::WebDav, "127.0.0.1", 1, "/album", {}};
  PublishObserver observer;
  const PublishResult result = Publish(request, observer);
  EXPECT_EQ(result.Outcome, PublishOutcome::Stopped);
  EXPECT_NE(result.StopReason.find("kein erstelltes Album"), std::string::npos) << result.StopReason;
  WriteAll(folder / "html" / "1.htm", "page");
  EXPECT_EQ(Publish(request, observer).StopReason.find("kein erstelltes Album"), std::string::npos);
  request.LocalFolder = (folder / "missing").string();
  EXPECT_NE(Publish(request, observer).StopReason.find("gibt es nicht"), std::string::npos);
  fs::remove_all(folder);
}

TEST(PublishUrl, TemporaryNamesStayInTheFilesFolderAndAreHidden) {
  EXPECT_EQ(TemporaryPathFor("pics/1.jpg"), "pics/.1.jpg.lvpart");
  EXPECT_EQ(TemporaryPathFor("index.htm"), ".index.htm.lvpart");
  EXPECT_EQ(AsidePathFor("pics/1.jpg"), "pics/.1.jpg.lvold");
}

}  // namespace
