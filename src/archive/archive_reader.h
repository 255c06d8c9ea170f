#pragma once

#include "archive/inflate_decoder.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kv::archive {

struct MemberHeader;
struct MemberOutput;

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

private:
    std::vector<std::uint64_t> scan(std::FILE* archive) const;
    bool selected(const std::string& name) const;
    bool unpackMember(std::FILE* archive, std::uint64_t headerOffset);
    bool decodeInto(std::FILE* archive, const MemberHeader& header,
                    const std::filesystem::path& target);
    bool decodeInSteps(ByteSource&& input, const MemberHeader& header, MemberOutput& output);
    bool decodeWhole(std::FILE* archive, const MemberHeader& header, MemberOutput& output);

    // Grows only, and is never cleared: whoever takes it overwrites what it uses.
    class ScratchBuffer {
    public:
        std::span<std::uint8_t> take(std::size_t size);

    private:
        std::unique_ptr<std::uint8_t[]> bytes_;
        std::size_t capacity_ = 0;
    };

    ScratchBuffer outputChunk_;
    ScratchBuffer packed_;
    ScratchBuffer unpacked_;
    WholeInflater inflater_;
};

} // namespace kv::archive
