/*
 * Three logins on the shared LoginDialog, each overriding admit to open its own screen when the
 * level from user_level allows it, or to tell the user otherwise. FormLogin1 also empties the
 * password after an unknown name. FormLogin5 keeps the names it sees in AccessState and reloads
 * the main window after a wrong password and after a right one alike.
 */
#include "access/login_dialogs.h"

#include "access/user_level.h"
#include "core/main_window_port.h"
#include "platform/forms/list_control.h"
#include "platform/value/text.h"
#include "setup/form_altera_rec.h"
#include "setup/form_config.h"

namespace usina {

FormLogin1::FormLogin1(Station& station) : LoginDialog(station, "FormLogin1") {}

void FormLogin1::Form_Activate() {
    // A name made only of blanks does not count as a name left from last time.
    if (!trimBlanks(txtUserName.text()).empty()) {
        txtPassword.SetFocus();
    }
}

void FormLogin1::afterUnknownUser() {
    txtPassword.setText("");
}

void FormLogin1::admit(const std::string& level) {
    if (mayOpenTheConstants(level)) {
        st.form<FormConfig>().Show();
    } else {
        tell("Você não tem acesso as configurações!");
    }
}

FormLogin3::FormLogin3(Station& station) : LoginDialog(station, "FormLogin3") {}

void FormLogin3::admit(const std::string& level) {
    if (mayEditMixes(level)) {
        st.form<FormAltera_rec>().Show();
    } else {
        tell("Você não acesso aos Traços");
    }
}

FormLogin5::FormLogin5(Station& station) : LoginDialog(station, "FormLogin5") {
    txtUserName.LostFocus = [this] { txtUserName_LostFocus(); };
}

void FormLogin5::txtUserName_LostFocus() {
    // Set every time the box is left, before any password is checked.
    access.LoginUserName = txtUserName.text();
}

void FormLogin5::afterWrongPassword() {
    reloadMainWindow();
}

void FormLogin5::admit(const std::string& level) {
    // Set for every user whose password was right, even one whose level is below 1.
    access.CurrentUserName = txtUserName.text();
    tell(mayStartThePlant(level) ? "Acesso liberado!" : "Você não tem permissão para iniciar a usina!");
    reloadMainWindow();
}

void FormLogin5::reloadMainWindow() {
    st.ws().setFocusOrRun(st.mainWindow().DBCombomist());
}

} // namespace usina
