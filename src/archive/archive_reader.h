// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/inflate_decoder.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace kv::archive {

struct MemberHeader;
struct MemberOutput;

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
//
// A large deflate member is decoded and written on a helper thread while the reader goes on
// with the next members; a member whose path is the same as the helper's, or a folder of it or
// in it, waits for the helper first, so that the later member still wins and the outcomes are
// those of unpacking one member after the other.
class ArchiveReader {
public:
    // Deflate members of at least this size go to the helper thread when it is free; smaller
    // ones are not worth starting a thread for.
    static constexpr std::uint64_t kHelperMemberSize = 256 * 1024;

    std::filesystem::path ArchiveFile;
    std::vector<std::string> FileSpec; // wildcard patterns on the member names (UTF-8)
    std::filesystem::path ExtractDir;
    // True: every member is decoded step by step on the caller's thread, holding one chunk of
    // its data at a time instead of whole members (two of them with the helper's): the least
    // memory, where speed matters less.
    bool DecodeStepByStep = false;

    ArchiveReader();
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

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
    struct Workspace;
    struct MemberPlacing;
    class Helper;
    // Where a member goes.
    struct MemberPaths {
        std::filesystem::path relative; // below ExtractDir
        std::filesystem::path target;
    };

    std::vector<Selected> scan(std::FILE* archive, int& membersInArchive) const;
    bool selected(const std::string& name) const;
    // The member's outcome, or none yet when it went to the helper thread: then slot gets it
    // when the helper's work is collected.
    std::optional<MemberOutcome> unpackMember(std::FILE* archive, std::uint64_t headerOffset,
                                              MemberOutcome& slot);
    std::optional<MemberOutcome> decodeInto(std::FILE* archive, const MemberHeader& header,
                                            MemberPaths paths, MemberOutcome& slot);
    template <typename Decode>
    static MemberOutcome place(MemberPlacing& member, Decode&& decode);
    static std::span<const std::uint8_t> readPacked(Workspace& workspace, std::FILE* archive,
                                                    const MemberHeader& header);
    static bool decodeInSteps(Workspace& workspace, ByteSource&& input, const MemberHeader& header,
                              MemberOutput& output);
    static bool decodeWhole(Workspace& workspace, std::span<const std::uint8_t> packed,
                            const MemberHeader& header, MemberOutput& output);
    bool helperIsFree();
    void handOff(std::FILE* archive, MemberPlacing&& member, MemberOutcome& slot);
    void waitForHelperIfItsPathMeets(const std::filesystem::path& relative);

    // Grows only, and is never cleared: whoever takes it overwrites what it uses.
    class ScratchBuffer {
    public:
        std::span<std::uint8_t> take(std::size_t size);

    private:
        std::unique_ptr<std::uint8_t[]> bytes_;
        std::size_t capacity_ = 0;
    };

    // The buffers and the decoder that one member's decoding uses: one for this thread, one
    // for the helper's.
    struct Workspace {
        ScratchBuffer outputChunk;
        ScratchBuffer packed;
        ScratchBuffer unpacked;
        WholeInflater inflater;
    };

    Workspace own_;
    std::unique_ptr<Helper> helper_; // started with the first member it takes
};

} // namespace kv::archive
