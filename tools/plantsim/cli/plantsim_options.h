/*
 * Holds what parsePlantsimOptions fills in and the usage text. That covers the link path, the
 * plant model and answer-fault settings, pacing and an optional log path. Anything not given on
 * the command line keeps the default of its type.
 */
#pragma once
// The command line of the plantsim program.

#include "tools/plantsim/controller_responder.h"
#include "tools/plantsim/plant_model.h"

#include <optional>
#include <string>
#include <vector>

namespace usina::plantsim {

struct PlantsimOptions {
    std::string linkPath;
    PlantModelConfig model;
    AnswerFaults faults;
    // Pacing is on unless --no-pace is given.
    bool pace = true;
    // Left empty, the FrameLog built from it writes nothing.
    std::optional<std::string> logPath;
};

// After the synopsis, only the options whose value shapes need explaining get their own line.
constexpr const char* plantsimUsage =
    "usage: plantsim --link PATH [--model N] [--silent] [--silent-spell S@D] [--double-answer]\n"
    "                [--stray N] [--drop-answer ADDRESS@N] [--lose-answers S@COUNT] [--late-answers MS]\n"
    "                [--late-answer ADDRESS@N@MS] [--empty-silo I@SECONDS]... [--bed RAW] [--no-pace]\n"
    "                [--log FILE] [--seed N]\n"
    "  --silent-spell S@D         answers no read from S seconds after its start, for D seconds\n"
    "  --drop-answer ADDRESS@N    the N-th read of the register gets no answer\n"
    "  --lose-answers S@COUNT     the COUNT reads that come in from S seconds after its start on get no\n"
    "                             answer (COUNT lost in a row)\n"
    "  --late-answers MS          answers every read MS milliseconds after it came in\n"
    "  --late-answer ADDRESS@N@MS answers the N-th read of the register MS milliseconds after it came in;\n"
    "                             the answers after a late one wait behind it, in order\n";

// Throws std::invalid_argument with a message naming the faulty argument.
PlantsimOptions parsePlantsimOptions(const std::vector<std::string>& arguments);

} // namespace usina::plantsim
