// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/file_io.h"

#include <cerrno>
#include <csignal>
#include <memory>

#include <unistd.h>

namespace kv {

// The steps of replacing a file, in the order they happen.
enum class FileStep { Create, Write, Flush, Close, Rename };

// What happens at the chosen step.
enum class StepFault {
    ShortWrite,        // the first write takes half the bytes and reports nothing wrong
    ShortWriteNoSpace, // the first write takes half the bytes, the next finds the disk full
    NoSpace,           // the step fails with ENOSPC and does nothing
    KillBefore,        // the process is killed with SIGKILL before the step
    KillAfter,         // the process is killed with SIGKILL right after the step
};

// The real file operations with one fault at one step, until disarmed.
class FaultyFileOperations final : public FileOperations {
public:
    FaultyFileOperations(FileStep step, StepFault fault)
        : step_(step)
        , fault_(fault) {}

    void disarm() { armed_ = false; }

    std::unique_ptr<OutputFile> createNew(const std::filesystem::path& file,
                                          std::error_code& error) override {
        if (failsHere(FileStep::Create, error)) return nullptr;
        auto real = systemFileOperations().createNew(file, error);
        killAfter(FileStep::Create);
        if (!real) return nullptr;
        return std::make_unique<File>(*this, std::move(real));
    }

    std::error_code rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override {
        std::error_code error;
        if (failsHere(FileStep::Rename, error)) return error;
        error = systemFileOperations().rename(from, to);
        killAfter(FileStep::Rename);
        return error;
    }

private:
    class File final : public OutputFile {
    public:
        File(FaultyFileOperations& owner, std::unique_ptr<OutputFile> real)
            : owner_(owner)
            , real_(std::move(real)) {}

        std::size_t write(std::string_view bytes, std::error_code& error) override {
            if (owner_.failsHere(FileStep::Write, error)) return 0;
            const bool shortWrites =
                owner_.at(FileStep::Write) && (owner_.fault_ == StepFault::ShortWrite ||
                                               owner_.fault_ == StepFault::ShortWriteNoSpace);
            if (shortWrites && writes_++ > 0 && owner_.fault_ == StepFault::ShortWriteNoSpace) {
                error = noSpace();
                return 0;
            }
            if (shortWrites && writes_ == 1) bytes = bytes.substr(0, (bytes.size() + 1) / 2);
            const std::size_t written = real_->write(bytes, error);
            owner_.killAfter(FileStep::Write);
            return written;
        }
        std::error_code flush() override {
            std::error_code error;
            if (owner_.failsHere(FileStep::Flush, error)) return error;
            error = real_->flush();
            owner_.killAfter(FileStep::Flush);
            return error;
        }
        std::error_code close() override {
            std::error_code error;
            const bool fails = owner_.failsHere(FileStep::Close, error);
            const std::error_code closed = real_->close(); // the handle goes either way
            if (fails) return error;
            owner_.killAfter(FileStep::Close);
            return closed;
        }

    private:
        FaultyFileOperations& owner_;
        std::unique_ptr<OutputFile> real_;
        int writes_ = 0;
    };

    bool at(FileStep step) const { return armed_ && step == step_; }

    static std::error_code noSpace() { return {ENOSPC, std::generic_category()}; }

    // Kills before the step, or tells the step to fail with ENOSPC.
    bool failsHere(FileStep step, std::error_code& error) {
        if (!at(step)) return false;
        if (fault_ == StepFault::KillBefore) ::kill(::getpid(), SIGKILL);
        if (fault_ != StepFault::NoSpace) return false;
        error = noSpace();
        return true;
    }
    void killAfter(FileStep step) {
        if (at(step) && fault_ == StepFault::KillAfter) ::kill(::getpid(), SIGKILL);
    }

    FileStep step_;
    StepFault fault_;
    bool armed_ = true;
};

} // namespace kv
