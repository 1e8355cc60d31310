/*
 * Password change window: the name box is locked to the identified user unless his level reaches
 * 3, which followIdentification settles on load and again after each identification in FormSenha.
 * Leaving each box moves focus to the next: name, new password, confirmation. Leaving the
 * confirmation checks that both passwords are typed and equal, seeks the user's row again, stores
 * the hash of the new password and unloads the window.
 */
#include "access/trocasenha.h"

#include "access/passwords.h"
#include "access/user_level.h"
#include "core/design.h"

namespace usina {

using design::captioned;
using design::place;

trocasenha::trocasenha(Station& station) : UsersForm(station, "trocasenha") {
    setCaption("Troca de Senha");
    layOut();
    wireHandlers();
}

void trocasenha::layOut() {
    setClientSize(360, 116);
    captioned(Label1, nullptr, 16, 20, 136, 17, "Usuário");
    place(txtnome, nullptr, 160, 16, 184, 21);
    captioned(Label2, nullptr, 16, 52, 136, 17, "Nova Senha");
    place(txtsenha, nullptr, 160, 48, 184, 21);
    txtsenha.setPasswordChar("*");
    captioned(Label3, nullptr, 16, 84, 136, 17, "Confirma");
    place(txtconfirma, nullptr, 160, 80, 184, 21);
    txtconfirma.setPasswordChar("*");
}

void trocasenha::wireHandlers() {
    txtnome.KeyPress = [this](int& k) { txtnome_KeyPress(k); };
    txtsenha.KeyPress = [this](int& k) { txtsenha_KeyPress(k); };
    txtconfirma.KeyPress = [this](int& k) { txtconfirma_KeyPress(k); };
    txtnome.LostFocus = [this] { txtnome_LostFocus(); };
    txtsenha.LostFocus = [this] { txtsenha_LostFocus(); };
    txtconfirma.LostFocus = [this] { txtconfirma_LostFocus(); };
}

void trocasenha::Form_Load() {
    services.TranslateForm(*this);
    followIdentification();
}

// Reads UserAdminLevel as set by FormSenha's identification; before any identification it reads as
// level 0, so the box stays locked.
bool trocasenha::mayNameAnyUser() const {
    return mayManageUsers(users.UserAdminLevel);
}

void trocasenha::followIdentification() {
    if (mayNameAnyUser()) {
        txtnome.setEnabled(true);
        return;
    }
    // The name is copied again each time, so a later identification of another user replaces it.
    txtnome.setText(users.IdentifiedUserName);
    txtnome.setEnabled(false);
}

void trocasenha::txtnome_KeyPress(int& KeyAscii) {
    enterMovesOn(KeyAscii);
}

void trocasenha::txtsenha_KeyPress(int& KeyAscii) {
    enterMovesOn(KeyAscii);
}

void trocasenha::txtconfirma_KeyPress(int& KeyAscii) {
    enterMovesOn(KeyAscii);
}

void trocasenha::txtnome_LostFocus() {
    if (!seekUser(txtnome.text())) {
        refuse("Login Inválido");
        // A name not found sends focus back to the name box, so the passwords cannot be reached
        // with it.
        txtnome.SetFocus();
        return;
    }
    txtsenha.SetFocus();
}

void trocasenha::txtsenha_LostFocus() {
    txtconfirma.SetFocus();
}

// The change of password. The identification in the users screen stands for the old password.
void trocasenha::txtconfirma_LostFocus() {
    // Agreement is checked only once both boxes hold text.
    if (!bothPasswordsTyped() || !passwordsAgree()) {
        return;
    }
    storeNewPassword();
}

bool trocasenha::bothPasswordsTyped() {
    if (txtsenha.text().empty() || txtconfirma.text().empty()) {
        refuse("Senha em Branco");
        return false;
    }
    return true;
}

bool trocasenha::passwordsAgree() {
    if (txtsenha.text() != txtconfirma.text()) {
        refuse("Senhas diferentes");
        txtsenha.SetFocus();
        // Both boxes are emptied and focus goes to the first, so both passwords must be typed
        // again.
        txtsenha.setText("");
        txtconfirma.setText("");
        return false;
    }
    return true;
}

// The users table's current row is shared with the logins, which may have moved it since the name was
// checked: the row is sought again, by the name shown or, below level 3, by the identified user's own.
void trocasenha::storeNewPassword() {
    if (!seekUser(mayNameAnyUser() ? txtnome.text() : users.IdentifiedUserName)) {
        refuse("Login Inválido");
        return;
    }
    // The confirmation's text is stored; by now it equals the new password's.
    db.UsersRecordset("senha1") = Value(HashPassword(txtconfirma.text()));
    db.UsersRecordset.update();
    tell("Senha Alterada ");
    Unload();
}

} // namespace usina
