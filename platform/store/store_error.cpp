/*
 * Turns a failed database call into a StoreError: a Portuguese sentence naming the file, table and
 * field, plus a run-time error number. faultOfResultCode reads SQLite's extended result code into
 * a StoreFault. throwStoreError adds the connection's file and, for a refused row, the rule that
 * ruleRefusal reads from SQLite's message. The constructor picks the number with numberOf unless
 * one is given, and builds the message with describe, which opens file faults with fileSentence
 * and leaves the others to their detail. StoreError::in rebuilds the error with the table and
 * field filled in where they were blank.
 */
#include "platform/store/store_error.h"

#include <sqlite3.h>
#include <unistd.h>

#include <string>

namespace usina::store {
namespace {

// The number a fault takes when the constructor is given none; valueRefused, unavailable and
// failure all share storeFailure.
int numberOf(StoreFault fault) {
    switch (fault) {
    case StoreFault::missingFile:
        return error_number::fileNotFound;
    case StoreFault::notARegularFile:
    case StoreFault::emptyFile:
    case StoreFault::notADatabase:
    case StoreFault::damaged:
        return store_error_number::notUsableAsDatabase;
    case StoreFault::readOnlyFile:
        return store_error_number::readOnly;
    case StoreFault::readOnlyFolder:
        return store_error_number::noPermission;
    case StoreFault::diskFull:
        return store_error_number::diskFull;
    case StoreFault::diskError:
        return store_error_number::diskError;
    case StoreFault::inUse:
        return store_error_number::locked;
    case StoreFault::missingTable:
        return error_number::tableNotFound;
    case StoreFault::missingField:
        return error_number::itemNotFound;
    case StoreFault::unusableFieldType:
        return error_number::typeMismatch;
    case StoreFault::missingKey:
    case StoreFault::unusableKey:
        return store_error_number::notAnIndex;
    case StoreFault::duplicateKey:
        return error_number::duplicateKey;
    case StoreFault::noCurrentRow:
        return error_number::noCurrentRecord;
    case StoreFault::misuse:
        return error_number::invalidProcedureCall;
    case StoreFault::valueRefused:
    case StoreFault::unavailable:
    case StoreFault::failure:
        break;
    }
    return error_number::storeFailure;
}

// A file given without a folder, such as "dados.db", is said to be in ".".
std::string folderOf(const StorePlace& place) {
    const std::filesystem::path folder = place.file.parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// The fault said of the file; the table and field follow it.
std::string fileSentence(StoreFault fault, const StorePlace& place) {
    // Only file faults reach here through describe, so the default gives failure its sentence.
    const std::string file = place.file.filename().string();
    switch (fault) {
    case StoreFault::missingFile:
        return "O arquivo " + file + " não foi encontrado na pasta " + folderOf(place);
    case StoreFault::notARegularFile:
        return "O arquivo " + file + " não é um arquivo comum e não pode ser um banco de dados";
    case StoreFault::emptyFile:
        return "O arquivo " + file + " está vazio (0 bytes) e não é um banco de dados";
    case StoreFault::notADatabase:
        return "O arquivo " + file + " não é um banco de dados";
    case StoreFault::damaged:
        return "O arquivo " + file + " está danificado";
    case StoreFault::readOnlyFile:
        return "O arquivo " + file + " está protegido contra gravação";
    case StoreFault::readOnlyFolder:
        return "A pasta " + folderOf(place) + ", onde está o arquivo " + file +
               ", está protegida contra gravação";
    case StoreFault::diskFull:
        return "O disco onde está o arquivo " + file + " está cheio";
    case StoreFault::diskError:
        return "Erro de leitura ou gravação no disco do arquivo " + file;
    case StoreFault::inUse:
        return "O arquivo " + file + " está em uso por outro programa";
    case StoreFault::unavailable:
        return "O arquivo " + file + " não pôde ser usado agora";
    case StoreFault::missingTable:
        return "A tabela " + place.table + " não existe no arquivo " + file;
    case StoreFault::missingField:
        return "O campo " + place.field + " não existe na tabela " + place.table + " do arquivo " + file;
    case StoreFault::unusableFieldType:
        return "O campo " + place.field + " da tabela " + place.table + " do arquivo " + file +
               " não é de um tipo que o programa possa usar";
    case StoreFault::missingKey:
        return "A tabela " + place.table + " do arquivo " + file + " não tem a chave " + place.field;
    case StoreFault::unusableKey:
        return "A chave " + place.field + " da tabela " + place.table + " do arquivo " + file +
               " não pode ser usada pelo programa";
    default:
        return "Falha no banco de dados " + file;
    }
}

// These sentences name the table and field themselves, so describe appends no parenthesis for
// them.
bool namesItsTableAndField(StoreFault fault) {
    return fault == StoreFault::missingTable || fault == StoreFault::missingField ||
           fault == StoreFault::unusableFieldType || fault == StoreFault::missingKey ||
           fault == StoreFault::unusableKey;
}

// The four row and call faults are told by their detail alone; every other fault, failure and
// unavailable included, opens with a sentence about the file.
bool isSaidOfTheFile(StoreFault fault) {
    switch (fault) {
    case StoreFault::duplicateKey:
    case StoreFault::valueRefused:
    case StoreFault::noCurrentRow:
    case StoreFault::misuse:
        return false;
    default:
        return true;
    }
}

// For table "Pedidos" and field "Valor" this gives "tabela Pedidos, campo Valor"; the field alone
// gives "campo Valor"; neither gives an empty text.
std::string tableAndField(const StorePlace& place) {
    std::string where;
    if (!place.table.empty())
        where = "tabela " + place.table;
    if (!place.field.empty())
        where += (where.empty() ? "" : ", ") + std::string("campo ") + place.field;
    return where;
}

// "O arquivo dat2.mdb está danificado (tabela RelCarga): <detail>." for a fault of the file;
// "<detail> (tabela alt_mist, arquivo datranvik.mdb)" for a fault of the row or the call.
std::string describe(StoreFault fault, const StorePlace& place, const std::string& detail) {
    // For a row or call fault, a detail "Chave duplicada" with table "T" and file "/dados/x.db"
    // gives "Chave duplicada (tabela T, arquivo x.db)", with no final period; with no place at all
    // it is the detail alone.
    if (!isSaidOfTheFile(fault)) {
        std::string where = tableAndField(place);
        if (!place.file.empty())
            where += (where.empty() ? "" : ", ") + std::string("arquivo ") + place.file.filename().string();
        return where.empty() ? detail : detail + " (" + where + ")";
    }
    std::string text = fileSentence(fault, place);
    const std::string where = tableAndField(place);
    // For damaged with table "T" and no detail, the result is "O arquivo x.db está danificado
    // (tabela T)."
    if (!where.empty() && !namesItsTableAndField(fault))
        text += " (" + where + ")";
    if (!detail.empty())
        text += ": " + detail;
    return text + ".";
}

// A rule of the file refused the row. SQLite names the rule in English ("UNIQUE constraint failed:
// Tabela.DATA, Tabela.hora"): the sentence says it in the operator's words with the fields it names, or
// a trigger's own text as its author wrote it.
struct RuleRefusal {
    // The sentence that is thrown as the error's detail.
    std::string said;
    std::string field; // the one field the rule guards, when it names one
};

// For "UNIQUE constraint failed: T.a, T.b", fields is "T.a, T.b"; the comma means there is no
// single field, so the sentence ends " em T.a, T.b". For "NOT NULL constraint failed: T.a", field
// is "a" and the sentence names nothing, leaving the place to name it. A message without the
// marker gives no fields.
RuleRefusal ruleRefusal(int extendedCode, std::string_view message) {
    const std::string_view marker = "constraint failed: ";
    const auto at = message.find(marker);
    const std::string fields(at == std::string_view::npos ? std::string_view()
                                                          : message.substr(at + marker.size()));
    RuleRefusal refusal;
    if (const auto dot = fields.find('.'); dot != std::string::npos && fields.find(',') == std::string::npos)
        refusal.field = fields.substr(dot + 1);
    // One field is named by the place; several are named here.
    const std::string inFields = refusal.field.empty() && !fields.empty() ? " em " + fields : "";
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        refusal.said =
            "Chave duplicada: um índice único do arquivo não aceita dois registros iguais" + inFields;
        break;
    case SQLITE_CONSTRAINT_NOTNULL:
        refusal.said = "O arquivo não aceita um campo vazio (Null)" + inFields;
        break;
    // A trigger's message is its author's text, so it is quoted whole and no field is claimed.
    case SQLITE_CONSTRAINT_TRIGGER:
        refusal.said = "Registro recusado por um gatilho (TRIGGER) do arquivo: " + std::string(message);
        refusal.field.clear();
        break;
    // A check rule gets only the text after the marker, and that text is not taken as a field.
    case SQLITE_CONSTRAINT_CHECK:
        refusal.said = "Valor recusado por uma regra (CHECK) do arquivo: " + fields;
        refusal.field.clear();
        break;
    // Any other constraint code quotes SQLite's message together with the code.
    default:
        refusal.said = "Valor recusado pelo banco de dados: " + std::string(message) + " (código " +
                       std::to_string(extendedCode) + ")";
        refusal.field.clear();
        break;
    }
    return refusal;
}

// Calls access on the folder, or on "." for a bare name; any failure of the check, not only a
// denied permission, counts as refusing.
bool folderRefusesWriting(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    return ::access(folder.c_str(), W_OK) != 0;
}

} // namespace

// The message is built once here from fault, place and detail, so a changed place needs a new
// StoreError, as in() makes.
StoreError::StoreError(StoreFault fault, StorePlace place, std::string detail, int number)
    : RunTimeError(number != 0 ? number : numberOf(fault), describe(fault, place, detail)), fault_(fault),
      place_(std::move(place)), detail_(std::move(detail)) {}

// Returns false for missingFile, notARegularFile, emptyFile, notADatabase, every table, field, row
// and call fault, and failure; the query and table recordsets reword only transient faults.
bool StoreError::isTransient() const {
    switch (fault_) {
    case StoreFault::damaged:
    case StoreFault::readOnlyFile:
    case StoreFault::readOnlyFolder:
    case StoreFault::diskFull:
    case StoreFault::diskError:
    case StoreFault::inUse:
    case StoreFault::unavailable:
        return true;
    default:
        return false;
    }
}

// Known parts of the place win: only a blank table or field takes the one given. number() is
// passed on, so a number set at construction survives. A damaged error on x.db given in("T") reads
// "O arquivo x.db está danificado (tabela T)."
StoreError StoreError::in(const std::string& table, const std::string& field) const {
    StorePlace place = place_;
    if (place.table.empty())
        place.table = table;
    if (place.field.empty())
        place.field = field;
    return StoreError(fault_, std::move(place), detail_, number());
}

StoreFault faultOfResultCode(int extendedCode, const std::filesystem::path& file) {
    // Extended codes that need a finer fault than their primary one are checked first: otherwise
    // SQLITE_IOERR_NOMEM would be a diskError, and a unique or primary-key refusal a plain
    // valueRefused.
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return StoreFault::duplicateKey;
    case SQLITE_READONLY_DIRECTORY:
        return StoreFault::readOnlyFolder;
    case SQLITE_IOERR_NOMEM:
        return StoreFault::unavailable;
    default:
        break;
    }
    // The low byte of an extended code is its primary code, so SQLITE_CONSTRAINT_NOTNULL, for
    // instance, falls under SQLITE_CONSTRAINT here.
    switch (extendedCode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StoreFault::inUse;
    case SQLITE_FULL:
        return StoreFault::diskFull;
    case SQLITE_IOERR:
        return StoreFault::diskError;
    case SQLITE_CORRUPT:
        return StoreFault::damaged;
    case SQLITE_NOTADB:
        return StoreFault::notADatabase;
    case SQLITE_READONLY:
        return StoreFault::readOnlyFile;
    case SQLITE_CANTOPEN:
        // The journal or the shared-memory file beside the database could not be made.
        return folderRefusesWriting(file) ? StoreFault::readOnlyFolder : StoreFault::diskError;
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
        return StoreFault::valueRefused;
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_PROTOCOL:
    case SQLITE_SCHEMA:
        return StoreFault::unavailable;
    default:
        return StoreFault::failure;
    }
}

