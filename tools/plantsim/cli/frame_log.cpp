/*
 * Writes the frame log to a file opened at construction, or nothing when no path was given. Each
 * entry is built as one string, then written with its newline and flushed.
 */
#include "tools/plantsim/cli/frame_log.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace usina::plantsim {
namespace {

// Six decimals; for example, 12.3456789 becomes "12.345679".
std::string timestamp(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    return text;
}

} // namespace

FrameLog::FrameLog(const std::optional<std::string>& path) {
    if (!path) {
        return;
    }
    file_ = std::fopen(path->c_str(), "w");
    if (file_ == nullptr) {
        throw std::runtime_error(*path + ": " + std::error_code(errno, std::generic_category()).message());
    }
}

FrameLog::~FrameLog() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void FrameLog::frame(double seconds, const Frame& frame, const Reply& reply) {
    if (file_ == nullptr) {
        return;
    }
    std::string text = timestamp(seconds);
    // A write shows its address and value. A read lists the reply bytes, then "silent" when there
    // are none, or "late" with the delay to three decimals when it is positive.
    if (frame.kind == Frame::Kind::Write) {
        text += " W " + std::to_string(frame.address) + " = " + std::to_string(frame.value);
    } else {
        text += " R " + std::to_string(frame.address) + " ->";
        for (const std::uint8_t byte : reply.bytes) {
            text += " " + std::to_string(byte);
        }
        if (reply.bytes.empty()) {
            text += " silent";
        } else if (reply.delaySeconds > 0) {
            char late[32];
            std::snprintf(late, sizeof late, " late %.3f", reply.delaySeconds);
            text += late;
        }
    }
    line(text);
}

void FrameLog::discarded(double seconds, std::size_t count) {
    if (file_ != nullptr) {
        line(timestamp(seconds) + " ? " + std::to_string(count) + " discarded");
    }
}

// Uses file_ unchecked, so each caller tests it first.
void FrameLog::line(const std::string& text) {
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

} // namespace usina::plantsim
