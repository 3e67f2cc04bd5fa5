#pragma once
// The dependency container: one per process, objects looked up by type and tag.
//
// Registrations made while a route is being built belong to that route (its scope) and are
// deleted when the route is removed; permanent ones live until the process ends or
// reset(). Controllers (subclasses of kavri::Controller) get their lifecycle calls here.
#include "kavri_app/framework/core/controller.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

namespace kavri {

class DependencyContainer {
public:
    static DependencyContainer& instance();

    // Registers obj (replacing an earlier one under the same type and tag) and returns it.
    template <class T> T* put(std::unique_ptr<T> obj, const QString& tag = {}, bool permanent = false) {
        T* raw = obj.get();
        insert(key<T>(tag), std::shared_ptr<void>(obj.release(), [](void* p) { delete static_cast<T*>(p); }),
               controllerOf(raw), nullptr, permanent);
        return raw;
    }

    // Registers an object owned elsewhere; the container never deletes it. The owner removes
    // the registration before the object goes away.
    template <class T> T* putRef(T* obj, const QString& tag = {}, bool permanent = false) {
        insert(key<T>(tag), std::shared_ptr<void>(obj, [](void*) {}), controllerOf(obj), nullptr, permanent);
        return obj;
    }

    // Registers a factory that runs on the first find(). An existing registration is kept.
    template <class T>
    void lazyPut(std::function<std::unique_ptr<T>()> factory, const QString& tag = {},
                 bool permanent = false) {
        const Key k = key<T>(tag);
        if (_entries.contains(k))
            return;
        insert(
            k, nullptr, nullptr,
            [factory]() -> Created {
                std::unique_ptr<T> obj = factory();
                T* raw = obj.get();
                return {std::shared_ptr<void>(obj.release(), [](void* p) { delete static_cast<T*>(p); }),
                        controllerOf(raw)};
            },
            permanent);
    }

    // The registered object, created now if it was put lazily; null when none is registered.
    template <class T> T* find(const QString& tag = {}) { return static_cast<T*>(resolve(key<T>(tag))); }

    template <class T> bool isRegistered(const QString& tag = {}) const {
        return _entries.contains(key<T>(tag));
    }

    // Closes and deletes the object; false when nothing was registered.
    template <class T> bool remove(const QString& tag = {}) { return removeKey(key<T>(tag)); }

    // Route scopes. Registrations made while a scope is current belong to it.
    int currentScope() const { return _currentScope; }
    void setCurrentScope(int scope) { _currentScope = scope; }
    void releaseScope(int scope);

    // Deletes everything, permanent registrations included (tests, shut-down).
    void reset();

    int size() const { return int(_entries.size()); }

private:
    struct Key {
        std::type_index type;
        QString tag;
        bool operator==(const Key& o) const { return type == o.type && tag == o.tag; }
    };
    friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.type.hash_code(), k.tag); }

    struct Created {
        std::shared_ptr<void> instance;
        Controller* controller = nullptr;
    };
    struct Entry {
        std::shared_ptr<void> instance;
        Controller* controller = nullptr;
        std::function<Created()> factory;
        int scope = 0;
        bool permanent = false;
    };

    template <class T> static Key key(const QString& tag) { return Key{std::type_index(typeid(T)), tag}; }
    template <class T> static Controller* controllerOf(T* p) {
        if constexpr (std::is_base_of_v<Controller, T>)
            return p;
        else
            return nullptr;
    }

    void insert(const Key& k, std::shared_ptr<void> instance, Controller* controller,
                std::function<Created()> factory, bool permanent);
    void* resolve(const Key& k);
    bool removeKey(const Key& k);
    static void started(Controller* c);
    static void close(Entry& e);

    QHash<Key, Entry> _entries;
    int _currentScope = 0;
};

inline DependencyContainer& di() {
    return DependencyContainer::instance();
}

// Sets the container's current scope for as long as it lives.
class ScopeGuard {
public:
    explicit ScopeGuard(int scope) : _previous(di().currentScope()) { di().setCurrentScope(scope); }
    ~ScopeGuard() { di().setCurrentScope(_previous); }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    int _previous;
};

} // namespace kavri
