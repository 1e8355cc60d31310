/*
 * Translates the style number of a message box request into Qt's icon, buttons and default button,
 * and maps the button Qt reports back into the request's result code. The style is masked before
 * each comparison, so its icon bits and its button bits are read apart from each other and from
 * any other bits it carries.
 */
#include "platform/qt/message_box_style.h"

#include "platform/forms/backend.h"

namespace usina::qt {

namespace msgbox = forms::msgbox;

namespace {

using msgbox::buttonBits;
constexpr int iconBits = 0x70;

} // namespace

// A style whose masked icon bits match none of the four cases gets no icon.
QMessageBox::Icon messageBoxIcon(int style) {
    switch (style & iconBits) {
    case msgbox::critical:
        return QMessageBox::Critical;
    case msgbox::question:
        return QMessageBox::Question;
    case msgbox::exclamation:
        return QMessageBox::Warning;
    case msgbox::information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons messageBoxButtons(int style) {
    switch (style & buttonBits) {
    case msgbox::okCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case msgbox::yesNo:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

// Only the yesNo group defaults to Yes; every other group, okCancel included, defaults to Ok.
QMessageBox::StandardButton messageBoxDefaultButton(int style) {
    return (style & buttonBits) == msgbox::yesNo ? QMessageBox::Yes : QMessageBox::Ok;
}

int messageBoxResult(QMessageBox::StandardButton pressed, int style) {
    switch (pressed) {
    case QMessageBox::Ok:
        return msgbox::ok;
    case QMessageBox::Cancel:
        return msgbox::cancel;
    case QMessageBox::Yes:
        return msgbox::yes;
    case QMessageBox::No:
        return msgbox::no;
    default:
        break;
    }
    // Any other button, such as the NoButton passed after a quit or when no standard button was
    // clicked, gets the result msgbox::wayOut gives for the style.
    return msgbox::wayOut(style);
}

} // namespace usina::qt
