// Adding, altering and deleting users: a new or altered user's password is his name; "kremo" stays.

#include "tests/users/users_fixture.h"

namespace usina::test {

class UserMaintenance : public UsersTest {
protected:
    // Identifies as kremo with his name as password, expects no message, then clicks botusu and
    // returns the users window.
    FormUsuario& openUsers() {
        FormSenha& window = identify("kremo", "kremo");
        EXPECT_EQ(takeMessage(), "");
        ws().click(window.botusu);
        return usuario();
    }
    // Name and level typed into their boxes, then the button clicked.
    void act(forms::CommandButton& button, const std::string& name, const std::string& level) {
        FormUsuario& window = usuario();
        window.txtusuario.setText(name);
        window.Txtpoder.setText(level);
        ws().click(button);
    }
    // The name is bound as a parameter and matched as given.
    std::string storedLevel(const std::string& name) const {
        return database("datranvik.mdb").scalar("SELECT permissao FROM senhas WHERE login1 = ?", {name}).text;
    }
};

TEST_F(UserMaintenance, TheListHoldsEveryUserInKeyOrderAndShowsTheFirst) {
    storeUser("zeca", "z", "1");
    // The users are stored out of order; the window then shows the first user of the list, Ana,
    // with her level 2.
    storeUser("Ana", "a", "2");
    FormUsuario& window = openUsers();
    EXPECT_TRUE(window.visible());
    EXPECT_EQ(window.txtusuario.items(), (std::vector<std::string>{"Ana", "kremo", "zeca"}));
    EXPECT_EQ(window.txtusuario.text(), "Ana");
    EXPECT_EQ(window.Txtpoder.text(), "2");

    // Index 2 is zeca, whose level 1 is loaded into Txtpoder.
    ws().choose(window.txtusuario, 2);
    EXPECT_EQ(window.Txtpoder.text(), "1");
    // The list is as the window was opened: a user deleted since is no longer found.
    sql("datranvik.mdb", "DELETE FROM senhas WHERE login1 = 'zeca'");
    ws().choose(window.txtusuario, 2);
    // Choosing zeca again after his row is gone gives "Login Invalido".
    EXPECT_EQ(takeMessage(), "Login Invalido");
}

TEST_F(UserMaintenance, ANewUserIdentifiesWithHisNameAndAlteringGivesItBack) {
    FormUsuario& window = openUsers();
    // joao is added at level 2, his password is stored as a hash, and the list now holds joao and
    // kremo.
    act(window.Cmdincluir, "joao", "2");
    EXPECT_EQ(takeMessage(), "");
    EXPECT_EQ(storedLevel("joao"), "2");
    EXPECT_TRUE(passwords::isHash(storedPassword("joao")));
    EXPECT_EQ(window.txtusuario.items(), (std::vector<std::string>{"joao", "kremo"}));
    // "JOAO" is refused as a duplicate of joao, so the names are compared without letter case, and
    // the count stays 2.
    act(window.Cmdincluir, "JOAO", "1");
    EXPECT_EQ(takeMessage(), "Usuário já existe");
    EXPECT_EQ(userCount(), 2);

    EXPECT_TRUE(identify("joao", "joao").botsenha.enabled());
    EXPECT_EQ(takeMessage(), "");
    // A plain password is written by hand, so the alteration below can be seen to replace it with
    // the name.
    sql("datranvik.mdb", "UPDATE senhas SET senha1 = 'outra' WHERE login1 = 'joao'");

    FormUsuario& again = openUsers();
    act(again.Cmdalterar, "joao", "3");
    EXPECT_EQ(takeMessage(), "");
    EXPECT_EQ(storedLevel("joao"), "3");
    EXPECT_TRUE(passwords::matches(storedPassword("joao"), "joao"));
    // An unknown name is refused, and nothing is added.
    act(again.Cmdalterar, "pedro", "1");
    EXPECT_EQ(takeMessage(), "Usuário não existe");
    EXPECT_EQ(userCount(), 2);
}

TEST_F(UserMaintenance, DeletingRemovesTheUserButNeverKremo) {
    storeUser("joao", "j", "1");
    FormUsuario& window = openUsers();
    // Deleting is tried with an empty level box; the last test shows adding and altering refuse
    // one.
    act(window.Cmddeletar, "joao", "");
    EXPECT_EQ(takeMessage(), "");
    EXPECT_EQ(userCount(), 1);
    EXPECT_EQ(window.txtusuario.items(), (std::vector<std::string>{"kremo"}));

    // Counted first, to show that refusing a user who is gone beeps exactly once.
    const int beeps = desktop.beeps();
    act(window.Cmddeletar, "joao", "");
    EXPECT_EQ(takeMessage(), "Login Invalido");
    EXPECT_EQ(desktop.beeps(), beeps + 1);
    // kremo is refused even though he exists.
    act(window.Cmddeletar, "kremo", "");
    EXPECT_EQ(takeMessage(), "Não pode excluir kremo");
    EXPECT_EQ(userCount(), 1);
}

// The key finds the built-in user in any letter case: "Alterar" under another spelling keeps his name
// as stored, and no spelling deletes him, also where an older station stored another one.
TEST_F(UserMaintenance, TheBuiltInUserKeepsHisNameAndStaysUnderAnySpelling) {
    FormUsuario& window = openUsers();
    // KREMO alters the stored kremo, and the list still shows the lower-case spelling, so the
    // stored name is kept.
    act(window.Cmdalterar, "KREMO", "3");
    EXPECT_EQ(takeMessage(), "");
    EXPECT_EQ(window.txtusuario.items(), (std::vector<std::string>{"kremo"}));
    EXPECT_TRUE(passwords::matches(storedPassword("kremo"), "kremo"));
    for (const char* spelling : {"KREMO", "Kremo", "kremo"}) {
        SCOPED_TRACE(spelling);
        act(window.Cmddeletar, spelling, "");
        EXPECT_EQ(takeMessage(), "Não pode excluir kremo");
    }
    EXPECT_EQ(userCount(), 1);

    // No WHERE: the only row left, kremo, is renamed to upper case.
    sql("datranvik.mdb", "UPDATE senhas SET login1 = 'KREMO'");
    act(window.Cmddeletar, "kremo", "");
    EXPECT_EQ(takeMessage(), "Não pode excluir kremo");
    // An accented é is not found, so the key ignores letter case only.
    act(window.Cmddeletar, "krémo", "");
    EXPECT_EQ(takeMessage(), "Login Invalido");
    EXPECT_EQ(userCount(), 1);
}

// Lowering the built-in user would leave nobody who may open the constants or manage the users: it is
// refused under any spelling, and nothing of him is written; altering him at level 3 stays possible.
TEST_F(UserMaintenance, TheBuiltInUserKeepsLevelThreeUnderAnySpelling) {
    FormUsuario& window = openUsers();
    // Kept to prove that the refused lowerings wrote nothing, not even a new password.
    const std::string password = storedPassword("kremo");
    for (const char* spelling : {"kremo", "KREMO", "Kremo"}) {
        for (const char* level : {"1", "2"}) {
            SCOPED_TRACE(std::string(spelling) + " " + level);
            act(window.Cmdalterar, spelling, level);
            EXPECT_EQ(takeMessage(), "Não pode baixar o poder de kremo");
        }
    }
    EXPECT_EQ(storedLevel("kremo"), "3");
    EXPECT_EQ(storedPassword("kremo"), password);
    EXPECT_TRUE(identify("kremo", "kremo").botusu.enabled());

    FormUsuario& again = openUsers();
    // Altering at level 3 rewrites his password, so the stored value changes even though his name
    // is again the password.
    act(again.Cmdalterar, "KREMO", "3");
    EXPECT_EQ(takeMessage(), "");
    EXPECT_EQ(storedLevel("kremo"), "3");
    EXPECT_NE(storedPassword("kremo"), password);
}

TEST_F(UserMaintenance, AUserWithoutNameOrLevelIsNeitherAddedNorAltered) {
    FormUsuario& window = openUsers();
    struct Case {
        const char* name;
        const char* level;
        const char* message;
    };
    for (forms::CommandButton* button : {&window.Cmdincluir, &window.Cmdalterar}) {
        // A blank or all-space name is refused. The level must be a single digit from 1 to 3, so
        // an empty box, a lone comma and "12" are refused too. Each refusal beeps once.
        for (const Case& c :
             {Case{"", "2", "Usuário em branco"}, Case{"   ", "2", "Usuário em branco"},
              Case{"kremo", "", "Poder deve ser de 1 a 3 "}, Case{"kremo", ",", "Poder deve ser de 1 a 3 "},
              Case{"kremo", "12", "Poder deve ser de 1 a 3 "}}) {
            SCOPED_TRACE(button->name() + " '" + c.name + "' '" + c.level + "'");
            const int beeps = desktop.beeps();
            act(*button, c.name, c.level);
            EXPECT_EQ(takeMessage(), c.message);
            EXPECT_EQ(desktop.beeps(), beeps + 1);
        }
    }
    // After all ten refusals (two buttons times five cases), the table and kremo are unchanged.
    EXPECT_EQ(userCount(), 1);
    EXPECT_EQ(storedLevel("kremo"), "3");
    EXPECT_TRUE(passwords::matches(storedPassword("kremo"), "kremo"));
}

TEST_F(UserMaintenance, TheLevelBoxTakesOnlyOneToThreeAndTheComma) {
    FormUsuario& window = openUsers();
    // Focus is given as a person would give it, then keys are handed to KeyPress one at a time in
    // an emptied box.
    ws().focusByPerson(window.Txtpoder);
    window.Txtpoder.setText("");
    struct Case {
        int key;
        bool passes;
    };
    for (const Case& c :
         {Case{'1', true}, Case{'2', true}, Case{'3', true}, Case{',', true},
          Case{forms::keys::backspace, true}, Case{forms::keys::enter, true}, Case{'0', false},
          Case{'4', false}, Case{'a', false}, Case{'.', false}, Case{' ', false}}) {
        SCOPED_TRACE(c.key);
        const int beeps = desktop.beeps();
        window.Txtpoder.setText("");
        int key = c.key;
        window.Txtpoder.KeyPress(key);
        // KeyPress takes the key by reference. A refused key comes back as 0, with the message and
        // one beep. The digits 1 to 3, the comma, backspace and enter come back unchanged.
        EXPECT_EQ(key, c.passes ? c.key : 0);
        EXPECT_EQ(takeMessage(), c.passes ? "" : "Poder deve ser de 1 a 3 ");
        EXPECT_EQ(desktop.beeps(), beeps + (c.passes ? 0 : 1));
    }
    // Typed text goes through the same filter, so the x of "3x" is dropped.
    ws().typeText("3x");
    EXPECT_EQ(window.Txtpoder.text(), "3");
}

} // namespace usina::test
