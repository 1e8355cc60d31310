// A start on a broken program folder ends in a message box that names the file, table and field and
// in a non-zero exit status, or, where the station can run, in the main window with the fault on its
// message line; the next start on the repaired folder works.

#include "tests/station/case_names.h"
#include "tests/station/station_fixture.h"
#include "tests/store/support/faulty_disk.h"
#include "tests/store/support/other_program.h"
#include "tests/store/support/unprivileged.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace usina::test {

namespace {

namespace fs = std::filesystem;

// Opens the existing file for reading and writing so it is not truncated, then writes the bytes
// over what was at the offset. The file's length changes only if the bytes run past its end.
void overwrite(const fs::path& file, std::streamoff offset, const std::string& bytes) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(offset);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sets read, write and execute for everyone on the folder and on each entry directly inside it,
// not below. The starts that run as another user need to use these files.
void makeReadableByAll(const fs::path& folder) {
    fs::permissions(folder, fs::perms::all);
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::permissions(entry.path(), fs::perms::all);
    }
}

// Read for owner, group and others, with no write: a file with these permissions can be read but
// not changed.
constexpr fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
// The folder can still be listed and entered, but no file can be created, renamed or removed in
// it.
constexpr fs::perms readAndEnter =
    readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

} // namespace

class BrokenStart;

// One way of breaking the folder, and what the start must come to. The table below fills it by
// aggregate initialisation, so asOtherUser is false unless a case gives it.
struct BrokenStartCase {
    const char* name;
    std::function<void(BrokenStart&)> breakIt;
    // True: a message box and the end; false: the main window runs, its message line says it.
    bool ends;
    // What the message says: the file, the table, the field, the fault.
    std::vector<std::string> said;
    // The file protections mean nothing to root: those starts run as another user.
    bool asOtherUser = false;
};

// The using declarations make the fixture's protected members public, so the lambdas in the table,
// which only get a BrokenStart&, can run SQL, change the desktop and reach the folder.
class BrokenStart : public StationTest, public ::testing::WithParamInterface<BrokenStartCase> {
public:
    using StationTest::desktop;
    using StationTest::folder;
    using StationTest::sql;

    // The path of a program file inside the temporary folder, for example file("dat2.mdb").
    fs::path file(const std::string& name) const { return folder.path() / name; }

    // The row's root page overwritten: the file opens, the table's first read finds it damaged.
    void damageTheRootPageOf(const std::string& name, const std::string& table) const {
        // SQLite numbers pages from 1, so page p starts at (p - 1) * page size. A root page of 3
        // with 4096-byte pages is overwritten from byte 8192, and the 64 bytes of 0xFF cover the
        // start of that page.
        const SqliteFile db(file(name));
        const int page =
            static_cast<int>(db.scalar("SELECT rootpage FROM sqlite_master WHERE name = ?", {table}).number);
        const int pageSize = static_cast<int>(db.scalar("PRAGMA page_size").number);
        overwrite(file(name), static_cast<std::streamoff>(page - 1) * pageSize, std::string(64, '\xFF'));
    }

    // The table made again from its own schema with `from` replaced by `to`, the values of the fields
    // it keeps copied.
    void redeclare(const std::string& name, const std::string& table, const std::string& from,
                   const std::string& to) const {
        // The schema is read before the rename, because SQLite's rename rewrites the stored CREATE
        // statement to the new name. The edited text creates the table under its own name, which
        // is free once the old table is called velho.
        const SqliteFile db(file(name));
        std::string schema = db.scalar("SELECT sql FROM sqlite_master WHERE name = ?", {table}).text;
        const std::size_t at = schema.find(from);
        // A schema that lacks `from` stops here instead of rebuilding an unchanged table.
        ASSERT_NE(at, std::string::npos) << from;
        schema.replace(at, from.size(), to);
        db.execute("ALTER TABLE \"" + table + "\" RENAME TO velho");
        db.execute(schema);
        // Only fields that both tables have are copied, each one quoted because names such as "fim
        // verm 5" hold spaces. A field renamed by the edit, as texto to frase, loses its values.
        const std::vector<std::string> kept = db.columnNames(table);
        std::string fields;
        for (const std::string& field : db.columnNames("velho")) {
            if (std::find(kept.begin(), kept.end(), field) != kept.end()) {
                fields += (fields.empty() ? "\"" : ", \"") + field + "\"";
            }
        }
        db.execute("INSERT INTO \"" + table + "\" (" + fields + ") SELECT " + fields + " FROM velho");
        db.execute("DROP TABLE velho");
    }

