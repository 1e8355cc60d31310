// What the person does with the widgets reaches the model, which alone decides what changes.

#include "renderer_fixture.h"

#include "platform/qt/grab_form.h"
#include "tests/support_qt/combo_box_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

namespace usina::qt::testing {
namespace {

using test::arrowOf;
using test::itemOf;
using ::testing::ElementsAre;
using ::testing::IsSubsetOf;

// Sends a press and a release that carry exactly `text`, so a test can give a character Qt would
// not derive from the key alone, such as "ç" or "\r", or no character at all, as for F1.
void typeKey(QWidget* target, Qt::Key key, const QString& text,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
}

// Keeps the log's order. rfind with position 0 compares only at the start, so "txtumid.KeyPress"
// matches "txtumid.KeyPress=97" but not an entry that merely contains the prefix further in. An
// empty prefix matches every entry.
std::vector<std::string> entriesStartingWith(const EventLog& log, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& e : log.entries) {
        if (e.rfind(prefix, 0) == 0) {
            found.push_back(e);
        }
    }
    return found;
}

// Fills a slider option from the bar's own range, position and steps, so the bar's style returns
// the rectangle it draws that part in, in the bar's coordinates. The tests click its centre to hit
// an arrow, a page area or the thumb wherever the style puts them.
QRect scrollBarPart(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// Each typed character is logged with its character code: 231 for ç, 13 for Return, 97 for a. The
// keypad period arrives as 44, the comma. Only the characters the model keeps reach the text, so
// the box holds three characters with the caret after the last.
TEST_F(RendererTest, TypedKeysReachTheModelWithTheOldCodesAndTheBoxShowsTheModelsText) {
    PanelForm& p = shownPanel();
    ASSERT_TRUE(p.txtumid.hasFocus());
    auto* edit = widgetAs<QLineEdit>(p.txtumid);
    typeKey(edit, Qt::Key_Ccedilla, "ç");
    typeKey(edit, Qt::Key_Return, "\r");
    typeKey(edit, Qt::Key_Period, ".", Qt::KeypadModifier);
    typeKey(edit, Qt::Key_A, "a");
    // F1 carries no text, so it shows in the log only as one KeyDown entry and never as a
    // KeyPress.
    typeKey(edit, Qt::Key_F1, "");
    EXPECT_THAT(entriesStartingWith(log, "txtumid.KeyPress"),
                ElementsAre("txtumid.KeyPress=231", "txtumid.KeyPress=13", "txtumid.KeyPress=44",
                            "txtumid.KeyPress=97"));
    EXPECT_EQ(log.count("txtumid.KeyDown=112/0"), 1);
    EXPECT_EQ(p.txtumid.text(), "ç,a");
    EXPECT_EQ(edit->text(), "ç,a");
    EXPECT_EQ(edit->cursorPosition(), 3);

    // Keys that edit in Qt edit only through the model: Backspace, then Home and Delete.
    typeKey(edit, Qt::Key_Backspace, "\b");
    // Backspace took the "a", leaving "ç," with the caret at 2. Home moves the caret to 0, so
    // Delete removes "ç" and leaves ",".
    typeKey(edit, Qt::Key_Home, "");
    typeKey(edit, Qt::Key_Delete, "\x7f");
    EXPECT_EQ(p.txtumid.text(), ",");
    EXPECT_EQ(edit->text(), ",");
}

// The box holds "4" with the caret after it. The handler zeroes the period's code, so the press is
// still logged with 46, but nothing reaches the text, either in the model or in the QLineEdit.
TEST_F(RendererTest, AKeyTheHandlerDropsLeavesTheBoxAsItWas) {
    PanelForm& p = shownPanel();
    p.txtumid.setText("4");
    p.txtumid.setSelStart(1);
    // The handler receives the code by reference, and setting it to 0 is what drops the key.
    p.onMoistureKey = [](int& k) {
        if (k == '.') {
            k = 0;
        }
    };
    auto* edit = widgetAs<QLineEdit>(p.txtumid);
    typeKey(edit, Qt::Key_Period, ".");
    EXPECT_EQ(log.count("txtumid.KeyPress=46"), 1);
    EXPECT_EQ(p.txtumid.text(), "4");
    EXPECT_EQ(edit->text(), "4");
}

// Tab indexes 0 to 2 give the order txtumid, txtSenha, CmdLiga. Tab moves one step forward and
// Shift+Backtab one step back, and each step is checked on both the model's focus and Qt's focus
// widget.
TEST_F(RendererTest, TabMovesTheFocusThroughTheModel) {
    PanelForm& p = shownPanel();
    p.txtumid.setTabIndex(0);
    p.txtSenha.setTabIndex(1);
    p.CmdLiga.setTabIndex(2);
    typeKey(widget(p.txtumid), Qt::Key_Tab, "\t");
    EXPECT_TRUE(p.txtSenha.hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), widget(p.txtSenha));
    typeKey(widget(p.txtSenha), Qt::Key_Backtab, "", Qt::ShiftModifier);
    EXPECT_TRUE(p.txtumid.hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), widget(p.txtumid));
}

