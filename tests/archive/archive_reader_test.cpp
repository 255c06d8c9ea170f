// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive_test_support.h"
#include "file_size_limit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

namespace kv::archive::test {
namespace {

// Large enough to be decoded on the reader's helper thread.
constexpr std::size_t kLargeSize = ArchiveReader::kHelperMemberSize + 1000;

// Text that packs to about half its size, different for each seed: slow enough to decode that
// the next member is read meanwhile.
std::string largeText(std::size_t size, std::uint32_t seed) {
    std::string text(size, ' ');
    for (char& c : text) {
        seed = seed * 1103515245u + 12345u;
        c = "abcdefgh ijklmnop\n"[(seed >> 16) % 18];
    }
    return text;
}

// Every file below root by its path relative to root, with its data named by the first of
// names that holds them (or, if none does, as they are): short to print.
std::map<std::string, std::string>
filesBelow(const fs::path& root, const std::map<std::string, std::string>& names = {}) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string data = readFile(entry.path());
        const auto named = std::find_if(names.begin(), names.end(),
                                        [&](const auto& name) { return name.second == data; });
        files[entry.path().lexically_relative(root).generic_string()] =
            named != names.end() ? named->first : std::move(data);
    }
    return files;
}

std::vector<MemberOutcome> outcomesOf(const ExtractReport& report) {
    std::vector<MemberOutcome> outcomes;
    for (const MemberReport& member : report.members)
        outcomes.push_back(member.outcome);
    return outcomes;
}

class ArchiveReaderTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path archive = dir / "a.vah";
    fs::path target = dir / "out";
};

// Every method unpacks byte-identically; method 2 reads as deflate; "\" makes folders.
TEST_F(ArchiveReaderTest, UnpacksEveryMethodIntoStoredFolders) {
    const std::string text(70000, 'x');
    auto method2 = [](MemberHeader& h) {
        h.method = static_cast<std::uint8_t>(Method::DeflateOld);
    };
    ArchiveBuilder()
        .add("stored.txt", "plain bytes", Method::Stored)
        .add("pics\\deep\\deflated.bmp", text, Method::Deflate)
        .addEdited("sounds/old.wav", "method two data", Method::Deflate, method2)
        .add("empty", "", Method::Stored)
        .writeTo(archive);

    EXPECT_EQ(extract(archive, target), 4);
    EXPECT_EQ(readFile(target / "stored.txt"), "plain bytes");
    EXPECT_EQ(readFile(target / "pics" / "deep" / "deflated.bmp"), text);
    EXPECT_EQ(readFile(target / "sounds" / "old.wav"), "method two data");
    EXPECT_TRUE(fs::is_regular_file(target / "empty"));
    EXPECT_EQ(fs::file_size(target / "empty"), 0u);
}

// Files get the header's date and time; read-only is honoured, the archive bit alone is not.
TEST_F(ArchiveReaderTest, RestoresTimeAndReadOnlyAttribute) {
    ArchiveBuilder()
        .add("normal", "n", Method::Stored, kAttrArchive)
        .add("locked", "l", Method::Stored, kAttrArchive | kAttrReadOnly)
        .writeTo(archive);

    ASSERT_EQ(extract(archive, target), 2);
    const auto expected = std::chrono::file_clock::from_sys(
        std::chrono::system_clock::from_time_t(*fromDosTime(kSampleDosTime)));
    EXPECT_EQ(fs::last_write_time(target / "normal"), expected);
    const auto write = fs::perms::owner_write;
    EXPECT_NE(fs::status(target / "normal").permissions() & write, fs::perms::none);
    EXPECT_EQ(fs::status(target / "locked").permissions() & write, fs::perms::none);
}

