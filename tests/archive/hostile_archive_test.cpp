// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive_test_support.h"

#include <gtest/gtest.h>

namespace kv::archive::test {
namespace {

// Members that would climb out of the target are skipped and not counted, and nothing is
// written outside it.
TEST(HostileArchive, PathTraversalWritesNothingOutside) {
    TempDir dir;
    const fs::path target = dir / "deep" / "target";
    ArchiveBuilder()
        .add("..\\escaped1", "x")
        .add("sub\\..\\..\\escaped2", "x")
        .add("../escaped3", "x")
        .add((dir / "escaped4").string(), "x")
        .add("\\escaped5", "x")
        .add("C:\\escaped6", "x")
        .add("inside\\ok", "fine")
        .writeTo(dir / "evil.vah");

    EXPECT_EQ(extract(dir / "evil.vah", target), 1);
    EXPECT_EQ(listTree(dir.path()),
              (std::vector<std::string>{"deep", "deep/target", "deep/target/inside",
                                        "deep/target/inside/ok", "evil.vah"}));
}

// A symbolic link where a file goes is replaced by the file; its destination is untouched.
TEST(HostileArchive, ReplacesLinkAtOutputPath) {
    TempDir dir;
    const fs::path target = dir / "target";
    fs::create_directories(target);
    writeFile(dir / "precious", "keep me");
    fs::create_symlink(dir / "precious", target / "link");
    fs::create_symlink(dir / "nowhere", target / "dangling");
    ArchiveBuilder().add("link", "new").add("dangling", "new too").writeTo(dir / "a.vah");

    EXPECT_EQ(extract(dir / "a.vah", target), 2);
    EXPECT_EQ(readFile(dir / "precious"), "keep me");
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    EXPECT_FALSE(fs::is_symlink(target / "link"));
    EXPECT_EQ(readFile(target / "link"), "new");
    EXPECT_EQ(readFile(target / "dangling"), "new too");
}

// A linked folder below the target is never followed: its member fails.
TEST(HostileArchive, NeverWritesThroughLinkedFolder) {
    TempDir dir;
    const fs::path target = dir / "target";
    fs::create_directories(target);
    fs::create_directories(dir / "elsewhere");
    fs::create_directory_symlink(dir / "elsewhere", target / "linked");
    ArchiveBuilder()
        .add("linked\\planted", "x")
        .add("linked\\new\\planted", "x")
        .add("ok", "y")
        .writeTo(dir / "a.vah");

    EXPECT_EQ(extract(dir / "a.vah", target), 1);
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
}

// Whatever the header claims, a member that is a folder on disk is not replaced.
TEST(HostileArchive, ExistingFolderInTheWayFailsOnlyItsMember) {
    TempDir dir;
    const fs::path target = dir / "target";
    fs::create_directories(target / "taken" / "child");
    ArchiveBuilder().add("taken", "x").add("ok", "y").writeTo(dir / "a.vah");
    EXPECT_EQ(extract(dir / "a.vah", target), 1);
    EXPECT_TRUE(fs::is_directory(target / "taken" / "child"));
}

} // namespace
} // namespace kv::archive::test