// The same shortcut, pressed inside the text box and then on the window, runs the item once each
// time, and the T never reaches the box's text. The action's text carries the mnemonic ampersand
// and, after a tab, the shortcut.
TEST_F(RendererTest, CtrlLetterRunsItsMenuItemOnceWhereverTheFocusIs) {
    PanelForm& p = shownPanel();
    QTest::keyClick(widget(p.txtumid), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(log.count("mnualt.Click"), 1);
    QTest::keyClick(renderer->windowOf(p), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(log.count("mnualt.Click"), 2);
    EXPECT_EQ(p.txtumid.text(), "");
    EXPECT_EQ(renderer->actionOf(p.mnualt)->text(), "&Traço\tCtrl+T");

    // Triggering the action directly, as a menu choice does, also raises Click once.
    renderer->actionOf(p.mnuout)->trigger();
    EXPECT_EQ(log.count("mnuout.Click"), 1);
}

// The button raises one Click and takes the focus. The check box logs its new value with each
// Click. The option button becomes checked while its partner clears.
TEST_F(RendererTest, AClickRaisesClickOnceAndTogglesOnlyThroughTheModel) {
    PanelForm& p = shownPanel();
    QTest::mouseClick(widget(p.CmdLiga), Qt::LeftButton);
    EXPECT_EQ(log.count("CmdLiga.Click"), 1);
    EXPECT_TRUE(p.CmdLiga.hasFocus());

    QTest::mouseClick(widget(p.ChkImprimir), Qt::LeftButton);
    EXPECT_EQ(log.count("ChkImprimir.Click=1"), 1);
    EXPECT_EQ(widgetAs<QCheckBox>(p.ChkImprimir)->checkState(), Qt::Checked);
    // The far end of its place is the check box too.
    QTest::mouseClick(widget(p.ChkImprimir), Qt::LeftButton, {}, QPoint(105, 10));
    // The second click, at x = 105, unticks the box: the logged value goes from 1 to 0, and the
    // widget follows the model.
    EXPECT_EQ(log.count("ChkImprimir.Click=0"), 1);
    EXPECT_EQ(p.ChkImprimir.value(), 0);
    EXPECT_EQ(widgetAs<QCheckBox>(p.ChkImprimir)->checkState(), Qt::Unchecked);

    QTest::mouseClick(widget(p.OptManual), Qt::LeftButton);
    EXPECT_EQ(log.count("OptManual.Click"), 1);
    EXPECT_TRUE(widgetAs<QRadioButton>(p.OptManual)->isChecked());
    EXPECT_FALSE(widgetAs<QRadioButton>(p.OptAuto)->isChecked());

    // A check box a handler refuses to tick stays unticked on screen.
    p.ChkImprimir.Click = [&p] { p.ChkImprimir.setValue(0); };
    // The Click handler puts the value back to 0 after Qt's toggle, and the check box must show
    // the model's 0, not Qt's own tick.
    QTest::mouseClick(widget(p.ChkImprimir), Qt::LeftButton);
    EXPECT_EQ(p.ChkImprimir.value(), 0);
    EXPECT_EQ(widgetAs<QCheckBox>(p.ChkImprimir)->checkState(), Qt::Unchecked);
}

// Clicking at x = 100, to the right of the four digits, puts the caret at the end, so selStart is
// 4. IsSubsetOf checks that both focus entries were logged, without regard to their order or to
// other entries.
TEST_F(RendererTest, AClickIntoATextBoxGivesTheModelTheFocusAndTheCaret) {
    PanelForm& p = shownPanel();
    p.txtSenha.setText("1234");
    QTest::mouseClick(widget(p.txtSenha), Qt::LeftButton, {}, QPoint(100, 11));
    settle();
    EXPECT_THAT((std::vector<std::string>{"txtumid.LostFocus", "txtSenha.GotFocus"}),
                IsSubsetOf(log.entries));
    EXPECT_TRUE(p.txtSenha.hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), widget(p.txtSenha));
    EXPECT_EQ(p.txtSenha.selStart(), 4);

    // A double click selects the word, and the model has that selection.
    p.txtumid.setText("12345");
    // A double click on "12345" selects the whole run of digits, start 0 and length 5, and the
    // model reports that selection rather than just the caret.
    QTest::mouseDClick(widget(p.txtumid), Qt::LeftButton, {}, QPoint(40, 11));
    settle();
    EXPECT_TRUE(p.txtumid.hasFocus());
    EXPECT_EQ(p.txtumid.selStart(), 0);
    EXPECT_EQ(p.txtumid.selLength(), 5);
}

TEST_F(RendererTest, AFocusTheModelRefusesDoesNotKeepQtsFocus) {
    PanelForm& p = shownPanel();
    // A box that will not let the focus go, as a validating LostFocus does.
    p.onMoistureLostFocus = [&p] { p.txtumid.SetFocus(); };
    // The click on txtSenha makes txtumid lose the focus. Its LostFocus handler calls SetFocus on
    // itself, and Qt's focus follows the model back to txtumid, so txtSenha's GotFocus is never
    // raised.
    QTest::mouseClick(widget(p.txtSenha), Qt::LeftButton);
    settle();
    EXPECT_TRUE(p.txtumid.hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), widget(p.txtumid));
    EXPECT_EQ(log.count("txtSenha.GotFocus"), 0);
}

