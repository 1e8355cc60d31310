// What the message line says of a store notice: a short text in the interface language that fits the
// line at 800×600, naming the file (and the table of a refused row). The notice's whole Portuguese
// text, with the database's reason, goes to the error log and the standard error.

#include "core/databases.h"
#include "core/shared_services.h"
#include "core/station.h"

namespace usina {

namespace {

// The translation table's key of each notice: the text the line shows before the file's name.
const char* lineLead(const store::StoreNotice& notice) {
    using Kind = store::StoreNotice::Kind;
    switch (notice.kind) {
    case Kind::writesWaiting:
        if (notice.fault == store::StoreFault::inUse) {
            return "Arquivo em uso por outro programa, registros em espera:";
        }
        if (notice.fault == store::StoreFault::diskFull) {
            return "Disco cheio, registros em espera:";
        }
        return "Arquivo não aceita gravações, registros em espera:";
    case Kind::writable:
        return "Registros em espera gravados no arquivo:";
    case Kind::writeRefused:
        return "Registro recusado pelo banco de dados, não gravado:";
    case Kind::ticketRenumbered:
        return "Registro em espera gravado com outro número:";
    case Kind::writesLost:
        break;
    }
    return "Registros em espera perdidos no fim do programa:";
}

} // namespace

std::string Databases::messageLineTextOf(const store::StoreNotice& notice) {
    const char* lead = lineLead(notice);
    std::string text;
    try {
        text = st.group<SharedServices>().TranslateText(lead);
    } catch (const RunTimeError&) {
        text = lead; // the translations' own file is the one that fails
    }
    text += " " + notice.file.filename().string();
    const bool namesTheTable = notice.kind == store::StoreNotice::Kind::writeRefused ||
                               notice.kind == store::StoreNotice::Kind::ticketRenumbered;
    if (namesTheTable && !notice.table.empty()) {
        text += " (" + notice.table + ")";
    }
    return text;
}

} // namespace usina
