#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class QAbstractButton;

// Small helpers for building forms the way the screens are described: every control has the
// objectName of its name, arrays are named "name_i", every control may carry a Tag text.
namespace Steuerelemente {

template <class T>
T *neu(QWidget *eltern, const QString &name)
{
    T *w = new T(eltern);
    w->setObjectName(name);
    return w;
}

inline QString arrayName(const QString &name, int index)
{
    return name + QLatin1Char('_') + QString::number(index);
}

// A caption with "&" underlines its letter but makes no shortcut: the screens read the keyboard
// themselves.
void beschriften(QAbstractButton *knopf, const QString &text);

QString tag(const QObject *o);
void tag(QObject *o, const QString &text);

void schrift(QWidget *w, const QString &familie, double punkt, bool fett = false);

// A thin rectangle drawn around its parent's area, kept behind the other controls.
QWidget *rahmen(QWidget *eltern, const QString &name);

} // namespace Steuerelemente
