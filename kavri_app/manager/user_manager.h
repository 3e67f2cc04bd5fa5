#pragma once
// The signed-in member's full record as the server returns it, held so that pages read the
// VIP period, verification flags and counters without asking the server again.
#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

namespace kavri {

class MemberSelfEntity;

template <class Record> class BasicUserManager {
public:
    using Pointer = std::shared_ptr<const Record>;
    // Fetches the member's own record; null when the request failed (already reported).
    using Loader = std::function<QCoro::Task<Pointer>()>;

    static BasicUserManager& instance() {
        static BasicUserManager manager;
        return manager;
    }

    // The profile command, registered by the service layer.
    void setLoader(Loader loader) { _loader = std::move(loader); }
    bool hasLoader() const { return bool(_loader); }

    // Keeps the fetched record; a failed fetch keeps the one held so far.
    QCoro::Task<void> loadUser() {
        if (!_loader)
            co_return;
        Pointer fetched = co_await _loader();
        if (fetched)
            _user = std::move(fetched);
    }
    QCoro::Task<void> setUser(Pointer user) {
        _user = std::move(user);
        co_return;
    }
    QCoro::Task<void> clearUser() {
        _user.reset();
        co_return;
    }

    const Pointer& user() const { return _user; }

private:
    BasicUserManager() = default;
    Loader _loader;
    Pointer _user;
};

using UserManager = BasicUserManager<MemberSelfEntity>;

} // namespace kavri
