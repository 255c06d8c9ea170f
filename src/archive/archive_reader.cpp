#include "archive/archive_reader.h"

#include "archive/archive_format.h"
#include "archive/byte_source.h"
#include "archive/crc32.h"
#include "archive/decoder.h"
#include "archive/member_name.h"
#include "data/text_encoding.h"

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

std::optional<MemberHeader> readHeader(std::FILE* file) {
    std::array<std::uint8_t, kHeaderSize> bytes{};
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return std::nullopt;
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

// Deflate members up to the size limit are decoded in one call; the rest step by step.
bool decodesWhole(const MemberHeader& header) {
    const auto method = static_cast<Method>(header.method);
    return (method == Method::Deflate || method == Method::DeflateOld) &&
           header.uncompressedSize <= WholeInflater::kMaxMemberSize &&
           header.compressedSize <= WholeInflater::kMaxMemberSize;
}

} // namespace

// Writes a member's decoded bytes to its file and keeps their CRC.
struct MemberOutput {
    std::FILE* file;
    std::uint32_t crc = 0;
    bool written = true;

    void put(std::span<const std::uint8_t> bytes) {
        crc = crc32Update(crc, bytes);
        written = written && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
};

std::span<std::uint8_t> ArchiveReader::ScratchBuffer::take(std::size_t size) {
    if (size > capacity_ || !bytes_) {
        bytes_.reset(); // the old bytes are not needed: free them before taking more
        bytes_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
        capacity_ = size;
    }
    return {bytes_.get(), size};
}

int ArchiveReader::Extract() {
    const File archive = openFile(ArchiveFile, "rb");
    if (!archive) return 0;
    int unpacked = 0;
    for (const std::uint64_t offset : scan(archive.get())) {
        if (unpackMember(archive.get(), offset)) ++unpacked;
    }
    return unpacked;
}

std::vector<std::uint64_t> ArchiveReader::scan(std::FILE* archive) const {
    std::vector<std::uint64_t> members;
    std::uint64_t offset = 0;
    while (seekTo(archive, offset)) {
        const auto header = readHeader(archive);
        if (!header) break;
        if (header->nameLength <= kMaxNameLength) {
            const auto name = readName(archive, header->nameLength);
            if (!name) break;
            if (selected(cp866ToUtf8(*name))) members.push_back(offset);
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

bool ArchiveReader::unpackMember(std::FILE* archive, std::uint64_t headerOffset) {
    if (!seekTo(archive, headerOffset)) return false;
    const auto header = readHeader(archive);
    if (!header) return false;
    const auto name = readName(archive, header->nameLength);
    if (!name || std::fseek(archive, header->extraLength, SEEK_CUR) != 0) return false;
    // Folder entries create nothing; encrypted members cannot be read without a password.
    if (header->isDirectory() || header->encrypted()) return false;
    const auto relative = memberOutputPath(*name);
    if (!relative || !makeFoldersBelow(ExtractDir, relative->parent_path())) return false;

    const fs::path target = ExtractDir / *relative;
    std::error_code ec;
    const auto existing = fs::symlink_status(target, ec);
    if (fs::is_directory(existing) || (fs::is_regular_file(existing) && isReadOnly(existing))) {
        return false;
    }
    return decodeInto(archive, *header, target);
}

bool ArchiveReader::decodeInto(std::FILE* archive, const MemberHeader& header,
                               const fs::path& target) {
    if (!knownMethod(header.method)) return false;
    auto [file, temporary] = createTemporaryIn(target.parent_path());
    if (!file) return false;

    // Each chunk goes to the file in one write, straight from the cache after its CRC, on
    // any C library: the chunk is larger than any stdio buffer, so buffering only adds copies.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    MemberOutput output{file.get()};
    const bool decoded =
        decodesWhole(header)
            ? decodeWhole(archive, header, output)
            : decodeInSteps(FileSliceSource(archive, header.compressedSize), header, output);
    // The CRC is stored either as is or with all bits inverted.
    const bool closed = std::fclose(file.release()) == 0;
    const bool good = decoded && output.written && closed &&
                      (header.crc == output.crc || header.crc == ~output.crc);
    std::error_code ec;
    if (good) {
        applyHeaderTimeAndAttributes(temporary, header);
        fs::rename(temporary, target, ec); // replaces a link at target, never follows it
        if (!ec) return true;
    }
    fs::remove(temporary, ec);
    return false;
}

bool ArchiveReader::decodeInSteps(ByteSource&& input, const MemberHeader& header,
                                  MemberOutput& output) {
    const auto decoder = makeDecoder(header.method, input, header.uncompressedSize);
    const auto chunk = outputChunk_.take(kOutputChunk);
    DecodeStatus status = DecodeStatus::Ok;
    while (status == DecodeStatus::Ok && output.written) {
        std::size_t produced = 0;
        status = decoder->step(chunk, produced);
        output.put(chunk.first(produced));
    }
    return status == DecodeStatus::End;
}

bool ArchiveReader::decodeWhole(std::FILE* archive, const MemberHeader& header,
                                MemberOutput& output) {
    const auto room = packed_.take(header.compressedSize);
    const auto packed = room.first(std::fread(room.data(), 1, room.size(), archive));
    const auto whole = unpacked_.take(header.uncompressedSize);
    if (inflater_.inflate(packed, whole)) {
        output.put(whole);
        return true;
    }
    // Damaged, or longer than the member: the step decoder has the last word.
    return decodeInSteps(MemorySource(packed), header, output);
}

} // namespace kv::archive
