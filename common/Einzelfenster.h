#pragma once

#include "common/Hauptfenster.h"

#include <QPointer>

// A screen that exists once for the run: made on first use as a child of the main window and
// kept until the end. A screen with an einrichten() has it called once, right after it was made.
template <class T>
class Einzelfenster
{
public:
    static T *instanz()
    {
        if (!s_instanz) {
            s_instanz = new T(Hauptfenster::instanz());
            if constexpr (requires(T *t) { t->einrichten(); })
                s_instanz->einrichten();
        }
        return s_instanz;
    }
    static bool geladen() { return !s_instanz.isNull(); }

private:
    static inline QPointer<T> s_instanz;
};