// The mix box's list refilled as its GotFocus does it, the text kept, its item marked or not.
void refillMixList(PanelForm& p, bool markTheTextsItem) {
    // The text is read before clear and set again afterwards, so the box shows the same text
    // whatever clear does to it.
    const std::string kept = p.DBCombomist.text();
    p.DBCombomist.clear();
    for (const char* mix : {"BINDER", "CBUQ faixa C", "SMA"}) {
        p.DBCombomist.addItem(mix);
    }
    p.DBCombomist.setText(kept);
    // When marking is asked for, the item equal to the text becomes current. With "CBUQ faixa C"
    // that is row 1 of the three.
    if (markTheTextsItem) {
        p.DBCombomist.markItemOfText();
    }
}

// The window's image with the combo's open list drawn where it is on screen.
QImage withOpenList(const QImage& window, QComboBox* combo) {
    // The popup's own grab is drawn at the popup's screen offset from the combo's window. For
    // example, a popup at global (300, 240) over a window at (200, 100) lands at (100, 140) in the
    // image.
    QImage image = window.convertToFormat(QImage::Format_ARGB32);
    QWidget* popup = combo->view()->window();
    QPainter painter(&image);
    painter.drawImage(popup->mapToGlobal(QPoint()) - combo->window()->mapToGlobal(QPoint()),
                      popup->grab().toImage());
    return image;
}