    // What the start came to, in a form a child process can send back: "ends" (and whether the event
    // loop was left) or "runs", the exit status and the number of message boxes on the first line; then
    // each box's title, style and text, and the message line of a main window that runs.
    std::string outcomeOfStart() {
        // The boxes already shown are counted first, so only those raised by this start are
        // reported. With two earlier boxes, the slice starts at index 2.
        const std::size_t boxesBefore = desktop.messageBoxes().size();
        start();
        const std::vector<forms::MessageBoxRequest> boxes(desktop.messageBoxes().begin() +
                                                              static_cast<std::ptrdiff_t>(boxesBefore),
                                                          desktop.messageBoxes().end());
        std::ostringstream said;
        const bool ended = station->ws().ended();
        said << (ended ? "ends" : "runs") << " status=" << station->exitStatus() << " boxes=" << boxes.size();
        // quit is written only for a start that ended, and it is 1 when the event loop was asked
        // to stop.
        if (ended) {
            said << " quit=" << desktop.quitRequested();
        }
        said << "\n";
        for (const forms::MessageBoxRequest& box : boxes) {
            said << box.title << " | " << box.style << " | " << box.prompt << "\n";
        }
        // A main window that runs reports whether it is visible, followed by its message line,
        // which the repaired start requires to be empty.
        if (!ended) {
            said << "visible=" << main().visible() << " | " << main().LblOcorrenc.caption() << "\n";
        }
        return said.str();
    }

    // The delivered files again, and nothing else.
    void repair() {
        // The station, the write faults and the other program's hold are dropped before the files
        // are replaced. The width that the narrow-screen case set goes back to 800.
        station.reset();
        disk.reset();
        otherProgram.reset();
        desktop.setScreenWidth(800);
        // The folder is made writable again before its entries are removed, since a read-only
        // folder refuses their removal. remove_all also takes away FIFOs and any files left beside
        // the databases.
        fs::permissions(folder.path(), fs::perms::all);
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            fs::remove_all(entry.path());
        }
        for (const char* name : deliveredFiles) {
            folder.copyOfDelivered(name);
        }
    }

    std::unique_ptr<store::testing::FaultyDisk> disk;
    std::unique_ptr<store::testing::OtherProgram> otherProgram;
};

// A case that ends must show exactly one box, titled Ranvikv5011 with style 16, exit status 1 and
// the event loop quit. A case that runs must show no box and a visible main window. Each expected
// part may sit anywhere in the outcome.
TEST_P(BrokenStart, EndsWithAMessageNamingThePlaceOrRunsSayingItAndTheRepairedFolderStarts) {
    const BrokenStartCase& c = GetParam();
    c.breakIt(*this);
    // Cases that depend on file protections run the start in a child as another user, which is why
    // the outcome comes back as a string.
    const std::string outcome = c.asOtherUser
                                    ? store::testing::runUnprivileged([this] { return outcomeOfStart(); })
                                    : outcomeOfStart();
    if (c.ends) {
        EXPECT_THAT(outcome, StartsWith("ends status=1 boxes=1 quit=1\nRanvikv5011 | 16 | "));
    } else {
        EXPECT_THAT(outcome, StartsWith("runs status=0 boxes=0\nvisible=1 | "));
    }
    for (const std::string& part : c.said) {
        EXPECT_THAT(outcome, HasSubstr(part));
    }

    // After the repair, the start must run with an empty message line, so no trace of the case is
    // left.
    repair();
    EXPECT_EQ(outcomeOfStart(), "runs status=0 boxes=0\nvisible=1 | \n");
}

