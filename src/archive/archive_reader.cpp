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
#include <condition_variable>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>

#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>
#endif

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

// Deflate members up to the size limit are decoded in one call; the rest step by step.
bool decodesWhole(const MemberHeader& header) {
    const auto method = static_cast<Method>(header.method);
    return (method == Method::Deflate || method == Method::DeflateOld) &&
           header.uncompressedSize <= WholeInflater::kMaxMemberSize &&
           header.compressedSize <= WholeInflater::kMaxMemberSize;
}

#ifdef __linux__
// A second handle on file, for reserveSpace: it stays open whenever the writer closes its own.
int duplicateHandle(std::FILE* file) {
    return dup(fileno(file));
}

// Sets aside size bytes for the file behind handle, keeping its length, then closes handle.
void reserveSpace(int handle, std::uint64_t size) {
    if (handle < 0) return;
    fallocate(handle, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
    close(handle);
}
#else
int duplicateHandle(std::FILE*) {
    return -1;
}
void reserveSpace(int, std::uint64_t) {}
#endif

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

// A member on its way to its file: the temporary file beside its target becomes the target
// once the member decoded with a good CRC.
struct ArchiveReader::MemberPlacing {
    MemberHeader header;
    MemberPaths paths;
    File file;
    fs::path temporary;
};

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

// A thread with its own workspace that decodes and places one member at a time while the
// reader goes on with the next ones.
class ArchiveReader::Helper {
public:
    Helper()
        : thread_(&Helper::run, this) {}
    ~Helper() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // Touched by the reader only while the helper is free.
    Workspace workspace;

    bool free() {
        const std::lock_guard lock(mutex_);
        return !member_;
    }

    bool holdsPathMeeting(const fs::path& relative) {
        const std::lock_guard lock(mutex_);
        return member_ && pathsMeet(member_->paths.relative, relative);
    }

    // Decodes the member from packed (in the workspace) and sets slot to its outcome.
    void start(MemberPlacing&& member, std::span<const std::uint8_t> packed, MemberOutcome& slot) {
        {
            const std::lock_guard lock(mutex_);
            member_.emplace(std::move(member));
            packed_ = packed;
            slot_ = &slot;
        }
        changed_.notify_all();
    }

    // Until the member in hand, if any, is placed; what its work threw is then dropped.
    void wait() { std::ignore = finish(); }

    // wait(), but throws what the member's work threw, as the reader would have.
    void collect() {
        if (const std::exception_ptr failure = finish()) std::rethrow_exception(failure);
    }

private:
    // Waits until the member in hand, if any, is placed; what its work threw, taken.
    std::exception_ptr finish() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !member_; });
        return std::exchange(failure_, nullptr);
    }

    void run() {
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [this] { return member_ || stopping_; });
            if (!member_) return;
            lock.unlock();
            try {
                *slot_ = place(*member_, [this](MemberOutput& output) {
                    return decodeWhole(workspace, packed_, member_->header, output);
                });
            } catch (...) {
                failure_ = std::current_exception();
            }
            lock.lock();
            member_.reset();
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<MemberPlacing> member_; // in hand
    std::span<const std::uint8_t> packed_;
    MemberOutcome* slot_ = nullptr;
    std::exception_ptr failure_;
    bool stopping_ = false;
    std::thread thread_; // last: starts once the rest is ready
};

ArchiveReader::ArchiveReader() = default;
ArchiveReader::~ArchiveReader() = default;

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
    std::vector<Selected> members = scan(archive.get(), report.membersInArchive);
    // The helper thread writes its member's outcome in place: the report must not move.
    report.members.reserve(members.size());
    // However the loop ends, the helper is done before the report it writes into goes.
    struct HelperWait {
        std::unique_ptr<Helper>& helper;
        ~HelperWait() {
            if (helper) helper->wait();
        }
    } helperWait{helper_};
    for (Selected& member : members) {
        report.members.push_back({std::move(member.name), MemberOutcome::Unpacked});
        MemberReport& reported = report.members.back();
        if (const auto outcome = unpackMember(archive.get(), member.headerOffset, reported.outcome))
            reported.outcome = *outcome;
    }
    if (helper_) helper_->collect();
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

std::optional<MemberOutcome>
ArchiveReader::unpackMember(std::FILE* archive, std::uint64_t headerOffset, MemberOutcome& slot) {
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
    waitForHelperIfItsPathMeets(*relative);
    if (!makeFoldersBelow(ExtractDir, relative->parent_path())) return MemberOutcome::CannotWrite;

    const fs::path target = ExtractDir / *relative;
    std::error_code ec;
    const auto existing = fs::symlink_status(target, ec);
    if (fs::is_directory(existing) || (fs::is_regular_file(existing) && isReadOnly(existing))) {
        return MemberOutcome::CannotWrite;
    }
    return decodeInto(archive, *header, {*relative, target}, slot);
}

