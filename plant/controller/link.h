#pragma once
// The station's side of the controller link: the port opened and closed, registers read and written,
// and what the controller said of itself.

#include "plant/link/controller_link.h"
#include "plant/link/read_pacing.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace usina {

class SharedServices;
class StartupAndSettings;
class Station;

class Link {
public:
    explicit Link(Station& station);
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // The controller's model code, read at the main window's load; 32 has five temperature inputs.
    std::int16_t ControllerModelCode = 0;
    bool HasFiveTemperatures = false;

    void OpenSerialPort();
    void CloseSerialPort();
    // Registers 1 to 8 (the plant's outputs) to 0, then the port closed: the end of the run. How many
    // of those writes did not go out (none when the link is switched off).
    std::size_t ZeroOutputsAndCloseSerialPort();
    static constexpr std::size_t outputRegisters = 8;
    // The register's byte; no reading (nullopt, and "Falha de Comunicação" on the message line) when the
    // controller does not answer in time or the read is held back (see ReadPacing).
    std::optional<std::int16_t> ReadControllerByte(const int& address, ReadWait wait = ReadWait::paced);
    void WriteControllerByte(const int& address, const int& value);
    // Enough reads in a row went unanswered that the readings are those of before (see ReadPacing).
    bool ControllerSilent() const { return pacing_.silent(); }

private:
    // The port's new fault, if any, logged; returned for a caller that says more of it.
    std::optional<std::string> logFault();
    void tellThePortDidNotOpen(const std::string& fault);

    SharedServices& services;
    StartupAndSettings& settings;
    ControllerLink controller_;
    ReadPacing pacing_;
};

} // namespace usina