// The stored CRC is good as is or inverted; any other value fails only its member.
TEST_F(ArchiveReaderTest, AcceptsStoredOrInvertedCrc) {
    ArchiveBuilder()
        .addEdited("inverted", "data one", Method::Deflate, [](MemberHeader& h) { h.crc = ~h.crc; })
        .addEdited("wrong", "data two", Method::Stored, [](MemberHeader& h) { h.crc ^= 1; })
        .add("plain", "data three", Method::Stored)
        .writeTo(archive);

    EXPECT_EQ(extract(archive, target), 2);
    EXPECT_EQ(readFile(target / "inverted"), "data one");
    EXPECT_EQ(readFile(target / "plain"), "data three");
    EXPECT_EQ(listTree(target), (std::vector<std::string>{"inverted", "plain"}))
        << "the failed member leaves no file and no temporary behind";
}

TEST_F(ArchiveReaderTest, MissingOrEmptyArchiveUnpacksNothing) {
    EXPECT_EQ(extract(dir / "absent.vah", target), 0);
    writeFile(archive, "");
    EXPECT_EQ(extract(archive, target), 0);
    writeFile(archive, "PK\x03\x04 not this format at all, just bytes");
    EXPECT_EQ(extract(archive, target), 0);
    EXPECT_FALSE(fs::exists(target));
}

// The list ends at a zero marker or a bad signature even when more members follow.
TEST_F(ArchiveReaderTest, ScanEndsAtZeroMarkerOrBadSignature) {
    const auto tail = ArchiveBuilder().add("after", "x").bytes();
    for (const bool zeroMarker : {true, false}) {
        ArchiveBuilder builder;
        builder.add("first", "1");
        auto end = packMember("stop", bytesOf("2"), Method::Stored, 0, kAttrArchive);
        end[zeroMarker ? 4 : 0] = 0;
        end[zeroMarker ? 5 : 1] = 0;
        builder.append(end).append(tail).writeTo(archive);
        TempDir out;
        EXPECT_EQ(extract(archive, out.path()), 1) << "zero marker: " << zeroMarker;
        EXPECT_EQ(listTree(out.path()), std::vector<std::string>{"first"});
    }
}

// A name of 256 bytes or more is not selected but the scan goes on past it.
TEST_F(ArchiveReaderTest, SkipsOverlongNamesAndContinues) {
    ArchiveBuilder()
        .add(std::string(255, 'a'), "255 is fine", Method::Stored)
        .add(std::string(256, 'b'), "too long", Method::Stored)
        .add("last", "reached", Method::Stored)
        .writeTo(archive);
    // 255 bytes is the longest name the file system takes.
    EXPECT_EQ(extract(archive, target), 2);
    EXPECT_EQ(readFile(target / "last"), "reached");
    EXPECT_EQ(readFile(target / std::string(255, 'a')), "255 is fine");
}

// Folder entries create nothing; encrypted members and unknown methods fail alone.
TEST_F(ArchiveReaderTest, SkipsFoldersEncryptedAndUnknownMethods) {
    ArchiveBuilder()
        .add("folder", "", Method::Stored, kAttrDirectory)
        .addEdited("secret", "s", Method::Stored,
                   [](MemberHeader& h) { h.flags |= kFlagEncrypted; })
        .addEdited("method4", "m", Method::Stored, [](MemberHeader& h) { h.method = 4; })
        .add("good", "g", Method::Stored)
        .writeTo(archive);
    EXPECT_EQ(extract(archive, target), 1);
    EXPECT_EQ(listTree(target), std::vector<std::string>{"good"});
}

// Member names are code page 866; file names are UTF-8.
TEST_F(ArchiveReaderTest, TranslatesOemNames) {
    // "Приз\ёлка.bmp" in code page 866
    ArchiveBuilder().add("\x8F\xE0\xA8\xA7\\\xF1\xAB\xAA\xA0.bmp", "p").writeTo(archive);
    EXPECT_EQ(extract(archive, target), 1);
    EXPECT_EQ(readFile(target / "Приз" / "ёлка.bmp"), "p");
}

