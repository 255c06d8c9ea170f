// SPDX-License-Identifier: GPL-3.0-or-later
// pack and unpack: an archive packed by the tool unpacks, as the game does, into the same tree.
#include "run_command.h"

#include "data/file_io.h"
#include "temp_folder.h"

#include <chrono>
#include <random>

namespace kv::tool {
namespace {

namespace fs = std::filesystem;

std::string noise(std::size_t size) {
    // The fixed seed gives the same bytes on every run, and random bytes give deflate little to
    // shrink.
    std::mt19937 draw(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(draw());
    return bytes;
}

// Read-only here means the owner's write bit is clear.
bool isReadOnly(const fs::path& file) {
    return (fs::status(file).permissions() & fs::perms::owner_write) == fs::perms::none;
}

class PackUnpack : public ::testing::Test {
protected:
    void SetUp() override {
        // Cyrillic text with a CRLF ending checks that the content comes back byte for byte.
        folder.write("in/readme.txt", "Квадрелла\r\n");
        // A Cyrillic folder with a subfolder checks that names stored in code page 866 and nested
        // paths survive the round trip.
        folder.write("in/Картинки/sub/noise.bin", noise(70000));
        std::string numbers;
        // The numbers 1 to 20000, one per line, give a large, repetitive text.
        for (int n = 1; n <= 20000; ++n)
            numbers += std::to_string(n) + "\n";
        folder.write("in/Картинки/numbers.txt", numbers);
        // An empty file must also be packed and given back.
        folder.write("in/empty", "");
        // An old time is set so the test can tell a kept time from the time of unpacking.
        fs::last_write_time(folder / "in/readme.txt", kReadmeTime);
        // Every permission bit except the three write bits, which makes numbers.txt read-only for
        // everyone.
        fs::permissions(folder / "in/Картинки/numbers.txt", fs::perms::all & ~writable(),
                        fs::perm_options::replace);
    }

    static fs::perms writable() {
        return fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    }

    // The archive keeps times to two seconds.
    const fs::file_time_type kReadmeTime =
        fs::last_write_time(fs::temp_directory_path()) - std::chrono::hours(24 * 400);
    TempFolder folder;
    const std::vector<std::string> kFiles = {"readme.txt", "Картинки/sub/noise.bin",
                                             "Картинки/numbers.txt", "empty"};
};

TEST_F(PackUnpack, EitherMethodGivesBackEveryFileItsTimeAndReadOnlyState) {
    // Each method packs into its own archive and unpacks into its own folder, so the two runs do
    // not mix.
    for (const char* method : {"stored", "deflate"}) {
        SCOPED_TRACE(method);
        const std::string archive = (folder / (std::string(method) + ".vah")).string();
        const fs::path out = folder / ("out-" + std::string(method));
        const Outcome pack =
            run(packCommand(), {archive, (folder / "in").string(), "--method", method});
        EXPECT_EQ(pack.status, 0) << pack.err;
        // Four files: the empty file counts, the folders do not.
        EXPECT_EQ(pack.out, "4 files packed into " + archive + "\n");

        const Outcome unpack = run(unpackCommand(), {archive, out.string()});
        EXPECT_EQ(unpack.status, 0) << unpack.err;
        EXPECT_EQ(unpack.out, "4\n");
        for (const std::string& file : kFiles)
            EXPECT_EQ(readFileBytes(out / file), readFileBytes(folder / "in" / file)) << file;
        const auto timeDifference =
            fs::last_write_time(out / "readme.txt") - fs::last_write_time(folder / "in/readme.txt");
        // Two seconds of difference are allowed because the archive keeps times only to two
        // seconds.
        EXPECT_LE(std::chrono::abs(timeDifference), std::chrono::seconds(2));
        EXPECT_TRUE(isReadOnly(out / "Картинки/numbers.txt"));
        EXPECT_FALSE(isReadOnly(out / "readme.txt"));
    }
}

TEST_F(PackUnpack, AFileArgumentIsStoredUnderItsOwnName) {
    const std::string archive = (folder / "one.vah").string();
    // A single file is stored without its parent folders, so it unpacks straight into out.
    ASSERT_EQ(run(packCommand(), {archive, (folder / "in/Картинки/numbers.txt").string()}).status,
              0);
    ASSERT_EQ(run(unpackCommand(), {archive, (folder / "out").string()}).status, 0);
    EXPECT_EQ(readFileBytes(folder / "out/numbers.txt"),
              readFileBytes(folder / "in/Картинки/numbers.txt"));
}

TEST_F(PackUnpack, PackRefusesNamesOutsideCodePage866AndBadArguments) {
    // These characters have no code page 866 form.
    folder.write("bad/日本", "x");
    const std::string archive = (folder / "x.vah").string();
    // Each row gives the arguments, the expected exit status, and text that must appear on stderr.
    // An unstorable name gives 1; an unknown method or a missing source gives the usage text and
    // 2.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } rows[] = {
        {{archive, (folder / "bad").string()}, 1, "name not storable in code page 866"},
        {{archive, (folder / "in").string(), "--method", "lzh"}, 2, "Usage: kvadrella-tool pack"},
        {{archive}, 2, "Usage: kvadrella-tool pack"},
    };
    for (const auto& row : rows) {
        const Outcome pack = run(packCommand(), row.args);
        EXPECT_EQ(pack.status, row.status) << row.says;
        EXPECT_NE(pack.err.find(row.says), std::string::npos) << pack.err;
    }
    // None of the refused packs leaves an archive behind.
    EXPECT_FALSE(fs::exists(archive));
}

TEST_F(PackUnpack, UnpackNamesWhatFailedOnStderr) {
    // The count still goes to stdout; the status says whether anything was unpacked.
    const std::string good = (folder / "good.vah").string();
    ASSERT_EQ(run(packCommand(), {good, (folder / "in").string(), "--method", "stored"}).status, 0);
    // The stored method keeps member data unchanged, so the archive's last byte is plain data of
    // the last member.
    std::string damaged = *readFileBytes(good);
    // Flips the lowest bit of that byte.
    damaged.back() ^= 1; // in the data of the last member, noise.bin
    const auto damagedArchive = folder.write("damaged.vah", damaged);
    const auto notAnArchive = folder.write("text.vah", "just some text, no archive");
    // The damaged archive still unpacks its three other files, so it prints 3 and exits with 0. An
    // archive with nothing unpacked exits with 1.
    const struct {
        std::string archive;
        int status;
        const char* out;
        std::string err;
    } rows[] = {
        {damagedArchive.string(), 0, "3\n", "Картинки\\sub\\noise.bin: bad CRC"},
        {notAnArchive.string(), 1, "0\n", "no member found: not an archive of this format"},
        {(folder / "absent.vah").string(), 1, "0\n",
         "cannot open the archive: No such file or directory"},
    };
    for (const auto& row : rows) {
        const Outcome unpack = run(unpackCommand(), {row.archive, (folder / "out").string()});
        EXPECT_EQ(unpack.status, row.status) << row.archive;
        EXPECT_EQ(unpack.out, row.out) << row.archive;
        // Each failure is one stderr line: tool and command, archive path, then the reason. Member
        // names appear with backslashes, as they are stored in the archive.
        EXPECT_EQ(unpack.err, "kvadrella-tool unpack: " + row.archive + ": " + row.err + "\n");
    }
}

} // namespace
} // namespace kv::tool
