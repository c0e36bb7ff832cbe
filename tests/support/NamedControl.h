#pragma once

// A window's controls by their object names; a missing one ends the test run.
#include <QObject>
#include <QString>

template <class T>
T *control(const QObject *root, const char *name)
{
    T *found = root->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}
