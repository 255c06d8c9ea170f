// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/archive_reader.h"

#include "archive/archive_format.h"
#include "archive/byte_source.h"
#include "archive/crc32.h"
#include "archive/decoder.h"
#include "archive/member_name.h"
#include "data/file_io.h"
#include "data/text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <memory>
#include <random>
#include <system_error>

namespace kv::archive {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kMaxNameLength = 255;
constexpr std::size_t kOutputChunk = 256 * 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openFile(const fs::path& path, const char* mode) {
    return File(std::fopen(path.string().c_str(), mode));
}

bool seekTo(std::FILE* file, std::uint64_t offset) {
    return offset <= static_cast<std::uint64_t>(std::numeric_limits<long>::max()) &&
           std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
}

// Whether bytes, fewer than a header, begin as a header does: a member cut short.
bool beginsLikeAHeader(std::span<const std::uint8_t> bytes) {
    constexpr std::array<std::uint8_t, 4> signature = {kSignature & 0xFF, (kSignature >> 8) & 0xFF,
                                                       (kSignature >> 16) & 0xFF, kSignature >> 24};
    const std::size_t compared = std::min(bytes.size(), signature.size());
    return !bytes.empty() && std::equal(bytes.begin(), bytes.begin() + compared, signature.begin());
}

// The header at the file's position; cutShort tells whether the file ended within one.
std::optional<MemberHeader> readHeader(std::FILE* file, bool* cutShort = nullptr) {
    std::array<std::uint8_t, kHeaderSize> bytes{};
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    if (cutShort) *cutShort = got < bytes.size() && beginsLikeAHeader(std::span(bytes).first(got));
    if (got != bytes.size()) return std::nullopt;
    auto header = parseHeader(bytes);
    if (!header || header->marker == 0) return std::nullopt;
    return header;
}

std::optional<std::string> readName(std::FILE* file, std::size_t length) {
    std::string name(length, '\0');
    if (std::fread(name.data(), 1, length, file) != length) return std::nullopt;
    return name;
}

bool isReadOnly(fs::file_status status) {
    constexpr auto write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (status.permissions() & write) == fs::perms::none;
}

// Creates the missing folders from base down to base / relative. An existing part that is
// a symbolic link or not a folder stops it: following the link could lead anywhere.
bool makeFoldersBelow(const fs::path& base, const fs::path& relative) {
    std::error_code ec;
    fs::create_directories(base, ec);
    if (!fs::is_directory(base, ec)) return false;
    fs::path current = base;
    for (const auto& part : relative) {
        current /= part;
        const auto status = fs::symlink_status(current, ec);
        if (status.type() == fs::file_type::not_found) {
            if (!fs::create_directory(current, ec)) return false;
        } else if (status.type() != fs::file_type::directory) {
            return false;
        }
    }
    return true;
}

// A new file of a fresh name in folder, opened exclusively so that nothing (not even a link
// planted under that name) is followed or overwritten.
std::pair<File, fs::path> createTemporaryIn(const fs::path& folder) {
    static std::mt19937 names{std::random_device{}()};
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path path = folder / (".unpacking-" + std::to_string(names()) + ".tmp");
        if (File file = openFile(path, "wbx")) return {std::move(file), path};
    }
    return {File(), fs::path()};
}

void applyHeaderTimeAndAttributes(const fs::path& path, const MemberHeader& header) {
    std::error_code ec;
    if (const auto time = fromDosTime(header.dosTime)) {
        const auto sys = std::chrono::system_clock::from_time_t(*time);
        fs::last_write_time(path, std::chrono::file_clock::from_sys(sys), ec);
    }
    // Of the MS-DOS attributes only read-only means something for a file here.
    if (header.attributes != kAttrArchive && (header.attributes & kAttrReadOnly)) {
        fs::permissions(path,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove, ec);
    }
}

std::string_view describe(MemberOutcome outcome) {
    switch (outcome) {
    case MemberOutcome::Unpacked:
        return "unpacked";
    case MemberOutcome::SkippedPath:
        return "skipped: the name leads out of the target folder";
    case MemberOutcome::FolderEntry:
        return "a folder entry, nothing to write";
    case MemberOutcome::Encrypted:
        return "encrypted";
    case MemberOutcome::UnknownMethod:
        return "unknown compression method";
    case MemberOutcome::DamagedData:
        return "damaged data";
    case MemberOutcome::BadCrc:
        return "bad CRC";
    case MemberOutcome::CannotWrite:
        return "cannot write the file";
    case MemberOutcome::Unreadable:
        return "cannot read the member";
    }
    return "failed";
}

} // namespace

int ExtractReport::unpacked() const {
    return static_cast<int>(std::count_if(members.begin(), members.end(), [](const auto& m) {
        return m.outcome == MemberOutcome::Unpacked;
    }));
}

bool ExtractReport::everyFileUnpacked() const {
    const bool allSelected = static_cast<int>(members.size()) == membersInArchive;
    return allSelected && unpacked() > 0 &&
           std::all_of(members.begin(), members.end(), [](const auto& m) {
               return m.outcome == MemberOutcome::Unpacked ||
                      m.outcome == MemberOutcome::FolderEntry;
           });
}

