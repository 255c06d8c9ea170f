// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace kv::archive {

struct MemberHeader;

// What became of one member that the file spec selected.
enum class MemberOutcome : std::uint8_t {
    Unpacked,
    SkippedPath,   // absolute, naming a drive or climbing out with "..": never written
    FolderEntry,   // a folder entry: nothing to write
    Encrypted,     // cannot be read without a password
    UnknownMethod, // a compression method this reader does not know
    DamagedData,   // the data fail to decode, or end before the member's size
    BadCrc,        // decoded, but the CRC differs: the data are damaged
    CannotWrite,   // no file can be made there: a folder, read-only file or link in the way,
                   // or the folder or disk refuses
    Unreadable,    // the archive cannot be read again at the member
};

struct MemberReport {
    std::string name; // UTF-8
    MemberOutcome outcome;
};

// What an extraction did, so that a caller can say why nothing or not everything was
// unpacked.
struct ExtractReport {
    std::error_code openError;         // why the archive could not be opened, if it could not
    int membersInArchive = 0;          // selected or not, with one that the archive ends in
    std::vector<MemberReport> members; // the selected members, in archive order

    int unpacked() const;
    // Whether the whole archive arrived: every member in it was selected (none too long or cut
    // off), every file among them unpacked, and at least one did.
    bool everyFileUnpacked() const;
    // One line for each failure, e.g. "cannot open the archive" or "a.bmp: bad CRC"; empty
    // when every selected member was unpacked (or, being a folder entry, needed nothing).
    std::vector<std::string> problems() const;
};

// Unpacks the members of one archive file into one folder. Set ArchiveFile, FileSpec and
// ExtractDir, then call Extract.
//
// Safe on any input: a member whose name is absolute, names a drive or climbs out with ".."
// is skipped; nothing is written outside ExtractDir or through a symbolic link below it;
// every member is decoded into a temporary file beside its target and renamed over the
// target only after it decoded completely with a good CRC, so a bad member never destroys
// a file that was there. A read-only file in the way is left alone and fails its member.
class ArchiveReader {
public:
    std::filesystem::path ArchiveFile;
    std::vector<std::string> FileSpec; // wildcard patterns on the member names (UTF-8)
    std::filesystem::path ExtractDir;

    // Unpacks every selected member, replacing existing files; returns how many were
    // unpacked. 0 when the archive cannot be read, holds no member or none unpacked.
    int Extract();
    // The same, with what became of each selected member. Never throws on any input.
    ExtractReport extractWithReport();

private:
    struct Selected {
        std::uint64_t headerOffset;
        std::string name; // UTF-8
    };
    std::vector<Selected> scan(std::FILE* archive, int& membersInArchive) const;
    bool selected(const std::string& name) const;
    MemberOutcome unpackMember(std::FILE* archive, std::uint64_t headerOffset);
    MemberOutcome decodeInto(std::FILE* archive, const MemberHeader& header,
                             const std::filesystem::path& target);

    std::vector<std::uint8_t> buffer_;
};

} // namespace kv::archive
