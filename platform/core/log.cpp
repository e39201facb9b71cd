/*
 * Stamps each log text with the game time and hands it to every sink, which writes it out or keeps
 * it. The calls for the four levels end in Log::write(), where the clock is read once per line and
 * errors are counted. The stream and file sinks remember the reason of their first failed write
 * for lost() and go on taking lines.
 */
#include "platform/core/log.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace tapland {

std::string LogLine::formatted() const {
    char stamp[32];
    // Eight characters wide with three decimals, so stamps line up as far as 9999.999 s; a later
    // time, such as 12345.5, widens the bracket.
    std::snprintf(stamp, sizeof stamp, "[%8.3f] ", time_s);
    std::string out = stamp;
    if (level == LogLevel::Warning) out += "warning: ";
    if (level == LogLevel::Error) out += "error: ";
    if (level == LogLevel::Trace) out += "trace: ";
    out += text;
    return out;
}

namespace {
class StreamSink : public LogSink {
public:
    explicit StreamSink(std::ostream& out) : out_(out) {}
    void write(const LogLine& line) override {
        out_ << line.formatted() << '\n' << std::flush;
        // The first reason stays. A stream that has failed keeps its failed state, so later lines
        // are lost as well.
        if (!out_ && lost_.empty()) lost_ = "the stream does not take them";
    }
    std::string lost() const override { return lost_; }
private:
    std::ostream& out_;
    std::string lost_;
};

// Every line is flushed as it is written, so that a failing disk shows at the line it failed.
class FileSink : public LogSink {
public:
    explicit FileSink(std::FILE* f) : file_(f) {}
    ~FileSink() override {
        if (file_) std::fclose(file_);
    }
    void write(const LogLine& line) override {
        const std::string text = line.formatted() + "\n";
        // A short write skips the flush, and errno is read right after whichever call failed,
        // before another call can change it.
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0)
            if (lost_.empty()) lost_ = std::strerror(errno);
    }
    std::string lost() const override { return lost_; }
private:
    std::FILE* file_;
    std::string lost_;
};
}  // namespace

std::unique_ptr<LogSink> make_stderr_sink() { return std::make_unique<StreamSink>(std::cerr); }
std::unique_ptr<LogSink> make_stdout_sink() { return std::make_unique<StreamSink>(std::cout); }

std::unique_ptr<LogSink> make_file_sink(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return nullptr;
    return std::make_unique<FileSink>(f);
}

bool CaptureSink::contains(std::string_view text) const { return count(text) > 0; }

int CaptureSink::count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines) n += (l.text == text) ? 1 : 0;
    return n;
}

std::vector<std::string> CaptureSink::texts() const {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.text);
    return out;
}

void Log::add_sink(std::unique_ptr<LogSink> sink) {
    // The raw pointer is taken before the move, which leaves `sink` null. Writing goes through
    // sinks_ for owned and borrowed sinks alike; owned_ only keeps the owned ones alive.
    sinks_.push_back(sink.get());
    owned_.push_back(std::move(sink));
}

void Log::add_sink(LogSink* sink) { sinks_.push_back(sink); }

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }
void Log::trace(std::string_view text) {
    if (tracing_) write(LogLevel::Trace, text);
}

void Log::write(LogLevel level, std::string_view text) {
    const LogLine line{clock_ ? clock_() : 0.0, level, std::string(text)};
    if (level == LogLevel::Error) {
        // Counted before the sinks run, so the count and the last text are kept even by a log
        // without sinks.
        ++errors_written_;
        last_error_ = line.text;
    }
    for (auto* s : sinks_) s->write(line);
}

}  // namespace tapland