// Members are unpacked over existing files, but a member that fails leaves the old file.
TEST_F(ArchiveReaderTest, ReplacesFilesOnlyWithGoodMembers) {
    fs::create_directories(target);
    writeFile(target / "good", "old good");
    writeFile(target / "bad", "old bad");
    ArchiveBuilder()
        .add("good", "new good")
        .addEdited("bad", "new bad", Method::Deflate, [](MemberHeader& h) { h.crc += 1; })
        .writeTo(archive);
    EXPECT_EQ(extract(archive, target), 1);
    EXPECT_EQ(readFile(target / "good"), "new good");
    EXPECT_EQ(readFile(target / "bad"), "old bad");
    EXPECT_EQ(listTree(target), (std::vector<std::string>{"bad", "good"}));
}

// A read-only file in the way is never replaced.
TEST_F(ArchiveReaderTest, LeavesReadOnlyFilesAlone) {
    fs::create_directories(target);
    writeFile(target / "locked", "mine");
    fs::permissions(target / "locked", fs::perms::owner_read);
    ArchiveBuilder().add("locked", "theirs").writeTo(archive);
    EXPECT_EQ(extract(archive, target), 0);
    EXPECT_EQ(readFile(target / "locked"), "mine");
}

// Data cut short fails the member; data longer than the size is cut at the size.
TEST_F(ArchiveReaderTest, DecodesExactlyTheHeaderSize) {
    const std::string data = "0123456789";
    ArchiveBuilder()
        .addEdited("longer", data, Method::Stored, [](MemberHeader& h) { h.uncompressedSize = 11; })
        .add("ok", "fine", Method::Stored)
        .writeTo(archive);
    EXPECT_EQ(extract(archive, target), 1) << "stored data shorter than its size fails";

    // A deflate stream that holds more than the header's size: only the size is written.
    auto member = packMember("cut", bytesOf(data), Method::Deflate, 0, kAttrArchive);
    auto header = *parseHeader(std::span(member).first<kHeaderSize>());
    header.uncompressedSize = 4;
    header.crc = crcOf("0123");
    const auto head = serializeHeader(header);
    std::copy(head.begin(), head.end(), member.begin());
    TempDir out;
    writeFile(archive, member);
    EXPECT_EQ(extract(archive, out.path()), 1);
    EXPECT_EQ(readFile(out / "cut"), "0123");

    // The archive ends inside the member's data.
    auto truncated = ArchiveBuilder().add("whole", std::string(5000, 'q'), Method::Stored).bytes();
    truncated.resize(truncated.size() - 1);
    writeFile(archive, truncated);
    EXPECT_EQ(extract(archive, out.path()), 0);
}

