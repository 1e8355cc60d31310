// The mix list on screen, opened and closed as the operator does it with the keyboard and the mouse
// while a load of the second mix is under way: it opens at the mix in use, and closing it changes
// nothing.

#include "tests/operator/operator_fixture.h"
#include "tests/operator/screens.h"
#include "tests/support_qt/combo_box_parts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QWindow>

#include <functional>

namespace usina::test {

class MixListOnScreen : public OperatorTest {
protected:
    void SetUp() override {
        screensApplication();
        create();
        renderer = std::make_unique<qt::QtRenderer>(station->ws());
        station->run();
        ASSERT_TRUE(QTest::qWaitForWindowActive(renderer->windowOf(main())));
        ws().focusByPerson(main().DBCombomist);
        ws().choose(main().DBCombomist, 1);
        clearLine();
        process().PartialProduction = 12.5;
        rowsBefore = productionRows();
    }
    void TearDown() override {
        renderer.reset();
        deleteReleasedWindows();
    }

    QComboBox* list() { return dynamic_cast<QComboBox*>(renderer->widgetOf(main().DBCombomist)); }
    double productionRows() const {
        return database("datranvik.mdb").scalar("SELECT count(*) FROM Tabela").number;
    }

    std::unique_ptr<qt::QtRenderer> renderer;
    double rowsBefore = 0;
};

TEST_F(MixListOnScreen, OpensAtTheMixInUseAndClosingItChangesNothing) {
    const std::function<void()> opening[] = {
        // Tab from the last moisture box, then F4.
        [this] {
            ws().focusByPerson(main().txtumid[5]);
            QApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        },
        // A press and release on the arrow.
        [this] {
            ws().focusByPerson(main().HScroll);
            QApplication::processEvents();
            QTest::mouseClick(list()->window()->windowHandle(), Qt::LeftButton, {}, arrowOf(list()));
        },
    };
    for (const auto& open : opening) {
        open();
        ASSERT_TRUE(list()->view()->isVisible());
        EXPECT_EQ(list()->view()->currentIndex().data().toString().toStdString(), "SMA 0/11");
        QTest::keyClick(list()->view(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(list()->view()->isVisible());
        EXPECT_EQ(mainState().CurrentMix, "SMA 0/11");
        EXPECT_EQ(list()->currentText().toStdString(), "SMA 0/11");
    }
    EXPECT_EQ(productionRows(), rowsBefore);
    EXPECT_EQ(process().PartialProduction, 12.5);
}

} // namespace usina::test
