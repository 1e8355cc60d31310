/*
 * Carries out the forms backend's requests with Qt: model timers, nested event loops, message
 * boxes, the wait cursor, printing a form's image, and quitting. Each model timer gets its own
 * QTimer in timers_, created at its first start and owned by timerOwner_. The quit_ flag is
 * shared: once quit sets it, nested loops stop turning and message boxes return without showing.
 * waitCursor_ records whether this backend has pushed the override cursor, so each push is matched
 * by exactly one restore, in setMousePointer or in the destructor.
 */
#include "platform/qt/qt_backend.h"

#include "platform/forms/form.h"
#include "platform/forms/timer.h"
#include "platform/forms/window_system.h"
#include "platform/qt/grab_form.h"
#include "platform/qt/message_box_style.h"
#include "platform/qt/text_positions.h"
#include "platform/value/run_time_error.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace usina::qt {

namespace {

// The window at the size it has on a 96 dpi screen, shrunk to the page when it is wider.
QRectF printedRect(const QImage& image, const QPrinter& printer) {
    // The printable area of the page, in printer device pixels.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // For example an 800 by 600 image on a 1200 dpi printer gives a factor of 12.5, so 10000 by
    // 7500 pixels; on a page 9000 wide and tall enough it is scaled to 9000 by 6750.
    QSizeF size = QSizeF(image.size()) * (printer.resolution() / 96.0);
    if (size.width() > page.width() || size.height() > page.height()) {
        size.scale(page.size(), Qt::KeepAspectRatio);
    }
    return {QPointF(0, 0), size};
}

} // namespace

QtBackend::~QtBackend() {
    if (waitCursor_) {
        QGuiApplication::restoreOverrideCursor();
    }
}

void QtBackend::timerChanged(forms::Timer& timer) {
    if (!timer.running()) {
        if (auto it = timers_.find(&timer); it != timers_.end()) {
            it->second->stop();
        }
        return;
    }
    // operator[] adds a null entry for a timer seen for the first time, and the reference lets the
    // new QTimer fill that entry.
    QTimer*& qtimer = timers_[&timer];
    if (qtimer == nullptr) {
        qtimer = new QTimer(&timerOwner_);
        qtimer->setTimerType(Qt::PreciseTimer);
        forms::Timer* model = &timer;
        // The lambda holds the model timer's address; timerDestroyed disconnects it before that
        // timer is gone.
        QObject::connect(qtimer, &QTimer::timeout, &timerOwner_,
                         [model] { model->windowSystem().timerTick(*model); });
    }
    // Starting a running QTimer restarts its count, as setting the interval does in the model.
    qtimer->start(timer.interval());
}

void QtBackend::timerDestroyed(forms::Timer& timer) {
    auto it = timers_.find(&timer);
    if (it == timers_.end()) {
        return;
    }
    QTimer* qtimer = it->second;
    timers_.erase(it);
    qtimer->stop();
    // With every connection dropped, no later timeout can reach the destroyed model timer;
    // deleteLater keeps the QTimer alive until control returns to the event loop, which matters
    // when this runs inside its own tick.
    qtimer->disconnect();
    qtimer->deleteLater();
}

void QtBackend::processPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtBackend::runNestedLoop(const std::function<bool()>& done) {
    // quit_ is tested first, so after a quit done is no longer called; WaitForMoreEvents blocks
    // until something arrives, and done is asked again after each batch.
    while (!quit_ && !done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

int QtBackend::messageBox(const forms::MessageBoxRequest& request) {
    // After a quit no box is shown; the caller gets what the style gives for NoButton.
    if (quit_) {
        return messageBoxResult(QMessageBox::NoButton, request.style);
    }
    const QString title =
        request.title.empty() ? QGuiApplication::applicationDisplayName() : toQString(request.title);
    QMessageBox box(messageBoxIcon(request.style), title, toQString(request.prompt),
                    messageBoxButtons(request.style));
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(messageBoxDefaultButton(request.style));
    box.exec();
    // With no standard button clicked, standardButton gives NoButton and the result falls back to
    // the style.
    return messageBoxResult(box.standardButton(box.clickedButton()), request.style);
}

void QtBackend::beep() {
    QApplication::beep();
}

int QtBackend::screenWidthPixels() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the width is 0.
    return screen != nullptr ? screen->geometry().width() : 0;
}

void QtBackend::setMousePointer(forms::MousePointer pointer) {
    const bool wait = pointer == forms::MousePointer::Hourglass;
    // Every pointer but the hourglass counts as not waiting, and a repeated request is ignored, so
    // at most one override cursor is pushed.
    if (wait == waitCursor_) {
        return;
    }
    waitCursor_ = wait;
    if (wait) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

void QtBackend::printFormImage(forms::Form& form) {
    const QImage image = grabForm(form, false);
    const std::unique_ptr<QPrinter> printer = imagePrinter();
    // A missing printer and an empty image are both reported as a printer error.
    if (printer == nullptr || image.isNull()) {
        throw printerError();
    }
    printer->setDocName(toQString(form.caption()));
    QPainter painter;
    if (!painter.begin(printer.get())) {
        throw printerError();
    }
    painter.drawImage(printedRect(image, *printer), image);
    if (!painter.end()) {
        throw printerError();
    }
}

std::unique_ptr<QPrinter> QtBackend::imagePrinter() const {
    // A non-empty pdfFile_ sends the page to that PDF file instead of the default printer.
    if (!pdfFile_.empty()) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdfFile_.string()));
        return printer;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return nullptr;
    }
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

void QtBackend::quit() {
    quit_ = true;
    // Leaves every running loop; the nested ones also see quit_ (and the model's end) at once.
    QCoreApplication::exit(0);
    // A main loop that has not started yet leaves as soon as it starts.
    QTimer::singleShot(0, &timerOwner_, [] { QCoreApplication::exit(0); });
}

} // namespace usina::qt
