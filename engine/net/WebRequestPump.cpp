// The process-wide multi handle. Transfers run only inside Poll()/PollFor() on the main thread, so
// there is no background thread and no lock; the pump never calls back into game code.

#include <cassert>
#include <thread>
#include <unordered_set>

#include "engine/net/WebTransfer.h"

namespace giostra {
namespace web_detail {
namespace {

// `active` mirrors the handles added to `multi`: `Start()` inserts only after a successful add,
// while `Poll()` and `Cancel()` take a transfer out of both before freeing its handle. The set
// holds plain pointers, so a Transfer must stay at its address until it has completed or been
// cancelled.
class Pump {
public:
    Pump() : owner(std::this_thread::get_id()) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }

    // At exit, transfers still in flight are detached: their handles end here, and a WebRequest
    // destroyed later finds nothing left to cancel.
    ~Pump() {
        for (Transfer* transfer : active) {
            Release(*transfer);
            Fail(*transfer, "Request aborted");
        }
        active.clear();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    void Start(Transfer& transfer) {
        assert(std::this_thread::get_id() == owner && "web requests belong to the main thread");
        transfer.easy = curl_easy_init();
        if (transfer.easy == nullptr) {
            Fail(transfer, "Connection error (cannot create a transfer)");
            return;
        }
        ConfigureEasy(transfer);
        if (curl_multi_add_handle(multi, transfer.easy) != CURLM_OK) {
            // The transfer never reached `active`, so neither `Poll()` nor `Cancel()` would free
            // its handle and header list later.
            Release(transfer);
            Fail(transfer, "Connection error (cannot start the transfer)");
            return;
        }
        active.insert(&transfer);
    }

    void Cancel(Transfer& transfer) {
        // A transfer that is no longer in the set has already been released, so cancelling it
        // again changes nothing.
        if (active.erase(&transfer) == 0) return;
        curl_multi_remove_handle(multi, transfer.easy);
        Release(transfer);
    }

    void Poll() {
        if (active.empty()) return;
        assert(std::this_thread::get_id() == owner && "web requests belong to the main thread");
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        // One perform call can finish several transfers, so the queue is read until it is empty.
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;  // read before the handle is removed
            Transfer* transfer = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
            // Runs while the easy handle is still valid, because the outcome is read from it;
            // `Release()` must come last.
            Complete(*transfer, code);
            active.erase(transfer);
            curl_multi_remove_handle(multi, easy);
            Release(*transfer);
        }
    }

    void PollFor(std::chrono::milliseconds maxWait) {
        // With no transfers curl would still sleep for the whole `maxWait`.
        if (active.empty()) return;
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(maxWait.count()), nullptr);
        Poll();
    }

    std::size_t ActiveCount() const { return active.size(); }

private:
    static void Release(Transfer& transfer) {
        // The handle goes before the header list, since libcurl keeps a pointer to the list rather
        // than a copy. A null `easy` then marks the transfer as not in flight.
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
        curl_slist_free_all(transfer.headerList);
        transfer.headerList = nullptr;
    }

    std::thread::id owner;
    CURLM* multi = nullptr;
    std::unordered_set<Transfer*> active;
};

Pump& ThePump() {
    static Pump pump;
    return pump;
}

}  // namespace

void StartTransfer(Transfer& transfer) {
    ThePump().Start(transfer);
}

void CancelTransfer(Transfer& transfer) {
    // A null handle means there is nothing to cancel, and skipping the call avoids touching the
    // pump after its destruction at exit.
    if (transfer.easy != nullptr) ThePump().Cancel(transfer);
}

}  // namespace web_detail

void WebRequestPump::Poll() {
    web_detail::ThePump().Poll();
}

void WebRequestPump::PollFor(std::chrono::milliseconds maxWait) {
    web_detail::ThePump().PollFor(maxWait);
}

std::size_t WebRequestPump::ActiveCount() {
    return web_detail::ThePump().ActiveCount();
}

}  // namespace giostra
