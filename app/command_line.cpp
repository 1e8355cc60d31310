/*
 * Reads the command line into a CommandLine. The program folder defaults to the executable's own
 * folder, --folder replaces it with an absolute path and --serial names the serial device; when an
 * option repeats, the last one wins. Any other word, or an option with no value after it, stops
 * the parse with no result and an error text.
 */
#include "app/command_line.h"

#include "platform/serial/system_error_text.h"

#include <system_error>
#include <unistd.h>

namespace usina {

namespace {

std::filesystem::path executableFolder(const char* argv0) {
    std::error_code ec;
    // The link names the running binary itself. When it cannot be read, argv[0] is made absolute,
    // or is kept as given if even that fails.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        const std::filesystem::path named = argv0 != nullptr ? argv0 : "";
        self = std::filesystem::absolute(named, ec);
        if (ec) {
            self = named;
        }
    }
    return self.parent_path();
}

// An empty name, or a relative one while the current folder is gone, names no folder.
std::optional<std::filesystem::path> absoluteFolder(const std::string& named, std::string& error) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(named, ec);
    if (ec) {
        error =
            "pasta inválida para --folder: \"" + named + "\" (" + serial::systemErrorText(ec.value()) + ")";
        return std::nullopt;
    }
    return folder;
}

} // namespace

std::optional<CommandLine> parseCommandLine(int argc, char** argv, std::string& error) {
    CommandLine line;
    line.programFolder = executableFolder(argc > 0 ? argv[0] : nullptr);
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // An option given as the last word has no value, so it falls to the error branch as
        // incomplete.
        const bool hasValue = i + 1 < argc;
        if (word == "--folder" && hasValue) {
            const auto folder = absoluteFolder(argv[++i], error);
            if (!folder) {
                return std::nullopt;
            }
            line.programFolder = *folder;
        } else if (word == "--serial" && hasValue) {
            line.serialDevice = argv[++i];
        } else {
            // --help and -h end the parse with an empty error, which main takes as a request for
            // usage with exit status 0.
            error = word == "--help" || word == "-h" ? "" : "argumento desconhecido ou incompleto: " + word;
            return std::nullopt;
        }
    }
    return line;
}

} // namespace usina
