#pragma once

#include <dlfcn.h>

// A library the program needs only now and then (printing, EMF pictures) is opened on first use:
// loading it, and what it needs in turn, at start would delay the first window by tens of ms.
class Nachladen
{
public:
    // Opens the library by its soname; gueltig() is false when it or one of the asked
    // functions is missing.
    explicit Nachladen(const char *soname) : m_handle(dlopen(soname, RTLD_NOW | RTLD_LOCAL)), m_gueltig(m_handle) {}

    // Sets f to the library's function of that name (the declared function's type).
    template <typename F>
    void holen(F *&f, const char *name)
    {
        f = m_handle ? reinterpret_cast<F *>(dlsym(m_handle, name)) : nullptr;
        m_gueltig = m_gueltig && f;
    }
    bool gueltig() const { return m_gueltig; }

private:
    void *m_handle;
    bool m_gueltig;
};
