/*
 * Answers each frame the simulated controller receives: a write goes to the plant model with no
 * reply, and a read returns the model's register value unless a configured fault silences, pads,
 * doubles or delays it. Per-register read counts and the lost-answer tally are reset by setFaults,
 * so dropped and late answers are numbered from that call.
 */
#include "tools/plantsim/controller_responder.h"

#include <algorithm>

namespace usina::plantsim {

ControllerResponder::ControllerResponder(PlantModel& model, AnswerFaults faults)
    : model_(model), faults_(faults) {}

Reply ControllerResponder::respond(const Frame& frame, double seconds) {
    model_.advanceTo(seconds);
    if (frame.kind == Frame::Kind::Write) {
        model_.write(frame.address, frame.value);
        return {};
    }
    // Counted before the fault checks, so the first read after setFaults is read 1 for a dropped
    // or late answer.
    ++readsOf_[frame.address];
    const std::uint8_t value = model_.read(frame.address);
    // Checked in this order and short-circuited, so a read that is already silenced or dropped
    // does not use up a lost answer.
    if (faults_.silent || silentAt(seconds) || dropsThisAnswer(frame) || losesThisAnswer(seconds)) {
        return {};
    }
    // A negative strayBytes gives no stray bytes. For example, two stray bytes with doubleAnswer
    // send EE EE v v.
    Reply reply{
        std::vector<std::uint8_t>(static_cast<std::size_t>(std::max(faults_.strayBytes, 0)), strayByte),
        delayOf(frame)};
    reply.bytes.push_back(value);
    if (faults_.doubleAnswer) {
        reply.bytes.push_back(value);
    }
    return reply;
}

void ControllerResponder::setFaults(AnswerFaults faults) {
    faults_ = faults;
    std::fill(readsOf_.begin(), readsOf_.end(), 0);
    lost_ = 0;
}

bool ControllerResponder::silentAt(double seconds) const {
    const auto& spell = faults_.silentSpell;
    return spell && seconds >= spell->from && seconds < spell->from + spell->seconds;
}

bool ControllerResponder::losesThisAnswer(double seconds) {
    const auto& lost = faults_.lostAnswers;
    if (!lost || seconds < lost->from || lost_ >= lost->count) {
        return false;
    }
    ++lost_;
    return true;
}

bool ControllerResponder::dropsThisAnswer(const Frame& read) const {
    const auto& dropped = faults_.droppedAnswer;
    return dropped && read.address == dropped->address && readsOf_[read.address] == dropped->read;
}

double ControllerResponder::delayOf(const Frame& read) const {
    const auto& late = faults_.lateAnswer;
    if (late && read.address == late->address && readsOf_[read.address] == late->read) {
        return late->seconds;
    }
    return faults_.answerDelaySeconds;
}

} // namespace usina::plantsim
