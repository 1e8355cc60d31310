#pragma once
// What the simulated controller does with each frame it receives: a write sets the register, a read is
// answered from the plant model, with the faults of a misbehaving controller when they are asked for.
// Shared by the in-process link and the plantsim program so both answer alike. A late answer is handed
// over after its delay; the controller serves its requests in turn, so a late answer holds back the
// answers after it and they keep their order.

#include "tools/plantsim/frame_decoder.h"
#include "tools/plantsim/plant_model.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace usina::plantsim {

// One answer lost on the line: the read-th read (from 1) of the register gets none.
struct DroppedAnswer {
    std::uint8_t address = 0;
    int read = 1;
};

// A spell in which no read is answered: from `from` seconds of the responder's time, for `seconds`.
struct SilentSpell {
    double from = 0;
    double seconds = 0;
};

// Answers lost in a row: the `count` reads that come in from `from` seconds of the responder's time on
// get none.
struct LostAnswers {
    double from = 0;
    int count = 0;
};

// One answer late: the read-th read (from 1) of the register is answered `seconds` after it came in.
struct LateAnswer {
    std::uint8_t address = 0;
    int read = 1;
    double seconds = 0;
};

struct AnswerFaults {
    bool silent = false;                          // never answers a read
    bool doubleAnswer = false;                    // sends every answer twice
    int strayBytes = 0;                           // bytes of noise sent after the request, before the answer
    std::optional<DroppedAnswer> droppedAnswer{}; // its reads counted from when the faults are set
    std::optional<SilentSpell> silentSpell{};
    std::optional<LostAnswers> lostAnswers{};
    double answerDelaySeconds = 0;          // every answer this long after its request came in
    std::optional<LateAnswer> lateAnswer{}; // its reads counted from when the faults are set
};

// The value of each stray byte, chosen to stand out in a log and in a test.
constexpr std::uint8_t strayByte = 0xEE;

// The bytes sent back for one frame, and how long after the frame came in they start on their way.
struct Reply {
    std::vector<std::uint8_t> bytes;
    double delaySeconds = 0;
};

class ControllerResponder {
public:
    explicit ControllerResponder(PlantModel& model, AnswerFaults faults = {});

    // Applies the frame at model time `seconds` and returns what is sent back.
    Reply respond(const Frame& frame, double seconds);

    void setFaults(AnswerFaults faults);

private:
    bool silentAt(double seconds) const;
    bool losesThisAnswer(double seconds);
    bool dropsThisAnswer(const Frame& read) const;
    double delayOf(const Frame& read) const;

    PlantModel& model_;
    AnswerFaults faults_;
    // Reads of each register since the faults were set, this one included.
    std::vector<int> readsOf_ = std::vector<int>(256, 0);
    int lost_ = 0;
};

} // namespace usina::plantsim