std::vector<std::string> ExtractReport::problems() const {
    if (openError) return {"cannot open the archive: " + openError.message()};
    if (membersInArchive == 0) return {"no member found: not an archive of this format"};
    if (members.empty()) return {"no member matches the file spec"};
    std::vector<std::string> lines;
    for (const MemberReport& member : members) {
        // A folder entry has nothing to write: no failure.
        if (member.outcome != MemberOutcome::Unpacked &&
            member.outcome != MemberOutcome::FolderEntry)
            lines.push_back(member.name + ": " + std::string(describe(member.outcome)));
    }
    return lines;
}

int ArchiveReader::Extract() {
    return extractWithReport().unpacked();
}

ExtractReport ArchiveReader::extractWithReport() {
    ExtractReport report;
    // A folder opens for reading here, but reads nothing: it is refused first.
    report.openError = fileReadError(ArchiveFile);
    if (report.openError) return report;
    const File archive = openFile(ArchiveFile, "rb");
    if (!archive) {
        report.openError = {errno, std::generic_category()};
        return report;
    }
    for (Selected& member : scan(archive.get(), report.membersInArchive)) {
        const MemberOutcome outcome = unpackMember(archive.get(), member.headerOffset);
        report.members.push_back({std::move(member.name), outcome});
    }
    return report;
}

std::vector<ArchiveReader::Selected> ArchiveReader::scan(std::FILE* archive,
                                                         int& membersInArchive) const {
    std::vector<Selected> members;
    std::uint64_t offset = 0;
    while (seekTo(archive, offset)) {
        bool cutShort = false;
        const auto header = readHeader(archive, &cutShort);
        if (!header) {
            if (cutShort) ++membersInArchive; // a member the archive ends in
            break;
        }
        ++membersInArchive;
        if (header->nameLength <= kMaxNameLength) {
            const auto name = readName(archive, header->nameLength);
            if (!name) break;
            std::string utf8Name = cp866ToUtf8(*name);
            if (selected(utf8Name)) members.push_back({offset, std::move(utf8Name)});
        }
        offset += kHeaderSize + header->nameLength + header->extraLength + header->compressedSize;
    }
    return members;
}

bool ArchiveReader::selected(const std::string& name) const {
    if (FileSpec.empty()) return true;
    for (const auto& pattern : FileSpec) {
        if (matchesFileSpec(name, pattern)) return true;
    }
    return false;
}

MemberOutcome ArchiveReader::unpackMember(std::FILE* archive, std::uint64_t headerOffset) {
    if (!seekTo(archive, headerOffset)) return MemberOutcome::Unreadable;
    const auto header = readHeader(archive);
    if (!header) return MemberOutcome::Unreadable;
    const auto name = readName(archive, header->nameLength);
    if (!name || std::fseek(archive, header->extraLength, SEEK_CUR) != 0) {
        return MemberOutcome::Unreadable;
    }
    // Folder entries create nothing; encrypted members cannot be read without a password.
    if (header->isDirectory()) return MemberOutcome::FolderEntry;
    if (header->encrypted()) return MemberOutcome::Encrypted;
    const auto relative = memberOutputPath(*name);
    if (!relative) return MemberOutcome::SkippedPath;
    if (!makeFoldersBelow(ExtractDir, relative->parent_path())) return MemberOutcome::CannotWrite;

    const fs::path target = ExtractDir / *relative;
    std::error_code ec;
    const auto existing = fs::symlink_status(target, ec);
    if (fs::is_directory(existing) || (fs::is_regular_file(existing) && isReadOnly(existing))) {
        return MemberOutcome::CannotWrite;
    }
    return decodeInto(archive, *header, target);
}

MemberOutcome ArchiveReader::decodeInto(std::FILE* archive, const MemberHeader& header,
                                        const fs::path& target) {
    FileSliceSource input(archive, header.compressedSize);
    const auto decoder = makeDecoder(header.method, input, header.uncompressedSize);
    if (!decoder) return MemberOutcome::UnknownMethod;
    auto [file, temporary] = createTemporaryIn(target.parent_path());
    if (!file) return MemberOutcome::CannotWrite;

    // Each chunk goes to the file in one write, straight from the cache after its CRC, on
    // any C library: the chunk is larger than any stdio buffer, so buffering only adds copies.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    buffer_.resize(kOutputChunk);
    std::uint32_t crc = 0;
    DecodeStatus status = DecodeStatus::Ok;
    bool written = true;
    while (status == DecodeStatus::Ok && written) {
        std::size_t produced = 0;
        status = decoder->step(buffer_, produced);
        const auto chunk = std::span(buffer_).first(produced);
        crc = crc32Update(crc, chunk);
        written = std::fwrite(chunk.data(), 1, chunk.size(), file.get()) == chunk.size();
    }
    const bool closed = std::fclose(file.release()) == 0;
    // The CRC is stored either as is or with all bits inverted.
    MemberOutcome outcome = MemberOutcome::Unpacked;
    if (!written || !closed) {
        outcome = MemberOutcome::CannotWrite;
    } else if (status != DecodeStatus::End) {
        outcome = MemberOutcome::DamagedData;
    } else if (header.crc != crc && header.crc != ~crc) {
        outcome = MemberOutcome::BadCrc;
    }
    std::error_code ec;
    if (outcome == MemberOutcome::Unpacked) {
        applyHeaderTimeAndAttributes(temporary, header);
        fs::rename(temporary, target, ec); // replaces a link at target, never follows it
        if (!ec) return outcome;
        outcome = MemberOutcome::CannotWrite;
    }
    fs::remove(temporary, ec);
    return outcome;
}

} // namespace kv::archive
