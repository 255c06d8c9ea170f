// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/archive_reader.h"
#include "archive/archive_writer.h"
#include "temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <zlib.h>

namespace kv::archive::test {

namespace fs = std::filesystem;

using TempDir = kv::TempFolder;

// Copies each character of text into one byte; empty text gives an empty vector.
inline std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Reads the whole file in binary mode, so no newline translation happens; a file that cannot be
// opened yields an empty string.
inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    // Truncation replaces whatever the file held before, so a shorter write leaves no old bytes
    // behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void writeFile(const fs::path& path, std::string_view text) {
    writeFile(path, bytesOf(text));
}

// Seeds zlib's crc32 with its own initial value, which gives the standard CRC-32 of data.
inline std::uint32_t crcOf(std::string_view data) {
    return static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0),
                                            reinterpret_cast<const Bytef*>(data.data()),
                                            static_cast<uInt>(data.size())));
}

// Every file below root, as paths relative to it, sorted.
inline std::vector<std::string> listTree(const fs::path& root) {
    std::vector<std::string> names;
    // A missing root returns an empty list instead of letting the directory iterator throw.
    if (!fs::exists(root)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        names.push_back(entry.path().lexically_relative(root).generic_string());
    // Sorting is needed because the directory iteration order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

// 1 March 2001, 12:34:56 local time.
inline constexpr std::uint32_t kSampleDosTime =
    (21u << 25) | (3u << 21) | (1u << 16) | (12u << 11) | (34u << 5) | 28u;

// Builds an archive member by member.
class ArchiveBuilder {
public:
    ArchiveBuilder& add(std::string_view name, std::string_view data,
                        Method method = Method::Deflate, std::uint16_t attributes = kAttrArchive) {
        // Every member gets the same fixed time, so identical calls build identical archives.
        return append(packMember(name, bytesOf(data), method, kSampleDosTime, attributes));
    }
    ArchiveBuilder& append(std::span<const std::uint8_t> bytes) {
        // Members are laid end to end with nothing between them; no trailer or index is added.
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // A packed member whose header the caller may change before it is appended.
    ArchiveBuilder& addEdited(std::string_view name, std::string_view data, Method method,
                              void (*edit)(MemberHeader&)) {
        auto member = packMember(name, bytesOf(data), method, kSampleDosTime, kAttrArchive);
        // Parses back the first kHeaderSize bytes of the packed member so the caller's edit starts
        // from the header that packMember actually wrote.
        auto header = *parseHeader(std::span(member).first<kHeaderSize>());
        edit(header);
        const auto head = serializeHeader(header);
        // Only the fixed-size header is overwritten in place; the name and data bytes stay as
        // packed, even if the edit changes their recorded lengths.
        std::copy(head.begin(), head.end(), member.begin());
        return append(member);
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    fs::path writeTo(const fs::path& path) const {
        writeFile(path, bytes_);
        return path;
    }

private:
    std::vector<std::uint8_t> bytes_;
};

struct RawMember {
    MemberHeader header;
    std::string name;
    std::vector<std::uint8_t> payload;
};

// The members of a well-formed archive file, as stored.
inline std::vector<RawMember> readMembers(const fs::path& path) {
    const std::string bytes = readFile(path);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::vector<RawMember> members;
    // The loop stops once fewer than kHeaderSize bytes remain, so a short tail after the last
    // member is ignored.
    for (std::size_t pos = 0; pos + kHeaderSize <= bytes.size();) {
        const auto header =
            *parseHeader(std::span<const std::uint8_t, kHeaderSize>(data + pos, kHeaderSize));
        const std::size_t nameAt = pos + kHeaderSize;
        // The extra field lies between the name and the data; it is skipped and not kept in
        // RawMember.
        const std::size_t dataAt = nameAt + header.nameLength + header.extraLength;
        members.push_back({header,
                           bytes.substr(nameAt, header.nameLength),
                           {data + dataAt, data + dataAt + header.compressedSize}});
        // The next header starts right after this member's stored (compressed) bytes.
        pos = dataAt + header.compressedSize;
    }
    return members;
}

// Unpacks every member of archive into target, with what became of each.
inline ExtractReport extractReport(const fs::path& archive, const fs::path& target,
                                   bool stepByStep = false) {
    ArchiveReader reader;
    reader.ArchiveFile = archive;
    // Passes "*.*" as the file pattern, so the extraction is asked for every member.
    reader.FileSpec = {"*.*"};
    reader.ExtractDir = target;
    reader.DecodeStepByStep = stepByStep;
    return reader.extractWithReport();
}

// The same, returning the count.
inline int extract(const fs::path& archive, const fs::path& target, bool stepByStep = false) {
    // Counts only members the report marks as unpacked, so skipped or failed members do not add to
    // the result.
    return extractReport(archive, target, stepByStep).unpacked();
}

} // namespace kv::archive::test
