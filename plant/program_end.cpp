// The one owner of the end of the program. Every way out comes here:
// - the person's close (the close box, "Sair", the language choice) is the main window's unload, which
//   a running or stopping plant refuses ("Desligar primeiro a Usina..."), and so do rows a busy file
//   keeps, until it takes them;
// - a request from outside the window (SIGTERM, SIGINT, SIGHUP, SIGQUIT, the screen gone) stops a
//   running plant first, as "Desligar" does, waits until the stop is complete and then, up to a bound,
//   until the files took what they kept, and closes the window as its close box does.
// The close then takes the same last steps, each one whatever the one before it met: an open load
// ticket closed (its unload stores the plate), the controller's outputs written to 0 and the port
// closed, the files closed, the program ended. The standard error, which whoever asked from outside
// reads, tells each step of an end on request and every fault of the last steps; the exit status too.

#include "core/databases.h"
#include "plant/form_ranvikv5.h"

#include <cstdio>

namespace usina {

namespace {

void say(const std::string& text) {
    std::fprintf(stderr, "usina: %s\n", text.c_str());
}

} // namespace

void FormRanvikv5::Form_Unload(int& Cancel) {
    if (plantRunsOrIsStopping()) {
        Cancel = 1;
        services.ShowOccurrence(services.TranslateText("Desligar primeiro a Usina..."));
        st.ws().beep();
        return;
    }
    if (keptWritesRefuseTheClose(Cancel)) {
        return;
    }
    // Whatever failed before, the close goes through to the end: the steps are always trapped, a
    // fault is logged with the handler's label and the next step still runs.
    stepOfTheEnd([this] { closeOpenLoadTicket(); });
    if (keptWritesRefuseTheClose(Cancel)) {
        return; // the plate met a busy file: it is kept, and the close waits for it too
    }
    TimerX.setEnabled(false);
    stepOfTheEnd([this] { zeroOutputsAndClosePort(); });
    stepOfTheEnd([this] { db.CloseDatabases(); });
    st.ws().endProgram();
}

// The caption against its translation. When the texts cannot be read (their file failed after the
// load), the process timers tell: they run from the start until the stop has ended.
bool FormRanvikv5::plantRunsOrIsStopping() {
    try {
        return CmdLiga.caption() != services.TranslateText("Iniciar Processo");
    } catch (const forms::ProgramEnded&) {
        throw;
    } catch (...) {
        return TimerProcesso.enabled() || TmrTempo_decor.enabled();
    }
}

// Rows a busy file keeps (another program holds it) would go with the program: the close waits for
// the file, the clock timer trying it again meanwhile. An end on request stops waiting at its bound.
bool FormRanvikv5::keptWritesRefuseTheClose(int& Cancel) {
    if (ending.keptWritesGivenUp) {
        return false;
    }
    db.FlushPendingWrites();
    const std::string kept = db.Writes->waitingText();
    if (kept.empty()) {
        return false;
    }
    Cancel = 1;
    services.ShowOccurrence(kept + " ainda por gravar: fechar depois");
    st.ws().beep();
    return true;
}

// However the program ends, an open load ticket closes first and its unload stores the plate. The
// ticket lives in a folder above this one: it is known by its name.
void FormRanvikv5::closeOpenLoadTicket() {
    for (forms::Form* form : st.ws().loadedForms()) {
        if (form->name() == "FormRelCarga") {
            form->Unload();
        }
    }
}

// Writes of 0 that did not go out (the serial device gone) leave the plant's outputs as the controller
// last had them: whoever ends the program must hear of it, and the exit status says it.
void FormRanvikv5::zeroOutputsAndClosePort() {
    const std::size_t missed = link.ZeroOutputsAndCloseSerialPort();
    if (missed == 0) {
        return;
    }
    say("o controlador não recebeu " + std::to_string(missed) + " das " +
        std::to_string(Link::outputRegisters) +
        " escritas de 0 do fim (registros 1 a 8): confira as saídas da usina");
    st.noteEndFault(Station::zeroWritesMissed);
}

void FormRanvikv5::stepOfTheEnd(const std::function<void()>& step) {
    try {
        step();
    } catch (const forms::ProgramEnded&) {
        throw;
    } catch (...) {
        services.ReportUnhandledError(std::current_exception(), forms::HandlerSite{name(), "Form_unload"});
    }
}

// A second request changes nothing: a stop cut short would leave the controller at its last outputs.
void FormRanvikv5::EndOnRequest(const std::string& requester) {
    if (ending.requested) {
        say(requester + ": o fim já foi pedido; o programa termina " +
            (ending.afterTheStop ? "quando a usina parar" : "quando os registros guardados forem gravados"));
        return;
    }
    ending.requested = true;
    if (!plantRunsOrIsStopping()) {
        say(requester + ": a usina está parada; fim do programa");
        endOnceWritesAreStored();
        return;
    }
    ending.afterTheStop = true;
    if (CmdLiga.caption() == services.TranslateText("Desligar")) {
        say(requester + ": desligando a usina; o programa termina quando ela parar");
        stopPlant();
    } else {
        say(requester + ": a usina está desligando; o programa termina quando ela parar");
    }
}

// On every clock tick once the end is asked. A plant started again meanwhile is stopped again: the
// request stands.
void FormRanvikv5::goOnEndingOnRequest() {
    if (!ending.requested) {
        return;
    }
    if (plantRunsOrIsStopping()) {
        if (CmdLiga.caption() == services.TranslateText("Desligar")) {
            stopPlant();
        }
        return;
    }
    if (ending.afterTheStop) {
        ending.afterTheStop = false;
        say("usina parada; fim do programa");
    }
    endOnceWritesAreStored();
}

// The wait costs the screen nothing: each clock tick tries the files once, without waiting for them.
void FormRanvikv5::endOnceWritesAreStored() {
    db.FlushPendingWrites();
    const std::string kept = db.Writes->waitingText();
    if (!kept.empty()) {
        const double now = st.clock().monotonicSeconds();
        if (!ending.keptWritesSince) {
            ending.keptWritesSince = now;
            say(kept + ": o programa espera até " + std::to_string(static_cast<int>(keptWritesWaitSeconds)) +
                " s pela gravação");
            return;
        }
        if (now - *ending.keptWritesSince < keptWritesWaitSeconds) {
            return;
        }
        ending.keptWritesGivenUp = true;
    }
    Unload();
}

} // namespace usina