// Clicks go through the windows, as the window system sends them: Qt hands what follows the opening
// press to the open popup.
TEST_F(RendererTest, AClickOpensTheComboOnTheListItsGotFocusRefilledAndASecondClickChoosesThroughTheModel) {
    // Opening the list runs GotFocus, whose refill must already be in the open list: three rows
    // with SMA last. Meanwhile the combo still shows the kept text, and no Click is logged.
    PanelForm& p = shownPanel();
    p.onMixFocus = [&p] { refillMixList(p, false); };
    auto* combo = widgetAs<QComboBox>(p.DBCombomist);
    // The press goes to the window's QWindow at the arrow's position, so the opening and the focus
    // change follow the path a click from the window system takes.
    QTest::mouseClick(combo->window()->windowHandle(), Qt::LeftButton, {}, arrowOf(combo));
    EXPECT_EQ(log.count("DBCombomist.GotFocus"), 1);
    ASSERT_TRUE(combo->view()->isVisible());
    EXPECT_TRUE(p.DBCombomist.droppedDown());
    // Opening the list chooses nothing.
    EXPECT_THAT(entriesStartingWith(log, "DBCombomist.Click"), ::testing::IsEmpty());
    ASSERT_EQ(combo->view()->model()->rowCount(), 3);
    EXPECT_EQ(combo->view()->model()->index(2, 0).data().toString(), "SMA");
    EXPECT_EQ(combo->currentText(), "CBUQ faixa C");
    QDir().mkpath(USINA_ARTIFACT_DIR);
    EXPECT_TRUE(withOpenList(grabForm(p), combo).save(QString(USINA_ARTIFACT_DIR) + "/combo_list_open.png"));

    // The second click goes to the popup's own window at row 2, since the popup now receives the
    // clicks. settle lets the model's Click and the closing run before the checks.
    QTest::mouseClick(combo->view()->window()->windowHandle(), Qt::LeftButton, {}, itemOf(combo, 2));
    settle();
    EXPECT_THAT(entriesStartingWith(log, "DBCombomist.Click"), ElementsAre("DBCombomist.Click=SMA"));
    EXPECT_EQ(p.DBCombomist.listIndex(), 2);
    EXPECT_EQ(combo->currentText(), "SMA");
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_FALSE(p.DBCombomist.droppedDown());
}

// The open list marks the item the model marks, or none: never one of Qt's own, which Enter would choose.
TEST_F(RendererTest, AClickOpensTheComboOnTheModelsItemAndEnterClosesItChoosingNothing) {
    PanelForm& p = shownPanel();
    auto* combo = widgetAs<QComboBox>(p.DBCombomist);
    // Each round moves the focus away and clears the log, so the next click runs GotFocus and the
    // refill again. The current row is 1 when the text's item is marked and -1 when none is, and
    // Return then closes the list without a Click.
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "the item of the text marked" : "no item marked");
        p.onMixFocus = [&p, marked] { refillMixList(p, marked); };
        p.txtumid.SetFocus();
        settle();
        log.entries.clear();
        QTest::mouseClick(combo->window()->windowHandle(), Qt::LeftButton, {}, arrowOf(combo));
        ASSERT_TRUE(combo->view()->isVisible());
        settle();
        EXPECT_EQ(combo->view()->currentIndex().row(), marked ? 1 : -1);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        settle();
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_FALSE(p.DBCombomist.droppedDown());
        EXPECT_THAT(entriesStartingWith(log, "DBCombomist.Click"), ::testing::IsEmpty());
        EXPECT_EQ(p.DBCombomist.text(), "CBUQ faixa C");
    }
}

