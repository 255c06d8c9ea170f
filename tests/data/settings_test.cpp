// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/file_io.h"
#include "data/settings.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/resource.h>

namespace kv {
namespace {

namespace fs = std::filesystem;

// The defaults with only Scale changed, for the rows where nothing but the scale differs.
Settings withScale(std::int32_t scale) {
    Settings s;
    s.Scale = scale;
    return s;
}

// ru_maxrss is the process's peak resident size, in KiB on Linux; the peak never falls, so the
// difference of two readings is how far the calls between them raised it.
long peakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Values that are missing or no integer read as defaults; resolutions are clamped pair-wise.
TEST(Settings, ReadsValuesDefaultsAndClamps) {
    const Settings defaults;
    struct Row {
        const char* name;
        std::string ini;
        Settings expected;
    } rows[] = {
        {"empty file", "", defaults},
        {"the default file", std::string(kDefaultSettingsFile), defaults},
        {"width too large alone", "[Screen]\nWidth=1100\nHeight=600\n",
         [] {
             Settings s;
             // Only the width is past the limit, so only it is cut to 1024 and height 600 is kept.
             s.Width = 1024;
             s.Height = 600;
             return s;
         }()},
        {"width small, height large", "[Screen]\nWidth=700\nHeight=800\n",
         [] {
             Settings s;
             // Height 800 is over the limit, so the pair becomes 1024 x 768 as a whole, though
             // width 700 alone was too small rather than too large.
             s.Width = 1024;
             s.Height = 768;
             return s;
         }()},
        {"both too large", "[Screen]\nWidth=1280\nHeight=1024\n",
         [] {
             Settings s;
             s.Width = 1024;
             s.Height = 768;
             return s;
         }()},
        {"both too small", "[screen]\r\nwidth=640\r\nheight=480\r\n", defaults},
        {"1280 x 600", "[Screen]\nWidth=1280\nHeight=600\n",
         [] {
             Settings s;
             // Height stays at its default, which this row shows to be 600.
             s.Width = 1024;
             return s;
         }()},
        {"any non-zero is true, abc is the default", "[Screen]\nFullScreen=2\n[Sound]\nSound=abc\n",
         [] {
             // Sound=abc is no integer, so Sound keeps its default, which the later row shows to
             // be on.
             Settings s;
             s.FullScreen = true;
             return s;
         }()},
        {"hexadecimal, blanks and case", "[COLORS]\n Button = $FF \nTextAll=0x10\n",
         [] {
             Settings s;
             // Blanks around key and value are dropped, $ and 0x both mark hexadecimal, and the
             // section matches whatever its case.
             s.Button = 255;
             s.TextAll = 16;
             return s;
         }()},
        {"keys count only in their own section", "[Game]\nWidth=900\nBits=8\n", defaults},
        {"the first of two values counts", "[Game]\nFontSize=3\nFontSize=5\n",
         [] {
             Settings s;
             s.FontSize = 3;
             return s;
         }()},
        {"out of range is no integer", "[Screen]\nBits=99999999999\n", defaults},
        {"sound off, no auto scale, scale 120", "[Sound]\nSound=0\n[Game]\nAutoScale=0\nScale=120",
         [] {
             Settings s;
             // Scale=120 has no line end at the end of the text and is still read.
             s.Sound = false;
             s.AutoScale = false;
             s.Scale = 120;
             return s;
         }()},
        {"a scale of 0 or below reads as 100", "[Game]\nScale=-5\n", defaults},
        {"a scale above the options screen's reads as its largest", "[Game]\nScale=99999\n",
         withScale(200)},
        {"the options screen's largest scale", "[Game]\nScale=200\n", withScale(200)},
        {"only the first 64 KiB of a line count",
         "[Game]\nFontSize=" + std::string(70000, ' ') + "7\nScale=90\n", withScale(90)},
    };
    // In the last row the 7 lies past the first 64 KiB of its line, so FontSize keeps its default,
    // yet Scale=90 on the next line is still read.
    for (const auto& row : rows)
        EXPECT_EQ(parseSettings(row.ini), row.expected) << row.name;
}

// The default file has the 19 given lines; a missing file gives the defaults.
TEST(Settings, DefaultFileIsWrittenOnlyWhenMissing) {
    TempFolder folder;
    const fs::path ini = folder.path() / "option.ini";
    EXPECT_EQ(loadoptions(ini), Settings{});
    writeDefaultSettingsIfMissing(ini);
    EXPECT_EQ(readFileBytes(ini), std::string(kDefaultSettingsFile));
    EXPECT_EQ(std::count(kDefaultSettingsFile.begin(), kDefaultSettingsFile.end(), '\n'), 19);

    folder.write("option.ini", "[Game]\nScale=90\n");
    // The file now exists with other content, so this call leaves it alone.
    writeDefaultSettingsIfMissing(ini);
    EXPECT_EQ(loadoptions(ini).Scale, 90) << "an existing file is kept";
}

// Values replace their key's line or join their section; every other line stays.
TEST(Settings, WriterReplacesKeyByKeyAndKeepsOtherLines) {
    Settings changed;
    changed.FullScreen = true;
    changed.Width = 1024;
    changed.Button = 255;
    changed.Scale = 90;
    // optionsScreenValues turns the changed settings into key values, and replaceSettingValues
    // applies them to the default file's text.
    const std::string written =
        replaceSettingValues(kDefaultSettingsFile, optionsScreenValues(changed));
    // A line the new values do not touch stays as it was.
    EXPECT_NE(written.find("\r\nText=1297659\r\n"), std::string::npos);
    EXPECT_NE(written.find("[Screen]\r\nFullScreen=1\r\nWidth=1024\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nFontSize=0\r\nAutoScale=1\r\nScale=90\r\n"), std::string::npos);
    EXPECT_EQ(written.size(), kDefaultSettingsFile.size() + 2) << "nothing but the values changed";
    EXPECT_EQ(parseSettings(written), changed);

    const SettingValue autoScaleOff[] = {{"Game", "AutoScale", 0}};
    // Game has no AutoScale line, so one is added after the section's last key line, ahead of the
    // blank line, ending in CR LF though the text uses LF.
    EXPECT_EQ(replaceSettingValues("[Game]\nScale=80\n\n[Sound]\nSound=0", autoScaleOff),
              "[Game]\nScale=80\nAutoScale=0\r\n\n[Sound]\nSound=0");
    // With no such section, a CR LF ends the last line, then the section header and the key
    // follow.
    EXPECT_EQ(replaceSettingValues("; comment", autoScaleOff),
              "; comment\r\n[Game]\r\nAutoScale=0\r\n");
}

// Only an existing, writable file is written; read-only means no write permission bit.
TEST(Settings, WritesOnlyExistingWritableFiles) {
    TempFolder folder;
    const fs::path ini = folder.path() / "option.ini";
    const SettingValue scale[] = {{"Game", "Scale", 77}};
    // A missing file is neither created nor written.
    EXPECT_EQ(writeSettingValues(ini, scale), SettingsWrite::Skipped);
    EXPECT_FALSE(fs::exists(ini));

    folder.write("option.ini", kDefaultSettingsFile);
    // Without the owner's write bit the file counts as read-only and is left untouched.
    fs::permissions(ini, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(writeSettingValues(ini, scale), SettingsWrite::Skipped);
    EXPECT_EQ(readFileBytes(ini), std::string(kDefaultSettingsFile));

    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(writeSettingValues(ini, scale), SettingsWrite::Written);
    EXPECT_EQ(loadoptions(ini).Scale, 77);
    EXPECT_EQ(fs::status(ini).permissions(), fs::perms::owner_read | fs::perms::owner_write)
        << "the replaced file keeps its permissions";
    // Only option.ini remains, so no temporary file from the replacement is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

// A huge file of short lines is read piece by piece: reading it takes far less memory than
// the file's size. (Each test runs in a process of its own, so the peak is this test's.)
TEST(Settings, AHugeFileIsReadInLittleMemory) {
    TempFolder folder;
    const fs::path ini = folder.path() / "option.ini";
    // 8 Mi lines of two bytes each make 16 MiB between the two sections.
    constexpr std::size_t kLines = 8 * 1024 * 1024;
    {
        // The block closes the stream, so every byte is on disk before it is read.
        std::ofstream out(ini, std::ios::binary);
        out << "[Game]\r\nScale=90\r\n";
        for (std::size_t i = 0; i < kLines; ++i)
            out << "a\n";
        out << "[Sound]\nSound=0\n";
    }
    const long before = peakMemoryKiB();
    const Settings read = loadoptions(ini);
    const long grown = peakMemoryKiB() - before;
    EXPECT_EQ(read.Scale, 90);
    EXPECT_FALSE(read.Sound) << "the end of the file was reached";
    // The limit is 4 * 1024 KiB, that is 4 MiB, against a file of more than 16 MiB.
    EXPECT_LT(grown, 4 * 1024) << "KiB more at the peak while reading a 16 MiB file";
}

} // namespace
} // namespace kv
