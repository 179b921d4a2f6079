#pragma once

#include <QTest>

#include <source_location>

// The first or the last of a list in a test: an empty list fails the running test, where
// first() and last() would read past its end and take the whole test program down.
template <class Liste>
typename Liste::value_type erstes(const Liste &l, std::source_location ort = std::source_location::current())
{
    if (l.isEmpty()) {
        QTest::qFail("Die Liste ist leer", ort.file_name(), int(ort.line()));
        return {};
    }
    return l.first();
}

template <class Liste>
typename Liste::value_type letztes(const Liste &l, std::source_location ort = std::source_location::current())
{
    if (l.isEmpty()) {
        QTest::qFail("Die Liste ist leer", ort.file_name(), int(ort.line()));
        return {};
    }
    return l.last();
}
