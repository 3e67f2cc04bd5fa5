#pragma once
// Sets or clears an environment variable for one scope, then puts back what was there: a test
// that points the program at an address of its own leaves the sealed address behind it, not
// the built-in one.
#include <QByteArray>
#include <QtGlobal>
#include <cstddef>

namespace kavri::testing {

class ScopedEnv {
public:
    // Only puts back at the end of the scope what the variable holds now.
    explicit ScopedEnv(const char* name)
        : _name(name), _had(qEnvironmentVariableIsSet(name)), _old(qgetenv(name)) {}
    ScopedEnv(const char* name, const QByteArray& value) : ScopedEnv(name) { qputenv(name, value); }
    ScopedEnv(const char* name, std::nullptr_t) : ScopedEnv(name) { qunsetenv(name); }
    ~ScopedEnv() {
        if (_had)
            qputenv(_name, _old);
        else
            qunsetenv(_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    bool _had;
    QByteArray _old;
};

} // namespace kavri::testing