// A deflate member gives exactly its declared size, whatever its stream holds after that
// point (more data, garbage, damage); a stream that ends early or is cut off fails it. Decoded
// whole or step by step alike.
TEST_F(ArchiveReaderTest, DeflateMembersGiveExactlyTheirSize) {
    const std::vector<std::uint8_t> big = [] {
        std::vector<std::uint8_t> bytes(300000);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>((i * i) >> 7);
        return bytes;
    }();
    const auto bigStream = deflateRaw(big);
    const auto streamOf = [](std::string_view text) { return deflateRaw(bytesOf(text)); };
    const auto joined = [](std::vector<std::uint8_t> a, std::string_view hex) {
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            a.push_back(
                static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
        return a;
    };
    // A stored block "0123" that is not the last, then a block of the reserved type.
    const std::vector<std::uint8_t> damagedAfter4 = joined({}, "000400fbff3031323307");
    const struct {
        const char* what;
        std::vector<std::uint8_t> stream;
        std::string_view expected; // the data of the first declaredSize bytes
        std::uint32_t declaredSize;
        bool unpacks;
    } rows[] = {
        {"the stream holds the size", streamOf("0123456789"), "0123456789", 10, true},
        {"the stream holds more: cut at the size", streamOf("0123456789"), "0123", 4, true},
        {"bytes after the last block are ignored", joined(streamOf("abc"), "ffffff"), "abc", 3,
         true},
        {"damage after the size is never reached", damagedAfter4, "0123", 4, true},
        {"nothing declared", streamOf(""), "", 0, true},
        {"the stream ends before the size", streamOf("0123456789"), "0123456789", 11, false},
        {"the stream is cut off", std::vector(bigStream.begin(), bigStream.end() - 100), "",
         static_cast<std::uint32_t>(big.size()), false},
        {"damage before the size", damagedAfter4, "0123", 5, false},
    };
    for (const bool stepByStep : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (stepByStep ? ", step by step" : ", whole"));
            MemberHeader header;
            header.method = static_cast<std::uint8_t>(Method::Deflate);
            header.compressedSize = static_cast<std::uint32_t>(row.stream.size());
            header.uncompressedSize = row.declaredSize;
            header.crc = crcOf(row.expected);
            TempDir out;
            writeFile(archive, memberBytes(header, "m", row.stream));
            EXPECT_EQ(extract(archive, out.path(), stepByStep), row.unpacks ? 1 : 0);
            EXPECT_EQ(fs::exists(out / "m"), row.unpacks);
            if (row.unpacks) {
                EXPECT_EQ(readFile(out / "m"), row.expected);
            }
        }
    }
}

// Only members whose names match a FileSpec pattern are unpacked.
TEST_F(ArchiveReaderTest, SelectsMembersByFileSpec) {
    ArchiveBuilder().add("a.bmp", "1").add("b.wav", "2").add("noext", "3").writeTo(archive);
    ArchiveReader reader;
    reader.ArchiveFile = archive;
    reader.ExtractDir = target;
    reader.FileSpec = {"*.BMP", "no?xt"};
    EXPECT_EQ(reader.Extract(), 2);
    EXPECT_EQ(listTree(target), (std::vector<std::string>{"a.bmp", "noext"}));
}

// Each selected member's outcome is named, so that a caller can say why it was not unpacked.
TEST_F(ArchiveReaderTest, ReportsWhatBecameOfEachMember) {
    fs::create_directories(target);
    writeFile(target / "locked", "mine");
    fs::permissions(target / "locked", fs::perms::owner_read);
    ArchiveBuilder()
        .add("good", "g")
        .addEdited("crc", "c", Method::Stored, [](MemberHeader& h) { h.crc ^= 1; })
        .addEdited("method4", "m", Method::Stored, [](MemberHeader& h) { h.method = 4; })
        .addEdited("short", "0123456789", Method::Stored,
                   [](MemberHeader& h) { h.uncompressedSize = 11; })
        .addEdited("secret", "s", Method::Stored,
                   [](MemberHeader& h) { h.flags |= kFlagEncrypted; })
        .add("folder", "", Method::Stored, kAttrDirectory)
        .add("..\\escaped", "x")
        .add("locked", "theirs")
        .writeTo(archive);
    ArchiveReader reader;
    reader.ArchiveFile = archive;
    reader.FileSpec = {"*.*"};
    reader.ExtractDir = target;
    const ExtractReport report = reader.extractWithReport();

    const std::vector<std::pair<std::string, MemberOutcome>> expected = {
        {"good", MemberOutcome::Unpacked},           {"crc", MemberOutcome::BadCrc},
        {"method4", MemberOutcome::UnknownMethod},   {"short", MemberOutcome::DamagedData},
        {"secret", MemberOutcome::Encrypted},        {"folder", MemberOutcome::FolderEntry},
        {"..\\escaped", MemberOutcome::SkippedPath}, {"locked", MemberOutcome::CannotWrite},
    };
    std::vector<std::pair<std::string, MemberOutcome>> actual;
    for (const MemberReport& member : report.members)
        actual.emplace_back(member.name, member.outcome);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(report.unpacked(), 1);
    EXPECT_EQ(report.problems(),
              (std::vector<std::string>{"crc: bad CRC", "method4: unknown compression method",
                                        "short: damaged data", "secret: encrypted",
                                        "..\\escaped: skipped: the name leads out of the "
                                        "target folder",
                                        "locked: cannot write the file"}));
}

