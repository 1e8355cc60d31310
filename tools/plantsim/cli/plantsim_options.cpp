/*
 * Turns the plantsim argument list into PlantsimOptions, walking it left to right; an option that
 * takes a value consumes the next argument. Each number must fill its whole text and fall in its
 * range. Compound values such as A@B or A@B@C are split at '@' first. Any fault throws
 * std::invalid_argument naming the option. A repeated option overwrites the earlier value, while
 * --empty-silo fills the slot of the silo it names.
 */
#include "tools/plantsim/cli/plantsim_options.h"

#include <charconv>
#include <stdexcept>
#include <utility>

namespace usina::plantsim {
namespace {

// from_chars must consume the whole text, and the value must lie in [low, high]. For example,
// "12x" fails on its end, "0" fails a 1-to-5 range, and "300" read into std::uint8_t fails with an
// out-of-range error.
template <typename Number>
Number parseNumber(const std::string& text, Number low, Number high, const std::string& option) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        throw std::invalid_argument(option + ": not a number from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ": \"" + text + "\"");
    }
    return value;
}

// "A@B" split at its '@'; `shape` names the two parts for the message.
std::pair<std::string, std::string> splitAt(const std::string& text, const std::string& option,
                                            const std::string& shape) {
    // Splits at the first '@', so "10@2@150" leaves "2@150" as its second part, which
    // parseLateAnswer splits again.
    const auto at = text.find('@');
    if (at == std::string::npos) {
        throw std::invalid_argument(option + ": expected " + shape + ", got \"" + text + "\"");
    }
    return {text.substr(0, at), text.substr(at + 1)};
}

// "I@SECONDS": silo I (1 to 5) runs empty SECONDS after the start.
void parseEmptySilo(const std::string& text, PlantModelConfig& model) {
    const auto [siloText, secondsText] = splitAt(text, "--empty-silo", "SILO@SECONDS");
    const int silo = parseNumber(siloText, 1, siloCount, "--empty-silo");
    // Silo 1 maps to slot 0; the seconds may be fractional.
    model.emptyAt[static_cast<std::size_t>(silo - 1)] = parseNumber(secondsText, 0.0, 1e9, "--empty-silo");
}

// "ADDRESS@N": the N-th read of the register (from 1) goes unanswered.
DroppedAnswer parseDroppedAnswer(const std::string& text) {
    const auto [addressText, readText] = splitAt(text, "--drop-answer", "ADDRESS@N");
    // The explicit std::uint8_t is needed, since the int bounds alone would deduce int.
    return {parseNumber<std::uint8_t>(addressText, 0, 255, "--drop-answer"),
            parseNumber(readText, 1, 1'000'000'000, "--drop-answer")};
}

// "S@D": silent from S seconds after the start, for D seconds.
SilentSpell parseSilentSpell(const std::string& text) {
    const auto [fromText, forText] = splitAt(text, "--silent-spell", "SECONDS@SECONDS");
    return {parseNumber(fromText, 0.0, 1e9, "--silent-spell"),
            parseNumber(forText, 0.0, 1e9, "--silent-spell")};
}

// "S@COUNT": the COUNT reads from S seconds after the start on go unanswered.
LostAnswers parseLostAnswers(const std::string& text) {
    const auto [fromText, countText] = splitAt(text, "--lose-answers", "SECONDS@COUNT");
    return {parseNumber(fromText, 0.0, 1e9, "--lose-answers"),
            parseNumber(countText, 1, 1'000'000, "--lose-answers")};
}

double parseMilliseconds(const std::string& text, const std::string& option) {
    // For example, "250" becomes 0.25 seconds; the longest allowed is 60 seconds.
    return parseNumber(text, 0.0, 60'000.0, option) / 1000;
}

// "ADDRESS@N@MS": the N-th read of the register (from 1) is answered MS milliseconds late.
LateAnswer parseLateAnswer(const std::string& text) {
    const auto [addressText, rest] = splitAt(text, "--late-answer", "ADDRESS@N@MS");
    const auto [readText, delayText] = splitAt(rest, "--late-answer", "ADDRESS@N@MS");
    return {parseNumber<std::uint8_t>(addressText, 0, 255, "--late-answer"),
            parseNumber(readText, 1, 1'000'000'000, "--late-answer"),
            parseMilliseconds(delayText, "--late-answer")};
}

} // namespace

PlantsimOptions parsePlantsimOptions(const std::vector<std::string>& arguments) {
    PlantsimOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // value() advances i past the argument it returns, so the loop's own ++i lands on the next
        // option. With no argument left, it throws.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument(option + ": a value is missing");
            }
            return arguments[++i];
        };
        if (option == "--link") {
            options.linkPath = value();
        } else if (option == "--model") {
            options.model.modelCode = parseNumber<std::uint8_t>(value(), 0, 255, option);
        } else if (option == "--silent") {
            options.faults.silent = true;
        } else if (option == "--double-answer") {
            options.faults.doubleAnswer = true;
        } else if (option == "--drop-answer") {
            options.faults.droppedAnswer = parseDroppedAnswer(value());
        } else if (option == "--silent-spell") {
            options.faults.silentSpell = parseSilentSpell(value());
        } else if (option == "--lose-answers") {
            options.faults.lostAnswers = parseLostAnswers(value());
        } else if (option == "--late-answers") {
            options.faults.answerDelaySeconds = parseMilliseconds(value(), option);
        } else if (option == "--late-answer") {
            options.faults.lateAnswer = parseLateAnswer(value());
        } else if (option == "--stray") {
            // Parsed as int within 0 to 255.
            options.faults.strayBytes = parseNumber(value(), 0, 255, option);
        } else if (option == "--empty-silo") {
            parseEmptySilo(value(), options.model);
        } else if (option == "--bed") {
            // The belt-scale reading of a full bed on every silo: how much a belt carries per metre.
            options.model.bedLevel.fill(parseNumber(value(), 0.0, 255.0, option));
        } else if (option == "--no-pace") {
            options.pace = false;
        } else if (option == "--log") {
            options.logPath = value();
        } else if (option == "--seed") {
            // The unsigned bounds make Number unsigned int, so the full 32-bit unsigned range is
            // accepted.
            options.model.seed = parseNumber(value(), 0U, 4294967295U, option);
        } else {
            throw std::invalid_argument("unknown argument \"" + option + "\"");
        }
    }
    // Checked only after the whole list, so --link may come anywhere.
    if (options.linkPath.empty()) {
        throw std::invalid_argument("--link PATH is required");
    }
    return options;
}

} // namespace usina::plantsim
