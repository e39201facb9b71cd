// Files read whole and written whole, and values put into messages: a read stops at its limit
// whatever the file claims, a write that does not reach the disk is a failure, and a value never
// breaks a message's single line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/core/file_io.hpp"
#include "platform/core/log.hpp"

namespace tapland {
namespace {

namespace fs = std::filesystem;

struct ReadCase {
    const char* label;
    std::string path;  // "{dir}" is a fresh folder holding "small.txt" (5 bytes)
    size_t limit;
    bool ok;
    std::string error;  // when not ok
};

std::ostream& operator<<(std::ostream& os, const ReadCase& c) { return os << c.label; }

class ReadFile : public ::testing::TestWithParam<ReadCase> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tapland_file_io_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "small.txt") << "hello";
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path_of(std::string p) const {
        if (const size_t at = p.find("{dir}"); at != std::string::npos) p.replace(at, 5, dir_.string());
        return p;
    }
    fs::path dir_;
};

TEST_P(ReadFile, ReadsUpToItsLimitAndSaysWhyItDidNot) {
    const ReadCase& c = GetParam();
    std::string out = "left over", error;
    EXPECT_EQ(read_file(path_of(c.path), out, &error, c.limit), c.ok) << error;
    if (c.ok) {
        EXPECT_EQ(out, "hello");
    } else {
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(out, "");  // nothing half read is handed on
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFile,
    ::testing::Values(ReadCase{"AFileWithinItsLimit", "{dir}/small.txt", kMaxReadBytes, true, ""},
                      ReadCase{"AFileOfExactlyTheLimit", "{dir}/small.txt", 5, true, ""},
                      ReadCase{"AFileOneByteOver", "{dir}/small.txt", 4, false, "larger than 4 bytes"},
                      // A device that never ends stops at the limit, not when memory runs out.
                      ReadCase{"ADeviceThatNeverEnds", "/dev/zero", size_t(1) << 20, false, "larger than 1 MiB"},
                      ReadCase{"AMissingFile", "{dir}/none.txt", kMaxReadBytes, false, "No such file or directory"},
                      ReadCase{"AFolder", "{dir}", kMaxReadBytes, false, "Is a directory"},
                      ReadCase{"AFileWhoseReadFails", "/proc/self/mem", kMaxReadBytes, false, "Input/output error"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(WriteFile, AFullDiskIsAFailureWithItsReason) {
    std::string error;
    EXPECT_FALSE(write_file("/dev/full", "some bytes", &error));
    EXPECT_EQ(error, "No space left on device");
    EXPECT_FALSE(write_file("/no/such/folder/x.png", "some bytes", &error));
    EXPECT_EQ(error, "No such file or directory");
    const fs::path good = fs::temp_directory_path() / ("tapland_write_file_" + std::to_string(getpid()));
    EXPECT_TRUE(write_file(good.string(), "some bytes", &error)) << error;
    std::string back;
    EXPECT_TRUE(read_file(good.string(), back));
    EXPECT_EQ(back, "some bytes");
    fs::remove(good);
}

TEST(Messages, ValuesAreQuotedOnOneLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"play.google.com", "\"play.google.com\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"one\ntwo\r\tthree", "\"one\\ntwo\\r\\tthree\""},
        {std::string("bell\a") + char(0x7f), "\"bell\\x07\\x7f\""},
        {"", "\"\""},
        // A long value shows its start and its length.
        {std::string(250, 'a'), "\"" + std::string(200, 'a') + "...\" (250 characters)"},
    };
    for (const auto& [value, shown] : cases) EXPECT_EQ(in_quotes(value), shown) << value;
    // The last guard escapes control characters only: quotes already in the message stay.
    EXPECT_EQ(one_line("x: got \"a\nb\""), "x: got \"a\\nb\"");
}

TEST(FileLog, ALineThatDoesNotReachTheDiskIsReported) {
    auto sink = make_file_sink("/dev/full");
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->lost(), "");  // nothing written, nothing lost
    sink->write(LogLine{1.0, LogLevel::Info, "dump piece"});
    EXPECT_EQ(sink->lost(), "No space left on device");

    const fs::path good = fs::temp_directory_path() / ("tapland_file_log_" + std::to_string(getpid()));
    auto fine = make_file_sink(good.string());
    fine->write(LogLine{1.0, LogLevel::Info, "dump piece"});
    EXPECT_EQ(fine->lost(), "");
    fine.reset();
    fs::remove(good);
}

}  // namespace
}  // namespace tapland
