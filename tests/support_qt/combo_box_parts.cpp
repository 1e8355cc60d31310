/*
 * Finds the points a test clicks on a combo box: the centre of the arrow in the combo's window,
 * and the centre of a row in the list view's window.
 */
#include "tests/support_qt/combo_box_parts.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace usina::test {

QPoint arrowOf(QComboBox* combo) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect arrow =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
    // The style gives the rectangle in the combo's own coordinates, hence the mapping.
    return combo->mapTo(combo->window(), arrow.center());
}

QPoint itemOf(QComboBox* combo, int row) {
    QAbstractItemView* list = combo->view();
    const QRect item = list->visualRect(list->model()->index(row, 0));
    return list->viewport()->mapTo(list->window(), item.center());
}

} // namespace usina::test