std::optional<MemberOutcome> ArchiveReader::decodeInto(std::FILE* archive,
                                                       const MemberHeader& header,
                                                       MemberPaths paths, MemberOutcome& slot) {
    if (!knownMethod(header.method)) return MemberOutcome::UnknownMethod;
    auto [file, temporary] = createTemporaryIn(paths.target.parent_path());
    if (!file) return MemberOutcome::CannotWrite;
    MemberPlacing member{header, std::move(paths), std::move(file), std::move(temporary)};

    // Each chunk goes to the file in one write, straight from the cache after its CRC, on
    // any C library: the chunk is larger than any stdio buffer, so buffering only adds copies.
    std::setvbuf(member.file.get(), nullptr, _IONBF, 0);
    if (DecodeStepByStep || !decodesWhole(header)) {
        return place(member, [&](MemberOutput& output) {
            return decodeInSteps(own_, FileSliceSource(archive, header.compressedSize), header,
                                 output);
        });
    }
    if (header.uncompressedSize >= kHelperMemberSize && helperIsFree()) {
        handOff(archive, std::move(member), slot);
        return std::nullopt;
    }
    const auto packed = readPacked(own_, archive, header);
    return place(member,
                 [&](MemberOutput& output) { return decodeWhole(own_, packed, header, output); });
}

// Decodes the member into its temporary file by decode(output), then puts the file in place
// if its data are whole and good, or removes it.
template <typename Decode>
MemberOutcome ArchiveReader::place(MemberPlacing& member, Decode&& decode) {
    MemberOutput output{member.file.get()};
    const bool decoded = decode(output);
    const bool closed = std::fclose(member.file.release()) == 0;
    const MemberHeader& header = member.header;
    // The CRC is stored either as is or with all bits inverted.
    MemberOutcome outcome = MemberOutcome::Unpacked;
    if (!output.written || !closed) {
        outcome = MemberOutcome::CannotWrite;
    } else if (!decoded) {
        outcome = MemberOutcome::DamagedData;
    } else if (header.crc != output.crc && header.crc != ~output.crc) {
        outcome = MemberOutcome::BadCrc;
    }
    std::error_code ec;
    if (outcome == MemberOutcome::Unpacked) {
        applyHeaderTimeAndAttributes(member.temporary, header);
        // Replaces a link at the target, never follows it.
        fs::rename(member.temporary, member.paths.target, ec);
        if (!ec) return outcome;
        outcome = MemberOutcome::CannotWrite;
    }
    fs::remove(member.temporary, ec);
    return outcome;
}

bool ArchiveReader::helperIsFree() {
    if (!helper_) {
        try {
            helper_ = std::make_unique<Helper>();
        } catch (const std::system_error&) {
            return false; // no thread to be had: this one does all
        }
    }
    return helper_->free();
}

void ArchiveReader::handOff(std::FILE* archive, MemberPlacing&& member, MemberOutcome& slot) {
    helper_->collect(); // what went wrong there is told before anything else happens
    const auto packed = readPacked(helper_->workspace, archive, member.header);
    // The file's space is set aside here while the helper decodes: its write then only copies.
    const std::uint64_t size = member.header.uncompressedSize;
    const int handle = duplicateHandle(member.file.get());
    helper_->start(std::move(member), packed, slot);
    reserveSpace(handle, size);
}

// A member whose path is the helper's, or a folder of it or in it, must see the helper's file
// in place first: it replaces that file, or fails on it, as it would one member after the other.
void ArchiveReader::waitForHelperIfItsPathMeets(const fs::path& relative) {
    if (helper_ && helper_->holdsPathMeeting(relative)) helper_->collect();
}

std::span<const std::uint8_t> ArchiveReader::readPacked(Workspace& workspace, std::FILE* archive,
                                                        const MemberHeader& header) {
    const auto room = workspace.packed.take(header.compressedSize);
    return room.first(std::fread(room.data(), 1, room.size(), archive));
}

bool ArchiveReader::decodeInSteps(Workspace& workspace, ByteSource&& input,
                                  const MemberHeader& header, MemberOutput& output) {
    const auto decoder = makeDecoder(header.method, input, header.uncompressedSize);
    const auto chunk = workspace.outputChunk.take(kOutputChunk);
    DecodeStatus status = DecodeStatus::Ok;
    while (status == DecodeStatus::Ok && output.written) {
        std::size_t produced = 0;
        status = decoder->step(chunk, produced);
        output.put(chunk.first(produced));
    }
    return status == DecodeStatus::End;
}

bool ArchiveReader::decodeWhole(Workspace& workspace, std::span<const std::uint8_t> packed,
                                const MemberHeader& header, MemberOutput& output) {
    const auto whole = workspace.unpacked.take(header.uncompressedSize);
    if (workspace.inflater.inflate(packed, whole)) {
        output.put(whole);
        return true;
    }
    // Damaged, or longer than the member: the step decoder has the last word.
    return decodeInSteps(workspace, MemorySource(packed), header, output);
}

} // namespace kv::archive