// Nothing unpacked says why: no archive, no member in it, or none selected.
TEST_F(ArchiveReaderTest, ReportsWhyNothingWasUnpacked) {
    writeFile(dir / "empty.vah", "");
    ArchiveBuilder().add("a.bmp", "1").writeTo(archive);
    const struct {
        fs::path archive;
        std::vector<std::string> fileSpec;
        const char* problem;
    } rows[] = {
        {dir / "absent.vah", {"*.*"}, "cannot open the archive: No such file or directory"},
        {dir / "empty.vah", {"*.*"}, "no member found: not an archive of this format"},
        {archive, {"*.wav"}, "no member matches the file spec"},
    };
    for (const auto& row : rows) {
        ArchiveReader reader;
        reader.ArchiveFile = row.archive;
        reader.FileSpec = row.fileSpec;
        reader.ExtractDir = target;
        const ExtractReport report = reader.extractWithReport();
        EXPECT_EQ(report.unpacked(), 0) << row.problem;
        EXPECT_EQ(report.problems(), std::vector<std::string>{row.problem});
    }
}

// The whole archive arrived only when every member was selected, no file among them failed
// and at least one file unpacked; folder entries count for nothing.
TEST_F(ArchiveReaderTest, SaysWhetherEveryFileUnpacked) {
    const auto badCrc = [](MemberHeader& h) { h.crc ^= 1; };
    const auto cut = [](std::vector<std::uint8_t> bytes, std::size_t keep) {
        bytes.resize(keep);
        return bytes;
    };
    const auto first = ArchiveBuilder().add("first", "1").bytes();
    const auto two = ArchiveBuilder().add("first", "1").add("second", "2", Method::Stored).bytes();
    const struct {
        const char* what;
        std::vector<std::uint8_t> archive;
        bool everyFile;
    } cases[] = {
        {"files and a folder entry",
         ArchiveBuilder()
             .add("pics", "", Method::Stored, kAttrDirectory)
             .add("pics\\a", "a")
             .bytes(),
         true},
        {"one bad member among good ones",
         ArchiveBuilder()
             .add("a", "a")
             .addEdited("b", "b", Method::Stored, badCrc)
             .add("c", "c")
             .bytes(),
         false},
        {"a name too long to be selected",
         ArchiveBuilder().add("a", "a").add(std::string(256, 'n'), "n").bytes(), false},
        {"a name that climbs out", ArchiveBuilder().add("a", "a").add("..\\x", "x").bytes(), false},
        {"the archive ends in a name", cut(two, two.size() - 4), false},
        {"the archive ends in a header", cut(two, first.size() + kHeaderSize - 1), false},
        {"folder entries only",
         ArchiveBuilder().add("empty", "", Method::Stored, kAttrDirectory).bytes(), false},
        {"not an archive", bytesOf("just text, no member"), false},
    };
    for (const auto& c : cases) {
        TempDir out;
        writeFile(archive, c.archive);
        ArchiveReader reader;
        reader.ArchiveFile = archive;
        reader.FileSpec = {"*.*"};
        reader.ExtractDir = out.path();
        EXPECT_EQ(reader.extractWithReport().everyFileUnpacked(), c.everyFile) << c.what;
    }
    ArchiveReader reader;
    reader.ArchiveFile = dir / "absent.vah";
    reader.ExtractDir = target;
    EXPECT_FALSE(reader.extractWithReport().everyFileUnpacked());
}

