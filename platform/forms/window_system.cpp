// Registry, lifecycle and dispatch of the window model.

#include "window_system.h"

#include "control.h"
#include "list_control.h"
#include "menu_item.h"
#include "observer.h"
#include "timer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>

namespace usina::forms {

WindowSystem::WindowSystem(Backend& backend) : backend_(&backend) {}

WindowSystem::~WindowSystem() {
    // Cleared first, so notifications raised while forms are destroyed reach no observer.
    observer_ = nullptr;
    graveyard_.clear();
    // Forms go in reverse order of loading would be nicer, but no form's destructor depends on another.
    live_.clear();
}

// ---- registry ------------------------------------------------------------------------------------

Form& WindowSystem::formByType(std::type_index type) {
    // A loaded form is returned as it is and is not loaded again.
    if (auto it = live_.find(type); it != live_.end()) {
        return *it->second;
    }
    // After the end, no new form is created, but one that is already loaded is still returned.
    if (ended_) {
        throw ProgramEnded{};
    }
    auto factory = factories_.find(type);
    if (factory == factories_.end()) {
        throw std::logic_error(std::string("form not defined: ") + type.name());
    }
    std::unique_ptr<Form> created = factory->second();
    Form& form = *created;
    // The form is stored before load runs, so a Form_Load that asks for its own type gets this
    // instance and does not create a second one.
    live_[type] = std::move(created);
    load(form);
    return form;
}

Form* WindowSystem::formNamed(const std::string& name) {
    auto it = typesByName_.find(name);
    // An unknown name gives nullptr; a known one loads the form hidden, as formByType does.
    return it == typesByName_.end() ? nullptr : &formByType(it->second);
}

std::string WindowSystem::className(std::type_index type) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, freed through std::free. If demangling fails, the
    // mangled name is used as it stands.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Everything up to the last "::" is cut: "usina::forms::Main" becomes "Main".
    const std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

Form* WindowSystem::peekByType(std::type_index type) const {
    auto it = live_.find(type);
    return it == live_.end() ? nullptr : it->second.get();
}

std::vector<Form*> WindowSystem::loadedForms() const {
    std::vector<Form*> forms;
    for (const auto& [type, form] : live_) {
        forms.push_back(form.get());
    }
    return forms;
}

void WindowSystem::load(Form& form) {
    // The form is marked loaded before Form_Load, so a show inside Form_Load is not ignored.
    form.loaded_ = true;
    notifyForm(form, FormEvent::Loaded);
    raise(form.name(), "Form_Load", [&form] { form.Form_Load(); });
}

// ---- lifecycle -----------------------------------------------------------------------------------

void WindowSystem::show(Form& form) {
    throwIfEnded();
    // A form that is not loaded (for example one reached after its unload) is neither shown nor
    // activated.
    if (!form.loaded_) {
        return;
    }
    // Shown is sent only on the change to visible; an already visible form is only activated
    // again.
    if (!form.visible_) {
        form.visible_ = true;
        notifyForm(form, FormEvent::Shown);
    }
    activateWithFocus(form);
}

void WindowSystem::showModal(Form& form) {
    throwIfEnded();
    if (!form.loaded_) {
        return;
    }
    // The form goes on the modal stack before it is shown, so from then on only this form passes
    // acceptsInput.
    form.modal_ = true;
    modalStack_.push_back(&form);
    notifyForm(form, FormEvent::Modal);
    show(form);
    // The wait ends when the program ends, or when the form is unloaded or hidden. hide and unload
    // already take it off the modal stack, so the erase below may find nothing.
    waitNested([&] { backend_->runNestedLoop([&] { return ended_ || !form.loaded_ || !form.visible_; }); });
    form.modal_ = false;
    modalStack_.erase(std::remove(modalStack_.begin(), modalStack_.end(), &form), modalStack_.end());
}

void WindowSystem::hide(Form& form) {
    throwIfEnded();
    if (!form.visible_) {
        return;
    }
    form.visible_ = false;
    modalStack_.erase(std::remove(modalStack_.begin(), modalStack_.end(), &form), modalStack_.end());
    notifyForm(form, FormEvent::Hidden);
    // The next window takes the focus from this one's control in one move; with none left, the
    // control only loses it.
    if (!restoreActivationAfter(form)) {
        // With true, the control's LostFocus runs as well.
        releaseFocusFrom(form, true);
    }
}

bool WindowSystem::unload(Form& form) {
    throwIfEnded();
    if (!form.loaded_) {
        return true;
    }
    int cancel = 0;
    // A nonzero cancel keeps the form loaded. The handler may also unload the form itself, so
    // loaded_ is checked again afterwards.
    raise(form.name(), "Form_Unload", [&] { form.Form_Unload(cancel); });
    if (cancel != 0) {
        return false;
    }
    if (!form.loaded_) {
        return true;
    }
    // Every timer of the form is disabled before the form leaves the registry.
    for (Control* c : form.controls_) {
        if (auto* timer = dynamic_cast<Timer*>(c)) {
            timer->setEnabled(false);
        }
    }
    // Unlike hide, no LostFocus runs here; the focus is only cleared and the observer told.
    if (focused_ != nullptr && &focused_->form() == &form) {
        focused_ = nullptr;
        if (observer_ != nullptr) {
            observer_->focusChanged(nullptr);
        }
    }
    const bool wasVisible = form.visible_;
    form.visible_ = false;
    modalStack_.erase(std::remove(modalStack_.begin(), modalStack_.end(), &form), modalStack_.end());
    notifyForm(form, FormEvent::Unloaded);
    form.loaded_ = false;
    for (auto it = live_.begin(); it != live_.end(); ++it) {
        if (it->second.get() == &form) {
            // The form moves to the graveyard rather than being destroyed, because handlers
            // further up the stack may still hold it. afterEvent destroys it once no handler runs
            // and no nested loop is open.
            graveyard_.push_back(std::move(it->second));
            live_.erase(it);
            break;
        }
    }
    // A visible form hands activation to the next window. A hidden one is only dropped from the
    // history and from activeForm_.
    if (wasVisible) {
        restoreActivationAfter(form);
    } else {
        activationHistory_.erase(std::remove(activationHistory_.begin(), activationHistory_.end(), &form),
                                 activationHistory_.end());
        if (activeForm_ == &form) {
            activeForm_ = nullptr;
        }
    }
    return true;
}

void WindowSystem::endProgram() {
    // The flag is set before any timer is removed, so every later dispatch and service sees the
    // end.
    ended_ = true;
    for (Timer* timer : liveTimers()) {
        backend_->timerDestroyed(*timer);
    }
    backend_->quit();
    throw ProgramEnded{};
}

void WindowSystem::moveTo(Backend& next) {
    // Running timers are registered on the new backend, where their count starts again from now;
    // stopped ones are only removed from the old backend.
    for (Timer* timer : liveTimers()) {
        backend_->timerDestroyed(*timer);
        if (timer->running()) {
            next.timerChanged(*timer);
        }
    }
    backend_ = &next;
}

std::vector<Timer*> WindowSystem::liveTimers() const {
    std::vector<Timer*> timers;
    for (const auto& [type, form] : live_) {
        for (Control* c : form->controls_) {
            if (auto* timer = dynamic_cast<Timer*>(c)) {
                timers.push_back(timer);
            }
        }
    }
    return timers;
}

// ---- activation ----------------------------------------------------------------------------------

void WindowSystem::activate(Form& form) {
    // Activating the active form again raises no Form_Activate.
    if (activeForm_ == &form) {
        return;
    }
    activeForm_ = &form;
    // The history holds each form once, with the most recently activated last.
    activationHistory_.erase(std::remove(activationHistory_.begin(), activationHistory_.end(), &form),
                             activationHistory_.end());
    activationHistory_.push_back(&form);
    notifyForm(form, FormEvent::Activated);
    raise(form.name(), "Form_Activate", [&form] { form.Form_Activate(); });
}

bool WindowSystem::restoreActivationAfter(Form& leaving) {
    // The leaving form leaves the history even when it is not active; then the result is false and
    // activation is untouched.
    activationHistory_.erase(std::remove(activationHistory_.begin(), activationHistory_.end(), &leaving),
                             activationHistory_.end());
    if (activeForm_ != &leaving) {
        return false;
    }
    activeForm_ = nullptr;
    // The most recently activated form that is still loaded and visible takes over. If none is
    // found, activeForm_ stays nullptr.
    for (auto it = activationHistory_.rbegin(); it != activationHistory_.rend(); ++it) {
        Form* candidate = *it;
        if (candidate->loaded_ && candidate->visible_) {
            moveFocus(*candidate, firstFocusable(*candidate));
            return true;
        }
    }
    return false;
}

void WindowSystem::releaseFocusFrom(Form& leaving, bool raiseLostFocus) {
    if (focused_ == nullptr || &focused_->form() != &leaving) {
        return;
    }
    Control* old = focused_;
    // The focus is cleared and the observer told before LostFocus runs, so that handler sees no
    // focused control.
    focused_ = nullptr;
    if (observer_ != nullptr) {
        observer_->focusChanged(nullptr);
    }
    if (raiseLostFocus) {
        raiseLostFocusOf(*old);
    }
}

void WindowSystem::raiseLostFocusOf(Control& old) {
    if (auto* combo = dynamic_cast<ComboBox*>(&old)) {
        combo->setDroppedDown(false);
    }
    old.raise(old.LostFocus, "LostFocus");
}

Control* WindowSystem::firstFocusable(Form& form) const {
    // The control that last had the focus wins if it can still take it. Otherwise the first tab
    // stop in tab order that can take it is chosen. nullptr means the window itself takes the
    // focus.
    if (form.lastFocused_ != nullptr && form.lastFocused_->canTakeFocus()) {
        return form.lastFocused_;
    }
    for (Control* c : tabOrder(form)) {
        if (c->tabStop() && c->canTakeFocus()) {
            return c;
        }
    }
    return nullptr;
}

void WindowSystem::activateWithFocus(Form& form) {
    // When the focus is already in this form, only activation happens, with no LostFocus or
    // GotFocus pair.
    if (focused_ != nullptr && &focused_->form() == &form) {
        activate(form);
        return;
    }
    moveFocus(form, firstFocusable(form));
}

bool WindowSystem::acceptsInput(const Form& form) const {
    if (ended_ || !form.loaded_ || !form.visible_ || !form.enabled_) {
        return false;
    }
    // Under a modal form, only the topmost modal form takes input; the forms beneath it are
    // refused.
    return modalStack_.empty() || modalStack_.back() == &form;
}

// ---- dispatch ------------------------------------------------------------------------------------

void WindowSystem::throwIfEnded() const {
    if (ended_) {
        throw ProgramEnded{};
    }
}

void WindowSystem::raise(const std::string& formName, const std::string& handlerName,
                         const std::function<void()>& handler) {
    if (ended_) {
        // After the end, a raise inside a running handler throws to unwind it; at the loop base
        // the handler is skipped quietly.
        if (depth_ > loopBase_.back()) {
            throw ProgramEnded{};
        }
        return;
    }
    if (!handler) {
        // An empty handler changes no depth and runs no afterEvent.
        return; // an event the window has no handler for
    }
    // Outermost means at the base of the innermost loop: with loopBase_ {0, 2}, a raise at depth 2
    // is outermost, so events inside a modal wait are dispatched as outermost.
    const bool outermost = depth_ == loopBase_.back();
    ++depth_;
    frames_.push_back(HandlerSite{formName, handlerName});
    try {
        handler();
    } catch (const ProgramEnded&) {
        --depth_;
        frames_.pop_back();
        if (!outermost) {
            throw;
        }
        afterEvent();
        return;
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        if (ended_) {
            // What fails after the end (a handler that caught the end ran on) is no error to report.
            --depth_;
            frames_.pop_back();
            errorOrigin_.reset();
            if (!outermost) {
                throw ProgramEnded{};
            }
            afterEvent();
            return;
        }
        // The site recorded is the innermost handler the error passed through. An exception equal
        // to the recorded one keeps its first site, and a different one replaces it.
        if (!errorOrigin_ || errorOrigin_->error != error) {
            errorOrigin_ = ErrorOrigin{error, frames_.back()};
        }
        --depth_;
        frames_.pop_back();
        if (!outermost) {
            throw;
        }
        const HandlerSite site = errorOrigin_->site;
        errorOrigin_.reset();
        // A failing reporter is swallowed. Without a reporter the error is dropped.
        if (unhandledError_) {
            try {
                unhandledError_(error, site);
            } catch (const ProgramEnded&) {
                // Nothing runs after the end.
            } catch (...) {
                // Reporting failed too; the station runs on.
            }
        }
        afterEvent();
        return;
    }
    --depth_;
    frames_.pop_back();
    // The handler caught the end and returned; inner dispatches throw again so the unwinding
    // continues.
    if (ended_ && !outermost) {
        // The handler caught the end and returned: the end unwinds on from here.
        throw ProgramEnded{};
    }
    if (outermost) {
        afterEvent();
    }
}

void WindowSystem::afterEvent() {
    if (depth_ != loopBase_.back()) {
        return;
    }
    runQueuedInput();
    // The graveyard is emptied only with no handler running and no nested loop open, since a
    // handler waiting below a nested loop may still hold an unloaded form.
    if (depth_ == 0 && loopBase_.size() == 1) {
        graveyard_.clear();
    }
}

void WindowSystem::waitNested(const std::function<void()>& wait) {
    throwIfEnded();
    // Events inside the wait see this depth as their base. Level restores the base and the
    // draining flag on every exit, including exceptions.
    loopBase_.push_back(depth_);
    // A nested loop runs queued keystrokes of its own, also when it was entered from one of them.
    struct Level {
        WindowSystem& ws;
        bool draining;
        ~Level() {
            ws.loopBase_.pop_back();
            ws.drainingKeys_ = draining;
        }
    } level{*this, drainingKeys_};
    drainingKeys_ = false;
    wait();
    // If the program ended during the wait, the caller (showModal, msgBox) does not go on.
    throwIfEnded();
}

void WindowSystem::timerTick(Timer& timer) {
    // No tick runs after the end, on an unloaded form, for a stopped timer, or while the same
    // timer's Tick is still running (for example through doEvents).
    if (ended_ || !timer.form().isLoaded() || !timer.running() || ticking_.count(&timer) != 0) {
        return;
    }
    // A tick may unload the timer's own form: after the event the timer may be gone, so the guard
    // against re-entry is kept here, by address, and never touches the timer afterwards.
    ticking_.insert(&timer);
    struct Done {
        std::set<const Timer*>& ticking;
        const Timer* timer;
        ~Done() { ticking.erase(timer); }
    } done{ticking_, &timer};
    // Done removes the guard even when Tick throws.
    timer.raise(timer.Tick, "Timer");
}

// ---- services ------------------------------------------------------------------------------------

int WindowSystem::msgBox(const std::string& prompt, int style, const std::string& title) {
    int answer = msgbox::ok;
    // The box waits as a nested level, so events run during it are dispatched as outermost.
    waitNested([&] { answer = backend_->messageBox(MessageBoxRequest{prompt, style, title}); });
    return answer;
}

void WindowSystem::beep() {
    backend_->beep();
}

int WindowSystem::screenWidthTwips() const {
    // 800 pixels give 12000 twips.
    return backend_->screenWidthPixels() * twipsPerPixelX;
}

void WindowSystem::setMousePointer(MousePointer p) {
    backend_->setMousePointer(p);
}

void WindowSystem::doEvents() {
    waitNested([&] {
        runQueuedInput();
        backend_->processPendingEvents();
    });
}

void WindowSystem::printForm(Form& form) {
    throwIfEnded();
    backend_->printFormImage(form);
}

// ---- notifications -------------------------------------------------------------------------------

void WindowSystem::notifyControl(Control& c, Property p) {
    if (observer_ != nullptr) {
        observer_->controlChanged(c, p);
    }
}

void WindowSystem::notifyMenu(MenuItem& m, Property p) {
    if (observer_ != nullptr) {
        observer_->menuChanged(m, p);
    }
}

void WindowSystem::notifyForm(Form& f, FormEvent e) {
    if (observer_ != nullptr) {
        observer_->formChanged(f, e);
    }
}

void WindowSystem::controlDestroyed(Control& c) {
    // A destroyed control is dropped from the focus and from any pending focus move, without
    // notifying the observer.
    if (focused_ == &c) {
        focused_ = nullptr;
    }
    if (focusMove_.target == &c) {
        focusMove_.target = nullptr;
    }
}

} // namespace usina::forms