TEST_F(RendererTest, APressOnTheComboDraggedOntoAnItemChoosesItAtTheRelease) {
    PanelForm& p = shownPanel();
    auto* combo = widgetAs<QComboBox>(p.DBCombomist);
    // A press on the arrow is held, moved over rows 1 and 2, and released on row 2, and that row
    // is chosen only at the release. No refill handler is set, so the list is the one shownPanel
    // left, whose row 2 is "PMF".
    QTest::mousePress(combo->window()->windowHandle(), Qt::LeftButton, {}, arrowOf(combo));
    ASSERT_TRUE(combo->view()->isVisible());
    // After the press, the popup takes the following moves and the release, so they are sent to
    // its window rather than to the combo's.
    QWindow* popup = combo->view()->window()->windowHandle();
    QTest::mouseMove(popup, itemOf(combo, 1));
    QTest::mouseMove(popup, itemOf(combo, 2));
    EXPECT_THAT(entriesStartingWith(log, "DBCombomist.Click"), ::testing::IsEmpty());
    QTest::mouseRelease(popup, Qt::LeftButton, {}, itemOf(combo, 2));
    settle();
    EXPECT_THAT(entriesStartingWith(log, "DBCombomist.Click"), ElementsAre("DBCombomist.Click=PMF"));
    EXPECT_EQ(combo->currentText(), "PMF");
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_FALSE(p.DBCombomist.droppedDown());
}