// Large members overlap (one is decoded while the next is read), yet every outcome and file is
// that of unpacking one member after the other: of two members naming one file the later wins,
// a read-only one stops the next, a file and a folder of one name exclude each other, and
// failures are told in their places.
TEST_F(ArchiveReaderTest, LargeMembersUnpackAsOneAfterTheOther) {
    const std::map<std::string, std::string> texts = {{"one", largeText(kLargeSize, 1)},
                                                      {"two", largeText(kLargeSize, 2)}};
    const std::string& one = texts.at("one");
    const std::string& two = texts.at("two");
    const auto badCrc = [](MemberHeader& h) { h.crc ^= 1; };
    const auto cutShort = [](MemberHeader& h) { ++h.uncompressedSize; };
    using enum MemberOutcome;
    const struct {
        const char* what;
        ArchiveBuilder archive;
        std::vector<MemberOutcome> outcomes;
        std::map<std::string, std::string> files;
    } rows[] = {
        {"the later of two members naming one file wins",
         ArchiveBuilder().add("a", one).add("A", "case differs").add("a", two),
         {Unpacked, Unpacked, Unpacked},
         {{"a", "two"}, {"A", "case differs"}}},
        {"a bad later member leaves the earlier file",
         ArchiveBuilder().add("a", one).addEdited("a", two, Method::Deflate, badCrc),
         {Unpacked, BadCrc},
         {{"a", "one"}}},
        {"a read-only member stops a later one of its name",
         ArchiveBuilder()
             .add("a", one, Method::Deflate, kAttrArchive | kAttrReadOnly)
             .add("a", two),
         {Unpacked, CannotWrite},
         {{"a", "one"}}},
        {"a file stops a later member inside it",
         ArchiveBuilder().add("x", one).add("x\\y", two),
         {Unpacked, CannotWrite},
         {{"x", "one"}}},
        {"a member inside a folder stops a later file of the folder's name",
         ArchiveBuilder().add("x\\y", one).add("x", two),
         {Unpacked, CannotWrite},
         {{"x/y", "one"}}},
        {"failures are told in their places while the next members go on",
         ArchiveBuilder()
             .addEdited("bad", one, Method::Deflate, badCrc)
             .add("good", two)
             .addEdited("short", one, Method::Deflate, cutShort)
             .add("small", "s")
             .add("last", one),
         {BadCrc, Unpacked, DamagedData, Unpacked, Unpacked},
         {{"good", "two"}, {"small", "s"}, {"last", "one"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir out;
        const ExtractReport report = extractReport(row.archive.writeTo(archive), out.path());
        EXPECT_EQ(outcomesOf(report), row.outcomes);
        EXPECT_EQ(filesBelow(out.path(), texts), row.files) << "and no temporary file is left";
    }
}

// A file the system refuses to hold (here: over the process's file size cap) fails only its
// member, told in its place, while the members around it are unpacked.
TEST_F(ArchiveReaderTest, RefusedWritesFailOnlyTheirMembers) {
    const std::map<std::string, std::string> texts = {{"big", largeText(2 * kLargeSize, 3)},
                                                      {"fits", largeText(kLargeSize, 4)}};
    const std::string& big = texts.at("big");
    const std::string& fits = texts.at("fits");
    ArchiveBuilder()
        .add("big", big)
        .add("fits", fits)
        .add("big too", big)
        .add("small", "s")
        .writeTo(archive);
    ExtractReport report;
    {
        const FileSizeLimit limit(kLargeSize + 4096);
        report = extractReport(archive, target);
    }
    using enum MemberOutcome;
    EXPECT_EQ(outcomesOf(report),
              (std::vector<MemberOutcome>{CannotWrite, Unpacked, CannotWrite, Unpacked}));
    EXPECT_EQ(filesBelow(target, texts),
              (std::map<std::string, std::string>{{"fits", "fits"}, {"small", "s"}}));
}

} // namespace
} // namespace kv::archive::test
