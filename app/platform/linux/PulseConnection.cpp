// The loop thread runs the callbacks; the calling thread waits on the loop's condition, which
// every callback signals, so a synchronous read is one wait per operation.
#include "platform/linux/PulseConnection.h"

namespace quillmore {

std::variant<std::unique_ptr<PulseConnection>, int> PulseConnection::open(const char* name) {
    std::unique_ptr<PulseConnection> c(new PulseConnection);
    c->loop_ = pa_threaded_mainloop_new();
    if (!c->loop_) return PA_ERR_INTERNAL;
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Quillmore");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "app.quillmore.Quillmore");
    c->context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(c->loop_), name, properties);
    pa_proplist_free(properties);
    if (!c->context_) return PA_ERR_INTERNAL;
    // The callback is set before the connect, so no state change goes by unsignalled; the loop
    // itself is passed as user data because that is all a wake-up needs.
    pa_context_set_state_callback(
        c->context_, [](pa_context*, void* loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0); },
        c->loop_);
    if (pa_context_connect(c->context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return pa_context_errno(c->context_);
    if (pa_threaded_mainloop_start(c->loop_) < 0) return PA_ERR_INTERNAL;
    // Taken only once the loop thread runs, since nothing competes for the context before that.
    // Being declared after `c`, the lock is released first on an error return, and the destructor
    // can then stop the loop, which must not be done while holding it.
    Lock lock(*c);
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(c->context_);
        if (state == PA_CONTEXT_READY) break;
        if (!PA_CONTEXT_IS_GOOD(state)) return pa_context_errno(c->context_);
        // Waiting gives up the lock while asleep, letting the loop thread advance the connection;
        // the state is read afresh after each wake-up because a signal does not say what changed.
        pa_threaded_mainloop_wait(c->loop_);
    }
    return c;
}

PulseConnection::~PulseConnection() {
    // Stopping joins the loop thread, so the context is then torn down without a lock and with no
    // callback running. The null checks cover an open() that gave up halfway.
    if (loop_) pa_threaded_mainloop_stop(loop_);
    if (context_) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    if (loop_) pa_threaded_mainloop_free(loop_);
}

bool PulseConnection::isReady() {
    Lock lock(*this);
    return pa_context_get_state(context_) == PA_CONTEXT_READY;
}

// The caller holds the Lock across this call, as waiting requires, and must not be on the loop
// thread, which would wait for itself. True means the operation ended, cancelled included; results
// come only through its callbacks.
bool PulseConnection::wait(const std::function<pa_operation*()>& start) {
    pa_operation* operation = start();
    if (!operation) return false;
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) pa_threaded_mainloop_wait(loop_);
    pa_operation_unref(operation);
    return true;
}

// The returned text belongs to the list, so copy it before the list is changed or freed.
const char* pulseProperty(const pa_proplist* properties, const char* key) {
    const char* value = properties ? pa_proplist_gets(properties, key) : nullptr;
    return value ? value : "";
}

}  // namespace quillmore