// Each case gives its name, how it breaks the folder, whether the start ends, the parts the
// message must contain and, for the protection cases, true to run as another user.
const BrokenStartCase brokenStarts[] = {
    {"ProdmaxDropped",
     [](BrokenStart& t) { t.sql("calranvik.mdb", "ALTER TABLE constantes DROP COLUMN prodmax"); },
     true,
     {"O programa não pode iniciar.",
      "O campo prodmax não existe na tabela constantes do arquivo calranvik.mdb"}},
    {"TotalDropped",
     [](BrokenStart& t) { t.sql("datranvik.mdb", "ALTER TABLE totalizador DROP COLUMN total"); },
     true,
     {"O campo total não existe na tabela totalizador do arquivo datranvik.mdb"}},
    {"ConstantsRowEmptied",
     [](BrokenStart& t) { t.sql("calranvik.mdb", "DELETE FROM constantes"); },
     true,
     {"tabela constantes, campo idioma, arquivo calranvik.mdb"}},
    {"GaugesRowEmptied",
     [](BrokenStart& t) { t.sql("calranvik.mdb", "DELETE FROM gauges"); },
     true,
     {"tabela gauges, campo escala 1, arquivo calranvik.mdb"}},
    {"TotalsRowEmptied",
     [](BrokenStart& t) { t.sql("datranvik.mdb", "DELETE FROM totalizador"); },
     true,
     {"tabela totalizador, campo total, arquivo datranvik.mdb"}},
    {"ProdmaxNull",
     [](BrokenStart& t) { t.sql("calranvik.mdb", "UPDATE constantes SET prodmax = NULL"); },
     true,
     {"Valor inválido (Null)", "tabela constantes, campo prodmax, arquivo calranvik.mdb"}},
    {"Prodmax40000",
     [](BrokenStart& t) { t.sql("calranvik.mdb", "UPDATE constantes SET prodmax = 40000"); },
     true,
     {"Erro 6: Valor inválido (40000): Estouro (tabela constantes, campo prodmax, arquivo calranvik.mdb)"}},
    {"TotalNoNumber",
     [](BrokenStart& t) { t.sql("datranvik.mdb", "UPDATE totalizador SET total = 'muito'"); },
     true,
     {"Valor inválido (muito)", "tabela totalizador, campo total, arquivo datranvik.mdb"}},
    {"ProductionRecordWithoutItsOccurrence",
     [](BrokenStart& t) { t.sql("datranvik.mdb", "ALTER TABLE Tabela DROP COLUMN Ocorrencias"); },
     true,
     {"O campo Ocorrencias não existe na tabela Tabela do arquivo datranvik.mdb"}},
    {"ErrorLogWithoutItsElement",
     [](BrokenStart& t) { t.sql("bdruntime.mdb", "ALTER TABLE Tblerro DROP COLUMN Elemento"); },
     true,
     {"O campo Elemento não existe na tabela Tblerro do arquivo bdruntime.mdb"}},
    {"TotalsDayKeptAsText",
     [](BrokenStart& t) {
         // SQLite cannot change a column's type in place, so the table is rebuilt with datatot
         // declared TEXT. INSERT ... SELECT * copies the values by position into the three
         // columns.
         t.sql("datranvik.mdb", "ALTER TABLE totalizador RENAME TO velho;"
                                "CREATE TABLE totalizador (par_diaria DOUBLE, total DOUBLE, datatot TEXT);"
                                "INSERT INTO totalizador SELECT * FROM velho; DROP TABLE velho");
     },
     true,
     {"Erro 13: O campo datatot da tabela totalizador do arquivo datranvik.mdb não é de um tipo que o "
      "programa possa usar: é TEXT, deve ser DATE."}},
    {"MixSharesKeptAsWholeNumbers",
     [](BrokenStart& t) {
         // Dropping quantdd3 and adding it again gives it the INTEGER type. The rows keep their
         // other fields, and quantdd3 becomes NULL at the end of the column order.
         t.sql("datranvik.mdb", "ALTER TABLE alt_mist DROP COLUMN quantdd3;"
                                "ALTER TABLE alt_mist ADD COLUMN quantdd3 INTEGER");
     },
     true,
     {"O campo quantdd3 da tabela alt_mist do arquivo datranvik.mdb não é de um tipo que o programa possa "
      "usar: é INTEGER, deve ser DOUBLE."}},
    // Names in other letter cases, types spelt otherwise that keep the same values, a level kept as a
    // whole number, a field of no type, and fields of the station's own: it runs.
    {"OtherSpellingsWiderTypesAndExtraFields",
     [](BrokenStart& t) {
         // totalizador is rebuilt with names in other letter cases, REAL, NUMERIC and DATE types,
         // and an extra obs field. senhas keeps its key with other type spellings. Tabela gains
         // turno, has fase as INTEGER, and has usuario with no type.
         t.sql("datranvik.mdb",
               "ALTER TABLE totalizador RENAME TO velho;"
               "CREATE TABLE totalizador (PAR_DIARIA REAL, Total NUMERIC, DataTot DATE, obs VARCHAR(40));"
               "INSERT INTO totalizador (PAR_DIARIA, Total, DataTot) SELECT * FROM velho; DROP TABLE velho;"
               "ALTER TABLE senhas RENAME TO velho;"
               "CREATE TABLE senhas (login1 TEXT PRIMARY KEY COLLATE PTNOCASE, senha1 VARCHAR(200), "
               "permissao INTEGER);"
               "INSERT INTO senhas SELECT * FROM velho; DROP TABLE velho;"
               "ALTER TABLE Tabela ADD COLUMN turno TEXT; ALTER TABLE Tabela DROP COLUMN fase;"
               "ALTER TABLE Tabela ADD COLUMN fase INTEGER; ALTER TABLE Tabela DROP COLUMN usuario;"
               "ALTER TABLE Tabela ADD COLUMN usuario");
     },
     false,
     {}},
    {"NoMixAtAll",
     [](BrokenStart& t) { t.sql("datranvik.mdb", "DELETE FROM alt_mist"); },
     true,
     {"Erro 3021: Nenhum traço cadastrado (tabela alt_mist, campo mistura, arquivo datranvik.mdb)"}},
    {"MixNameNull",
     [](BrokenStart& t) {
         // Only the row named 'SMA 0/11' loses its name; the other mixes stay as they were.
         t.sql("datranvik.mdb", "UPDATE alt_mist SET mistura = NULL WHERE mistura = 'SMA 0/11'");
     },
     true,
     {"Erro 94: Valor inválido (Null): Uso inválido de Null (tabela alt_mist, campo mistura, arquivo "
      "datranvik.mdb)"}},
    {"UsersWithoutTheirKey",
     [](BrokenStart& t) {
         // Dropping PRIMARY KEY from login1 leaves senhas with no key at all.
         t.redeclare("datranvik.mdb", "senhas", "\"login1\" TEXT PRIMARY KEY", "\"login1\" TEXT");
     },
     true,
     {"Erro 3800: A tabela senhas do arquivo datranvik.mdb não tem a chave login1: a tabela não tem chave."}},
    {"UsersKeyedOnTwoFields",
     [](BrokenStart& t) {
         // The column key is removed first; the next call then appends a table key over login1 and
         // senha1 after the permissao field.
         t.redeclare("datranvik.mdb", "senhas", "\"login1\" TEXT PRIMARY KEY", "\"login1\" TEXT");
         t.redeclare("datranvik.mdb", "senhas", "\"permissao\" TEXT",
                     "\"permissao\" TEXT, PRIMARY KEY (login1, senha1)");
     },
     true,
     {"A chave login1, senha1 da tabela senhas do arquivo datranvik.mdb não pode ser usada pelo programa: "
      "uma "
      "chave de mais de um campo não é suportada."}},
    {"MixesKeyedOnTheirRate",
     [](BrokenStart& t) {
         // The key moves from the field before producao_o to producao_o itself, so the table is
         // keyed on the rate.
         t.redeclare("datranvik.mdb", "alt_mist", "PRIMARY KEY COLLATE PTNOCASE,\n    \"producao_o\" DOUBLE",
                     ",\n    \"producao_o\" DOUBLE PRIMARY KEY");
     },
     true,
     {"A tabela alt_mist do arquivo datranvik.mdb não tem a chave mistura: a chave é producao_o."}},
    {"TicketNumberAPlainInteger",
     [](BrokenStart& t) {
         // codigo_cupom keeps its type but is no longer a key, so the store no longer numbers the
         // tickets.
         t.redeclare("dat2.mdb", "RelCarga", "INTEGER PRIMARY KEY AUTOINCREMENT", "INTEGER");
     },
     true,
     {"A tabela RelCarga do arquivo dat2.mdb não tem a chave codigo_cupom: deve ser INTEGER PRIMARY KEY, "
      "numerada pelo banco de dados."}},
    {"TicketNumberNotNumberedByTheStore",
     [](BrokenStart& t) {
         // In SQLite only the exact type INTEGER, not INT, makes a primary key stand for the row
         // number, so this key is not numbered by the store.
         t.redeclare("dat2.mdb", "RelCarga", "INTEGER PRIMARY KEY AUTOINCREMENT", "INT PRIMARY KEY");
     },
     true,
     {"A chave codigo_cupom da tabela RelCarga do arquivo dat2.mdb não pode ser usada pelo programa: é INT "
      "PRIMARY KEY, deve ser INTEGER PRIMARY KEY, numerada pelo banco de dados."}},
    {"ProductionRecordsKeyedOnTheirRunningNumber",
     [](BrokenStart& t) {
         // fase becomes INTEGER PRIMARY KEY, giving Tabela a key it must not have.
         t.redeclare("datranvik.mdb", "Tabela", "\"fase\" SMALLINT", "\"fase\" INTEGER PRIMARY KEY");
     },
     true,
     {"A chave fase da tabela Tabela do arquivo datranvik.mdb não pode ser usada pelo programa: a tabela não "
      "deve ter chave; o banco de dados numera as linhas."}},
    {"TextsWithoutTheirKeyField",
     [](BrokenStart& t) { t.redeclare("idioma.mdb", "lingua", "\"texto\"", "\"frase\""); },
     true,
     {"O campo texto não existe na tabela lingua do arquivo idioma.mdb"}},
    {"TextsWithoutTheirKey",
     [](BrokenStart& t) { t.redeclare("idioma.mdb", "lingua", "TEXT PRIMARY KEY", "TEXT"); },
     true,
     {"A tabela lingua do arquivo idioma.mdb não tem a chave texto: a tabela não tem chave."}},
    // Keys spelt otherwise that key the same fields the same way, a number the store gives in a field
    // of the file's own, and a key on a one-row table: it runs.
    {"OtherSpellingsOfTheKeys",
     [](BrokenStart& t) {
         // The key's field gets lower-case types, the NOCASE collation and no column key; the next
         // call adds the key back as a table key on Login1, in another letter case.
         t.redeclare("datranvik.mdb", "senhas", "\"login1\" TEXT PRIMARY KEY COLLATE PTNOCASE",
                     "\"login1\" text collate nocase");
         t.redeclare("datranvik.mdb", "senhas", "\"permissao\" TEXT",
                     "\"permissao\" TEXT, PRIMARY KEY (Login1)");
         // Without AUTOINCREMENT and written in lower case, codigo_cupom is still the row number.
         t.redeclare("dat2.mdb", "RelCarga", "INTEGER PRIMARY KEY AUTOINCREMENT", "integer primary key");
         // A new id field of the file's own becomes the row number of Tabela.
         t.redeclare("datranvik.mdb", "Tabela", "\"usuario\" TEXT",
                     "\"id\" INTEGER PRIMARY KEY, \"usuario\" TEXT");
         // constantes has a single row, so a key on idioma is accepted.
         t.redeclare("calranvik.mdb", "constantes", "\"idioma\" TEXT", "\"idioma\" TEXT PRIMARY KEY");
     },
     false,
     {}},
    {"ConstantThatIsNoNumber",
     [](BrokenStart& t) { t.sql("calranvik.mdb", "UPDATE constantes SET kpes1 = 'abc'"); },
     true,
     {"Erro 13: Valor inválido (abc): Tipos incompatíveis (tabela constantes, campo kpes1, arquivo "
      "calranvik.mdb)"}},
    {"RecordingPeriodNull",
     [](BrokenStart& t) { t.sql("calranvik.mdb", "UPDATE constantes SET tgrav = NULL"); },
     true,
     {"Erro 94: Valor inválido (Null)", "tabela constantes, campo tgrav, arquivo calranvik.mdb"}},
    {"RecordingPeriodBeyondTheCounter",
     [](BrokenStart& t) { t.sql("calranvik.mdb", "UPDATE constantes SET tgrav = 600"); },
     true,
     {"Erro 6: Valor inválido (600): Estouro (tabela constantes, campo tgrav, arquivo calranvik.mdb)"}},
    {"GaugeBandThatIsNoNumber",
     [](BrokenStart& t) { t.sql("calranvik.mdb", "UPDATE gauges SET \"fim verm 5\" = 'x'"); },
     true,
     {"Valor inválido (x)", "tabela gauges, campo fim verm 5, arquivo calranvik.mdb"}},
    {"DatabaseHeldByAnotherProgram",
     [](BrokenStart& t) {
         // Another program holds all of datranvik.mdb, not just its write lock, throughout the
         // start.
         t.otherProgram = std::make_unique<store::testing::OtherProgram>(t.file("datranvik.mdb"),
                                                                         store::testing::holdsTheWholeFile);
     },
     true,
     {"O arquivo datranvik.mdb está em uso por outro programa (tabela Tabela)"}},
    {"MissingFile",
     [](BrokenStart& t) { fs::remove(t.file("calranvik.mdb")); },
     true,
     {"O arquivo calranvik.mdb não foi encontrado na pasta "}},
    {"MissingTable",
     [](BrokenStart& t) { t.sql("datranvik.mdb", "DROP TABLE senhas"); },
     true,
     {"A tabela senhas não existe no arquivo datranvik.mdb"}},
    {"NoDatabase",
     [](BrokenStart& t) { std::ofstream(t.file("idioma.mdb"), std::ios::binary) << std::string(4096, 'x'); },
     true,
     {"O arquivo idioma.mdb não é um banco de dados"}},
    {"DamagedPage",
     [](BrokenStart& t) { t.damageTheRootPageOf("datranvik.mdb", "totalizador"); },
     true,
     {"O arquivo datranvik.mdb está danificado (tabela totalizador)"}},
    {"FifoInPlaceOfADatabase",
     [](BrokenStart& t) {
         // A FIFO named bdruntime.mdb takes the file's place, and the start must report that it is
         // not a regular file and name its kind.
         fs::remove(t.file("bdruntime.mdb"));
         ASSERT_EQ(::mkfifo(t.file("bdruntime.mdb").c_str(), 0600), 0);
     },
     true,
     {"O arquivo bdruntime.mdb não é um arquivo comum", "é um FIFO"}},
    {"ZeroByteDatabase",
     [](BrokenStart& t) { fs::resize_file(t.file("dat2.mdb"), 0); },
     true,
     {"O arquivo dat2.mdb está vazio (0 bytes)"}},
    {"ReadOnlyDatabase",
     [](BrokenStart& t) {
         // Everything is made usable by the other user first, then only datranvik.mdb loses its
         // write permission.
         makeReadableByAll(t.folder.path());
         fs::permissions(t.file("datranvik.mdb"), readOnly);
     },
     true,
     {"O arquivo datranvik.mdb está protegido contra gravação"},
     true},
    {"ReadOnlyFolder",
     [](BrokenStart& t) {
         // The files stay writable, but the folder becomes read-only, and the message reports this
         // through dat2.mdb.
         makeReadableByAll(t.folder.path());
         fs::permissions(t.folder.path(), readAndEnter);
     },
     true,
     {", onde está o arquivo dat2.mdb, está protegida contra gravação"},
     true},
    {"NarrowScreen",
     [](BrokenStart& t) { t.desktop.setScreenWidth(799); },
     true,
     {"Mude a resolução do seu monitor para 800x600."}},
    {"NearlyFullDisk",
     [](BrokenStart& t) {
         t.sql("datranvik.mdb", "UPDATE totalizador SET datatot = '2026-12-09'");
         // From here on, writes fail with SQLITE_FULL. The station still runs, holding the records
         // back and saying so on its message line.
         t.disk = std::make_unique<store::testing::FaultyDisk>();
         t.disk->failWrites(SQLITE_FULL);
     },
     false,
     {"Disco cheio, registros em espera: datranvik.mdb"}},
    {"LanguageTheTextsLack",
     [](BrokenStart& t) { t.sql("calranvik.mdb", "UPDATE constantes SET idioma = 'klingon'"); },
     false,
     {"Idioma 'klingon' sem textos (constantes.idioma, calranvik.mdb): em português"}},
    {"LanguageColumnDropped",
     [](BrokenStart& t) {
         // The alemao column is dropped and then chosen as the language, so the station runs with
         // Portuguese texts.
         t.sql("idioma.mdb", "ALTER TABLE lingua DROP COLUMN alemao");
         t.sql("calranvik.mdb", "UPDATE constantes SET idioma = 'alemao'");
     },
     false,
     {"Idioma 'alemao' sem textos"}},
    {"LanguageEmpty",
     [](BrokenStart& t) { t.sql("calranvik.mdb", "UPDATE constantes SET idioma = NULL"); },
     false,
     {"Idioma vazio (constantes.idioma, calranvik.mdb): textos em português"}},
    {"NoPortugueseToFallBackOn",
     [](BrokenStart& t) {
         // With portugues dropped and an unknown language chosen, there is nothing to fall back
         // on, so the start ends.
         t.sql("idioma.mdb", "ALTER TABLE lingua DROP COLUMN portugues");
         t.sql("calranvik.mdb", "UPDATE constantes SET idioma = 'klingon'");
     },
     true,
     {"O campo portugues não existe na tabela lingua do arquivo idioma.mdb"}},
};