void throwStoreError(sqlite3* db, int extendedCode, std::string_view detail) {
    // With no connection, or no name for its main database, the place has an empty file.
    const char* name = db != nullptr ? sqlite3_db_filename(db, "main") : nullptr;
    StorePlace place;
    place.file = name != nullptr ? name : "";
    const StoreFault fault = faultOfResultCode(extendedCode, place.file);
    const bool unexplained = fault == StoreFault::failure || fault == StoreFault::unavailable;
    // A file fault with a sentence of its own is thrown with no detail and no code; failure and
    // unavailable go on, since their sentence explains nothing.
    if (isSaidOfTheFile(fault) && !unexplained)
        throw StoreError(fault, std::move(place)); // its sentence says it all
    // A refused row with no caller detail takes ruleRefusal's sentence, and its single field
    // becomes the place's field, which TableRecordset compares with its key field to name a
    // duplicate key.
    if ((extendedCode & 0xFF) == SQLITE_CONSTRAINT && detail.empty()) {
        const RuleRefusal refusal = ruleRefusal(extendedCode, db != nullptr ? sqlite3_errmsg(db) : "");
        place.field = refusal.field;
        throw StoreError(fault, std::move(place), refusal.said);
    }
    // The remaining cases keep the caller's detail and add the code: SQLITE_MISMATCH with no
    // detail gives "Valor recusado pelo banco de dados (código 20)".
    std::string said(detail);
    if (said.empty() && fault == StoreFault::valueRefused)
        said = "Valor recusado pelo banco de dados";
    // SQLite's own words are English: the operator gets the code, a maintainer can look it up.
    said += (said.empty() ? "" : " ") + std::string("(código ") + std::to_string(extendedCode) + ")";
    throw StoreError(fault, std::move(place), said);
}

} // namespace usina::store