// One wheel notch, an angle delta of -120, is sent straight to the combo and to the rate bar. The
// list index stays 0, the bar stays at 120, and nothing is logged, so the wheel reaches neither
// model.
TEST_F(RendererTest, TheWheelChangesNeitherTheMixNorTheRate) {
    PanelForm& p = shownPanel();
    p.DBCombomist.setListIndex(0);
    log.entries.clear();
    for (QWidget* target : {widget(p.DBCombomist), widget(p.HScroll)}) {
        QWheelEvent wheel(QPointF(20, 8), target->mapToGlobal(QPointF(20, 8)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }
    EXPECT_EQ(p.DBCombomist.listIndex(), 0);
    EXPECT_EQ(widgetAs<QComboBox>(p.DBCombomist)->currentIndex(), 0);
    EXPECT_EQ(p.HScroll.value(), 120);
    EXPECT_EQ(widgetAs<QScrollBar>(p.HScroll)->value(), 120);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(RendererTest, AScrollBarStepIsOneChangeAndADragIsOneChangeAtItsRelease) {
    PanelForm& p = shownPanel();
    auto* bar = widgetAs<QScrollBar>(p.HScroll);
    // From 120 the expected values show a line step of 1 and a page step of 10: 120 + 1 = 121,
    // back to 120, 120 + 10 = 130, back to 120. Each click must log exactly one Change with the
    // new value.
    const struct {
        QStyle::SubControl part;
        int expected;
    } steps[] = {{QStyle::SC_ScrollBarAddLine, 121},
                 {QStyle::SC_ScrollBarSubLine, 120},
                 {QStyle::SC_ScrollBarAddPage, 130},
                 {QStyle::SC_ScrollBarSubPage, 120}};
    for (const auto& step : steps) {
        log.entries.clear();
        QTest::mouseClick(bar, Qt::LeftButton, {}, scrollBarPart(bar, step.part).center());
        EXPECT_THAT(entriesStartingWith(log, "HScroll."),
                    ElementsAre("HScroll.Change=" + std::to_string(step.expected)));
        EXPECT_EQ(bar->value(), step.expected);
    }

    log.entries.clear();
    // The thumb is dragged 30 pixels in six moves of 5. No Change is logged during the drag and
    // one is logged at the release, carrying the value the model kept, which the bar then shows.
    const QPoint thumb = scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    for (int dx = 5; dx <= 30; dx += 5) {
        QTest::mouseMove(bar, thumb + QPoint(dx, 0));
    }
    EXPECT_TRUE(log.entries.empty());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(30, 0));
    EXPECT_GT(p.HScroll.value(), 120);
    EXPECT_THAT(log.entries, ElementsAre("HScroll.Change=" + std::to_string(p.HScroll.value())));
    EXPECT_EQ(bar->value(), p.HScroll.value());
}

TEST_F(RendererTest, TheBarShowsTheValueTheModelKeptNotTheOneDraggedTo) {
    PanelForm& p = shownPanel();
    // As the rate bar does: never below 20.
    p.HScroll.Change = [&p] {
        if (p.HScroll.value() < 20) {
            p.HScroll.setValue(20);
        }
    };
    auto* bar = widgetAs<QScrollBar>(p.HScroll);
    const QPoint thumb = scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(bar, QPoint(0, thumb.y()));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(0, thumb.y()));
    EXPECT_EQ(p.HScroll.value(), 20);
    EXPECT_EQ(bar->value(), 20);
}

TEST_F(RendererTest, ArrowKeysOnTheScrollBarGoToTheModelNotToQtsStepping) {
    PanelForm& p = shownPanel();
    // With the bar focused, Up is logged as a KeyDown and leaves the value at 120. Right goes
    // through the model to a Change of 121, which the QScrollBar then shows.
    p.HScroll.SetFocus();
    settle();
    QTest::keyClick(widget(p.HScroll), Qt::Key_Up);
    EXPECT_EQ(log.count("HScroll.KeyDown=38"), 1);
    EXPECT_EQ(p.HScroll.value(), 120);
    QTest::keyClick(widget(p.HScroll), Qt::Key_Right);
    EXPECT_EQ(log.count("HScroll.Change=121"), 1);
    EXPECT_EQ(widgetAs<QScrollBar>(p.HScroll)->value(), 121);
}

TEST_F(RendererTest, AClickOnAListItemChoosesItAndADoubleClickRaisesDblClick) {
    PanelForm& p = shownPanel();
    auto* list = widgetAs<QListWidget>(p.ListRel);
    // The row is clicked through the viewport at the item's drawn centre. The double click logs
    // one DblClick and no second Click=2, so the click count stays at 1.
    const QPoint third = list->visualItemRect(list->item(2)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(log.count("ListRel.Click=2"), 1);
    EXPECT_TRUE(p.ListRel.hasFocus());
    EXPECT_EQ(list->currentRow(), 2);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(log.count("ListRel.DblClick"), 1);
    EXPECT_EQ(log.count("ListRel.Click=2"), 1);
}

// A window out of use refuses the person but keeps its look: a red message stays readable.
TEST_F(RendererTest, AWindowOutOfUseKeepsItsLookAndTakesNoInput) {
    PanelForm& p = shownPanel();
    // With a red message on the line, the image taken before disabling the form must equal the one
    // taken after. The model refuses input while the Qt window stays enabled, so nothing is drawn
    // greyed.
    p.LblOcorrenc.setForeColor(forms::colors::red);
    settle();
    const QImage inUse = grabForm(p);
    p.setEnabled(false);
    settle();
    EXPECT_TRUE(renderer->windowOf(p)->isEnabled());
    EXPECT_EQ(grabForm(p), inUse);
    // A click on the button, a typed key and a click on the first menu title all go nowhere: no
    // Click, no text and no open menu popup.
    QTest::mouseClick(widget(p.CmdLiga), Qt::LeftButton);
    typeKey(widget(p.txtumid), Qt::Key_5, "5");
    auto* bar = renderer->windowOf(p)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().front()).center());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(log.count("CmdLiga.Click"), 0);
    EXPECT_EQ(p.txtumid.text(), "");
    // A control out of use still looks it.
    p.setEnabled(true);
    // Once the form is enabled again, a single disabled control is disabled in Qt too, so it looks
    // disabled.
    p.CmdLiga.setEnabled(false);
    EXPECT_FALSE(widget(p.CmdLiga)->isEnabled());
}

} // namespace
} // namespace usina::qt::testing
