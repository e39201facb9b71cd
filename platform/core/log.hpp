#pragma once
// The debug log: plain lines, warnings and errors, each stamped with the game time.
// The game's own texts pass through unchanged; sinks decide where lines go.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tapland {

enum class LogLevel { Info, Warning, Error, Trace };

struct LogLine {
    double time_s;       // game time when the line was written
    LogLevel level;
    std::string text;    // the text as given, without prefix
    // "[   6.200] warning: text", the form every sink writes.
    std::string formatted() const;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogLine& line) = 0;
    // Why lines were lost (a full disk), or "" while every line has gone out.
    virtual std::string lost() const { return ""; }
};

// Writes formatted lines to standard error.
std::unique_ptr<LogSink> make_stderr_sink();
// Writes formatted lines to standard output.
std::unique_ptr<LogSink> make_stdout_sink();
// Appends formatted lines to a file; returns null if the file cannot be opened.
std::unique_ptr<LogSink> make_file_sink(const std::string& path);

// Keeps every line in memory, for tests.
class CaptureSink : public LogSink {
public:
    void write(const LogLine& line) override { lines.push_back(line); }
    // True if any line's text equals `text` exactly (any level).
    bool contains(std::string_view text) const;
    // Number of lines whose text equals `text`.
    int count(std::string_view text) const;
    std::vector<std::string> texts() const;
    std::vector<LogLine> lines;
};

class Log {
public:
    // Where the game time comes from; 0 until set.
    void set_clock(std::function<double()> clock) { clock_ = std::move(clock); }
    void add_sink(std::unique_ptr<LogSink> sink);
    // Adds a sink the caller keeps owning (tests); it must outlive the log's use.
    void add_sink(LogSink* sink);
    // Trace lines ("trace: ...") are dropped unless tracing is on.
    void set_tracing(bool on) { tracing_ = on; }
    bool tracing() const { return tracing_; }

    void info(std::string_view text);
    void warning(std::string_view text);
    void error(std::string_view text);
    // Writes "trace: " + text when tracing is on.
    void trace(std::string_view text);
    // How many error lines were written so far, and the text of the last one (the driver
    // checks what an operation it ran reported).
    uint64_t errors_written() const { return errors_written_; }
    const std::string& last_error() const { return last_error_; }

private:
    void write(LogLevel level, std::string_view text);
    std::function<double()> clock_;
    std::vector<std::unique_ptr<LogSink>> owned_;
    std::vector<LogSink*> sinks_;
    bool tracing_ = false;
    uint64_t errors_written_ = 0;
    std::string last_error_;
};

}  // namespace tapland