// The fourth argument gives each instantiation a name built from its case.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenStart, ::testing::ValuesIn(brokenStarts), CaseName());

// A zero-byte dat2.mdb stops the start and is still zero bytes afterwards, with no WAL file beside
// it, so the start did not turn it into a new empty database.
TEST_F(StationTest, ZeroByteDatabaseIsLeftAsItWas) {
    std::filesystem::resize_file(folder.path() / "dat2.mdb", 0);
    start();
    EXPECT_TRUE(station->ws().ended());
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "dat2.mdb"), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "dat2.mdb-wal"));
}

// The fault from a NULL prodmax is also written to Tblerro as one row: the invalid-use-of-Null
// number, the field in the text, the window FormRanvikv5 and the step Form_load. The station is
// destroyed before the file is read.
TEST_F(StationTest, FaultOfTheMainWindowsLoadIsLoggedWithTheWindowAndTheStep) {
    sql("calranvik.mdb", "UPDATE constantes SET prodmax = NULL");
    start();
    station.reset();
    const auto rows =
        database("bdruntime.mdb").query("SELECT \"Num do erro\", Erro, Forma, Elemento FROM Tblerro");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].number, error_number::invalidUseOfNull);
    EXPECT_THAT(rows[0][1].text, HasSubstr("campo prodmax"));
    EXPECT_EQ(rows[0][2].text, "FormRanvikv5");
    EXPECT_EQ(rows[0][3].text, "Form_load");
}

} // namespace usina::test
