/*
 * Users list window: the box lists every login of the users table and the level box shows the
 * level of the one chosen. Seeking a user leaves his row current in the shared users table, and
 * every write goes through writeUserRow onto that row. Including first starts a new row with
 * addNew; altering writes onto the row just sought. After each change the list is filled again,
 * which runs the table to its end, so the next action must seek its row anew.
 */
#include "access/form_usuario.h"

#include "access/passwords.h"
#include "access/user_level.h"
#include "core/design.h"
#include "platform/store/key_order/key_order.h"
#include "platform/value/conversions.h"

namespace usina {

using design::captioned;
using design::place;

namespace {

// Only '1' to '3', the comma, Enter (13) and Backspace (8) get through. The box can still end up
// as "12" or "1,3", which userIsComplete turns down.
bool isLevelKey(int key) {
    return key == '1' || key == '2' || key == '3' || key == ',' || key == 13 || key == 8;
}

// An empty text is blank too, since find_first_not_of finds nothing in it; only spaces count, not
// tabs.
bool isBlank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// Every spelling the key finds the built-in user by ("KREMO", "Kremo") names him.
bool namesProtectedUser(const std::string& name) {
    return store::compareKeys(name, FormUsuario::protectedName) == 0;
}

} // namespace

FormUsuario::FormUsuario(Station& station) : UsersForm(station, "FormUsuario") {
    setCaption("Usuário");
    layOut();
    wireHandlers();
}

void FormUsuario::layOut() {
    setClientSize(336, 120);
    captioned(Label1, nullptr, 16, 14, 200, 17, "Selecionar Usuário");
    place(txtusuario, nullptr, 16, 34, 200, 21);
    captioned(Label2, nullptr, 232, 14, 88, 17, "Poder");
    place(Txtpoder, nullptr, 232, 34, 88, 21);
    captioned(Cmdincluir, nullptr, 16, 76, 96, 27, "Incluir");
    captioned(Cmdalterar, nullptr, 120, 76, 96, 27, "Alterar");
    captioned(Cmddeletar, nullptr, 224, 76, 96, 27, "Deletar");
}

void FormUsuario::wireHandlers() {
    txtusuario.Click = [this] { txtusuario_Click(); };
    Txtpoder.KeyPress = [this](int& k) { Txtpoder_KeyPress(k); };
    Cmdincluir.Click = [this] { Cmdincluir_Click(); };
    Cmdalterar.Click = [this] { Cmdalterar_Click(); };
    Cmddeletar.Click = [this] { Cmddeletar_Click(); };
}

void FormUsuario::Form_Load() {
    services.TranslateForm(*this);
    fillUserList();
}

// An empty table (every user deleted by hand) leaves the boxes empty.
void FormUsuario::fillUserList() {
    txtusuario.clear();
    Txtpoder.setText("");
    auto& table = db.UsersRecordset;
    // The first row fills the name and level boxes before the loop, so the user shown and his
    // level agree; the loop then lists every row, the first one included.
    table.moveFirst();
    if (table.eof()) {
        return;
    }
    txtusuario.setText(toText(table.field("login1")));
    Value level = table.field("permissao");
    // A level stored as null shows as an empty box.
    Txtpoder.setText(toText(services.NullToEmpty(level)));
    for (; !table.eof(); table.moveNext()) {
        txtusuario.addItem(toText(table.field("login1")));
    }
}

void FormUsuario::txtusuario_Click() {
    if (!seekUser(txtusuario.text())) {
        refuse("Login Invalido");
        return;
    }
    Value level = db.UsersRecordset.field("permissao");
    Txtpoder.setText(toText(services.NullToEmpty(level)));
}

void FormUsuario::Txtpoder_KeyPress(int& KeyAscii) {
    if (!isLevelKey(KeyAscii)) {
        // Zeroing the key drops it, so the box never receives it.
        KeyAscii = 0;
        refuse("Poder deve ser de 1 a 3 ");
    }
}

bool FormUsuario::userIsComplete() {
    if (isBlank(txtusuario.text())) {
        refuse("Usuário em branco");
        return false;
    }
    // An exact text compare: " 3", "03" or "3," are refused even though each would read as level
    // 3.
    const std::string& level = Txtpoder.text();
    if (level != "1" && level != "2" && level != "3") {
        refuse("Poder deve ser de 1 a 3 ");
        return false;
    }
    return true;
}

void FormUsuario::writeUserRow(const std::string& name) {
    auto& table = db.UsersRecordset;
    table("login1") = Value(name);
    table("permissao") = Value(Txtpoder.text());
    // The password is always reset to the hash of the name, both for a new user and for an altered
    // one.
    table("senha1") = Value(HashPassword(name));
    // Commits the row begun by addNew or the row made current by seekUser.
    table.update();
}

void FormUsuario::Cmdincluir_Click() {
    if (!userIsComplete()) {
        return;
    }
    const std::string name = txtusuario.text();
    // The duplicate check uses the table's own key, so a name differing only in letter case counts
    // as existing.
    if (seekUser(name)) {
        refuse("Usuário já existe");
        return;
    }
    db.UsersRecordset.addNew();
    writeUserRow(name);
    fillUserList();
}

// Altering a user also gives him his user name back as his password. The built-in user keeps his name as
// stored, whatever spelling found him, and the full level: lowered, he would leave nobody who may open
// the constants or manage the users.
void FormUsuario::Cmdalterar_Click() {
    if (!userIsComplete()) {
        return;
    }
    const std::string typed = txtusuario.text();
    if (!seekUser(typed)) {
        refuse("Usuário não existe");
        return;
    }
    if (!namesProtectedUser(typed)) {
        writeUserRow(typed);
    } else if (Txtpoder.text() == fullAccessLevel) {
        // The stored login1 is written back instead of the typed spelling, so "kremo" typed does
        // not rename "KREMO".
        writeUserRow(toText(db.UsersRecordset.field("login1")));
    } else {
        tell("Não pode baixar o poder de kremo");
        return;
    }
    fillUserList();
}

// Deleting the built-in user would leave the plant without its one sure level-3 user.
void FormUsuario::Cmddeletar_Click() {
    const std::string name = txtusuario.text();
    // Checked by name before the seek, so every spelling of the protected name is refused even if
    // no row holds it.
    if (namesProtectedUser(name)) {
        tell("Não pode excluir kremo");
        return;
    }
    if (!seekUser(name)) {
        refuse("Login Invalido");
        return;
    }
    // Removes the row that seekUser just made current.
    db.UsersRecordset.deleteCurrent();
    db.UsersRecordset.update();
    fillUserList();
}

} // namespace usina
