/*
 * Keeps the item lists of combo boxes and list boxes together with the chosen index, where -1
 * means no item is chosen. Every index is checked against the list, and one out of range raises a
 * run-time error with invalidProcedureCall. Each change notifies the window model of the property
 * it touched. A combo box's index also sets its text and always raises Click, while a list box
 * raises Click only when its index actually changes.
 */
#include "list_control.h"

#include "platform/value/run_time_error.h"

namespace usina::forms {

const std::string& ItemList::list(int i) const {
    // Reading refuses -1 as well, since it names no item; only the setters accept -1.
    if (i < 0 || i >= listCount()) {
        throw RunTimeError(error_number::invalidProcedureCall,
                           "Índice de lista inválido: " + std::to_string(i));
    }
    return items_[static_cast<std::size_t>(i)];
}

int ItemList::find(const std::string& text) const {
    for (int i = 0; i < listCount(); ++i) {
        if (items_[static_cast<std::size_t>(i)] == text) {
            return i;
        }
    }
    // Only an exact match counts; with duplicate items, the first one wins.
    return -1;
}

void ComboBox::addItem(std::string item) {
    items_.addItem(std::move(item));
    notify(Property::Items);
}

void ComboBox::clear() {
    items_.clear();
    // The index is reset along with the items, so it can never point past an empty list.
    listIndex_ = -1;
    notify(Property::Items);
    // Clearing the list of a drop-down combo clears its text too.
    setText("");
}

void ComboBox::setListIndex(int i) {
    if (i < -1 || i >= listCount()) {
        throw RunTimeError(error_number::invalidProcedureCall,
                           "Índice de lista inválido: " + std::to_string(i));
    }
    listIndex_ = i;
    notify(Property::ListIndex);
    // Unlike the list box, setting the index the combo already holds still rewrites its text and
    // raises Click.
    setText(i >= 0 ? items_.list(i) : std::string());
    raise(Click, "Click");
}

void ComboBox::markItemOfText() {
    listIndex_ = items_.find(text());
    notify(Property::ListIndex);
}

void ComboBox::setDroppedDown(bool open) {
    // Only a real change is notified.
    if (droppedDown_ == open) {
        return;
    }
    droppedDown_ = open;
    notify(Property::DropDown);
}

void ComboBox::typeCharacter(int code) {
    // A drop-down list's text comes only from its items, so typed characters are dropped.
    if (style_ == Style::DropDownList) {
        return;
    }
    TextBox::typeCharacter(code);
}

void ListBox::addItem(std::string item) {
    items_.addItem(std::move(item));
    notify(Property::Items);
}

void ListBox::clear() {
    items_.clear();
    listIndex_ = -1;
    notify(Property::Items);
}

void ListBox::setListIndex(int i) {
    if (i < -1 || i >= listCount()) {
        throw RunTimeError(error_number::invalidProcedureCall,
                           "Índice de lista inválido: " + std::to_string(i));
    }
    // Setting the index the list box already holds does nothing: no notification and no Click.
    if (listIndex_ == i) {
        return;
    }
    listIndex_ = i;
    notify(Property::ListIndex);
    raise(Click, "Click");
}

} // namespace usina::forms
