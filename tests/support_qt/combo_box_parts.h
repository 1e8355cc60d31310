#pragma once
// Where a person clicks on a combo box on screen: its arrow, and an item of its open list.

#include <QComboBox>
#include <QPoint>

namespace usina::test {

// The middle of the combo's arrow, where the person clicks to open its list, in its window.
QPoint arrowOf(QComboBox* combo);
// The middle of an item of the combo's open list, in the list's popup window.
QPoint itemOf(QComboBox* combo, int row);

} // namespace usina::test
