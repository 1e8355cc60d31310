// The only code that talks to the plant controller: open, close, read a register (paced, see ReadPacing;
// no answer is no reading), write one.

#include "core/shared_services.h"
#include "core/startup_and_settings.h"
#include "core/station.h"
#include "plant/controller/link.h"
#include "platform/value/run_time_error.h"

#include <cstdio>
#include <functional>

namespace usina {

namespace {

std::uint8_t registerByte(int v) {
    if (v < 0 || v > 255) {
        throw RunTimeError(error_number::invalidProcedureCall,
                           "Valor fora do intervalo de 0 a 255 para o controlador: " + std::to_string(v));
    }
    return static_cast<std::uint8_t>(v);
}

// The link's waits are measured on the station's clock, which never goes back at midnight.
std::function<double()> elapsedSeconds(Station& station) {
    return [&clock = station.clock()] { return clock.monotonicSeconds(); };
}

} // namespace

Link::Link(Station& station)
    : services(station.group<SharedServices>()), settings(station.group<StartupAndSettings>()),
      controller_(station.port(), elapsedSeconds(station)), pacing_(controller_, elapsedSeconds(station)) {}

// A port fault (no device, adapter pulled out) is logged once when it happens, not on every tick.
std::optional<std::string> Link::logFault() {
    auto fault = controller_.takeFault();
    if (fault) {
        try {
            services.LogError(error_number::deviceUnavailable, *fault, "FormRanvikv5", "MSComm1");
        } catch (...) {
            // Logging must never stop the polling.
        }
    }
    return fault;
}

void Link::OpenSerialPort() {
    services.RunTrapped("FormRanvikv5", "ABRE", [this] {
        if (settings.SerialDisabled == 0) {
            controller_.open();
            if (const auto fault = logFault()) {
                tellThePortDidNotOpen(*fault);
            }
        }
    });
}

// Whoever started the program and the operator hear why the controller will not answer, in the serial
// port's own words (the device and the system's reason). The station runs on: the port is opened again
// from time to time, and a controller plugged in later is used.
void Link::tellThePortDidNotOpen(const std::string& fault) {
    std::fprintf(stderr, "usina: %s\n", fault.c_str());
    services.ShowOccurrence(fault);
}

void Link::CloseSerialPort() {
    services.RunTrapped("FormRanvikv5", "Fecha", [this] {
        if (settings.SerialDisabled == 0) {
            controller_.close();
        }
    });
}

// The last writes of the run: every plant output to 0, in order, each sent again on the device opened
// anew when it was pulled away and is back; then the port closes.
std::size_t Link::ZeroOutputsAndCloseSerialPort() {
    std::size_t missed = 0;
    services.RunTrapped("FormRanvikv5", "Fecha", [this, &missed] {
        if (settings.SerialDisabled == 0) {
            static constexpr RegisterWrite outputsOff[outputRegisters] = {{1, 0}, {2, 0}, {3, 0}, {4, 0},
                                                                          {5, 0}, {6, 0}, {7, 0}, {8, 0}};
            missed = outputRegisters; // until they are known to have gone out
            missed -= controller_.writeAndClose(outputsOff);
            logFault();
        }
    });
    return missed;
}

std::optional<std::int16_t> Link::ReadControllerByte(const int& address, ReadWait wait) {
    const std::optional<std::uint8_t> answer = pacing_.read(registerByte(address), wait);
    logFault();
    if (!answer) {
        services.ShowOccurrence(services.TranslateText("Falha de Comunicação"));
        return std::nullopt;
    }
    return *answer;
}

void Link::WriteControllerByte(const int& address, const int& value) {
    services.RunTrapped("FormRanvikv5", "tx", [&] {
        if (settings.SerialDisabled == 0) {
            controller_.writeRegister(registerByte(address), registerByte(value));
            logFault();
        }
    });
}

} // namespace usina
